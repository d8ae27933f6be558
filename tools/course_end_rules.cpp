#include "course_end_rules.h"

#include "map_geometry/course_path.h"
#include "map_geometry/map_geometry.h"
#include "map_geometry/ring_shape.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

/// The distance in km from a point to the nearest end of a course's lines.
double NearestEndKm(const std::vector<TGeoLine> &course, const TGeoPoint &point)
{
    double nearest = INFINITY;
    for (const TGeoLine &line : course) {
        nearest = std::min({nearest, GreatCircleKm(line.front(), point), GreatCircleKm(line.back(), point)});
    }
    return nearest;
}

bool HasShortfall(const TMapRiver &river, TShortfall::TEnd end)
{
    return std::any_of(river.Shortfalls.begin(), river.Shortfalls.end(),
                       [end](const TShortfall &shortfall) { return shortfall.End == end; });
}

class TCourseEndRules {
public:
    TCourseEndRules(const TMapMaterial &map, const TLakeIndex &lakes, const std::string &mapPath)
        : Land(map.Land), Lakes(lakes), MapPath(mapPath)
    {
    }

    void Check(const TMapRiver &entry, const TRiver &river)
    {
        if (entry.Course.empty())
            return;
        const double tolerance = CourseEndToleranceKm(river.LengthKm);
        if (entry.Source && entry.Outlet) {
            CheckEnd(entry, entry.SourceLine, *entry.Source, TShortfall::TEnd::Upper, "source", tolerance);
            CheckEnd(entry, entry.OutletLine, *entry.Outlet, TShortfall::TEnd::Lower, "outlet", tolerance);
        } else if (entry.UnsourcedReason.empty())
            Add(entry.Line, "the river " + Quoted(entry.Name) +
                                " has a course but no source and outlet records, nor an unsourced record saying why");
        if (entry.Mouth)
            CheckMouth(entry, tolerance);
        // A course that reaches both its source and its outlet lacks no reach, however short its
        // smoothed line: its listed length counts meanders that Natural Earth's line cuts.
        const bool reachesBoth = entry.Source && entry.Outlet &&
                                 NearestEndKm(entry.Course, *entry.Source) <= tolerance &&
                                 NearestEndKm(entry.Course, *entry.Outlet) <= tolerance;
        const TCoursePath path =
            FindCoursePath(entry.Course, HasShortfall(entry, TShortfall::TEnd::Upper) ? std::nullopt : entry.Source,
                           HasShortfall(entry, TShortfall::TEnd::Lower) ? std::nullopt : entry.Outlet, &Lakes);
        CheckStrays(entry, path);
        const double drawn = path.Km;
        if (drawn < DrawnLengthShare * river.LengthKm && entry.Shortfalls.empty() && !reachesBoth)
            Add(entry.Line, "the course of " + Quoted(entry.Name) + " draws " + KmText(drawn, 0) + " km of the " +
                                std::to_string(river.LengthKm) + " km listed, under " +
                                std::to_string(int(DrawnLengthShare * 100)) +
                                "%, and no short record says which reach the map lacks");
    }

    TFindings Findings;

private:
    void CheckStrays(const TMapRiver &entry, const TCoursePath &path)
    {
        for (const TStrayLine &stray : path.Strays)
            Add(entry.CourseLines[stray.Line],
                "this line of the course of " + Quoted(entry.Name) + " runs " + KmText(stray.Km, 0) +
                    " km off the river's way from its source to its outlet (" + PointText(stray.From) + " to " +
                    PointText(stray.To) +
                    "): a spur, a second headstream or another river's line; leave it out, or draw a delta's "
                    "arm to the sea as an arm record");
    }

    void CheckEnd(const TMapRiver &entry, int line, const TGeoPoint &point, TShortfall::TEnd end, const char *what,
                  double tolerance)
    {
        const double km = NearestEndKm(entry.Course, point);
        const bool stated = HasShortfall(entry, end);
        const std::string which = end == TShortfall::TEnd::Upper ? "upper" : "lower";
        if (km > tolerance && !stated)
            Add(line, "the course of " + Quoted(entry.Name) + " ends " + KmText(km, 0) + " km from its " + what + " " +
                          PointText(point) + ", more than " + KmText(tolerance, 0) + " km, and no short " + which +
                          " record says which reach the map lacks");
        else if (km <= tolerance && stated)
            Add(line, "the course of " + Quoted(entry.Name) + " reaches its " + what + " (" + KmText(km, 0) +
                          " km), but a short " + which + " record says it stops short");
    }

    void CheckMouth(const TMapRiver &entry, double tolerance)
    {
        const TGeoPoint &mouth = *entry.Mouth;
        // A delta's arm reaches the sea where the course may stop at the delta's head.
        const bool onCourse = NearestEndKm(entry.Course, mouth) <= MouthOnCourseKm ||
                              (!entry.Arms.empty() && NearestEndKm(entry.Arms, mouth) <= MouthOnCourseKm);
        // A mark on the course's end is as far from the outlet as that end, which CheckEnd holds
        // to the outlet or to a short lower record.
        if (entry.Outlet && !onCourse && GreatCircleKm(mouth, *entry.Outlet) > tolerance)
            Add(entry.MouthLine, "the mouth mark " + PointText(mouth) + " of " + Quoted(entry.Name) + " lies " +
                                     KmText(GreatCircleKm(mouth, *entry.Outlet), 0) + " km from its outlet " +
                                     PointText(*entry.Outlet) + ", more than " + KmText(tolerance, 0) + " km");
        const bool onLand = Land.Contains(mouth) && Land.EdgeDistanceKm(mouth, ShoreToleranceKm) > ShoreToleranceKm;
        const bool onLake = !Lakes.LakesNear(mouth, ShoreToleranceKm).empty();
        if (!onCourse && onLand && !onLake)
            Add(entry.MouthLine, "the mouth mark " + PointText(mouth) + " of " + Quoted(entry.Name) +
                                     " lies on land " + KmText(NearestEndKm(entry.Course, mouth), 0) +
                                     " km from its course's nearest end, neither on that end nor on the sea or a lake");
    }

    void Add(int line, std::string what) { Findings.push_back({MapPath, line, std::move(what)}); }

    TRingShape Land;
    const TLakeIndex &Lakes;
    const std::string &MapPath;
};

} // namespace

double CourseEndToleranceKm(int listedKm)
{
    return std::max(30.0, 0.015 * listedKm);
}

TFindings CheckCourseEnds(const TMaterial &material, const TMapMaterial &map, const TLakeIndex &lakes,
                          const std::string &mapPath)
{
    std::map<std::string, const TMapRiver *> entries;
    for (const TMapRiver &river : map.Rivers)
        entries.emplace(river.Name, &river);
    TCourseEndRules rules(map, lakes, mapPath);
    for (const TRiver &river : material.Rivers) {
        const auto entry = entries.find(river.Name);
        if (entry != entries.end())
            rules.Check(*entry->second, river);
    }
    return std::move(rules.Findings);
}

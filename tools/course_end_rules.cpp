#include "course_end_rules.h"

#include "map_geometry/box_tree.h"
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

/// The distance in km from a point to the nearest of a course's lines.
double CourseDistanceKm(const std::vector<TGeoLine> &course, const TGeoPoint &point)
{
    double nearest = INFINITY;
    for (const TGeoLine &line : course)
        nearest = std::min(nearest, LineDistanceKm(point, line));
    return nearest;
}

const TShortfall *ShortfallAt(const TMapRiver &river, TShortfall::TEnd end)
{
    const auto at = std::find_if(river.Shortfalls.begin(), river.Shortfalls.end(),
                                 [end](const TShortfall &shortfall) { return shortfall.End == end; });
    return at == river.Shortfalls.end() ? nullptr : &*at;
}

std::string EndWord(TShortfall::TEnd end)
{
    return end == TShortfall::TEnd::Upper ? "upper" : "lower";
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
        for (const TShortfall &shortfall : entry.Shortfalls) {
            if (shortfall.Km > river.LengthKm)
                Add(shortfall.Line, "the short " + EndWord(shortfall.End) + " record of " + Quoted(entry.Name) +
                                        " states " + std::to_string(shortfall.Km) + " km, more than the " +
                                        std::to_string(river.LengthKm) + " km listed for the whole river");
        }
        if (entry.Source && entry.Outlet) {
            CheckEnd(entry, river, entry.SourceLine, *entry.Source, TShortfall::TEnd::Upper, "source");
            CheckEnd(entry, river, entry.OutletLine, *entry.Outlet, TShortfall::TEnd::Lower, "outlet");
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
        const TCoursePath path = FindCoursePath(entry.Course,
                                                {entry.Source, entry.Outlet,
                                                 ShortfallAt(entry, TShortfall::TEnd::Upper) != nullptr,
                                                 ShortfallAt(entry, TShortfall::TEnd::Lower) != nullptr},
                                                &Lakes);
        CheckStrays(entry, path);
        if (!path.Stretches.empty() && entry.Source && !ShortfallAt(entry, TShortfall::TEnd::Upper)) {
            const TPathStretch &first = path.Stretches.front(), &last = path.Stretches.back();
            Ways.push_back({&entry, river.LengthKm, entry.Course[first.Line][first.From],
                            entry.Course[last.Line][last.To]});
        }
        const double drawn = path.Km;
        if (drawn < DrawnLengthShare * river.LengthKm && entry.Shortfalls.empty() && !reachesBoth)
            Add(entry.Line, "the course of " + Quoted(entry.Name) + " draws " + KmText(drawn, 0) + " km of the " +
                                std::to_string(river.LengthKm) + " km listed, under " +
                                std::to_string(int(DrawnLengthShare * 100)) +
                                "%, and no short record says which reach the map lacks");
    }

    /// A system's source is its headstream's: where a shorter river's whole way runs on a longer
    /// one's from the same upper end, both rise at one point. Only the ways that begin near a
    /// system's are measured along its course, found in a tree of the ways' starts.
    void CheckHeadstreams()
    {
        std::vector<TGeoBox> starts;
        for (const TRiverWay &way : Ways)
            starts.push_back(SegmentBox(way.Start, way.Start));
        const TBoxTree tree(starts);
        for (const TRiverWay &system : Ways) {
            // The tree measures on a plane that may put a point a little farther than the
            // great circle does: twice the tolerance finds every start within it.
            std::vector<std::size_t> near;
            tree.ForNear(system.Start, 2 * CourseEndToleranceKm(system.LengthKm),
                         [&](std::size_t way) { near.push_back(way); });
            std::sort(near.begin(), near.end()); // the findings in the rivers' order
            for (const std::size_t way : near) {
                const TRiverWay &headstream = Ways[way];
                if (headstream.LengthKm >= system.LengthKm ||
                    GreatCircleKm(system.Start, headstream.Start) > CourseEndToleranceKm(system.LengthKm) ||
                    CourseDistanceKm(system.Entry->Course, headstream.End) > JoinKm)
                    continue;
                const TGeoPoint &source = *system.Entry->Source, &own = *headstream.Entry->Source;
                if (GreatCircleKm(source, own) > HeadstreamSourceKm)
                    Add(system.Entry->SourceLine,
                        "the source " + PointText(source) + " of " + Quoted(system.Entry->Name) + " is not " +
                            PointText(own) + ", the source of " + Quoted(headstream.Entry->Name) +
                            ", whose whole course it runs along from the same upper end; a system's farthest "
                            "source is its headstream's own");
            }
        }
    }

    TFindings Findings;

private:
    /// A river whose course reaches its source: where its way begins and ends.
    struct TRiverWay {
        const TMapRiver *Entry;
        int LengthKm;
        TGeoPoint Start, End;
    };
    /// How far apart, in km, a system's source and its headstream's may lie and be one point:
    /// the table gives both to hundredths of a degree.
    static constexpr double HeadstreamSourceKm = 1;

    std::vector<TRiverWay> Ways;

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

    void CheckEnd(const TMapRiver &entry, const TRiver &river, int line, const TGeoPoint &point, TShortfall::TEnd end,
                  const char *what)
    {
        const double tolerance = CourseEndToleranceKm(river.LengthKm);
        const double km = NearestEndKm(entry.Course, point);
        const TShortfall *stated = ShortfallAt(entry, end);
        const std::string which = EndWord(end);
        if (km > tolerance && !stated)
            Add(line, "the course of " + Quoted(entry.Name) + " ends " + KmText(km, 0) + " km from its " + what + " " +
                          PointText(point) + ", more than " + KmText(tolerance, 0) + " km, and no short " + which +
                          " record says which reach the map lacks");
        else if (km <= tolerance && stated)
            Add(line, "the course of " + Quoted(entry.Name) + " reaches its " + what + " (" + KmText(km, 0) +
                          " km), but a short " + which + " record says it stops short");
        // A reach longer than the river is reported as such.
        else if (stated && stated->Km <= river.LengthKm &&
                 (stated->Km < km - tolerance || stated->Km > ShortReachWinding * km + tolerance))
            Add(stated->Line, "the short " + which + " record of " + Quoted(entry.Name) + " states " +
                                  std::to_string(stated->Km) + " km, but the course's nearest end lies " +
                                  KmText(km, 0) + " km from its " + what + " " + PointText(point) +
                                  " in a straight line; the reach it lacks runs at least that far and at most " +
                                  TimesWords(ShortReachWinding) + " as far, within " +
                                  KmText(tolerance, 0) + " km");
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
        // The lakes' trees, not every lake: about log(edges) and the edges near the mark.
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
    return std::max(CourseEndKm, CourseEndShare * listedKm);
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
    rules.CheckHeadstreams();
    return std::move(rules.Findings);
}

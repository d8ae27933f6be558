#include "map_rules.h"

#include "course_end_rules.h"
#include "map_geometry/course_joins.h"
#include "map_geometry/lake_index.h"
#include "map_geometry/map_geometry.h"
#include "map_geometry/ring_shape.h"
#include "route_rules.h"

#include "river_data/continents_file.h"
#include "river_data/data_error.h"
#include "river_data/line_reader.h"
#include "river_data/map_material.h"
#include "river_data/map_structure.h"
#include "river_data/rivers_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <new>
#include <optional>
#include <unordered_set>
#include <utility>

namespace {

/// A country's shape, knowing its country.
struct TShape : TRingShape {
    explicit TShape(const TMapCountry &country) : TRingShape(country.Rings), Country(&country) {}

    const TMapCountry *Country;
};

std::string Percent(std::size_t part, std::size_t whole)
{
    return std::to_string(int(std::floor(100.0 * double(part) / double(whole)))) + "%";
}

class TMapRules {
public:
    TMapRules(const TMaterial &material, const TMapMaterial &map, const TLakeIndex &lakes, const std::string &mapPath)
        : Material(material), Map(map), Lakes(lakes), MapPath(mapPath)
    {
        for (const TMapCountry &country : map.Countries)
            Shapes.emplace_back(country);
        for (std::size_t i = 0; i < Shapes.size(); ++i)
            ShapeOf[Shapes[i].Country->Name] = i;
    }

    TFindings Run()
    {
        // A map without records breaks every rule below at once; it is reported once.
        if (MapIsEmpty(Map))
            return {{MapPath, 0, EmptyMapMessage()}};
        const TMapNames names(Map);
        std::map<std::string, const TMapRiver *> entries;
        for (const TMapRiver &river : Map.Rivers)
            entries[river.Name] = &river;
        std::unordered_set<std::string> listed;
        for (std::size_t index = 0; index < Material.Rivers.size(); ++index) {
            const TRiver &river = Material.Rivers[index];
            const int line = Material.RiverLines.Lines[index];
            listed.insert(river.Name);
            for (TMapBreak &broken : RiverMapBreaks(names, river, line, RiversFilePath, MapPath))
                Findings.push_back({std::move(broken.Path), broken.Line, std::move(broken.Message)});
            if (names.HasRiver(river.Name))
                CheckEntry(*entries.at(river.Name), river);
        }
        for (const TMapRiver &entry : Map.Rivers) {
            if (!listed.count(entry.Name))
                Findings.push_back(
                    {MapPath, entry.Line, "the river " + Quoted(entry.Name) + " is not in " + RiversFilePath});
        }
        CheckListedCountries(names);
        return Findings;
    }

private:
    // Any country of a list may be ticked, and the map shows a wrong tick on its shape.
    void CheckListedCountries(const TMapNames &names)
    {
        for (int continent = 0; continent < ContinentCount; ++continent) {
            const std::vector<std::string> &countries = Material.Continents[continent].Countries;
            const std::vector<int> &lines = Material.CountryLines[continent].Lines;
            for (std::size_t entry = 0; entry < countries.size() && entry < lines.size(); ++entry) {
                if (!countries[entry].empty() && !names.HasCountry(countries[entry]))
                    Findings.push_back({CountriesFilePath(continent), lines[entry],
                                        "the country " + Quoted(countries[entry]) + " has no shape in " + MapPath +
                                            ": ticked, it could not be shown"});
            }
        }
    }

    void CheckEntry(const TMapRiver &entry, const TRiver &river)
    {
        if (entry.Course.empty() && entry.NoCourseReason.empty()) {
            Findings.push_back(
                {MapPath, entry.Line,
                 "the river " + Quoted(entry.Name) + " has neither a course nor a reason for its absence"});
            return;
        }
        std::vector<const TShape *> basin;
        for (const std::string &country : river.Countries) {
            const auto shape = ShapeOf.find(country);
            if (shape != ShapeOf.end())
                basin.push_back(&Shapes[shape->second]);
        }
        if (entry.Course.empty()) {
            // Its points are all that place it, in the window too.
            CheckPlace(entry, river, basin, entry.Source, entry.SourceLine, "source");
            CheckPlace(entry, river, basin, entry.Outlet, entry.OutletLine, "outlet");
            return;
        }
        CheckGaps(entry);
        std::size_t total = 0;
        std::size_t inside = 0;
        std::map<std::string, std::size_t> outside; // by the country holding the point
        for (const TGeoLine &line : entry.Course) {
            for (const TGeoPoint &point : line) {
                ++total;
                if (InBasin(basin, point))
                    ++inside;
                else
                    ++outside[CountryAt(point)];
            }
        }
        if (total == 0 || double(inside) >= CourseInBasinShare * double(total))
            return;
        std::vector<std::pair<std::size_t, std::string>> rest;
        for (const auto &[country, count] : outside)
            rest.push_back({count, country});
        std::sort(rest.begin(), rest.end(), [](const auto &a, const auto &b) {
            return a.first > b.first || (a.first == b.first && a.second < b.second);
        });
        std::string where;
        for (const auto &[count, country] : rest)
            where += (where.empty() ? "" : ", ") + (country.empty() ? std::string("no country") : country) + " " +
                     Percent(count, total);
        Findings.push_back({MapPath, entry.Line,
                            "only " + Percent(inside, total) + " of the course of " + Quoted(entry.Name) +
                                " lies in its basin countries (" + JoinCountries(river.Countries) + "), at least " +
                                std::to_string(int(CourseInBasinShare * 100)) + "% should; the rest lies in " + where});
    }

    void CheckPlace(const TMapRiver &entry, const TRiver &river, const std::vector<const TShape *> &basin,
                    const std::optional<TGeoPoint> &point, int line, const char *what)
    {
        // A basin without shapes is reported as such.
        if (!point || basin.empty())
            return;
        const double tolerance = CourseEndToleranceKm(river.LengthKm);
        for (const TShape *shape : basin) {
            if (shape->DistanceKm(*point, tolerance) <= tolerance)
                return;
        }
        Findings.push_back({MapPath, line,
                            "the " + std::string(what) + " " + PointText(*point) + " of " + Quoted(entry.Name) +
                                ", which has no course, lies more than " + KmText(tolerance, 0) +
                                " km from its basin countries (" + JoinCountries(river.Countries) + ")"});
    }

    /// Linear in the course's points in memory; about ends × log(segments) for each of at most
    /// log2(lines) rounds of joins, and one look at the lakes' trees for each end (CourseJoins).
    void CheckGaps(const TMapRiver &entry)
    {
        std::vector<TCourseJoin> gaps = CourseJoins(entry.Course, &Lakes, CourseGapKm);
        gaps.erase(std::remove_if(gaps.begin(), gaps.end(), [](const TCourseJoin &join) { return join.Km <= CourseGapKm; }),
                   gaps.end());
        if (gaps.empty() && !entry.GapReason.empty())
            Findings.push_back({MapPath, entry.Line,
                                "the course of " + Quoted(entry.Name) + " has a gap record, but its lines join"});
        if (!entry.GapReason.empty())
            return;
        for (const TCourseJoin &gap : gaps)
            Findings.push_back({MapPath, entry.Line,
                                "the course of " + Quoted(entry.Name) + " leaves a gap of " +
                                    KmText(gap.Km, 1) + " km at " + PointText(gap.At) +
                                    " that no lake bridges; at most " + std::to_string(int(CourseGapKm)) +
                                    " km, unless a gap record says why"});
    }

    static bool InBasin(const std::vector<const TShape *> &basin, const TGeoPoint &point)
    {
        for (const TShape *shape : basin) {
            if (shape->Contains(point))
                return true;
        }
        for (const TShape *shape : basin) {
            if (shape->EdgeDistanceKm(point, BorderToleranceKm) <= BorderToleranceKm)
                return true;
        }
        return false;
    }

    std::string CountryAt(const TGeoPoint &point) const
    {
        for (const TShape &shape : Shapes) {
            if (shape.Contains(point))
                return shape.Country->Name;
        }
        return std::string();
    }

    const TMaterial &Material;
    const TMapMaterial &Map;
    const TLakeIndex &Lakes;
    const std::string &MapPath;
    std::vector<TShape> Shapes;
    std::map<std::string, std::size_t> ShapeOf;
    TFindings Findings;
};

/// Every map rule the map material breaks for the rivers of the material: a river of the list
/// without an entry, or an entry for no river; an entry with neither a course nor a reason; a
/// basin country without a shape; a course that lies outside its basin countries; a course
/// whose lines leave a gap that no lake bridges and no gap record states, or a gap record for
/// lines that join.
TFindings CheckMapMaterial(const TMaterial &material, const TMapMaterial &map, const TLakeIndex &lakes,
                           const std::string &mapPath)
{
    return TMapRules(material, map, lakes, mapPath).Run();
}

} // namespace

TFindings CheckMapFile(const TMaterial &material)
{
    // Only a file that is not there at all means no map; any other failure to look, a loop of
    // links or a folder that cannot be searched, is left to the reader to report.
    std::error_code error;
    if (std::filesystem::status(NormalisePath(MapFilePath), error).type() ==
        std::filesystem::file_type::not_found)
        return {};
    TMapMaterial map;
    try {
        map = ReadMapMaterial(MapFilePath);
    } catch (const TDataError &error) {
        return {{error.Place().Path, error.Place().Line, error.Message()}};
    }
    try {
        const TLakeIndex lakes(map.Lakes);
        TFindings findings = CheckMapMaterial(material, map, lakes, MapFilePath);
        for (TFinding &finding : CheckCourseEnds(material, map, lakes, MapFilePath))
            findings.push_back(std::move(finding));
        for (TFinding &finding : CheckRoutes(material, map, MapFilePath))
            findings.push_back(std::move(finding));
        return findings;
    } catch (const std::bad_alloc &) {
        return {{MapFilePath, 0, "not enough memory to check the map's rules"}};
    }
}

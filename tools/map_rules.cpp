#include "map_rules.h"

#include "course_end_rules.h"
#include "map_geometry.h"
#include "ring_shape.h"
#include "route_rules.h"

#include "river_data/data_error.h"
#include "river_data/line_reader.h"
#include "river_data/map_material.h"
#include "river_data/map_structure.h"
#include "river_data/rivers_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

/// A country's shape, knowing its country, or a lake's.
struct TShape : TRingShape {
    explicit TShape(const std::vector<TGeoLine> &rings) : TRingShape(rings) {}
    explicit TShape(const TMapCountry &country) : TRingShape(country.Rings), Country(&country) {}

    const TMapCountry *Country = nullptr; ///< none for a lake
};

/// A possible join in a course: two of its lines, or a line and a lake, this far apart at this
/// end of a line.
struct TJoin {
    double Km = 0;
    std::size_t A = 0, B = 0; ///< lines first, then the lakes near the course
    TGeoPoint At;
};

/// The segments of a course's lines in a grid of cells of a fixed size in degrees, so that the
/// lines near a point are found among the segments of a few cells, not among all.
class TSegmentGrid {
public:
    explicit TSegmentGrid(const std::vector<TGeoLine> &course)
    {
        for (std::size_t line = 0; line < course.size(); ++line) {
            for (std::size_t i = 1; i < course[line].size(); ++i) {
                const TGeoPoint &a = course[line][i - 1], &b = course[line][i];
                const long west = Cell(std::min(a.Lon, b.Lon)), east = Cell(std::max(a.Lon, b.Lon));
                const long south = Cell(std::min(a.Lat, b.Lat)), north = Cell(std::max(a.Lat, b.Lat));
                // A segment across many cells is rare in a course; it is looked at for every point.
                if ((east - west + 1) * (north - south + 1) > WideCells) {
                    Wide.push_back(line);
                    continue;
                }
                for (long y = south; y <= north; ++y) {
                    for (long x = west; x <= east; ++x)
                        Cells[Key(x, y)].push_back(line);
                }
            }
        }
    }

    /// Calls near(line) for every line with a segment that may lie within km of the point, at
    /// least once; a line with several such segments may be named more than once.
    template <typename TNear>
    void ForLinesNear(const TGeoPoint &point, double km, TNear near) const
    {
        const double north = km / KmPerDegree * 1.001;
        const double cosine = std::cos(point.Lat * M_PI / 180);
        const double east = cosine > north / 360 ? std::min(360.0, north / cosine) : 360.0;
        for (long y = Cell(point.Lat - north); y <= Cell(point.Lat + north); ++y) {
            for (long x = Cell(point.Lon - east); x <= Cell(point.Lon + east); ++x) {
                const auto cell = Cells.find(Key(x, y));
                if (cell != Cells.end()) {
                    for (const std::size_t line : cell->second)
                        near(line);
                }
            }
        }
        for (const std::size_t line : Wide)
            near(line);
    }

private:
    static constexpr double CellDegrees = 0.25;
    static constexpr long WideCells = 256;

    static long Cell(double degrees) { return long(std::floor(degrees / CellDegrees)); }
    // Unsigned, so that a negative cell shifts without undefined behaviour.
    static unsigned long long Key(long x, long y)
    {
        return (static_cast<unsigned long long>(y) << 32) ^ (static_cast<unsigned long long>(x) & 0xffffffffULL);
    }

    std::unordered_map<unsigned long long, std::vector<std::size_t>> Cells;
    std::vector<std::size_t> Wide;
};

/// The gaps wider than CourseGapKm that a course's lines leave where no lake lies between
/// them: the joins of a shortest tree over its lines and the lakes they reach. A join of at most
/// CourseGapKm is never a gap, so such joins only merge parts as they are found, in any order,
/// and a line already in the end's part is not measured again: a course that joins costs its
/// ends times the segments of the grid cells near them, in memory linear in its points. Only a
/// course left in several parts is then searched, end by line, for the shortest joins between
/// its parts.
std::vector<TJoin> CourseGaps(const std::vector<TGeoLine> &course, const std::vector<TShape> &lakes)
{
    const TSegmentGrid grid(course);
    std::vector<const TShape *> reached;
    std::vector<std::size_t> group(course.size());
    for (std::size_t i = 0; i < group.size(); ++i)
        group[i] = i;
    const auto root = [&](std::size_t i) {
        while (group[i] != i)
            i = group[i] = group[group[i]];
        return i;
    };
    std::vector<std::size_t> seen(course.size(), SIZE_MAX); // the end that last named the line
    for (std::size_t a = 0; a < course.size(); ++a) {
        for (const std::size_t endIndex : {2 * a, 2 * a + 1}) {
            const TGeoPoint &end = endIndex % 2 ? course[a].back() : course[a].front();
            grid.ForLinesNear(end, CourseGapKm, [&](std::size_t b) {
                if (seen[b] == endIndex)
                    return;
                seen[b] = endIndex;
                const std::size_t ra = root(a), rb = root(b);
                if (ra != rb && LineDistanceKm(end, course[b]) <= CourseGapKm)
                    group[ra] = rb;
            });
            for (const TShape &lake : lakes) {
                if (lake.DistanceKm(end, CourseGapKm) > CourseGapKm)
                    continue;
                auto at = std::find(reached.begin(), reached.end(), &lake);
                if (at == reached.end()) {
                    reached.push_back(&lake);
                    group.push_back(group.size());
                    at = reached.end() - 1;
                }
                const std::size_t ra = root(a), rl = root(course.size() + std::size_t(at - reached.begin()));
                if (ra != rl)
                    group[ra] = rl;
            }
        }
    }
    // The parts left apart, joined by their shortest joins, each one a gap.
    std::vector<TJoin> far;
    bool apart = false;
    for (std::size_t line = 1; line < course.size() && !apart; ++line)
        apart = root(line) != root(0);
    for (std::size_t a = 0; apart && a < course.size(); ++a) {
        for (const TGeoPoint &end : {course[a].front(), course[a].back()}) {
            for (std::size_t b = 0; b < course.size(); ++b) {
                if (root(a) != root(b))
                    far.push_back({LineDistanceKm(end, course[b]), std::min(a, b), std::max(a, b), end});
            }
        }
    }
    std::stable_sort(far.begin(), far.end(), [](const TJoin &x, const TJoin &y) { return x.Km < y.Km; });
    std::vector<TJoin> gaps;
    for (const TJoin &candidate : far) {
        const std::size_t a = root(candidate.A), b = root(candidate.B);
        if (a == b)
            continue;
        group[a] = b;
        if (candidate.Km > CourseGapKm)
            gaps.push_back(candidate);
    }
    return gaps;
}

std::string Percent(std::size_t part, std::size_t whole)
{
    return std::to_string(int(std::floor(100.0 * double(part) / double(whole)))) + "%";
}

class TMapRules {
public:
    TMapRules(const TMaterial &material, const TMapMaterial &map, const std::string &mapPath)
        : Material(material), Map(map), MapPath(mapPath)
    {
        for (const TMapCountry &country : map.Countries)
            Shapes.emplace_back(country);
        for (std::size_t i = 0; i < Shapes.size(); ++i)
            ShapeOf[Shapes[i].Country->Name] = i;
        for (const TGeoLine &lake : map.Lakes)
            Lakes.emplace_back(std::vector<TGeoLine>{lake});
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
        return Findings;
    }

private:
    void CheckEntry(const TMapRiver &entry, const TRiver &river)
    {
        if (entry.Course.empty() && entry.NoCourseReason.empty()) {
            Findings.push_back(
                {MapPath, entry.Line,
                 "the river " + Quoted(entry.Name) + " has neither a course nor a reason for its absence"});
            return;
        }
        CheckGaps(entry);
        std::vector<const TShape *> basin;
        for (const std::string &country : river.Countries) {
            const auto shape = ShapeOf.find(country);
            if (shape != ShapeOf.end())
                basin.push_back(&Shapes[shape->second]);
        }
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

    void CheckGaps(const TMapRiver &entry)
    {
        const std::vector<TJoin> gaps = CourseGaps(entry.Course, Lakes);
        if (gaps.empty() && !entry.GapReason.empty())
            Findings.push_back({MapPath, entry.Line,
                                "the course of " + Quoted(entry.Name) + " has a gap record, but its lines join"});
        if (!entry.GapReason.empty())
            return;
        for (const TJoin &gap : gaps)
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
    const std::string &MapPath;
    std::vector<TShape> Shapes;
    std::vector<TShape> Lakes;
    std::map<std::string, std::size_t> ShapeOf;
    TFindings Findings;
};

/// Every map rule the map material breaks for the rivers of the material: a river of the list
/// without an entry, or an entry for no river; an entry with neither a course nor a reason; a
/// basin country without a shape; a course that lies outside its basin countries; a course
/// whose lines leave a gap that no lake bridges and no gap record states, or a gap record for
/// lines that join.
TFindings CheckMapMaterial(const TMaterial &material, const TMapMaterial &map, const std::string &mapPath)
{
    return TMapRules(material, map, mapPath).Run();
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
    TFindings findings = CheckMapMaterial(material, map, MapFilePath);
    for (TFinding &finding : CheckCourseEnds(material, map, MapFilePath))
        findings.push_back(std::move(finding));
    for (TFinding &finding : CheckRoutes(material, map, MapFilePath))
        findings.push_back(std::move(finding));
    return findings;
}

#include "map_rules.h"

#include "river_data/data_error.h"
#include "river_data/line_reader.h"
#include "river_data/rivers_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

namespace {

constexpr double KmPerDegree = 111.2;

/// A country's rings with the box around them, so that most points are refused at a glance.
struct TShape {
    const TMapCountry *Country = nullptr;
    double West = 180, East = -180, South = 90, North = -90;

    explicit TShape(const TMapCountry &country) : Country(&country)
    {
        for (const TGeoLine &ring : country.Rings) {
            for (const TGeoPoint &point : ring) {
                West = std::min(West, point.Lon);
                East = std::max(East, point.Lon);
                South = std::min(South, point.Lat);
                North = std::max(North, point.Lat);
            }
        }
    }

    bool NearBox(const TGeoPoint &point, double marginDegrees) const
    {
        return point.Lon >= West - marginDegrees && point.Lon <= East + marginDegrees &&
               point.Lat >= South - marginDegrees && point.Lat <= North + marginDegrees;
    }

    bool Contains(const TGeoPoint &point) const { return NearBox(point, 0) && InsideRings(Country->Rings, point); }
};

double SegmentDistanceKm(const TGeoPoint &p, const TGeoPoint &a, const TGeoPoint &b)
{
    const double scale = std::cos(p.Lat * M_PI / 180);
    const double ax = (a.Lon - p.Lon) * scale, ay = a.Lat - p.Lat;
    const double bx = (b.Lon - p.Lon) * scale, by = b.Lat - p.Lat;
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    const double t = length2 == 0 ? 0 : std::clamp(-(ax * dx + ay * dy) / length2, 0.0, 1.0);
    return std::hypot(ax + t * dx, ay + t * dy) * KmPerDegree;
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
    }

    TFindings Run()
    {
        std::map<std::string, const TMapRiver *> entries;
        for (const TMapRiver &river : Map.Rivers)
            entries[river.Name] = &river;
        for (std::size_t index = 0; index < Material.Rivers.size(); ++index) {
            const TRiver &river = Material.Rivers[index];
            const int line = Material.RiverLines.Lines[index];
            for (const std::string &country : river.Countries) {
                if (!ShapeOf.count(country))
                    Findings.push_back(
                        {RiversFilePath, line, "the basin country " + Quoted(country) + " has no shape in " + MapPath});
            }
            const auto entry = entries.find(river.Name);
            if (entry == entries.end())
                Findings.push_back(
                    {RiversFilePath, line, "the river " + Quoted(river.Name) + " has no entry in " + MapPath});
            else
                CheckEntry(*entry->second, river);
        }
        for (const TMapRiver &entry : Map.Rivers) {
            const bool listed = std::any_of(Material.Rivers.begin(), Material.Rivers.end(),
                                            [&](const TRiver &river) { return river.Name == entry.Name; });
            if (!listed)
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

    static bool InBasin(const std::vector<const TShape *> &basin, const TGeoPoint &point)
    {
        const double margin = BorderToleranceKm / KmPerDegree / std::max(0.05, std::cos(point.Lat * M_PI / 180));
        for (const TShape *shape : basin) {
            if (shape->Contains(point))
                return true;
        }
        for (const TShape *shape : basin) {
            if (shape->NearBox(point, margin) && DistanceToRingsKm(shape->Country->Rings, point) <= BorderToleranceKm)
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
    std::map<std::string, std::size_t> ShapeOf;
    TFindings Findings;
};

} // namespace

bool InsideRings(const std::vector<TGeoLine> &rings, const TGeoPoint &point)
{
    bool inside = false;
    for (const TGeoLine &ring : rings) {
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const TGeoPoint &a = ring[i];
            const TGeoPoint &b = ring[j];
            if ((a.Lat > point.Lat) != (b.Lat > point.Lat) &&
                point.Lon < (b.Lon - a.Lon) * (point.Lat - a.Lat) / (b.Lat - a.Lat) + a.Lon)
                inside = !inside;
        }
    }
    return inside;
}

double DistanceToRingsKm(const std::vector<TGeoLine> &rings, const TGeoPoint &point)
{
    double nearest = INFINITY;
    for (const TGeoLine &ring : rings) {
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
            nearest = std::min(nearest, SegmentDistanceKm(point, ring[j], ring[i]));
    }
    return nearest;
}

TFindings CheckMapMaterial(const TMaterial &material, const TMapMaterial &map, const std::string &mapPath)
{
    return TMapRules(material, map, mapPath).Run();
}

TFindings CheckMapFile(const TMaterial &material)
{
    if (!std::filesystem::exists(NormalisePath(MapFilePath)))
        return {};
    TMapMaterial map;
    try {
        map = ReadMapMaterial(MapFilePath);
    } catch (const TDataError &error) {
        return {{error.Place().Path, error.Place().Line, error.Message()}};
    }
    return CheckMapMaterial(material, map, MapFilePath);
}

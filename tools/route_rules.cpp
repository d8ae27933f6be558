#include "route_rules.h"

#include "map_geometry/route_path.h"
#include "map_geometry/map_geometry.h"
#include "map_geometry/ring_shape.h"
#include "map_geometry/rule_numbers.h"

#include "quiz/flows_into.h"
#include "river_data/rivers_file.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

namespace {

class TRouteRules {
public:
    TRouteRules(const TMaterial &material, const TMapMaterial &map, const std::string &mapPath)
        : Material(material), Map(map), MapPath(mapPath)
    {
        for (const TMapCountry &country : map.Countries)
            Countries.emplace(country.Name, &country);
        for (const TMapRiver &river : map.Rivers)
            Entries.emplace(river.Name, &river);
        for (const TRiver &river : material.Rivers)
            Names.push_back(river.Name);
    }

    TFindings Run()
    {
        for (const TRiver &river : Material.Rivers) {
            const auto entry = Entries.find(river.Name);
            if (entry != Entries.end())
                CheckRiver(river, *entry->second);
        }
        return std::move(Findings);
    }

private:
    void Add(int line, std::string what) { Findings.push_back({MapPath, line, std::move(what)}); }

    /// Where the river's path begins and ends, as the generator orders it.
    static TRouteLines PathOf(const TMapRiver &entry)
    {
        return RouteLinesOf(entry.Course, entry.Source, entry.Outlet, entry.Shortfalls, entry.Mouth);
    }

    void CheckRiver(const TRiver &river, const TMapRiver &entry)
    {
        const TRouteLines path = PathOf(entry);
        CheckStretches(river, entry, path);
        CheckCities(entry, path);
        CheckInto(river, entry);
        CheckTributaries(river, entry, path);
    }

    void CheckStretches(const TRiver &river, const TMapRiver &entry, const TRouteLines &path)
    {
        const std::vector<TPathSample> samples = PathSamples(path, RouteStepKm);
        std::size_t at = 0; // the sample the stretch before was found at
        std::string before;
        for (const TRouteStretch &stretch : entry.Route.Stretches) {
            std::vector<const TRingShape *> shapes;
            for (const std::string *country : {&stretch.Country, &stretch.Other}) {
                if (country->empty())
                    continue;
                if (std::find(river.Countries.begin(), river.Countries.end(), *country) == river.Countries.end())
                    Add(stretch.Line, "the route of " + Quoted(river.Name) + " names " + Quoted(*country) +
                                          ", which is not among its basin countries (" +
                                          JoinCountries(river.Countries) + ")");
                else if (const TRingShape *shape = ShapeOf(*country))
                    shapes.push_back(shape);
            }
            if (shapes.empty())
                continue;
            const auto reaches = [&](const TPathSample &sample) {
                return std::all_of(shapes.begin(), shapes.end(), [&](const TRingShape *shape) {
                    return shape->DistanceKm(sample.Point, RouteCheckReachKm) <= RouteCheckReachKm;
                });
            };
            const auto found = std::find_if(samples.begin() + std::ptrdiff_t(at), samples.end(), reaches);
            const std::string named = stretch.Other.empty() ? Quoted(stretch.Country)
                                                            : "the border of " + Quoted(stretch.Country) + " and " +
                                                                  Quoted(stretch.Other);
            if (found == samples.end()) {
                Add(stretch.Line, "the course of " + Quoted(river.Name) + " does not come within " +
                                      std::to_string(int(RouteCheckReachKm)) + " km of " + named +
                                      (before.empty() ? std::string() : " after " + before) +
                                      ": the stretches do not follow the course");
                continue;
            }
            at = std::size_t(found - samples.begin());
            before = named;
        }
    }

    void CheckCities(const TMapRiver &entry, const TRouteLines &path)
    {
        double before = -INFINITY;
        std::string beforeName;
        if (path.empty())
            return;
        for (const TRouteCity &city : entry.Route.Cities) {
            const TPathPlace place = PlaceOnPath(path, {city.Lon, city.Lat});
            if (place.AwayKm > CityReachKm) {
                Add(city.Line, "the city " + Quoted(city.Name) + " lies " + KmText(place.AwayKm, 1) +
                                   " km from the course of " + Quoted(entry.Name) + ", farther than " +
                                   std::to_string(int(CityReachKm)) + " km");
                continue;
            }
            if (place.AlongKm < before) {
                Add(city.Line, "the city " + Quoted(city.Name) + " lies " + KmText(place.AlongKm, 0) +
                                   " km along the course of " + Quoted(entry.Name) + ", before " +
                                   Quoted(beforeName) + " (" + KmText(before, 0) +
                                   " km) named before it: the cities do not follow the course");
                continue;
            }
            before = place.AlongKm;
            beforeName = city.Name;
        }
    }

    void CheckInto(const TRiver &river, const TMapRiver &entry)
    {
        const std::optional<TRouteEnd> &into = entry.Route.Into;
        if (!into || into->Kind != TRouteEnd::TKind::River)
            return;
        const bool listed = std::find(Names.begin(), Names.end(), into->Name) != Names.end();
        if (listed && RiverFlowedInto(river.Outflow, Names) != into->Name)
            Add(into->Line, "the route of " + Quoted(river.Name) + " ends in the river " + Quoted(into->Name) +
                                ", but its outflow in " + RiversFilePath + " is " + Quoted(river.Outflow));
    }

    void CheckTributaries(const TRiver &river, const TMapRiver &entry, const TRouteLines &path)
    {
        double before = -INFINITY;
        std::string beforeName;
        for (const TRouteTributary &tributary : entry.Route.Tributaries) {
            const auto other = std::find_if(Material.Rivers.begin(), Material.Rivers.end(),
                                            [&](const TRiver &r) { return r.Name == tributary.Name; });
            if (other == Material.Rivers.end()) {
                Add(tributary.Line, "the tributary " + Quoted(tributary.Name) + " is not in " + RiversFilePath);
                continue;
            }
            if (RiverFlowedInto(other->Outflow, Names) != river.Name) {
                Add(tributary.Line, "the tributary " + Quoted(tributary.Name) + " of " + Quoted(river.Name) +
                                        " flows into " + Quoted(other->Outflow) + " by " + RiversFilePath);
                continue;
            }
            const std::optional<TGeoPoint> joins = JoinOf(tributary.Name);
            if (!joins || path.empty())
                continue;
            const double along = PlaceOnPath(path, *joins).AlongKm;
            if (along < before) {
                Add(tributary.Line, "the tributary " + Quoted(tributary.Name) + " joins " + KmText(along, 0) +
                                        " km along the course of " + Quoted(river.Name) + ", before " +
                                        Quoted(beforeName) + " (" + KmText(before, 0) +
                                        " km) named before it: the tributaries do not follow the course");
                continue;
            }
            before = along;
            beforeName = tributary.Name;
        }
        for (const TRiver &other : Material.Rivers) {
            if (other.Name == river.Name || RiverFlowedInto(other.Outflow, Names) != river.Name)
                continue;
            const bool named = std::any_of(entry.Route.Tributaries.begin(), entry.Route.Tributaries.end(),
                                           [&](const TRouteTributary &t) { return t.Name == other.Name; });
            if (!named)
                Add(entry.Line, "the route of " + Quoted(river.Name) + " does not name " + Quoted(other.Name) +
                                    ", which flows into it by " + RiversFilePath);
        }
    }

    /// Where a river of the map ends: its outlet, else its mouth mark.
    std::optional<TGeoPoint> JoinOf(const std::string &name) const
    {
        const auto entry = Entries.find(name);
        if (entry == Entries.end())
            return std::nullopt;
        return entry->second->Outlet ? entry->second->Outlet : entry->second->Mouth;
    }

    const TRingShape *ShapeOf(const std::string &name)
    {
        const auto known = Shapes.find(name);
        if (known != Shapes.end())
            return known->second.get();
        const auto country = Countries.find(name);
        if (country == Countries.end())
            return nullptr;
        return Shapes.emplace(name, std::make_unique<TRingShape>(country->second->Rings)).first->second.get();
    }

    const TMaterial &Material;
    const TMapMaterial &Map;
    const std::string &MapPath;
    std::map<std::string, const TMapCountry *> Countries;
    std::map<std::string, const TMapRiver *> Entries;
    std::map<std::string, std::unique_ptr<TRingShape>> Shapes;
    std::vector<std::string> Names;
    TFindings Findings;
};

} // namespace

TFindings CheckRoutes(const TMaterial &material, const TMapMaterial &map, const std::string &mapPath)
{
    return TRouteRules(material, map, mapPath).Run();
}

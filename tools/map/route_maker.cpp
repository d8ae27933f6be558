#include "route_maker.h"

#include "simplify.h"

#include "map_geometry/route_path.h"
#include "map_geometry/map_geometry.h"
#include "map_geometry/rule_numbers.h"

#include "quiz/flows_into.h"

#include <algorithm>
#include <cmath>

namespace {

/// The name without apostrophes of any form, which the layers and the river list write apart.
std::string WithoutApostrophes(const std::string &name)
{
    std::string plain;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '\'')
            continue;
        if (name.compare(i, 3, "\u2019") == 0 || name.compare(i, 3, "\u2018") == 0) {
            i += 2;
            continue;
        }
        plain += name[i];
    }
    return plain;
}

/// Whether the layers' sea is the river list's outflow: the same name but for apostrophes, or
/// one half of the ocean the list names ("South Atlantic Ocean" is the "Atlantic Ocean").
bool SameWater(const std::string &layers, const std::string &outflow)
{
    if (WithoutApostrophes(layers) == WithoutApostrophes(outflow))
        return true;
    for (const std::string half : {"North ", "South "}) {
        if (layers == half + outflow)
            return true;
    }
    return false;
}

} // namespace

TRouteMaker::TRouteMaker(const TRouteWorld &world, std::vector<TRouteCorrection> table, std::string tablePath)
    : World(world), Table(std::move(table)), Used(Table.size(), false), TablePath(std::move(tablePath))
{
    for (const TRiver &river : *World.Rivers)
        Names.push_back(river.Name);
    for (std::size_t i = 0; i < Table.size(); ++i) {
        if (std::find(Names.begin(), Names.end(), Table[i].River) != Names.end())
            continue;
        Undecided.emplace_back("river \"" + Table[i].River + "\" is not in the river list",
                               TErrorPlace{TablePath, Table[i].Line, 0});
        Used[i] = true; // said once
    }
}

std::vector<const TRouteCorrection *> TRouteMaker::RowsFor(const std::string &river, TRouteCorrection::TWhat what)
{
    std::vector<const TRouteCorrection *> rows;
    for (std::size_t i = 0; i < Table.size(); ++i) {
        if (Table[i].River == river && Table[i].What == what) {
            Used[i] = true;
            rows.push_back(&Table[i]);
        }
    }
    return rows;
}

TRiverRoute TRouteMaker::Make(const TRiver &river, const std::vector<TGeoLine> &course,
                              const std::vector<TShortfall> &shortfalls, const std::optional<TGeoPoint> &mouth)
{
    const TSourceRow &ends = World.Sources->at(river.Name);
    const bool sourced = ends.UnsourcedReason.empty();
    // The path as the map reader's check finds it from the source and outlet records.
    const TRouteLines path = RouteLinesOf(course, sourced ? std::optional(ends.Source) : std::nullopt,
                                          sourced ? std::optional(ends.Outlet) : std::nullopt, shortfalls, mouth);
    TRiverRoute route;
    route.Stretches = Stretches(river, path);
    std::vector<std::string> leftOut;
    for (const TRouteCorrection *row : RowsFor(river.Name, TRouteCorrection::TWhat::NotCity)) {
        const bool near = std::any_of(World.Places.begin(), World.Places.end(), [&](const TPlace &place) {
            return place.Name == row->Subject && !path.empty() && PlaceOnPath(path, place.Point).AwayKm <= CityReachKm;
        });
        if (!near)
            Undecided.emplace_back("no place named \"" + row->Subject + "\" lies within " +
                                       std::to_string(int(CityReachKm)) + " km of the course of " + river.Name,
                                   TErrorPlace{TablePath, row->Line, 0});
        leftOut.push_back(row->Subject);
    }
    route.Cities = RouteCities(path, World.Places, leftOut);
    const std::optional<TGeoPoint> end = mouth ? mouth : sourced ? std::optional(ends.Outlet)
                                                : PathEnd(path);
    route.Into = Into(river, end);
    route.Tributaries = Tributaries(river, path);
    return route;
}

std::vector<TRouteStretch> TRouteMaker::Stretches(const TRiver &river, const TRouteLines &path)
{
    std::vector<const TNamedShape *> basin;
    for (const std::string &country : river.Countries) {
        const auto shape = World.Countries.find(country);
        if (shape != World.Countries.end())
            basin.push_back(&shape->second);
    }
    std::vector<TRouteStretch> derived = RouteStretches(path, basin);
    for (const TRouteCorrection *row : RowsFor(river.Name, TRouteCorrection::TWhat::Without)) {
        const auto names = [&](const TRouteStretch &stretch) {
            return stretch.Country == row->Subject || stretch.Other == row->Subject;
        };
        if (std::none_of(derived.begin(), derived.end(), names))
            Undecided.emplace_back("the route of " + river.Name + " has no stretch in \"" + row->Subject + "\"",
                                   TErrorPlace{TablePath, row->Line, 0});
        std::vector<TRouteStretch> kept;
        for (TRouteStretch stretch : derived) {
            if (stretch.Other == row->Subject)
                stretch.Other.clear();
            else if (stretch.Country == row->Subject) {
                if (stretch.Other.empty())
                    continue;
                stretch.Country = std::move(stretch.Other);
                stretch.Other.clear();
            }
            if (!kept.empty() && kept.back().Country == stretch.Country && kept.back().Other == stretch.Other)
                continue;
            kept.push_back(std::move(stretch));
        }
        derived = std::move(kept);
    }
    return derived;
}

std::optional<TRouteEnd> TRouteMaker::Into(const TRiver &river, const std::optional<TGeoPoint> &end)
{
    const std::vector<const TRouteCorrection *> rows = RowsFor(river.Name, TRouteCorrection::TWhat::Into);
    if (!rows.empty())
        return rows.front()->Into;
    if (const std::string joined = RiverFlowedInto(river.Outflow, Names); !joined.empty() && joined != river.Name)
        return TRouteEnd{TRouteEnd::TKind::River, joined, 0};
    const TNamedShape *water = end ? NearestWater(World.Waters, *end) : nullptr;
    if (water && SameWater(SeaName(water->Name), river.Outflow))
        return TRouteEnd{water->Kind, river.Outflow, 0};
    const std::string found =
        water ? std::string(RouteEndKindWord(water->Kind)) + " " + SeaName(water->Name) : std::string("no water");
    Undecided.emplace_back(river.Name + ": its mouth lies in " + found + " by the layers, the river list says \"" +
                               river.Outflow + "\"; a row \"" + river.Name +
                               " | into sea|lake|wetland|river NAME: REASON\" decides",
                           TErrorPlace{TablePath, 0, 0});
    return std::nullopt;
}

std::vector<TRouteTributary> TRouteMaker::Tributaries(const TRiver &river, const TRouteLines &path) const
{
    std::vector<std::pair<double, std::string>> joining;
    for (const TRiver &other : *World.Rivers) {
        if (other.Name == river.Name || RiverFlowedInto(other.Outflow, Names) != river.Name)
            continue;
        // Where it joins: its outlet, else the map's mark of its mouth; last when neither is known.
        const TSourceRow &ends = World.Sources->at(other.Name);
        const auto mouth = World.Mouths.find(other.Name);
        const std::optional<TGeoPoint> joins = ends.UnsourcedReason.empty() ? std::optional(ends.Outlet)
                                               : mouth != World.Mouths.end() ? std::optional(mouth->second)
                                                                             : std::nullopt;
        const double along = path.empty() || !joins ? INFINITY : PlaceOnPath(path, *joins).AlongKm;
        joining.push_back({along, other.Name});
    }
    std::stable_sort(joining.begin(), joining.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<TRouteTributary> tributaries;
    for (const auto &[along, name] : joining)
        tributaries.push_back({name, 0});
    return tributaries;
}

std::vector<TDataError> TRouteMaker::Problems() const
{
    std::vector<TDataError> problems = Undecided;
    for (std::size_t i = 0; i < Table.size(); ++i) {
        if (!Used[i])
            problems.emplace_back("the row decides nothing: its river has no such correction to make",
                                  TErrorPlace{TablePath, Table[i].Line, 0});
    }
    return problems;
}

std::string RouteHeader()
{
    const auto km = KmWords;
    return "# Last among a river's records stands its route, in order from its source to its outlet along\n"
           "# the course (for a river system, from its farthest source):\n"
           "#   through COUNTRY   a stretch of the course in one of its basin countries\n"
           "#   border A; B       a stretch along the border of two basin countries (within " + km(BorderReachKm) +
           " of both)\n"
           "#                     a stretch under " + km(TouchKm) + " is left out as a brief touch\n"
           "#   city POINT NAME   a city or town within " + km(CityReachKm) + " of the course: every capital, then\n"
           "#                     the largest, " + std::to_string(MostCities) + " at most (Natural Earth's populated places)\n"
           "#   into KIND NAME    what its mouth lies in; KIND is sea (a sea, gulf or ocean of the marine\n"
           "#                     layer), lake, wetland or river; a river of the list when it joins one\n"
           "#   tributary NAME    a river of data/rivers.txt whose outflow is this one, in order of where\n"
           "#                     it joins (its outlet, else its mouth mark; last when neither is known)\n"
           "# The route table tools/map/river_routes.txt corrects what the layers give wrongly. The data\n"
           "# check holds each route to its course: the countries among the basin countries and in the\n"
           "# course's order (within " + km(RouteCheckReachKm) + ", the map's shapes being simplified), the cities within " +
           km(CityReachKm) + "\n# in order, the tributaries flowing into it in order, and every river of the list that does.\n";
}

std::string RouteRecords(const TRiverRoute &route)
{
    std::string out;
    for (const TRouteStretch &stretch : route.Stretches) {
        if (stretch.Other.empty())
            out += "through " + stretch.Country + "\n";
        else
            out += "border " + stretch.Country + std::string(BorderSeparator) + stretch.Other + "\n";
    }
    for (const TRouteCity &city : route.Cities)
        out += "city " + FormatGrid(std::lround(city.Lon * 100)) + "," + FormatGrid(std::lround(city.Lat * 100)) + " " +
               city.Name + "\n";
    if (route.Into)
        out += "into " + std::string(RouteEndKindWord(route.Into->Kind)) + " " + route.Into->Name + "\n";
    for (const TRouteTributary &tributary : route.Tributaries)
        out += "tributary " + tributary.Name + "\n";
    return out;
}

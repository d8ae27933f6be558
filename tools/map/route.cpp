#include "route.h"

#include "map_geometry/route_path.h"
#include "map_geometry/rule_numbers.h"

#include <algorithm>
#include <cmath>

namespace {

/// What a path's point lies in: one country (Other empty), the border of two, or none.
struct TLabel {
    std::string Country, Other;
    bool operator==(const TLabel &other) const { return Country == other.Country && Other == other.Other; }
};

TLabel LabelAt(const TGeoPoint &point, const std::vector<const TNamedShape *> &basin)
{
    std::vector<std::pair<double, const std::string *>> near;
    for (const TNamedShape *country : basin) {
        const double km = country->Shape.DistanceKm(point, BorderReachKm);
        if (km <= BorderReachKm)
            near.push_back({km, &country->Name});
    }
    std::sort(near.begin(), near.end(),
              [](const auto &a, const auto &b) { return a.first < b.first || (a.first == b.first && *a.second < *b.second); });
    if (near.empty())
        return {};
    if (near.size() == 1)
        return {*near[0].second, std::string()};
    const std::string &a = *near[0].second, &b = *near[1].second;
    return a < b ? TLabel{a, b} : TLabel{b, a};
}

struct TRun {
    TLabel Label;
    double Km = 0;
};

/// Joins neighbouring runs of the same label.
std::vector<TRun> Joined(const std::vector<TRun> &runs)
{
    std::vector<TRun> joined;
    for (const TRun &run : runs) {
        if (!joined.empty() && joined.back().Label == run.Label)
            joined.back().Km += run.Km;
        else
            joined.push_back(run);
    }
    return joined;
}

} // namespace

std::vector<TRouteStretch> RouteStretches(const TRouteLines &path, const std::vector<const TNamedShape *> &basin)
{
    std::vector<TRun> runs;
    double last = 0;
    for (const TPathSample &sample : PathSamples(path, RouteStepKm)) {
        const TLabel label = LabelAt(sample.Point, basin);
        if (runs.empty() || !(runs.back().Label == label))
            runs.push_back({label, 0});
        // Samples lie a step apart at most; a wider step is a gap in the course, in no country.
        const double step = sample.AlongKm - last;
        runs.back().Km += step <= RouteStepKm * 1.001 ? step : 0;
        last = sample.AlongKm;
    }
    // Brief touches go first, then what they parted joins; a short stretch left short by that
    // stays, since no longer one holds it.
    std::vector<TRun> kept;
    for (const TRun &run : runs) {
        if (!run.Label.Country.empty() && run.Km >= TouchKm)
            kept.push_back(run);
    }
    std::vector<TRouteStretch> stretches;
    for (const TRun &run : Joined(kept))
        stretches.push_back({run.Label.Country, run.Label.Other, 0});
    return stretches;
}

std::vector<TRouteCity> RouteCities(const TRouteLines &path, const std::vector<TPlace> &places,
                                    const std::vector<std::string> &leftOut)
{
    if (path.empty())
        return {};
    const TRingShape box(path); // for its box: most places lie far from it
    struct TNear {
        const TPlace *Place;
        double AlongKm;
    };
    std::vector<TNear> near;
    for (const TPlace &place : places) {
        const TGeoPoint &p = place.Point;
        if (std::find(leftOut.begin(), leftOut.end(), place.Name) != leftOut.end())
            continue;
        if (!box.NearBox(p, TRingShape::DegreesEastFor(CityReachKm, p)))
            continue;
        const TPathPlace on = PlaceOnPath(path, p);
        if (on.AwayKm <= CityReachKm)
            near.push_back({&place, on.AlongKm});
    }
    std::sort(near.begin(), near.end(), [](const TNear &a, const TNear &b) {
        if (a.Place->Capital != b.Place->Capital)
            return a.Place->Capital;
        if (a.Place->Population != b.Place->Population)
            return a.Place->Population > b.Place->Population;
        return a.Place->Name < b.Place->Name;
    });
    // One place of a name: the largest (Kansas City, Missouri, not also Kansas City, Kansas).
    std::vector<TNear> chosen;
    for (const TNear &city : near) {
        const bool named = std::any_of(chosen.begin(), chosen.end(),
                                       [&](const TNear &other) { return other.Place->Name == city.Place->Name; });
        if (!named && chosen.size() < std::size_t(MostCities))
            chosen.push_back(city);
    }
    near = std::move(chosen);
    std::stable_sort(near.begin(), near.end(), [](const TNear &a, const TNear &b) { return a.AlongKm < b.AlongKm; });
    std::vector<TRouteCity> cities;
    for (const TNear &city : near)
        cities.push_back({city.Place->Name, city.Place->Point.Lon, city.Place->Point.Lat, 0});
    return cities;
}

const TNamedShape *NearestWater(const std::vector<TNamedShape> &waters, const TGeoPoint &point)
{
    const TNamedShape *nearest = nullptr;
    double best = IntoReachKm;
    for (const TNamedShape &water : waters) {
        const double km = water.Shape.DistanceKm(point, IntoReachKm);
        if (km < best || (km == best && !nearest)) {
            best = km;
            nearest = &water;
        }
    }
    return nearest;
}

std::string SeaName(const std::string &naturalEarthName)
{
    std::string name;
    for (const char c : naturalEarthName) {
        if (c == ' ' && (name.empty() || name.back() == ' '))
            continue;
        name += c;
    }
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    const bool capitals = std::none_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    for (std::size_t i = 1; capitals && i < name.size(); ++i) {
        if (name[i - 1] != ' ' && name[i] >= 'A' && name[i] <= 'Z')
            name[i] = char(name[i] - 'A' + 'a');
    }
    return name;
}

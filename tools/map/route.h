#pragma once

#include "map_geometry/route_path.h"
#include "map_geometry/ring_shape.h"

#include "river_data/map_material.h"
#include "river_data/river_route.h"

#include <optional>
#include <string>
#include <vector>

/// A city or town of Natural Earth's populated places.
struct TPlace {
    std::string Name;
    TGeoPoint Point;
    long long Population = 0;
    bool Capital = false; ///< the capital of a country
};

/// A country, a sea or a lake with its shape.
struct TNamedShape {
    std::string Name;
    TRingShape Shape;
    TRouteEnd::TKind Kind = TRouteEnd::TKind::Sea; ///< for a sea or a lake, which it is
};

/// The stretches of the path, in order: where its points lie within BorderReachKm of one basin
/// country only, a stretch within it; of two, along their border (named in alphabetical order).
/// A stretch shorter than TouchKm is left out, and its neighbours of the same country join.
std::vector<TRouteStretch> RouteStretches(const TRouteLines &path, const std::vector<const TNamedShape *> &basin);

/// The places within CityReachKm of the path but those named in leftOut, in order along it:
/// every capital, then the largest, MostCities in all.
std::vector<TRouteCity> RouteCities(const TRouteLines &path, const std::vector<TPlace> &places,
                                    const std::vector<std::string> &leftOut);

/// The water nearest the point within IntoReachKm, 0 km for one holding it; nothing when none.
const TNamedShape *NearestWater(const std::vector<TNamedShape> &waters, const TGeoPoint &point);

/// Natural Earth's name of a sea as a caption says it: single blanks, and an ocean's name, which
/// the layer writes in capitals, with capitals only at the start of each word.
std::string SeaName(const std::string &naturalEarthName);

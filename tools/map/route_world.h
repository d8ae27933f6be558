#pragma once

#include "geojson.h"
#include "route_maker.h"
#include "tables.h"

#include <map>
#include <string>
#include <vector>

/// The Natural Earth layers a route is made of, and the countries by the map's names.
struct TRouteLayers {
    const std::vector<TFeature> &Places;
    const std::vector<TFeature> &Seas;
    const std::vector<TFeature> &Lakes;
    const std::map<std::string, TFeature> &Countries;
};

/// What the routes of the rivers are made of; the mouths are the course table's marks off the mouth.
TRouteWorld RouteWorld(const TRouteLayers &layers, const TRivers &rivers,
                       const std::map<std::string, TSourceRow> &sources, const std::vector<TCourseRow> &courses);

/// The cities and towns of Natural Earth's populated places, their points on the map's grid of
/// hundredths of a degree, as the map writes them.
std::vector<TPlace> PlacesOf(const std::vector<TFeature> &features);

/// The named seas of the marine layer (property "name"), then the named lakes (property "name").
std::vector<TNamedShape> WatersOf(const std::vector<TFeature> &seas, const std::vector<TFeature> &lakes);

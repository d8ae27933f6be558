#include "route_world.h"

#include "river_data/text.h"

#include <cmath>
#include <string>

namespace {

double OnGrid(double degrees)
{
    return double(std::lround(degrees * 100)) / 100;
}

void AddWaters(std::vector<TNamedShape> &waters, const std::vector<TFeature> &features, TRouteEnd::TKind kind)
{
    for (const TFeature &feature : features) {
        const std::string name = feature.Properties.value("name").toString().toStdString();
        if (!name.empty() && !feature.Lines.empty())
            waters.push_back({name, TRingShape(feature.Lines), kind});
    }
}

} // namespace

std::vector<TPlace> PlacesOf(const std::vector<TFeature> &features)
{
    std::vector<TPlace> places;
    for (const TFeature &feature : features) {
        const QJsonObject &properties = feature.Properties;
        TPlace place;
        place.Name = properties.value("NAME").toString().toStdString();
        place.Point = {OnGrid(properties.value("LONGITUDE").toDouble()), OnGrid(properties.value("LATITUDE").toDouble())};
        place.Population = properties.value("POP_MAX").toVariant().toLongLong();
        place.Capital = properties.value("FEATURECLA").toString() == "Admin-0 capital";
        if (!place.Name.empty())
            places.push_back(std::move(place));
    }
    return places;
}

std::vector<TNamedShape> WatersOf(const std::vector<TFeature> &seas, const std::vector<TFeature> &lakes)
{
    std::vector<TNamedShape> waters;
    AddWaters(waters, seas, TRouteEnd::TKind::Sea);
    AddWaters(waters, lakes, TRouteEnd::TKind::Lake);
    return waters;
}

TRouteWorld RouteWorld(const TRouteLayers &layers, const TRivers &rivers,
                       const std::map<std::string, TSourceRow> &sources, const std::vector<TCourseRow> &courses)
{
    TRouteWorld world;
    world.Places = PlacesOf(layers.Places);
    world.Waters = WatersOf(layers.Seas, layers.Lakes);
    world.Rivers = &rivers;
    world.Sources = &sources;
    for (const auto &[name, feature] : layers.Countries)
        world.Countries.emplace(name, TNamedShape{name, TRingShape(feature.Lines)});
    for (const TCourseRow &row : courses) {
        const std::vector<std::string> parts = SplitText(row.Mark, ",");
        if (parts.size() == 2)
            world.Mouths.emplace(row.River, TGeoPoint{std::stod(parts[0]), std::stod(parts[1])});
    }
    return world;
}

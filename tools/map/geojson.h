#pragma once

#include "river_data/map_material.h"

#include <QJsonObject>
#include <QString>

#include <vector>

/// One feature of a Natural Earth GeoJSON layer: its properties and its lines (the rings of
/// all its polygons, or the parts of its line string), in file order.
struct TFeature {
    QJsonObject Properties;
    std::vector<TGeoLine> Lines;
};

/// The features of a GeoJSON FeatureCollection file; a feature without geometry has no lines.
/// Throws std::runtime_error naming the file when it cannot be read or parsed.
std::vector<TFeature> ReadGeoJson(const QString &path);

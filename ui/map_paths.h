#pragma once

#include "river_data/map_material.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <map>
#include <optional>
#include <string>
#include <vector>

/// One country's shape on the map's plane.
struct TCountryPath {
    QPainterPath Shape;         ///< its rings, filled even-odd
    std::vector<QRectF> Parts;  ///< the bounds of each outer ring or hole, for framing
    QRectF Bounds;              ///< the bounds of the whole shape, to skip it outside the view
};

/// One river's course on the map's plane.
struct TRiverPath {
    QPainterPath Course;            ///< empty when the map data have no course
    std::optional<QPointF> Mouth;
    std::optional<QRectF> Anchor;   ///< the bounds of the course and the mouth, when there is either
};

/// The material's shapes projected once onto the map's plane; painting only transforms them.
struct TMapPaths {
    QPainterPath Land; ///< filled even-odd
    QPainterPath Lakes;
    std::map<std::string, TCountryPath> Countries; ///< by name as the river list spells it
    std::map<std::string, TRiverPath> Rivers;      ///< by name as the river list spells it
};

/// Projects every shape of the material.
TMapPaths BuildMapPaths(const TMapMaterial &material);

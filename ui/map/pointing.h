#pragma once

#include "ui/map/paths.h"

#include <QPointF>
#include <QTransform>

#include <string>

/// The river whose course, drawn with the transform, passes nearest the widget's point, no
/// further than the reach in pixels; "" for none.
std::string RiverNear(const TNamedRivers &rivers, const QTransform &planeToWidget, const QPointF &point, double reach);

/// The country whose shape holds the point of the map's plane; "" for the sea or land of none.
std::string CountryAt(const TMapGround &ground, const QPointF &planePoint);

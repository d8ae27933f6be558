#pragma once

#include "ui/map/paths.h"

#include <QPointF>
#include <QTransform>

#include <string>
#include <vector>

/// The rivers on the line nearest the widget's point, no further than the reach in pixels: the
/// river whose course, drawn with the transform, passes nearest, and every river whose course
/// runs there as near, within a tenth of a pixel (a line a system shares with its part). The
/// rivers named first come first, in their order, then the rest in name order; none for none.
std::vector<std::string> RiversNear(const TNamedRivers &rivers, const QTransform &planeToWidget, const QPointF &point,
                                    double reach, const std::vector<std::string> &first = {});

/// What pointing at a line of those rivers says: the first river's name, then the others
/// ("Irtysh, part of the Ob-Irtysh"; "Ob-Irtysh, with the Irtysh"), a river of a longer course
/// being one the first is part of; "" for none.
std::string SharedLineName(const TNamedRivers &rivers, const std::vector<std::string> &names);

/// The country whose shape holds the point of the map's plane; "" for the sea or land of none.
std::string CountryAt(const TMapGround &ground, const QPointF &planePoint);

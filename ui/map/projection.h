#pragma once

#include "river_data/map_material.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

#include <optional>
#include <vector>

/// The map's plane: x is the longitude and y the latitude southwards, both in degrees
/// (an equirectangular projection; the view transform corrects its east-west stretch).
QPointF ProjectPoint(const TGeoPoint &point);

/// The whole globe on the plane: every longitude and every latitude.
QRectF GlobeOnPlane();

/// The world as the map shows it before any river: every longitude, the inhabited latitudes.
QRectF WorldView();

/// Shows the view, given on the plane, centred and as large as it fits in a widget of that
/// size. East-west distances are shrunk by the cosine of the view's middle latitude, so that
/// shapes far from the equator keep their proportions.
QTransform ViewTransform(const QRectF &view, const QSizeF &size);

/// The view as a widget of that size shows it, but centred on the world east-west where the
/// widget shows every longitude, and on the world's inhabited latitudes north-south where it
/// shows more than those: zoomed far out, the world stands in the middle, not to one side.
QRectF CentredOnWorld(const QRectF &view, const QSizeF &size);

/// The view of a river: its anchor (the course and mouth; when there is neither, the largest
/// basin part) with the basin parts near it, a margin around them, at least a span in which
/// the continent can be recognised, kept within the world. Far parts of a basin country
/// (islands, overseas territories, the far end of a large country) are left out.
QRectF FrameView(std::optional<QRectF> anchor, const std::vector<QRectF> &basinParts);

/// The view brought closer by the factor (below 1 further away) about a point of the plane,
/// which keeps its place in it: no further out than the whole world, no closer than a span in
/// which the smallest country still shows, kept on the world.
QRectF ZoomView(const QRectF &view, double factor, const QPointF &about);

/// The view moved on the plane by the distance, kept on the world.
QRectF PanView(const QRectF &view, const QPointF &distance);

/// The view moved so that the point of the plane shows at that pixel of a widget of that size,
/// as far as the world allows: a drag keeps the place grabbed under the pointer, the wheel the
/// place it turned over.
QRectF ViewKeeping(const QRectF &view, const QPointF &planePoint, const QPointF &pixel, const QSizeF &size);

#pragma once

#include <QPointF>
#include <QRectF>

#include <optional>
#include <vector>

// Rectangles on the map's plane. QRectF's own union and intersection drop rectangles without
// width or height, which a mouth or a straight course has; these keep them.

double Area(const QRectF &rect);

/// The smallest rectangle holding both.
QRectF Union(const QRectF &a, const QRectF &b);

/// Where both overlap, edges included; none when they do not touch.
std::optional<QRectF> Intersection(const QRectF &a, const QRectF &b);

/// True when the inner rectangle lies within the outer, edges included.
bool Holds(const QRectF &outer, const QRectF &inner);

/// Where a box of the size, kept 2 units from the edges, stands best among the four corners of
/// the area, as its top left point: a corner that covers no point of the river comes before one
/// that does, then the one covering least of the basin, then least of the rectangles explained.
/// The top left corner wins a tie; none when every corner covers a point of the river.
std::optional<QPointF> LegendCorner(const QSizeF &box, const QSizeF &area, const std::vector<QPointF> &river,
                                    const std::vector<QRectF> &basin, const std::vector<QRectF> &explained);

#pragma once

#include "river_data/map_material.h"

#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// An outer ring together with the rings that lie inside it (its holes, the islands in those),
/// filled even-odd, and its bounds. Painted one by one, so that shapes out of view cost
/// nothing: a single path of a thousand rings fills many times slower than its rings apart.
/// A shape of one ring, most of the many small islands, is held as a polygon closed on its
/// first point, as a path would close it: a path costs several times its points.
struct TFilledShape {
    QPainterPath Path;   ///< the rings of a shape of several; empty for a shape of one
    QPainterPath Coarse; ///< the same rings simplified to CoarseTolerance, for views zoomed far out
    QPolygonF Ring;       ///< the ring of a shape of one; empty for a shape of several
    QPolygonF CoarseRing; ///< that ring simplified to CoarseTolerance; empty when nothing is left of it
    QRectF Bounds;

    /// Whether the point of the plane lies in the shape, filled even-odd.
    bool Contains(const QPointF &point) const;
};

/// How far, in degrees, the coarse shapes drawn in views zoomed far out stray from the full ones.
constexpr double CoarseTolerance = 0.1;

/// The line with only the points it needs to stay within the tolerance of every point it had
/// (Douglas and Peucker); its first and last points are kept. A ring, open as a path holds it,
/// returns to its first point; one left with less than three points is left out whole.
QPolygonF Simplified(const QPolygonF &line, double tolerance, bool ring);

/// The line with only the points it needs to stay within the tolerance of every point it had
/// (Douglas and Peucker); its first and last points are kept. A ring, open as a path holds it,
/// returns to its first point; one left with less than three points is left out whole.
QPolygonF Simplified(const QPolygonF &line, double tolerance, bool ring);

/// The ring cut to the rectangle: what lies outside it replaced by stretches along its sides,
/// so that it fills the same inside the rectangle; empty when less than three points are left.
QPolygonF CutToRectangle(QPolygonF ring, const QRectF &rect);

using TFilledShapes = std::vector<TFilledShape>;

/// One country's shape on the map's plane.
struct TCountryPath {
    TFilledShapes Shapes;
    QRectF Bounds; ///< of all its shapes
};

/// One river's course on the map's plane.
struct TRiverPath {
    QPainterPath Course;            ///< empty when the map data have no course
    QPainterPath CoarseCourse;      ///< the course simplified to CoarseTolerance
    QPainterPath Arms;              ///< its delta's arms, drawn thinner than the course
    /// The mouth mark; for a river without a course, its outlet when the material marks no mouth.
    std::optional<QPointF> Mouth;
    /// Where a river without a course rises; a course shows it by its start.
    std::optional<QPointF> Source;
    std::optional<QRectF> Anchor;   ///< the bounds of the course, the mouth and the source, when there is any
    TMissingReaches Missing;        ///< what the course lacks, for the caption
    TRiverRoute Route;              ///< its route in words, for the caption
};

/// What a view paints beneath any river it shows: land, lakes, the countries, which a view may
/// always name, and the network of every river's course without its name.
struct TMapGround {
    TFilledShapes Land;
    TFilledShapes Lakes;
    std::map<std::string, TCountryPath> Countries; ///< by name as the river list spells it
    std::vector<TRiverPath> Network;               ///< every river's path, nameless, in the order of their names
};

/// Rivers' paths by name as the river list spells them.
using TNamedRivers = std::map<std::string, TRiverPath>;

/// The material's shapes projected once onto the map's plane; painting only transforms them.
/// The window keeps the rivers by name and hands a view only those it may name.
struct TMapPaths {
    std::shared_ptr<const TMapGround> Ground;
    TNamedRivers Rivers;
};

/// Projects the rings and groups each inside the outermost ring that holds it, so that every
/// group filled even-odd covers what all the rings filled even-odd together cover.
TFilledShapes BuildFilledShapes(const std::vector<TGeoLine> &rings);

/// As BuildFilledShapes, but looks at the flag between rings and gives up once it is set: then
/// nothing.
std::optional<TFilledShapes> BuildFilledShapesUnless(const std::vector<TGeoLine> &rings, const std::atomic<bool> &stopped);

/// Projects every shape of the material.
TMapPaths BuildMapPaths(const TMapMaterial &material);

/// As BuildMapPaths, but looks at the flag between shapes and gives up once it is set: then
/// nothing. Another thread may set it.
std::optional<TMapPaths> BuildMapPathsUnless(const TMapMaterial &material, const std::atomic<bool> &stopped);

/// The paths of those of the rivers named that the map has.
TNamedRivers RiversNamed(const TMapPaths &paths, const std::vector<std::string> &names);

/// The view of the part of the world the named rivers run in, framed as a river is; the world
/// when none of them has a place on the map.
QRectF RegionOfRivers(const TMapPaths &paths, const std::vector<std::string> &names);

#pragma once

#include "map_geometry/map_geometry.h"

#include <cstddef>
#include <vector>

/// One edge of a ring: from A to B.
struct TEdge {
    TGeoPoint A, B;
};

/// The edges of a shape's rings sorted twice: into bands of latitude, for the crossings of a
/// ray east of a point, and into a grid of cells over the shape's box, for the edges near a
/// point. Both have about √edges rows, so a point of a shape whose edges are spread evenly costs
/// about √edges of them, not all; an edge spanning many rows or cells is kept apart and looked
/// at for every point. Memory stays linear in the edges.
class TEdgeIndex {
public:
    /// The rings' edges within the box given (west, east, south, north in degrees).
    TEdgeIndex(const std::vector<TGeoLine> &rings, double west, double east, double south, double north);

    /// Whether the point lies inside the rings filled even-odd.
    bool Inside(const TGeoPoint &point) const;

    /// The distance in km from the point to the nearest edge when one lies within km; else a
    /// distance beyond km, or INFINITY.
    double NearestEdgeKm(const TGeoPoint &point, double km) const;

private:
    static constexpr long WideCells = 64;

    long Row(double lat) const;
    long Column(double lon) const;

    double West, South;
    long Side = 1;
    double CellWidth = 1, CellHeight = 1;
    std::vector<TEdge> Edges;
    std::vector<std::vector<std::size_t>> Bands;
    std::vector<std::vector<std::size_t>> Cells;
    std::vector<std::size_t> Wide;
};

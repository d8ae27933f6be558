#pragma once

#include "map_geometry/edge_index.h"

#include <optional>
#include <vector>

/// Rings with the box around them, so that most points are refused at a glance, and their edges
/// indexed for the rest: a country, a lake or the land as the map rules look at them.
class TRingShape {
public:
    explicit TRingShape(const std::vector<TGeoLine> &rings);

    /// Whether the point lies within the box grown by the margin in degrees.
    bool NearBox(const TGeoPoint &point, double marginDegrees) const;

    /// Whether the point lies inside the rings filled even-odd.
    bool Contains(const TGeoPoint &point) const;

    /// The distance in km from the point to the shape, 0 inside it, when it is within km; else
    /// a distance beyond km, or INFINITY.
    double DistanceKm(const TGeoPoint &point, double withinKm) const;

    /// The distance in km from the point to the shape's nearest edge, from inside or outside,
    /// when it is within km; else a distance beyond km, or INFINITY.
    double EdgeDistanceKm(const TGeoPoint &point, double withinKm) const;

    /// Degrees of longitude that km span at the point's latitude (capped near the poles).
    static double DegreesEastFor(double km, const TGeoPoint &point);

private:
    double West = 180, East = -180, South = 90, North = -90;
    std::optional<TEdgeIndex> Edges;
};

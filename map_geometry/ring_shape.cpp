#include "map_geometry/ring_shape.h"

#include <algorithm>
#include <cmath>

TRingShape::TRingShape(const std::vector<TGeoLine> &rings)
{
    for (const TGeoLine &ring : rings) {
        for (const TGeoPoint &point : ring) {
            West = std::min(West, point.Lon);
            East = std::max(East, point.Lon);
            South = std::min(South, point.Lat);
            North = std::max(North, point.Lat);
        }
    }
    Edges.emplace(rings, West, East, South, North);
}

bool TRingShape::NearBox(const TGeoPoint &point, double marginDegrees) const
{
    return point.Lon >= West - marginDegrees && point.Lon <= East + marginDegrees &&
           point.Lat >= South - marginDegrees && point.Lat <= North + marginDegrees;
}

bool TRingShape::Contains(const TGeoPoint &point) const
{
    return NearBox(point, 0) && Edges->Inside(point);
}

double TRingShape::DistanceKm(const TGeoPoint &point, double withinKm) const
{
    if (!NearBox(point, DegreesEastFor(withinKm, point)))
        return INFINITY;
    return Contains(point) ? 0 : Edges->NearestEdgeKm(point, withinKm);
}

double TRingShape::EdgeDistanceKm(const TGeoPoint &point, double withinKm) const
{
    if (!NearBox(point, DegreesEastFor(withinKm, point)))
        return INFINITY;
    return Edges->NearestEdgeKm(point, withinKm);
}

double TRingShape::DegreesEastFor(double km, const TGeoPoint &point)
{
    return km / KmPerDegree / std::max(0.05, std::cos(point.Lat * M_PI / 180));
}

#include "map_geometry/edge_index.h"

#include <algorithm>
#include <cmath>

TEdgeIndex::TEdgeIndex(const std::vector<TGeoLine> &rings, double west, double east, double south, double north)
    : West(west), South(south)
{
    for (const TGeoLine &ring : rings) {
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
            Edges.push_back({ring[j], ring[i]});
    }
    Side = std::clamp<long>(long(std::ceil(std::sqrt(double(Edges.size())))), 1, 1024);
    CellWidth = std::max((east - west) / double(Side), 1e-9);
    CellHeight = std::max((north - south) / double(Side), 1e-9);
    Bands.resize(std::size_t(Side));
    Cells.resize(std::size_t(Side * Side));
    for (std::size_t e = 0; e < Edges.size(); ++e) {
        const TEdge &edge = Edges[e];
        const long y0 = Row(std::min(edge.A.Lat, edge.B.Lat)), y1 = Row(std::max(edge.A.Lat, edge.B.Lat));
        const long x0 = Column(std::min(edge.A.Lon, edge.B.Lon)), x1 = Column(std::max(edge.A.Lon, edge.B.Lon));
        if ((y1 - y0 + 1) * (x1 - x0 + 1) > WideCells || y1 - y0 + 1 > WideCells) {
            Wide.push_back(e);
            continue;
        }
        for (long y = y0; y <= y1; ++y) {
            Bands[std::size_t(y)].push_back(e);
            for (long x = x0; x <= x1; ++x)
                Cells[std::size_t(y * Side + x)].push_back(e);
        }
    }
}

bool TEdgeIndex::Inside(const TGeoPoint &point) const
{
    bool inside = false;
    const auto cross = [&](std::size_t e) {
        const TGeoPoint &a = Edges[e].A, &b = Edges[e].B;
        if ((a.Lat > point.Lat) != (b.Lat > point.Lat) &&
            point.Lon < (b.Lon - a.Lon) * (point.Lat - a.Lat) / (b.Lat - a.Lat) + a.Lon)
            inside = !inside;
    };
    for (const std::size_t e : Bands[std::size_t(Row(point.Lat))])
        cross(e);
    for (const std::size_t e : Wide)
        cross(e);
    return inside;
}

double TEdgeIndex::NearestEdgeKm(const TGeoPoint &point, double km) const
{
    const double north = km / KmPerDegree * 1.001;
    const double cosine = std::cos(point.Lat * M_PI / 180);
    const double east = cosine > north / 360 ? north / cosine : 360.0;
    double nearest = INFINITY;
    const auto measure = [&](std::size_t e) {
        nearest = std::min(nearest, SegmentDistanceKm(point, Edges[e].A, Edges[e].B));
    };
    for (long y = Row(point.Lat - north); y <= Row(point.Lat + north); ++y) {
        for (long x = Column(point.Lon - east); x <= Column(point.Lon + east); ++x) {
            for (const std::size_t e : Cells[std::size_t(y * Side + x)])
                measure(e);
        }
    }
    for (const std::size_t e : Wide)
        measure(e);
    return nearest;
}

long TEdgeIndex::Row(double lat) const
{
    return std::clamp<long>(long(std::floor((lat - South) / CellHeight)), 0, Side - 1);
}

long TEdgeIndex::Column(double lon) const
{
    return std::clamp<long>(long(std::floor((lon - West) / CellWidth)), 0, Side - 1);
}

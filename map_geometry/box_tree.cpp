#include "map_geometry/box_tree.h"

#include <algorithm>
#include <cmath>
#include <new>

TGeoBox SegmentBox(const TGeoPoint &a, const TGeoPoint &b)
{
    const TGeoPoint c = Unwrapped(a, b);
    return {std::min(a.Lon, c.Lon), std::max(a.Lon, c.Lon), std::min(a.Lat, c.Lat), std::max(a.Lat, c.Lat)};
}

double UnwrappedSegmentKm(const TGeoPoint &point, const TGeoPoint &a, const TGeoPoint &b)
{
    const double scale = PlaneScale(point.Lat);
    double nearest = SegmentDistanceKm(point, scale, a, b);
    for (const double turn : {-360.0, 360.0})
        nearest = std::min(nearest, SegmentDistanceKm({point.Lon + turn, point.Lat}, scale, a, b));
    return nearest;
}

double UnwrappedPointKm(const TGeoPoint &a, const TGeoPoint &b)
{
    const TGeoPoint nearest{a.Lon + std::remainder(b.Lon - a.Lon, 360.0), b.Lat};
    return SegmentDistanceKm(a, nearest, nearest);
}

double BoxDistanceKm(const TGeoPoint &point, const TGeoBox &box)
{
    return BoxDistanceKm(point, PlaneScale(point.Lat), box);
}

double BoxDistanceKm(const TGeoPoint &point, double scale, const TGeoBox &box)
{
    double east = INFINITY;
    for (const double turn : {-360.0, 0.0, 360.0}) {
        const double lon = point.Lon + turn;
        east = std::min(east, std::max({0.0, box.West - lon, lon - box.East}));
    }
    const double north = std::max({0.0, box.South - point.Lat, point.Lat - box.North});
    return std::hypot(east * scale, north) * KmPerDegree;
}

TBoxTree::TBoxTree(const std::vector<TGeoBox> &boxes)
{
    if (boxes.size() > UINT32_MAX)
        throw std::bad_alloc();
    Order.resize(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i)
        Order[i] = std::uint32_t(i);
    if (boxes.empty())
        return;
    Nodes.reserve(boxes.size() / (LeafItems / 2) + 1);
    Nodes.push_back({{}, 0, std::uint32_t(boxes.size()), 0});
    Build(0, boxes);
}

void TBoxTree::Build(std::size_t n, const std::vector<TGeoBox> &boxes)
{
    const std::uint32_t begin = Nodes[n].Begin, end = Nodes[n].End;
    TGeoBox box = boxes[Order[begin]];
    for (std::uint32_t i = begin + 1; i < end; ++i) {
        const TGeoBox &item = boxes[Order[i]];
        box = {std::min(box.West, item.West), std::max(box.East, item.East), std::min(box.South, item.South),
               std::max(box.North, item.North)};
    }
    Nodes[n].Box = box;
    if (end - begin <= LeafItems)
        return;
    // Halved at the middle item by the centres along the wider side, in degrees as they stand:
    // the tree only has to be shallow, not exact.
    const bool byLon = box.East - box.West >= box.North - box.South;
    const auto centre = [&](std::uint32_t item) {
        const TGeoBox &b = boxes[item];
        return byLon ? b.West + b.East : b.South + b.North;
    };
    const std::uint32_t middle = begin + (end - begin) / 2;
    std::nth_element(Order.begin() + begin, Order.begin() + middle, Order.begin() + end,
                     [&](std::uint32_t x, std::uint32_t y) { return centre(x) < centre(y); });
    const std::uint32_t left = std::uint32_t(Nodes.size());
    Nodes[n].Left = left;
    Nodes.push_back({{}, begin, middle, 0});
    Nodes.push_back({{}, middle, end, 0});
    Build(left, boxes);
    Build(left + 1, boxes);
}

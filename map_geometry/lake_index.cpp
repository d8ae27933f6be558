#include "map_geometry/lake_index.h"

#include <algorithm>
#include <cmath>

namespace {

/// A ring unwrapped point after point, so that one across the antimeridian runs on beyond ±180
/// instead of around the world.
TGeoLine UnwrappedRing(const TGeoLine &ring)
{
    TGeoLine unwrapped;
    unwrapped.reserve(ring.size());
    double turns = 0; // in degrees, from each step between the points as they stand
    for (std::size_t i = 0; i < ring.size(); ++i) {
        if (i > 0)
            turns += Unwrapped(ring[i - 1], ring[i]).Lon - ring[i].Lon;
        unwrapped.push_back({ring[i].Lon + turns, ring[i].Lat});
    }
    return unwrapped;
}

std::vector<TGeoBox> RingBoxes(const std::vector<TGeoLine> &lakes)
{
    std::vector<TGeoBox> boxes;
    boxes.reserve(lakes.size());
    for (const TGeoLine &lake : lakes) {
        TGeoBox box{INFINITY, -INFINITY, INFINITY, -INFINITY};
        for (const TGeoPoint &point : UnwrappedRing(lake))
            box = {std::min(box.West, point.Lon), std::max(box.East, point.Lon), std::min(box.South, point.Lat),
                   std::max(box.North, point.Lat)};
        boxes.push_back(box);
    }
    return boxes;
}

std::vector<TGeoBox> EdgeBoxes(const std::vector<TGeoLine> &lakes)
{
    std::vector<TGeoBox> boxes;
    for (const TGeoLine &lake : lakes) {
        const TGeoLine ring = UnwrappedRing(lake);
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
            boxes.push_back(SegmentBox(ring[j], ring[i]));
    }
    return boxes;
}

} // namespace

TLakeIndex::TLakeIndex(const std::vector<TGeoLine> &lakes)
    : Boxes(RingBoxes(lakes)), EdgeTree(EdgeBoxes(lakes)), BoxTree(Boxes)
{
    for (std::size_t lake = 0; lake < lakes.size(); ++lake) {
        const TGeoLine ring = UnwrappedRing(lakes[lake]);
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
            Edges.push_back({ring[j], Unwrapped(ring[j], ring[i]), lake});
    }
}

std::vector<std::size_t> TLakeIndex::LakesNear(const TGeoPoint &point, double km) const
{
    std::vector<std::size_t> lakes;
    EdgeTree.ForNear(point, km, [&](std::size_t e) {
        if (UnwrappedSegmentKm(point, Edges[e].A, Edges[e].B) <= km)
            lakes.push_back(Edges[e].Lake);
    });
    BoxTree.ForNear(point, 0, [&](std::size_t lake) {
        if (Inside(lake, point))
            lakes.push_back(lake);
    });
    std::sort(lakes.begin(), lakes.end());
    lakes.erase(std::unique(lakes.begin(), lakes.end()), lakes.end());
    return lakes;
}

bool TLakeIndex::Inside(std::size_t lake, const TGeoPoint &point) const
{
    const TGeoBox &box = Boxes[lake];
    for (const double turn : {-360.0, 0.0, 360.0}) {
        const double lon = point.Lon + turn;
        if (lon < box.West || lon > box.East || point.Lat < box.South || point.Lat > box.North)
            continue;
        // Even-odd along a ray east to the lake's end, over the edges the ray meets.
        bool inside = false;
        EdgeTree.ForMeeting({lon, box.East, point.Lat, point.Lat}, [&](std::size_t e) {
            const TLakeEdge &edge = Edges[e];
            const TGeoPoint &a = edge.A, &b = edge.B;
            if (edge.Lake == lake && (a.Lat > point.Lat) != (b.Lat > point.Lat) &&
                lon < (b.Lon - a.Lon) * (point.Lat - a.Lat) / (b.Lat - a.Lat) + a.Lon)
                inside = !inside;
        });
        if (inside)
            return true;
    }
    return false;
}

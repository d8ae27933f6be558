#pragma once

#include "map_geometry/map_geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

/// A box in degrees. Something that crosses the antimeridian is held unwrapped, the short way
/// round: its west may lie below -180 or its east beyond 180.
struct TGeoBox {
    double West = 0, East = 0, South = 0, North = 0;
};

/// The box of the segment a-b with b taken the short way round from a (see Unwrapped).
TGeoBox SegmentBox(const TGeoPoint &a, const TGeoPoint &b);

/// SegmentDistanceKm to a segment held unwrapped, measured to its nearest copy a turn east or
/// west, so that a point at -179.9 lies near a segment that ends at 180.
double UnwrappedSegmentKm(const TGeoPoint &point, const TGeoPoint &a, const TGeoPoint &b);

/// UnwrappedSegmentKm to a segment of no length at b, measured once: to b's copy nearest a.
double UnwrappedPointKm(const TGeoPoint &a, const TGeoPoint &b);

/// The distance in km from the point to the box, the short way round, on the plane that
/// SegmentDistanceKm measures on: never more than the distance to anything inside the box.
double BoxDistanceKm(const TGeoPoint &point, const TGeoBox &box);
/// The same with the plane's scale at the point's latitude given (PlaneScale).
double BoxDistanceKm(const TGeoPoint &point, double scale, const TGeoBox &box);

/// Items held by their boxes in a tree of boxes: halved again and again at the middle item
/// along the wider side, up to eight items a leaf. What lies near a point is found by
/// descending only the branches whose box lies near it, about log(items) of them for a
/// point with a few items near, not by measuring every item. Memory: the items' order and one
/// node for every four items or so, linear in the items.
class TBoxTree {
public:
    explicit TBoxTree(const std::vector<TGeoBox> &boxes);

    /// Calls near(item) for each item in a leaf whose box lies within km of the point: every
    /// item within km, and a few beyond, which the caller measures.
    template <typename TNear>
    void ForNear(const TGeoPoint &point, double km, TNear near) const
    {
        if (!Nodes.empty())
            VisitNear(0, point, km, near);
    }

    /// Calls crossed(item) for each item in a leaf whose box meets the box given (no turn of
    /// longitude added).
    template <typename TCrossed>
    void ForMeeting(const TGeoBox &box, TCrossed crossed) const
    {
        if (!Nodes.empty())
            VisitMeeting(0, box, crossed);
    }

    /// The nearest item and its distance, below the bound: branches nearer than the best so far
    /// are descended nearer first, skip(node) passes a node with all its items, and
    /// distance(item) measures one item (INFINITY for an item that does not count).
    struct TNearest {
        double Km;
        std::size_t Item; ///< SIZE_MAX when none lies below the bound
    };
    template <typename TSkip, typename TDistance>
    TNearest Nearest(const TGeoPoint &point, double bound, TSkip skip, TDistance distance) const
    {
        TNearest best{bound, SIZE_MAX};
        const double scale = PlaneScale(point.Lat);
        if (!Nodes.empty() && BoxDistanceKm(point, scale, Nodes[0].Box) < bound)
            VisitNearest(0, point, scale, best, skip, distance);
        return best;
    }

    /// For each node (numbered as skip sees them), the group that all its items share by
    /// groupOf(item), or SIZE_MAX when they are not all in one.
    template <typename TGroupOf>
    std::vector<std::size_t> NodeGroups(TGroupOf groupOf) const
    {
        std::vector<std::size_t> groups(Nodes.size(), SIZE_MAX);
        // Children are numbered after their parent, so a walk from the last node meets them first.
        for (std::size_t n = Nodes.size(); n-- > 0;) {
            const TNode &node = Nodes[n];
            if (node.Left == 0) {
                std::size_t group = groupOf(Order[node.Begin]);
                for (std::uint32_t i = node.Begin + 1; i < node.End && group != SIZE_MAX; ++i)
                    if (groupOf(Order[i]) != group)
                        group = SIZE_MAX;
                groups[n] = group;
            } else {
                groups[n] = groups[node.Left] == groups[node.Left + 1] ? groups[node.Left] : SIZE_MAX;
            }
        }
        return groups;
    }

private:
    /// A leaf has no children (Left 0); else its children are Left and Left + 1.
    struct TNode {
        TGeoBox Box;
        std::uint32_t Begin = 0, End = 0;
        std::uint32_t Left = 0;
    };
    static constexpr std::uint32_t LeafItems = 8;

    void Build(std::size_t node, const std::vector<TGeoBox> &boxes);

    template <typename TNear>
    void VisitNear(std::size_t n, const TGeoPoint &point, double km, TNear &near) const
    {
        const TNode &node = Nodes[n];
        if (BoxDistanceKm(point, node.Box) > km)
            return;
        if (node.Left == 0) {
            for (std::uint32_t i = node.Begin; i < node.End; ++i)
                near(std::size_t(Order[i]));
            return;
        }
        VisitNear(node.Left, point, km, near);
        VisitNear(node.Left + 1, point, km, near);
    }

    template <typename TCrossed>
    void VisitMeeting(std::size_t n, const TGeoBox &box, TCrossed &crossed) const
    {
        const TNode &node = Nodes[n];
        if (node.Box.West > box.East || node.Box.East < box.West || node.Box.South > box.North ||
            node.Box.North < box.South)
            return;
        if (node.Left == 0) {
            for (std::uint32_t i = node.Begin; i < node.End; ++i)
                crossed(std::size_t(Order[i]));
            return;
        }
        VisitMeeting(node.Left, box, crossed);
        VisitMeeting(node.Left + 1, box, crossed);
    }

    template <typename TSkip, typename TDistance>
    void VisitNearest(std::size_t n, const TGeoPoint &point, double scale, TNearest &best, TSkip &skip,
                      TDistance &distance) const
    {
        if (skip(n))
            return;
        const TNode &node = Nodes[n];
        if (node.Left == 0) {
            for (std::uint32_t i = node.Begin; i < node.End; ++i) {
                const double km = distance(std::size_t(Order[i]));
                if (km < best.Km)
                    best = {km, std::size_t(Order[i])};
            }
            return;
        }
        const double left = BoxDistanceKm(point, scale, Nodes[node.Left].Box);
        const double right = BoxDistanceKm(point, scale, Nodes[node.Left + 1].Box);
        const std::size_t nearer = left <= right ? node.Left : node.Left + 1;
        if (std::min(left, right) < best.Km)
            VisitNearest(nearer, point, scale, best, skip, distance);
        if (std::max(left, right) < best.Km)
            VisitNearest(nearer == node.Left ? node.Left + 1 : node.Left, point, scale, best, skip, distance);
    }

    std::vector<std::uint32_t> Order;
    std::vector<TNode> Nodes;
};

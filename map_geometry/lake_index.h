#pragma once

#include "map_geometry/box_tree.h"

#include "river_data/map_material.h"

#include <cstddef>
#include <vector>

/// The map's lakes as the gap and mouth rules look for them: every lake's edges in one tree of
/// boxes, and the lakes' own boxes in another. A point costs the branches near it, about
/// log(edges) and the edges within the distance asked, plus, for each lake whose box holds it,
/// the edges of lakes that a ray east to that box's end meets: not every lake. A ring across the
/// antimeridian is taken the short way round. Memory linear in the edges.
class TLakeIndex {
public:
    explicit TLakeIndex(const std::vector<TGeoLine> &lakes);

    /// The lakes, by their place in the list given, that hold the point or have an edge within
    /// km of it, each once, in that order.
    std::vector<std::size_t> LakesNear(const TGeoPoint &point, double km) const;

private:
    bool Inside(std::size_t lake, const TGeoPoint &point) const;

    struct TLakeEdge {
        TGeoPoint A, B; ///< B unwrapped from A
        std::size_t Lake;
    };
    std::vector<TLakeEdge> Edges;
    std::vector<TGeoBox> Boxes; ///< of each lake, unwrapped
    TBoxTree EdgeTree;
    TBoxTree BoxTree;
};

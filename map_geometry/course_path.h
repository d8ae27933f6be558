#pragma once

#include "map_geometry/lake_index.h"
#include "map_geometry/rule_numbers.h"

#include "river_data/map_material.h"

#include <cstddef>
#include <optional>
#include <vector>

/// A stretch of one line of the course: its points From…To, in the path's direction (From > To
/// where the path runs against the line).
struct TPathStretch {
    std::size_t Line = 0;
    std::size_t From = 0, To = 0;
    double Km = 0;
};

/// A line of the course with stretches off the path: how much, and the longest stretch's ends.
struct TStrayLine {
    std::size_t Line = 0;
    double Km = 0;
    TGeoPoint From, To;
};

/// A course's lines taken as one way from its source to its outlet.
struct TCoursePath {
    std::vector<TPathStretch> Stretches; ///< from the end nearest the source to the end nearest the outlet
    double Km = 0;                       ///< along the stretches, gaps and lakes not counted
    std::vector<TStrayLine> Strays;      ///< by line, in the lines' order
};

/// Where a course's path runs: the river's source and outlet, where known, and whether a reach
/// is missing at either end (a short record), so that the end of the lines lies anywhere short
/// of that point.
struct TPathEnds {
    std::optional<TGeoPoint> Source, Outlet;
    bool UpperMissing = false, LowerMissing = false;
};

/// The one path through a course's lines: joined where a line's end meets another line (which
/// it cuts there), where two free ends meet one lake's shore (lakes may be null), and across
/// the shortest distance between parts that do not join at all (a gap, which the gap rule
/// judges), from the line end nearest the source to the one nearest the outlet. Where a point
/// is not known or its reach is missing, the path runs from the other end to the end farthest
/// along the lines; where neither end holds, between the two ends farthest apart, turned so
/// that it starts nearer the source where the points are known. Every stretch not on it that is
/// longer than StrayKm makes its line a stray.
///
/// Bound: each line end joins the nearest line of another part, in a TCourseSegmentTree's
/// rounds, not every line within JoinKm: at most log2(lines) rounds of about
/// ends × log(segments), and at most one join an end each round, so a course cut finely into
/// lines gives about two joins a line. The free ends at each lake, then the parts left across
/// gaps, join in the same rounds (JoinNearestInRounds) over a tree of those ends, each end
/// taking the nearest of another part, not every other end. The path is then a shortest path over the places and ways, about points × log(points). Memory
/// is linear in the points.
TCoursePath FindCoursePath(const std::vector<TGeoLine> &lines, const TPathEnds &ends, const TLakeIndex *lakes);

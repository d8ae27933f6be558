#pragma once

#include "map_geometry/lake_index.h"

#include "river_data/map_material.h"

#include <cstddef>
#include <vector>

/// One segment of a course's line, B unwrapped from A (the short way round the antimeridian).
struct TCourseSegment {
    TGeoPoint A, B;
    std::size_t Line = 0;
    std::size_t First = 0; ///< the index of A in its line
};

/// The segments of a course's lines; a line of one point is a segment of no length.
std::vector<TCourseSegment> CourseSegments(const std::vector<TGeoLine> &course);

/// The segments' boxes, in their order, for a tree of boxes.
std::vector<TGeoBox> SegmentBoxes(const std::vector<TCourseSegment> &segments);

/// A join of a course's lines: the end At of line From lies Km from the nearest point of line To.
struct TCourseJoin {
    double Km = 0;
    std::size_t From = 0, To = 0;
    TGeoPoint At;
};

/// The joins between the lines of a tree over a course: a line end joins the nearest point of
/// another line, the short way round the antimeridian, and a lake within nearKm of ends of
/// several lines joins them without a join of its own. Every end within nearKm of another line
/// or of a lake is joined to it, so the parts that this leaves are exactly those no end reaches
/// within nearKm; they are then joined shortest first by the nearest candidates their ends give,
/// each join between two parts a real distance from an end to a line. The tree has one join fewer
/// than the parts the lakes leave; lines that touch join at 0 km.
///
/// Bound: the lines' segments are held in one tree of boxes, and the joins are made in rounds
/// (Borůvka's): in a round every end takes the nearest segment of another part, a branch whose
/// segments all lie in the end's own part passed whole, and the candidates then join their
/// parts, shortest first. Every part with a candidate joins another, so the parts still joining
/// at least halve each round: at most log2(lines) rounds of about ends × log(segments) for a
/// course whose parts lie near one another. Each end asks the lakes once. Memory is linear in
/// the points.
std::vector<TCourseJoin> CourseJoins(const std::vector<TGeoLine> &course, const TLakeIndex *lakes, double nearKm);

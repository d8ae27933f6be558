#pragma once

#include "map_geometry/box_tree.h"
#include "map_geometry/lake_index.h"

#include "river_data/map_material.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

/// One segment of a course's line, B unwrapped from A (the short way round the antimeridian).
struct TCourseSegment {
    TGeoPoint A, B;
    std::size_t Line = 0;
    std::size_t First = 0; ///< the index of A in its line
};

/// The segments of a course's lines; a line of one point is a segment of no length.
std::vector<TCourseSegment> CourseSegments(const std::vector<TGeoLine> &course);

/// The lines' ends (line, point), each line's first then its last; one end for a line of one
/// point.
std::vector<std::pair<std::size_t, std::size_t>> CourseEnds(const std::vector<TGeoLine> &course);

/// The segments' boxes, in their order, for a tree of boxes.
std::vector<TGeoBox> SegmentBoxes(const std::vector<TCourseSegment> &segments);

/// The parts of a course as its lines join: one for each line to begin with, more added (a lake
/// that bridges lines).
class TCourseParts {
public:
    explicit TCourseParts(std::size_t lines);

    /// A new part of its own.
    std::size_t Add();
    std::size_t Root(std::size_t part);
    /// False when both were in one part already.
    bool Join(std::size_t a, std::size_t b);

private:
    std::vector<std::size_t> Group;
};

/// The end Point of line Line lies Km from the segment Segment, the nearest of another part.
struct TNearestSegment {
    double Km = 0;
    std::size_t Line = 0, Point = 0;
    std::size_t Segment = 0;
};

/// A course's segments in one tree of their boxes, which joins the course's parts in rounds.
class TCourseSegmentTree {
public:
    explicit TCourseSegmentTree(const std::vector<TGeoLine> &course);

    /// Rounds (Borůvka's): in each, every line end takes the nearest segment of another part,
    /// nearer than bound, a branch whose segments all lie in the end's own part passed whole;
    /// then join(candidate) is called for each candidate, shortest first, and says whether it
    /// joined two parts. The rounds end after one in which none did. Every part with a
    /// candidate joins another, so the parts still joining at least halve each round: at most
    /// log2(lines) rounds of about ends × log(segments) for parts that lie near one another.
    void JoinInRounds(double bound, TCourseParts &parts, const std::function<bool(const TNearestSegment &)> &join) const;

    const std::vector<TCourseSegment> Segments;

private:
    const std::vector<TGeoLine> &Course;
    const std::vector<std::pair<std::size_t, std::size_t>> Ends;
    const TBoxTree Tree;
};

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
/// Bound: the joins are made in a TCourseSegmentTree's rounds, at most log2(lines) rounds of
/// about ends × log(segments) for a course whose parts lie near one another. Each end asks the
/// lakes once. Memory is linear in the points.
std::vector<TCourseJoin> CourseJoins(const std::vector<TGeoLine> &course, const TLakeIndex *lakes, double nearKm);

#pragma once

#include "map_geometry/box_tree.h"
#include "map_geometry/lake_index.h"

#include "river_data/map_material.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>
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

/// One that looks for the nearest item of another part in a round: where it lies, in which part.
struct TRoundSeeker {
    TGeoPoint Point;
    std::size_t Part = 0;
};

/// A candidate of a round: seeker Seeker lies Km from item Item, the nearest of another part.
struct TRoundCandidate {
    double Km = 0;
    std::size_t Seeker = 0, Item = 0;
};

/// Rounds (Borůvka's) over a tree of items that lie in parts: in each, every seeker (seeker(s)
/// gives it, or nothing for one that does not look this round) takes the nearest item of another
/// part nearer than bound, km(seeker, item) measuring one (INFINITY for an item that does not
/// count), a branch whose items all lie in the seeker's own part passed whole; then
/// join(candidate) is called for each candidate, shortest first (in the seekers' order where as
/// short), and says whether it joined two parts. The rounds end after one in which none did.
/// Every part with a candidate joins another, so the parts still joining at least halve each
/// round: at most log2(parts) rounds of about seekers × log(items) for parts near one another.
template <typename TPartOf, typename TSeek, typename TKm, typename TJoin>
void JoinNearestInRounds(const TBoxTree &tree, std::size_t seekers, double bound, TPartOf partOf, TSeek seeker,
                         TKm km, TJoin join)
{
    for (;;) {
        const std::vector<std::size_t> groups = tree.NodeGroups(partOf);
        std::vector<TRoundCandidate> candidates;
        for (std::size_t s = 0; s < seekers; ++s) {
            const std::optional<TRoundSeeker> seeking = seeker(s);
            if (!seeking)
                continue;
            const TBoxTree::TNearest nearest = tree.Nearest(
                seeking->Point, bound, [&](std::size_t node) { return groups[node] == seeking->Part; },
                [&](std::size_t item) { return partOf(item) == seeking->Part ? INFINITY : km(s, item); });
            if (nearest.Item != SIZE_MAX)
                candidates.push_back({nearest.Km, s, nearest.Item});
        }
        // Joined only once every seeker has searched, so that the parts stay as the groups say.
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const TRoundCandidate &a, const TRoundCandidate &b) { return a.Km < b.Km; });
        bool joined = false;
        for (const TRoundCandidate &candidate : candidates)
            joined = join(candidate) || joined;
        // None joined: no seeker lies near another part, or only seekers of no points are left.
        if (!joined)
            return;
    }
}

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

    /// JoinNearestInRounds in which every line end takes the nearest segment of another part,
    /// nearer than bound: at most log2(lines) rounds of about ends × log(segments) for parts
    /// that lie near one another.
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

#include "map_geometry/course_joins.h"

#include "map_geometry/box_tree.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

namespace {

/// The parts of a course as they join: lines first, then the lakes that bridge them.
class TParts {
public:
    explicit TParts(std::size_t count) : Group(count) { std::iota(Group.begin(), Group.end(), std::size_t(0)); }

    std::size_t Add()
    {
        Group.push_back(Group.size());
        return Group.size() - 1;
    }

    std::size_t Root(std::size_t i)
    {
        while (Group[i] != i)
            i = Group[i] = Group[Group[i]];
        return i;
    }

    /// False when both were in one part already.
    bool Join(std::size_t a, std::size_t b)
    {
        a = Root(a);
        b = Root(b);
        if (a == b)
            return false;
        Group[std::max(a, b)] = std::min(a, b);
        return true;
    }

private:
    std::vector<std::size_t> Group;
};

} // namespace

std::vector<TCourseSegment> CourseSegments(const std::vector<TGeoLine> &course)
{
    std::vector<TCourseSegment> segments;
    for (std::size_t line = 0; line < course.size(); ++line) {
        const TGeoLine &points = course[line];
        if (points.size() == 1)
            segments.push_back({points[0], points[0], line, 0});
        for (std::size_t i = 1; i < points.size(); ++i)
            segments.push_back({points[i - 1], Unwrapped(points[i - 1], points[i]), line, i - 1});
    }
    return segments;
}

std::vector<TGeoBox> SegmentBoxes(const std::vector<TCourseSegment> &segments)
{
    std::vector<TGeoBox> boxes;
    boxes.reserve(segments.size());
    for (const TCourseSegment &segment : segments)
        boxes.push_back(SegmentBox(segment.A, segment.B));
    return boxes;
}

std::vector<TCourseJoin> CourseJoins(const std::vector<TGeoLine> &course, const TLakeIndex *lakes, double nearKm)
{
    TParts parts(course.size());
    std::size_t apart = course.size();
    if (lakes) {
        std::unordered_map<std::size_t, std::size_t> partOfLake; // of the lakes ends reach
        for (std::size_t line = 0; line < course.size(); ++line) {
            if (course[line].empty())
                continue;
            for (const TGeoPoint &end : {course[line].front(), course[line].back()}) {
                for (const std::size_t lake : lakes->LakesNear(end, nearKm)) {
                    const auto [part, reached] = partOfLake.try_emplace(lake, 0);
                    if (reached) {
                        part->second = parts.Add();
                        ++apart;
                    }
                    apart -= parts.Join(line, part->second);
                }
            }
        }
    }
    const std::vector<TCourseSegment> segments = CourseSegments(course);
    const TBoxTree tree(SegmentBoxes(segments));
    std::vector<TCourseJoin> joins;
    // First every end within nearKm of another part joins it, in rounds until none is: which
    // parts these joins leave does not depend on their order. Then the parts left are joined
    // shortest first, in rounds, by the candidates their ends give.
    for (const bool near : {true, false}) {
        for (;;) {
            if (apart <= 1)
                return joins;
            const std::vector<std::size_t> groups =
                tree.NodeGroups([&](std::size_t s) { return parts.Root(segments[s].Line); });
            std::vector<TCourseJoin> candidates;
            for (std::size_t line = 0; line < course.size(); ++line) {
                if (course[line].empty())
                    continue;
                const std::size_t part = parts.Root(line);
                for (const TGeoPoint &end : {course[line].front(), course[line].back()}) {
                    const TBoxTree::TNearest nearest = tree.Nearest(
                        end, near ? std::nextafter(nearKm, INFINITY) : INFINITY,
                        [&](std::size_t node) { return groups[node] == part; },
                        [&](std::size_t s) {
                            return parts.Root(segments[s].Line) == part
                                       ? INFINITY
                                       : UnwrappedSegmentKm(end, segments[s].A, segments[s].B);
                        });
                    if (nearest.Item != SIZE_MAX)
                        candidates.push_back({nearest.Km, line, segments[nearest.Item].Line, end});
                }
            }
            // Joined only once every end has searched, so that the parts stay as the groups say.
            std::stable_sort(candidates.begin(), candidates.end(),
                             [](const TCourseJoin &a, const TCourseJoin &b) { return a.Km < b.Km; });
            const std::size_t before = apart;
            for (const TCourseJoin &candidate : candidates) {
                if (parts.Join(candidate.From, candidate.To)) {
                    joins.push_back(candidate);
                    --apart;
                }
            }
            // None joined: no end lies near another part, or only lines of no points are left.
            if (apart == before)
                break;
        }
    }
    return joins;
}

#include "map_geometry/course_joins.h"

#include "map_geometry/box_tree.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

TCourseParts::TCourseParts(std::size_t lines) : Group(lines)
{
    std::iota(Group.begin(), Group.end(), std::size_t(0));
}

std::size_t TCourseParts::Add()
{
    Group.push_back(Group.size());
    return Group.size() - 1;
}

std::size_t TCourseParts::Root(std::size_t part)
{
    while (Group[part] != part)
        part = Group[part] = Group[Group[part]];
    return part;
}

bool TCourseParts::Join(std::size_t a, std::size_t b)
{
    a = Root(a);
    b = Root(b);
    if (a == b)
        return false;
    Group[std::max(a, b)] = std::min(a, b);
    return true;
}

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

std::vector<std::pair<std::size_t, std::size_t>> CourseEnds(const std::vector<TGeoLine> &course)
{
    std::vector<std::pair<std::size_t, std::size_t>> ends;
    for (std::size_t line = 0; line < course.size(); ++line) {
        if (course[line].empty())
            continue;
        ends.push_back({line, 0});
        if (course[line].size() > 1)
            ends.push_back({line, course[line].size() - 1});
    }
    return ends;
}

std::vector<TGeoBox> SegmentBoxes(const std::vector<TCourseSegment> &segments)
{
    std::vector<TGeoBox> boxes;
    boxes.reserve(segments.size());
    for (const TCourseSegment &segment : segments)
        boxes.push_back(SegmentBox(segment.A, segment.B));
    return boxes;
}

TCourseSegmentTree::TCourseSegmentTree(const std::vector<TGeoLine> &course)
    : Segments(CourseSegments(course)), Course(course), Ends(CourseEnds(course)), Tree(SegmentBoxes(Segments))
{
}

void TCourseSegmentTree::JoinInRounds(double bound, TCourseParts &parts,
                                      const std::function<bool(const TNearestSegment &)> &join) const
{
    const auto endPoint = [&](std::size_t end) { return Course[Ends[end].first][Ends[end].second]; };
    JoinNearestInRounds(
        Tree, Ends.size(), bound, [&](std::size_t s) { return parts.Root(Segments[s].Line); },
        [&](std::size_t end) { return std::optional<TRoundSeeker>({endPoint(end), parts.Root(Ends[end].first)}); },
        [&](std::size_t end, std::size_t s) { return UnwrappedSegmentKm(endPoint(end), Segments[s].A, Segments[s].B); },
        [&](const TRoundCandidate &candidate) {
            return join({candidate.Km, Ends[candidate.Seeker].first, Ends[candidate.Seeker].second, candidate.Item});
        });
}

std::vector<TCourseJoin> CourseJoins(const std::vector<TGeoLine> &course, const TLakeIndex *lakes, double nearKm)
{
    TCourseParts parts(course.size());
    std::size_t apart = course.size();
    if (lakes) {
        std::unordered_map<std::size_t, std::size_t> partOfLake; // of the lakes ends reach
        for (const auto &[line, point] : CourseEnds(course)) {
            for (const std::size_t lake : lakes->LakesNear(course[line][point], nearKm)) {
                const auto [part, reached] = partOfLake.try_emplace(lake, 0);
                if (reached) {
                    part->second = parts.Add();
                    ++apart;
                }
                apart -= parts.Join(line, part->second);
            }
        }
    }
    const TCourseSegmentTree tree(course);
    std::vector<TCourseJoin> joins;
    // First every end within nearKm of another part joins it, in rounds until none is: which
    // parts these joins leave does not depend on their order. Then the parts left are joined
    // shortest first, in rounds, by the candidates their ends give.
    for (const double bound : {std::nextafter(nearKm, INFINITY), double(INFINITY)}) {
        if (apart <= 1)
            break;
        tree.JoinInRounds(bound, parts, [&](const TNearestSegment &candidate) {
            const std::size_t to = tree.Segments[candidate.Segment].Line;
            if (!parts.Join(candidate.Line, to))
                return false;
            joins.push_back({candidate.Km, candidate.Line, to, course[candidate.Line][candidate.Point]});
            --apart;
            return true;
        });
    }
    return joins;
}

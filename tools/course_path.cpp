#include "course_path.h"

#include "map_geometry.h"

#include <algorithm>
#include <cmath>

namespace {

/// What a step across a gap between two lines' ends costs against its length along a line: so
/// much that the path follows every line that leads on, and crosses the gaps it must; a wide gap
/// costs more for each km still (GapGrowthKm), so that a course across lakes, the Great Lakes',
/// hops from line to line rather than leaping from its source to its outlet.
constexpr double GapCost = 10;
constexpr double GapGrowthKm = 50;
/// Ends this near, in km, join: Natural Earth's lines share their points where they meet.
constexpr double JoinedKm = 2;

double LineKm(const TGeoLine &line)
{
    double km = 0;
    for (std::size_t i = 1; i < line.size(); ++i)
        km += GreatCircleKm(line[i - 1], line[i]);
    return km;
}

/// The end (2 * line + 0 for its start, + 1 for its end) nearest the point.
std::size_t NearestEnd(const std::vector<TGeoLine> &course, const TGeoPoint &point)
{
    std::size_t nearest = 0;
    for (std::size_t end = 1; end < 2 * course.size(); ++end) {
        const TGeoPoint &at = end % 2 ? course[end / 2].back() : course[end / 2].front();
        const TGeoPoint &best = nearest % 2 ? course[nearest / 2].back() : course[nearest / 2].front();
        if (GreatCircleKm(point, at) < GreatCircleKm(point, best))
            nearest = end;
    }
    return nearest;
}

} // namespace

TCoursePath CoursePath(const std::vector<TGeoLine> &course, const std::optional<TGeoPoint> &source,
                       const std::optional<TGeoPoint> &outlet)
{
    TCoursePath path;
    if (course.empty())
        return path;
    // The shortest way over the lines' ends from the end nearest the source to the end nearest
    // the outlet, along lines and across gaps: tributaries' lines are dead ends, a delta's
    // longer arms are left aside.
    const std::size_t ends = 2 * course.size();
    const auto point = [&](std::size_t end) { return end % 2 ? course[end / 2].back() : course[end / 2].front(); };
    const std::size_t last = outlet ? NearestEnd(course, *outlet) : 1;
    std::size_t first = source ? NearestEnd(course, *source) : 0;
    if (!source && outlet) {
        for (std::size_t end = 0; end < ends; ++end) {
            if (GreatCircleKm(point(end), *outlet) > GreatCircleKm(point(first), *outlet))
                first = end;
        }
    }
    std::vector<double> cost(ends, INFINITY);
    std::vector<std::size_t> from(ends, SIZE_MAX);
    std::vector<bool> done(ends, false);
    cost[first] = 0;
    for (;;) {
        std::size_t at = SIZE_MAX;
        for (std::size_t end = 0; end < ends; ++end) {
            if (!done[end] && cost[end] < INFINITY && (at == SIZE_MAX || cost[end] < cost[at]))
                at = end;
        }
        if (at == SIZE_MAX || at == last)
            break;
        done[at] = true;
        for (std::size_t end = 0; end < ends; ++end) {
            if (done[end])
                continue;
            const double gap = GreatCircleKm(point(at), point(end));
            const double step = end / 2 == at / 2 ? LineKm(course[at / 2])
                                : gap <= JoinedKm    ? 0
                                                     : gap * GapCost * (1 + gap / GapGrowthKm);
            if (cost[at] + step < cost[end]) {
                cost[end] = cost[at] + step;
                from[end] = at;
            }
        }
    }
    // Back from the last end: each step within a line adds that line, run the way walked.
    std::vector<std::pair<std::size_t, bool>> lines;
    for (std::size_t end = last; from[end] != SIZE_MAX; end = from[end]) {
        if (from[end] / 2 == end / 2)
            lines.push_back({end / 2, end % 2 == 0});
    }
    if (lines.empty()) // a course of one point's worth: its first line
        lines.push_back({first / 2, first % 2 == 1});
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        const TGeoLine &points = course[line->first];
        path.push_back(line->second ? TGeoLine(points.rbegin(), points.rend()) : points);
    }
    return path;
}

namespace {

/// Calls step(a, b, alongKm) for every segment of the path's lines, alongKm where it starts.
template <typename TStep>
void ForSegments(const TCoursePath &path, TStep step)
{
    double along = 0;
    const TGeoPoint *last = nullptr;
    for (const TGeoLine &line : path) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (last)
                along += GreatCircleKm(*last, line[i]); // across the gap before a line, too
            if (i > 0)
                step(line[i - 1], line[i], along - GreatCircleKm(line[i - 1], line[i]));
            last = &line[i];
        }
    }
}

} // namespace

TPathPlace PlaceOnPath(const TCoursePath &path, const TGeoPoint &point)
{
    TPathPlace place{INFINITY, 0};
    ForSegments(path, [&](const TGeoPoint &a, const TGeoPoint &b, double along) {
        const double away = SegmentDistanceKm(point, a, b);
        if (away >= place.AwayKm)
            return;
        // The share of the segment to its nearest point, on the plane the distance is measured on.
        const double scale = std::cos(point.Lat * M_PI / 180);
        const double dx = (b.Lon - a.Lon) * scale, dy = b.Lat - a.Lat;
        const double px = (point.Lon - a.Lon) * scale, py = point.Lat - a.Lat;
        const double length2 = dx * dx + dy * dy;
        const double t = length2 == 0 ? 0 : std::clamp((px * dx + py * dy) / length2, 0.0, 1.0);
        place = {away, along + t * GreatCircleKm(a, b)};
    });
    return place;
}

std::vector<TPathSample> PathSamples(const TCoursePath &path, double stepKm)
{
    std::vector<TPathSample> samples;
    ForSegments(path, [&](const TGeoPoint &a, const TGeoPoint &b, double along) {
        const double length = GreatCircleKm(a, b);
        const int steps = std::max(1, int(std::ceil(length / stepKm)));
        for (int step = 0; step < steps; ++step) {
            const double t = double(step) / steps;
            samples.push_back({{a.Lon + t * (b.Lon - a.Lon), a.Lat + t * (b.Lat - a.Lat)}, along + t * length});
        }
    });
    return samples;
}

std::optional<TGeoPoint> PathEnd(const TCoursePath &path)
{
    for (auto line = path.rbegin(); line != path.rend(); ++line) {
        if (!line->empty())
            return line->back();
    }
    return std::nullopt;
}

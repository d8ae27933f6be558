#include "map_geometry/route_path.h"

#include "map_geometry/course_path.h"
#include "map_geometry/map_geometry.h"

#include <algorithm>
#include <cmath>

TRouteLines RouteLinesOf(const std::vector<TGeoLine> &course, const std::optional<TGeoPoint> &source,
                         const std::optional<TGeoPoint> &outlet, const std::vector<TShortfall> &shortfalls,
                         const std::optional<TGeoPoint> &mouth)
{
    const auto lacks = [&](TShortfall::TEnd end) {
        return std::any_of(shortfalls.begin(), shortfalls.end(), [&](const TShortfall &s) { return s.End == end; });
    };
    const TCoursePath path =
        FindCoursePath(course, {source, outlet, lacks(TShortfall::TEnd::Upper), lacks(TShortfall::TEnd::Lower)}, nullptr);
    TRouteLines lines;
    for (const TPathStretch &stretch : path.Stretches) {
        const TGeoLine &line = course[stretch.Line];
        TGeoLine &points = lines.emplace_back();
        for (std::size_t i = stretch.From;; i = stretch.From <= stretch.To ? i + 1 : i - 1) {
            points.push_back(line[i]);
            if (i == stretch.To)
                break;
        }
    }
    // A path found without both its ends may run either way.
    if (lines.empty() || lines.front().empty() || lines.back().empty())
        return lines;
    const TGeoPoint &first = lines.front().front(), &last = lines.back().back();
    const std::optional<TGeoPoint> end = outlet ? outlet : mouth;
    const bool backwards = end ? GreatCircleKm(first, *end) < GreatCircleKm(last, *end)
                               : source && GreatCircleKm(last, *source) < GreatCircleKm(first, *source);
    if (backwards) {
        std::reverse(lines.begin(), lines.end());
        for (TGeoLine &line : lines)
            std::reverse(line.begin(), line.end());
    }
    return lines;
}

namespace {

/// Calls step(a, b, alongKm) for every segment of the path's lines, alongKm where it starts.
template <typename TStep>
void ForSegments(const TRouteLines &path, TStep step)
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

TPathPlace PlaceOnPath(const TRouteLines &path, const TGeoPoint &point)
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

std::vector<TPathSample> PathSamples(const TRouteLines &path, double stepKm)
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

std::optional<TGeoPoint> PathEnd(const TRouteLines &path)
{
    for (auto line = path.rbegin(); line != path.rend(); ++line) {
        if (!line->empty())
            return line->back();
    }
    return std::nullopt;
}

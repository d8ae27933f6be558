#include "course_path.h"

#include "map_geometry.h"

#include <algorithm>
#include <cmath>

TGeoLine CoursePath(const std::vector<TGeoLine> &course, const std::optional<TGeoPoint> &source,
                    const std::optional<TGeoPoint> &outlet)
{
    std::vector<bool> used(course.size(), false);
    TGeoLine path;
    const auto take = [&](std::size_t line, bool reversed) {
        used[line] = true;
        if (reversed)
            path.insert(path.end(), course[line].rbegin(), course[line].rend());
        else
            path.insert(path.end(), course[line].begin(), course[line].end());
    };
    // The start: the end nearest the source, else the first line's start.
    std::optional<std::pair<std::size_t, bool>> start;
    double nearest = INFINITY;
    for (std::size_t line = 0; source && line < course.size(); ++line) {
        for (const bool reversed : {false, true}) {
            const double km = GreatCircleKm(*source, reversed ? course[line].back() : course[line].front());
            if (km < nearest) {
                nearest = km;
                start = {line, reversed};
            }
        }
    }
    if (course.empty())
        return path;
    if (!start)
        start = {0, false};
    take(start->first, start->second);
    for (;;) {
        const TGeoPoint here = path.back();
        std::optional<std::pair<std::size_t, bool>> next;
        double best = INFINITY;
        for (std::size_t line = 0; line < course.size(); ++line) {
            if (used[line])
                continue;
            for (const bool reversed : {false, true}) {
                const TGeoPoint &from = reversed ? course[line].back() : course[line].front();
                const TGeoPoint &to = reversed ? course[line].front() : course[line].back();
                if (outlet && GreatCircleKm(to, *outlet) >= GreatCircleKm(here, *outlet))
                    continue;
                const double km = GreatCircleKm(here, from);
                if (km < best) {
                    best = km;
                    next = {line, reversed};
                }
            }
        }
        if (!next)
            return path;
        take(next->first, next->second);
    }
}

TPathPlace PlaceOnPath(const TGeoLine &path, const TGeoPoint &point)
{
    TPathPlace place{INFINITY, 0};
    if (path.size() == 1)
        return {GreatCircleKm(point, path.front()), 0};
    double along = 0;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const TGeoPoint &a = path[i - 1], &b = path[i];
        const double length = GreatCircleKm(a, b);
        const double away = SegmentDistanceKm(point, a, b);
        if (away < place.AwayKm) {
            // The share of the segment to its nearest point, on the plane the distance is measured on.
            const double scale = std::cos(point.Lat * M_PI / 180);
            const double dx = (b.Lon - a.Lon) * scale, dy = b.Lat - a.Lat;
            const double px = (point.Lon - a.Lon) * scale, py = point.Lat - a.Lat;
            const double length2 = dx * dx + dy * dy;
            const double t = length2 == 0 ? 0 : std::clamp((px * dx + py * dy) / length2, 0.0, 1.0);
            place = {away, along + t * length};
        }
        along += length;
    }
    return place;
}

std::vector<TPathSample> PathSamples(const TGeoLine &path, double stepKm)
{
    std::vector<TPathSample> samples;
    double along = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i > 0) {
            const TGeoPoint &a = path[i - 1], &b = path[i];
            const double length = GreatCircleKm(a, b);
            const int steps = std::max(1, int(std::ceil(length / stepKm)));
            for (int step = 1; step < steps; ++step) {
                const double t = double(step) / steps;
                samples.push_back({{a.Lon + t * (b.Lon - a.Lon), a.Lat + t * (b.Lat - a.Lat)}, along + t * length});
            }
            along += length;
        }
        samples.push_back({path[i], along});
    }
    return samples;
}

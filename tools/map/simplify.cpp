#include "simplify.h"

#include <cmath>
#include <cstdlib>

namespace {

double SegmentDistance(const TGeoPoint &p, const TGeoPoint &a, const TGeoPoint &b)
{
    const double dx = b.Lon - a.Lon;
    const double dy = b.Lat - a.Lat;
    const double length2 = dx * dx + dy * dy;
    double t = length2 == 0 ? 0 : ((p.Lon - a.Lon) * dx + (p.Lat - a.Lat) * dy) / length2;
    t = std::fmax(0, std::fmin(1, t));
    return std::hypot(p.Lon - (a.Lon + t * dx), p.Lat - (a.Lat + t * dy));
}

// Iterative, so a long coastline cannot exhaust the stack.
std::vector<bool> KeepDouglasPeucker(const TGeoLine &line, double tolerance)
{
    std::vector<bool> keep(line.size(), false);
    keep.front() = keep.back() = true;
    std::vector<std::pair<std::size_t, std::size_t>> spans{{0, line.size() - 1}};
    while (!spans.empty()) {
        const auto [first, last] = spans.back();
        spans.pop_back();
        double farthest = 0;
        std::size_t at = first;
        for (std::size_t i = first + 1; i < last; ++i) {
            const double distance = SegmentDistance(line[i], line[first], line[last]);
            if (distance > farthest) {
                farthest = distance;
                at = i;
            }
        }
        if (farthest > tolerance) {
            keep[at] = true;
            spans.push_back({first, at});
            spans.push_back({at, last});
        }
    }
    return keep;
}

long ToGrid(double degrees)
{
    return std::lround(degrees * 100);
}

} // namespace

TGridLine SimplifyLine(const TGeoLine &line, double tolerance, bool ring)
{
    TGridLine result;
    if (line.empty())
        return result;
    TGeoLine path = line;
    if (ring && (path.front().Lon != path.back().Lon || path.front().Lat != path.back().Lat))
        path.push_back(path.front());
    const std::vector<bool> keep = KeepDouglasPeucker(path, tolerance);
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (!keep[i])
            continue;
        const TGridPoint point{ToGrid(path[i].Lon), ToGrid(path[i].Lat)};
        if (result.empty() || result.back() != point)
            result.push_back(point);
    }
    if (ring && result.size() > 1 && result.front() == result.back())
        result.pop_back();
    return result;
}

std::string FormatGrid(long hundredths)
{
    std::string text = hundredths < 0 ? "-" : "";
    const long magnitude = std::labs(hundredths);
    text += std::to_string(magnitude / 100);
    const long fraction = magnitude % 100;
    if (fraction != 0) {
        text += '.';
        text += char('0' + fraction / 10);
        if (fraction % 10 != 0)
            text += char('0' + fraction % 10);
    }
    return text;
}

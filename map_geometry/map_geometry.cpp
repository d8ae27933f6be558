#include "map_geometry/map_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

double PlaneScale(double lat)
{
    return std::cos(lat * M_PI / 180);
}

double SegmentDistanceKm(const TGeoPoint &p, const TGeoPoint &a, const TGeoPoint &b)
{
    return SegmentDistanceKm(p, PlaneScale(p.Lat), a, b);
}

double SegmentDistanceKm(const TGeoPoint &p, double scale, const TGeoPoint &a, const TGeoPoint &b)
{
    const double ax = (a.Lon - p.Lon) * scale, ay = a.Lat - p.Lat;
    const double bx = (b.Lon - p.Lon) * scale, by = b.Lat - p.Lat;
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    const double t = length2 == 0 ? 0 : std::clamp(-(ax * dx + ay * dy) / length2, 0.0, 1.0);
    return std::hypot(ax + t * dx, ay + t * dy) * KmPerDegree;
}

double LineDistanceKm(const TGeoPoint &point, const TGeoLine &line)
{
    if (line.size() == 1)
        return GreatCircleKm(point, line.front());
    double nearest = INFINITY;
    for (std::size_t i = 1; i < line.size(); ++i)
        nearest = std::min(nearest, SegmentDistanceKm(point, line[i - 1], line[i]));
    return nearest;
}

double GreatCircleKm(const TGeoPoint &a, const TGeoPoint &b)
{
    constexpr double EarthRadiusKm = 6371.0;
    constexpr double Radians = M_PI / 180;
    const double dLat = (b.Lat - a.Lat) * Radians, dLon = (b.Lon - a.Lon) * Radians;
    const double h = std::pow(std::sin(dLat / 2), 2) +
                     std::cos(a.Lat * Radians) * std::cos(b.Lat * Radians) * std::pow(std::sin(dLon / 2), 2);
    return 2 * EarthRadiusKm * std::asin(std::min(1.0, std::sqrt(h)));
}

std::string PointText(const TGeoPoint &point)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g,%g", point.Lon, point.Lat);
    return text;
}

std::string KmText(double km, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, km);
    return text;
}

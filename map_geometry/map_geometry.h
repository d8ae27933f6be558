#pragma once

#include "river_data/map_material.h"

#include <string>

/// Kilometres in one degree of latitude (and of longitude at the equator).
constexpr double KmPerDegree = 111.2;

/// The distance in km from a point to the segment a-b, on a plane scaled at the point's
/// latitude: good to a fraction of a percent for the tens of km the map rules measure.
double SegmentDistanceKm(const TGeoPoint &p, const TGeoPoint &a, const TGeoPoint &b);
/// The same with the plane's scale given, the cosine of p's latitude, for a caller that measures
/// from one latitude many times.
double SegmentDistanceKm(const TGeoPoint &p, double scale, const TGeoPoint &a, const TGeoPoint &b);
/// The plane's scale at a latitude: a degree of longitude there in degrees of latitude.
double PlaneScale(double lat);

/// The distance in km from a point to a line of at least one point, along its segments.
double LineDistanceKm(const TGeoPoint &point, const TGeoLine &line);

/// The great-circle distance in km between two points.
double GreatCircleKm(const TGeoPoint &a, const TGeoPoint &b);

/// A point for a finding: "LON,LAT", with no more digits than it needs.
std::string PointText(const TGeoPoint &point);

/// Kilometres with as many decimals, for a finding.
std::string KmText(double km, int decimals);

#pragma once

#include "river_data/map_material.h"

#include <optional>
#include <vector>

/// A course's lines as one path from its source to its outlet: each line taken in turn from the
/// end nearest where the path stands, starting at the end nearest the source, and only while it
/// leads nearer the outlet (a second delta arm is left out). Empty for a course of no lines.
TGeoLine CoursePath(const std::vector<TGeoLine> &course, const std::optional<TGeoPoint> &source,
                    const std::optional<TGeoPoint> &outlet);

/// Where a place lies against a path: how far from it, and how far along it the nearest point of
/// the path lies, in km from the path's start.
struct TPathPlace {
    double AwayKm = 0;
    double AlongKm = 0;
};

/// The place against a path of at least one point.
TPathPlace PlaceOnPath(const TGeoLine &path, const TGeoPoint &point);

/// A point of a path, this far along it.
struct TPathSample {
    TGeoPoint Point;
    double AlongKm = 0;
};

/// Points along the path at most stepKm apart: its own points and as many between as it takes.
std::vector<TPathSample> PathSamples(const TGeoLine &path, double stepKm);

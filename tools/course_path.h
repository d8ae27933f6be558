#pragma once

#include "river_data/map_material.h"

#include <optional>
#include <vector>

/// A course's lines in order from its source to its outlet, each run the way the river flows;
/// between two lines a gap the map has no line for, when their ends do not meet.
using TCoursePath = std::vector<TGeoLine>;

/// A course's lines as one path from its source to its outlet: the shortest way from the line
/// end nearest the source (without one, the end farthest from the outlet) to the end nearest the
/// outlet, along the lines and across the gaps between them, each gap costing many times its
/// length. Lines off that way (a tributary's, a longer delta arm) are left out. Empty for a course
/// of no lines.
TCoursePath CoursePath(const std::vector<TGeoLine> &course, const std::optional<TGeoPoint> &source,
                    const std::optional<TGeoPoint> &outlet);

/// Where a place lies against a path: how far from its lines, and how far along it the nearest
/// point of its lines lies, in km from the path's start (a gap counts its straight length).
struct TPathPlace {
    double AwayKm = 0;
    double AlongKm = 0;
};

/// The place against a path; INFINITY away for a path of no points.
TPathPlace PlaceOnPath(const TCoursePath &path, const TGeoPoint &point);

/// A point of a path, this far along it.
struct TPathSample {
    TGeoPoint Point;
    double AlongKm = 0;
};

/// Points along the path's lines at most stepKm apart: their own points and as many between as
/// it takes; none in its gaps.
std::vector<TPathSample> PathSamples(const TCoursePath &path, double stepKm);

/// The path's last point; nothing for a path of no points.
std::optional<TGeoPoint> PathEnd(const TCoursePath &path);

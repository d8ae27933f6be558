#pragma once

#include "river_data/map_material.h"

#include <optional>
#include <vector>

/// A course's one path as lines, each run the way the river flows, from its source to its outlet;
/// between two lines a gap or a lake, where their ends do not meet.
using TRouteLines = std::vector<TGeoLine>;

/// The course's one path (FindCoursePath, without lakes) from its source to its outlet, a
/// shortfall saying which end's reach it lacks; run from the end farther from the outlet (else
/// the mouth mark) to the nearer, or without either from the end nearer the source.
TRouteLines RouteLinesOf(const std::vector<TGeoLine> &course, const std::optional<TGeoPoint> &source,
                         const std::optional<TGeoPoint> &outlet, const std::vector<TShortfall> &shortfalls,
                         const std::optional<TGeoPoint> &mouth);

/// Where a place lies against a path: how far from its lines, and how far along it the nearest
/// point of its lines lies, in km from the path's start (a gap counts its straight length).
struct TPathPlace {
    double AwayKm = 0;
    double AlongKm = 0;
};

/// The place against a path; INFINITY away for a path of no points.
TPathPlace PlaceOnPath(const TRouteLines &path, const TGeoPoint &point);

/// A point of a path, this far along it.
struct TPathSample {
    TGeoPoint Point;
    double AlongKm = 0;
};

/// Points along the path's lines at most stepKm apart: their own points and as many between as
/// it takes; none in its gaps.
std::vector<TPathSample> PathSamples(const TRouteLines &path, double stepKm);

/// The path's last point; nothing for a path of no points.
std::optional<TGeoPoint> PathEnd(const TRouteLines &path);

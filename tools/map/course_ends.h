#pragma once

#include "tables.h"

#include "river_data/data_error.h"
#include "river_data/map_material.h"

#include <optional>
#include <string>
#include <vector>

/// One line of a Natural Earth river layer, named as the course table names it: its group
/// (layer, rivernum, name) and its number in the group, counted from 1 in the layer's order.
struct TNamedLine {
    char Layer = 0;
    long RiverNum = 0;
    std::string Name;
    int Number = 0;
    TGeoLine Points;
};

/// A feature as the course table writes it: "c 35 Za", "c 201 \"\"" for an unnamed one.
std::string FeatureText(char layer, long riverNum, const std::string &name);
/// A point as a cut in the course table writes it, to hundredths of a degree.
std::string TablePointText(const TGeoPoint &point);

/// How near, in km, a line's end must lie to another line of the course to join it: Natural
/// Earth's lines share their points where they meet, so a couple of km holds every join.
constexpr double JoinKm = 2;
/// How near, in km, a line's end must lie to a free end of a course to be a continuation: more
/// than a join, since Natural Earth leaves a few km between a river and the lines it splits
/// into (the Danube ends 11 km above its delta arms).
constexpr double ContinuationKm = 15;
/// How near, in km, a course's end must lie to its mouth mark to be its mouth.
constexpr double MouthEndKm = 10;

/// The ends of the course's lines that are neither within MouthEndKm of the mouth nor within
/// JoinKm of another of its lines: where the course could go on.
std::vector<TGeoPoint> FreeEnds(const std::vector<TGeoLine> &course, const std::optional<TGeoPoint> &mouth);

/// A line of the layers that ends at a free end of a course.
struct TContinuation {
    const TNamedLine *Line = nullptr;
    TGeoPoint At; ///< the free end
};

/// The lines, other than the course's own, with an end within ContinuationKm of a free end.
std::vector<TContinuation> Continuations(const std::vector<TGeoPoint> &freeEnds,
                                         const std::vector<TNamedLine> &lines,
                                         const std::vector<const TNamedLine *> &courseLines);

/// Holds the row to its decisions: every continuation must be left out by one of the row's
/// "left:" items (a line it takes is part of the course, no continuation), and every such item
/// must name a continuation. An error at the row's line for each that is not so.
std::vector<TDataError> UndecidedContinuations(const TCourseRow &row, const std::vector<TContinuation> &continuations,
                                               const std::string &tablePath);

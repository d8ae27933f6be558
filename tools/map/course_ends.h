#pragma once

#include "tables.h"

#include "map_geometry/rule_numbers.h"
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

/// Whether the feature (with its lines, if given) holds the line.
bool Covers(const TFeatureRef &feature, const TNamedLine &line);

/// A feature as the course table writes it: "c 35 Za", "c 201 \"\"" for an unnamed one.
std::string FeatureText(char layer, long riverNum, const std::string &name);
/// A point as a cut in the course table writes it, to hundredths of a degree.
std::string TablePointText(const TGeoPoint &point);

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
/// must name a continuation or one of the lines near a reach a short record says is missing.
/// An error at the row's line for each that is not so.
std::vector<TDataError> UndecidedContinuations(const TCourseRow &row, const std::vector<TContinuation> &continuations,
                                               const std::vector<const TNamedLine *> &shortfallLines,
                                               const std::string &tablePath);

#pragma once

#include "river_data/map_material.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

/// One Natural Earth river feature group: its layer's letter (RiverLayers), its rivernum and its
/// exact name.
struct TFeatureRef {
    char Layer = 0;
    long RiverNum = 0;
    std::string Name;
    /// The lines to take, numbered from 1 over the group's features in the layer's order; empty
    /// takes them all.
    std::vector<int> Lines;
    /// "from LON,LAT" keeps each line from its point nearest this one to its end; "to LON,LAT"
    /// keeps it from its start to that point (a line runs downstream), e.g. where Natural Earth
    /// draws two rivers as one line. Empty when the lines are taken whole.
    std::string From, To;
};

/// A Natural Earth line that ends at a free end of a course (where the course is neither at its
/// mouth nor joined to another of its lines) and is not taken into it, with the reason: a
/// tributary, a distributary, another river.
struct TLeftOut {
    TFeatureRef Feature; ///< its lines, if given, say which of the group's lines it covers
    std::string Reason;
};

/// One row of the course table: a river of the river list and where its course comes from.
struct TCourseRow {
    std::string River;
    std::vector<TFeatureRef> Features; ///< empty when NoCourseReason says why
    std::string NoCourseReason;
    std::string GapReason; ///< why the course's lines leave a gap, when they do
    std::vector<std::string> Shortfalls; ///< "upper KM km: REASON" or "lower …": a reach it lacks
    std::vector<TLeftOut> LeftOut;       ///< the lines at its free ends that it does not take
    std::vector<TFeatureRef> Arms;       ///< its delta's arms to the sea, drawn off its way
    /// "LON,LAT" as the map writes it, where the map marks the river's end when that is not
    /// its mouth of the source table; empty: on the mouth, or no mark when NoMarkReason says why
    std::string Mark;
    std::string NoMarkReason;
    int Line = 0;
};

/// One row of the source table: where a river rises and ends, and where those figures come
/// from; or why they are not known.
struct TSourceRow {
    std::string River;
    TGeoPoint Source; ///< for a river system, its farthest source
    TGeoPoint Outlet; ///< its mouth on the sea or a lake, or where it joins another river
    std::string Reference;
    std::string UnsourcedReason; ///< set, with no points, for a row "RIVER | none: REASON"
    int Line = 0;
};

/// One row of the country alias table: the quiz's spelling and the Natural Earth NAME it differs
/// from; or, with corners, a part of a Natural Earth country that the quiz counts as a country
/// of its own.
struct TCountryAlias {
    std::string Material;
    std::string NaturalEarthName;
    /// The south-west and north-east corners of the part: the country's rings that lie wholly
    /// within them take the quiz's name, the rest keep the country's own.
    std::optional<std::pair<TGeoPoint, TGeoPoint>> Within;
    int Line = 0;
};

/// The point "LON,LAT" in degrees that the text is, or nothing.
std::optional<TGeoPoint> ParsePointText(const std::string &text);

/// The rows of tools/map/river_courses.txt. Throws TDataError at the first bad line.
std::vector<TCourseRow> ReadCourseTable(const std::string &path);

/// The rows of tools/map/river_sources.txt. Throws TDataError at the first bad line.
std::vector<TSourceRow> ReadSourceTable(const std::string &path);

/// The rows of tools/map/country_aliases.txt. Throws TDataError at the first bad line.
std::vector<TCountryAlias> ReadAliasTable(const std::string &path);

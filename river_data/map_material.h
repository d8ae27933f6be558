#pragma once

#include "river_data/river_route.h"

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The map material's file, relative to the working directory.
inline const std::string MapFilePath = "./data/map.txt";

/// A place on the earth in degrees: longitude -180…180 east, latitude -90…90 north.
struct TGeoPoint {
    double Lon = 0;
    double Lat = 0;
};

/// The point b moved by a whole turn of longitude where that brings it nearer a: the segment
/// a-b the short way round, across the antimeridian when that is shorter. A step from -180 to
/// 180 stays as it is: it runs along its latitude, as the edge of a ring around a pole does.
TGeoPoint Unwrapped(const TGeoPoint &a, const TGeoPoint &b);

/// A polyline, or a closed ring whose last point joins its first (not repeated).
using TGeoLine = std::vector<TGeoPoint>;

/// One country's shape: its outer rings and the rings of its holes (lakes), to be filled
/// even-odd. Name is spelled as the river list spells basin countries.
struct TMapCountry {
    std::string Name;
    std::vector<TGeoLine> Rings;
    int Line = 0; ///< the line of the file that names it
};

/// A reach at one end of a river that its course does not draw, because Natural Earth has no
/// line for it: the map file writes it "short upper 680 km: REASON".
struct TShortfall {
    enum class TEnd { Upper, Lower };
    TEnd End = TEnd::Upper;
    int Km = 0; ///< about how long the missing reach is
    std::string Reason;
    int Line = 0; ///< the line of its record, when read from the map file
};

/// The shortfall a record's text states ("upper 680 km: REASON", "lower 900 km: REASON"), or
/// nothing when the text has another form.
std::optional<TShortfall> ParseShortfall(std::string_view text);

/// Where one river of the river list runs. Name is spelled as in the river list.
struct TMapRiver {
    std::string Name;
    std::vector<TGeoLine> Course;   ///< empty when the map data have no course for it
    std::vector<int> CourseLines;   ///< the line of the file of each of Course's lines
    /// The arms of its delta to the sea: drawn, but no part of its way from source to outlet.
    std::vector<TGeoLine> Arms;
    std::optional<TGeoPoint> Mouth; ///< where the map marks its end, when known
    std::string NoCourseReason;     ///< why Course is empty; empty when it is not
    int Line = 0;                   ///< the line of the file that names it
    std::string GapReason;          ///< why the course's lines leave a gap; empty when they join
    std::optional<TGeoPoint> Source; ///< where it rises (a system: its farthest source), when known
    std::vector<TShortfall> Shortfalls; ///< the reaches its course lacks, at most one at each end
    int SourceLine = 0;                 ///< the line of the source record, when there is one
    int MouthLine = 0;                  ///< the line of the mouth record, when there is one
    /// Where it ends by its reference (the sea, lake or river it joins), when known; the mouth
    /// mark is the map's place for it, on the course's end or on the water.
    std::optional<TGeoPoint> Outlet;
    int OutletLine = 0;            ///< the line of the outlet record, when there is one
    std::string UnsourcedReason;   ///< why it has no source and outlet; empty when it has them
    TRiverRoute Route;             ///< its route in words, as far as the map knows it
};

/// What the map's line of a river lacks: the reach at either end that Natural Earth has no line
/// for (0 for none), and whether the line leaves a gap.
struct TMissingReaches {
    int UpperKm = 0;
    int LowerKm = 0;
    bool Gap = false;
};

/// What the river's course lacks, from its shortfall and gap records.
TMissingReaches MissingReachesOf(const TMapRiver &river);

/// Everything the map draws: land, lakes, countries and the rivers' courses.
struct TMapMaterial {
    std::vector<TGeoLine> Land;  ///< rings, filled even-odd
    std::vector<TGeoLine> Lakes; ///< rings
    std::vector<TMapCountry> Countries;
    std::vector<TMapRiver> Rivers;
};

/// Reads the map material file: one record a line, a keyword, one space and the rest; "#" lines
/// are comments (the file's header comment and docs/map-material.md describe the records). Throws
/// TInputOutputError when it cannot be read and TDataError with the file and line (and column
/// where it helps) when a line breaks the format.
TMapMaterial ReadMapMaterial(const std::string &path = MapFilePath);

/// As ReadMapMaterial, but looks at the flag between records and gives up once it is set:
/// then nothing. Another thread may set it.
std::optional<TMapMaterial> ReadMapMaterialUnless(const std::atomic<bool> &stopped,
                                                  const std::string &path = MapFilePath);

#pragma once

#include "river_data/map_material.h"

/// Coordinates as the map file writes them: whole hundredths of a degree.
struct TGridPoint {
    long Lon = 0;
    long Lat = 0;
    bool operator==(const TGridPoint &other) const { return Lon == other.Lon && Lat == other.Lat; }
    bool operator!=(const TGridPoint &other) const { return !(*this == other); }
};

using TGridLine = std::vector<TGridPoint>;

/// The line simplified by Douglas-Peucker to within tolerance degrees, then snapped to the grid
/// with repeated points dropped. A ring is treated as a line that returns to its first point;
/// its last point is not repeated in the result.
TGridLine SimplifyLine(const TGeoLine &line, double tolerance, bool ring);

/// The hundredths written the shortest way: "-12.5", "3", "0.05".
std::string FormatGrid(long hundredths);

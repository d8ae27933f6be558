#pragma once

#include "finding.h"

#include "river_data/records.h"

#include <array>
#include <string>
#include <vector>

/// One river data line as it stands in the file, with its 1-based line number.
struct TRiverLine {
    int Line = 0;
    std::string Text;
};

/// The quiz material as the quiz loads it, with the raw river lines (parallel to Rivers) and the
/// line number of every list entry (parallel to the continents' lists).
struct TMaterial {
    TRivers Rivers;
    std::vector<TRiverLine> RiverLines;
    TAllContinentData Continents;
    std::array<std::vector<int>, ContinentCount> CountryLines;
    std::array<std::vector<int>, ContinentCount> OutflowLines;
};

/// The number of rivers the quiz's menus and help are worded for.
constexpr int RiverListSize = 181;

/// Every rule of the quiz material that the material breaks, in the order of the files (rivers
/// first, then the lists by continent) and of their lines.
TFindings CheckMaterial(const TMaterial &material);

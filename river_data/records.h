#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

/// One river: one data line of the river list file.
struct TRiver {
    std::string Name;
    std::int32_t LengthKm = 0;
    std::int32_t LengthMi = 0;
    std::int32_t DrainageArea = 0; ///< km²; MissingValue when the file gives none
    std::int32_t Discharge = 0;    ///< m³/s; MissingValue when the file gives none
    std::string Outflow;
    std::string Continent;          ///< continent code as read, not trimmed
    std::vector<std::string> Countries; ///< never empty once loaded
    int Line = 0; ///< the line of the river list that holds it, for messages; 0 when not read from one

    bool operator==(const TRiver &other) const
    {
        return Name == other.Name && LengthKm == other.LengthKm && LengthMi == other.LengthMi &&
               DrainageArea == other.DrainageArea && Discharge == other.Discharge && Outflow == other.Outflow &&
               Continent == other.Continent && Countries == other.Countries && Line == other.Line;
    }
    bool operator!=(const TRiver &other) const { return !(*this == other); }
};

/// All rivers in file order, longest first.
using TRivers = std::vector<TRiver>;

/// One continent's word lists.
struct TContinentData {
    std::string Code;
    std::string Name;
    std::vector<std::string> Countries;
    std::vector<std::string> Outflows;
};

constexpr int ContinentCount = 6;

/// The six continents, indexed like ContinentCodes.
using TAllContinentData = std::array<TContinentData, ContinentCount>;

/// The only marker of a missing drainage area or discharge.
constexpr std::int32_t MissingValue = -1;

extern const std::array<const char *, ContinentCount> ContinentCodes;
extern const std::array<const char *, ContinentCount> ContinentNames;

/// Index of the code in ContinentCodes (exact, case-sensitive), or -1 when it is none of them.
int ContinentIndex(const std::string &code);

/// The continent name of the code, or the empty text when it is none of the six codes.
std::string ContinentNameOf(const std::string &code);

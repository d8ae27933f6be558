#pragma once

#include "river_data/river_route.h"

#include <optional>
#include <string>
#include <vector>

/// One row of the route table: a correction to one river's derived route, and why.
struct TRouteCorrection {
    enum class TWhat {
        Without, ///< leave the stretches in this country out
        NotCity, ///< leave this city out
        Into,    ///< its mouth lies in this water or river
    };
    std::string River;
    TWhat What = TWhat::Without;
    std::string Subject; ///< the country or the city
    std::optional<TRouteEnd> Into;
    std::string Reason;
    int Line = 0;
};

/// The rows of tools/map/river_routes.txt: "RIVER | without COUNTRY: REASON", "RIVER | not
/// CITY: REASON" or "RIVER | into KIND NAME: REASON". Throws TDataError at the first bad line.
std::vector<TRouteCorrection> ReadRouteTable(const std::string &path);

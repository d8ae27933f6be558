#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One stretch of a river's route: within one country, or along the border of two.
struct TRouteStretch {
    std::string Country;
    std::string Other; ///< the country across the border; empty for a stretch within Country
    int Line = 0;
};

/// A city or town the river passes. Point is the place itself, not its nearest point on the course.
struct TRouteCity {
    std::string Name;
    double Lon = 0;
    double Lat = 0;
    int Line = 0;

    bool operator==(const TRouteCity &other) const
    {
        return Name == other.Name && Lon == other.Lon && Lat == other.Lat && Line == other.Line;
    }
};

/// What a river's mouth lies in.
struct TRouteEnd {
    enum class TKind { Sea, Lake, Wetland, River };
    TKind Kind = TKind::Sea;
    std::string Name; ///< a sea, gulf or ocean; a lake; an inland delta or swamp; or a river
    int Line = 0;
};

/// A river of the list flowing into this one.
struct TRouteTributary {
    std::string Name;
    int Line = 0;
};

/// A river's route in words, all in order from its source to its outlet: the countries it runs
/// through or along, the cities it passes, what it ends in and the rivers of the list joining it.
struct TRiverRoute {
    std::vector<TRouteStretch> Stretches;
    std::vector<TRouteCity> Cities;
    std::optional<TRouteEnd> Into;
    std::vector<TRouteTributary> Tributaries;
};

/// The separator of the two countries of a border record: "border Serbia; Romania".
inline constexpr std::string_view BorderSeparator = "; ";

/// The kind of an into record as the map file writes it: "sea", "lake", "wetland" or "river".
std::string_view RouteEndKindWord(TRouteEnd::TKind kind);

/// The end an into record's text states ("sea Black Sea", "river Ob-Irtysh", "wetland Okavango Delta"), or nothing when the
/// text has another form.
std::optional<TRouteEnd> ParseRouteEnd(std::string_view text);

/// The two countries a border record's text names ("Serbia; Romania"), or nothing when it does
/// not name two different ones.
std::optional<TRouteStretch> ParseBorder(std::string_view text);

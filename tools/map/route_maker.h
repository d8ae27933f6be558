#pragma once

#include "route.h"
#include "route_table.h"
#include "tables.h"

#include "river_data/data_error.h"
#include "river_data/records.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

/// What routes are made of: the places, the seas and lakes, the countries by the river list's
/// names, the river list, where each river ends and where the map marks the mouths.
struct TRouteWorld {
    std::vector<TPlace> Places;
    std::vector<TNamedShape> Waters;
    std::map<std::string, TNamedShape> Countries;
    const TRivers *Rivers = nullptr;
    const std::map<std::string, TSourceRow> *Sources = nullptr;
    std::map<std::string, TGeoPoint> Mouths;
};

/// Makes every river's route from its path and the world, corrected by the route table.
class TRouteMaker {
public:
    TRouteMaker(const TRouteWorld &world, std::vector<TRouteCorrection> table, std::string tablePath);

    /// The route of the river along its course's lines, as the map writes them, and the reaches
    /// they lack; the mouth mark, when there is one, is where its end is looked for.
    TRiverRoute Make(const TRiver &river, const std::vector<TGeoLine> &course, const std::vector<TShortfall> &shortfalls,
                     const std::optional<TGeoPoint> &mouth);

    /// What the table leaves undecided, and its rows that decide nothing, once every river is made.
    std::vector<TDataError> Problems() const;

private:
    std::vector<TRouteStretch> Stretches(const TRiver &river, const TRouteLines &path);
    std::optional<TRouteEnd> Into(const TRiver &river, const std::optional<TGeoPoint> &end);
    std::vector<TRouteTributary> Tributaries(const TRiver &river, const TRouteLines &path) const;
    std::vector<const TRouteCorrection *> RowsFor(const std::string &river, TRouteCorrection::TWhat what);

    const TRouteWorld &World;
    std::vector<TRouteCorrection> Table;
    std::vector<bool> Used;
    std::string TablePath;
    std::vector<std::string> Names;
    std::vector<TDataError> Undecided;
};

/// The map file's header lines on the route records, with the distances the routes are made with.
std::string RouteHeader();

/// The route as the map file's records: through and border, city, into, tributary.
std::string RouteRecords(const TRiverRoute &route);

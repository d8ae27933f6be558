#pragma once

#include "river_data/map_material.h"
#include "river_data/records.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

/// The rivers and countries a map material has records for, looked up in constant time.
class TMapNames {
public:
    explicit TMapNames(const TMapMaterial &map);
    bool HasRiver(const std::string &name) const { return Rivers.count(name) != 0; }
    bool HasCountry(const std::string &name) const { return Countries.count(name) != 0; }

private:
    std::unordered_set<std::string> Rivers;
    std::unordered_set<std::string> Countries;
};

/// True when the material holds no record at all: no land, lake, country or river.
bool MapIsEmpty(const TMapMaterial &map);

/// What the window and the data check say of a map that holds no record.
std::string EmptyMapMessage();

/// A break of those rules: where (the file and, when known, its line) and what.
struct TMapBreak {
    std::string Path;
    int Line = 0;
    std::string Message;
};

/// The breaks of one river of the list, whose record stands on that line of riversPath: each
/// basin country without a shape, then a missing entry.
std::vector<TMapBreak> RiverMapBreaks(const TMapNames &names, const TRiver &river, int line,
                                      const std::string &riversPath, const std::string &mapPath);

/// The first break of the rules the drawing relies on: the map holds no record; a river of the
/// list (on its Line of riversPath) has no entry; a basin country has no shape. Rivers are taken
/// in list order, each one's countries before its entry. None when every rule holds. Linear in
/// the rivers, their countries and the map's records.
std::optional<TMapBreak> FirstMapBreak(const TMapMaterial &map, const TRivers &rivers, const std::string &riversPath,
                                       const std::string &mapPath);

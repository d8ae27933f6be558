#include "river_data/map_structure.h"

#include <utility>

namespace {

std::string NoEntryMessage(const std::string &river, const std::string &mapPath)
{
    return "the river \"" + river + "\" has no entry in " + mapPath;
}

std::string NoShapeMessage(const std::string &country, const std::string &mapPath)
{
    return "the basin country \"" + country + "\" has no shape in " + mapPath;
}

} // namespace

TMapNames::TMapNames(const TMapMaterial &map)
{
    for (const TMapRiver &river : map.Rivers)
        Rivers.insert(river.Name);
    for (const TMapCountry &country : map.Countries)
        Countries.insert(country.Name);
}

bool MapIsEmpty(const TMapMaterial &map)
{
    return map.Land.empty() && map.Lakes.empty() && map.Countries.empty() && map.Rivers.empty();
}

std::string EmptyMapMessage()
{
    return "the file holds no record of the map: no land, lake, country or river";
}

std::vector<TMapBreak> RiverMapBreaks(const TMapNames &names, const TRiver &river, int line,
                                      const std::string &riversPath, const std::string &mapPath)
{
    std::vector<TMapBreak> breaks;
    for (const std::string &country : river.Countries) {
        if (!names.HasCountry(country))
            breaks.push_back({riversPath, line, NoShapeMessage(country, mapPath)});
    }
    if (!names.HasRiver(river.Name))
        breaks.push_back({riversPath, line, NoEntryMessage(river.Name, mapPath)});
    return breaks;
}

std::optional<TMapBreak> FirstMapBreak(const TMapMaterial &map, const TRivers &rivers, const std::string &riversPath,
                                       const std::string &mapPath)
{
    if (MapIsEmpty(map))
        return TMapBreak{mapPath, 0, EmptyMapMessage()};
    const TMapNames names(map);
    for (const TRiver &river : rivers) {
        std::vector<TMapBreak> breaks = RiverMapBreaks(names, river, river.Line, riversPath, mapPath);
        if (!breaks.empty())
            return std::move(breaks.front());
    }
    return std::nullopt;
}

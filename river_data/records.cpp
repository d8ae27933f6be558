#include "river_data/records.h"

const std::array<const char *, ContinentCount> ContinentCodes = {"AF", "AS", "AU", "EU", "NA", "SA"};
const std::array<const char *, ContinentCount> ContinentNames = {
    "Africa", "Asia", "Australia", "Europe", "North America", "South America"};

int ContinentIndex(const std::string &code)
{
    for (int i = 0; i < ContinentCount; ++i) {
        if (code == ContinentCodes[i])
            return i;
    }
    return -1;
}

std::string ContinentNameOf(const std::string &code)
{
    const int index = ContinentIndex(code);
    return index < 0 ? std::string() : std::string(ContinentNames[index]);
}

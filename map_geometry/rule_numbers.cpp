#include "map_geometry/rule_numbers.h"

#include <cstdio>

namespace {

// No more digits than the number needs, and no trailing zeros.
std::string Shortest(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

} // namespace

std::string KmWords(double km)
{
    return Shortest(km) + " km";
}

std::string ShareWords(double share)
{
    return Shortest(share * 100) + "%";
}

std::string TimesWords(double times)
{
    return Shortest(times) + " times";
}

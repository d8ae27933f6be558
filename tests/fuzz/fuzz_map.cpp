// The map material reader on files of any bytes, held against the reference reader: both
// refuse the same line in the same words, or both read the same records. A file that reads
// must obey the format's laws, and written back in the format it must read back to the same
// material.

#include "fuzz_check.h"
#include "map_reference.h"
#include "scratch_dir.h"

#include "river_data/data_error.h"
#include "river_data/map_material.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

std::string Degrees(double value)
{
    // The reader takes any number of decimals, and the shortest fixed form of a tiny degree
    // value such as 1e-300 runs to some 330 characters.
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    Require(result.ec == std::errc(), "a degree value is written whole", std::to_string(value));
    return std::string(text, result.ptr);
}

std::string Points(const TGeoLine &line)
{
    std::string text;
    for (const TGeoPoint &point : line)
        text += (text.empty() ? "" : " ") + Degrees(point.Lon) + "," + Degrees(point.Lat);
    return text;
}

void RequirePoint(const TGeoPoint &point, const char *what)
{
    Require(point.Lon >= -180 && point.Lon <= 180 && point.Lat >= -90 && point.Lat <= 90, "degrees in range", what);
}

void RequireLines(const std::vector<TGeoLine> &lines, std::size_t minimum, const char *what)
{
    for (const TGeoLine &line : lines) {
        Require(line.size() >= minimum, "enough points", what);
        for (const TGeoPoint &point : line)
            RequirePoint(point, what);
    }
}

/// A point record: in range, and on a line of its own after its river's when it is there.
void RequirePointRecord(const TMapRiver &river, const std::optional<TGeoPoint> &point, int line, const char *what)
{
    if (point)
        RequirePoint(*point, what);
    Require(point.has_value() == (line > 0) && (!point || line > river.Line), "a point on its record's line", what);
}

bool IsName(const std::string &name)
{
    return !name.empty() && name.front() != ' ' && name.back() != ' ';
}

void RequireRoute(const TMapRiver &river)
{
    const TRiverRoute &route = river.Route;
    Require((route.Stretches.empty() && route.Cities.empty()) || !river.Course.empty(),
            "stretches and cities only of a course", river.Name);
    for (const TRouteStretch &stretch : route.Stretches)
        Require(IsName(stretch.Country) && (stretch.Other.empty() || (IsName(stretch.Other) && stretch.Other != stretch.Country)),
                "a stretch in one country or along two", river.Name);
    for (const TRouteCity &city : route.Cities) {
        RequirePoint({city.Lon, city.Lat}, "city");
        Require(IsName(city.Name), "a city's name", river.Name);
    }
    Require(!route.Into || IsName(route.Into->Name), "what it ends in is named", river.Name);
    for (const TRouteTributary &tributary : route.Tributaries)
        Require(IsName(tributary.Name), "a tributary's name", river.Name);
}

void RequireLaws(const TMapMaterial &map)
{
    RequireLines(map.Land, 3, "land");
    RequireLines(map.Lakes, 3, "lake");
    std::set<std::string> names;
    for (const TMapCountry &country : map.Countries) {
        RequireLines(country.Rings, 3, "ring");
        Require(names.insert(country.Name).second, "country names unique", country.Name);
        Require(!country.Name.empty() && country.Name.front() != ' ' && country.Name.back() != ' ', "country name");
    }
    names.clear();
    for (const TMapRiver &river : map.Rivers) {
        RequireLines(river.Course, 2, "course");
        RequireLines(river.Arms, 2, "arm");
        Require(river.Arms.empty() || !river.Course.empty(), "an arm only of a course", river.Name);
        Require(river.CourseLines.size() == river.Course.size(), "a line for each course record", river.Name);
        Require(names.insert(river.Name).second, "river names unique", river.Name);
        Require(river.Course.empty() || river.NoCourseReason.empty(), "a course or a reason, not both", river.Name);
        Require(river.GapReason.empty() || !river.Course.empty(), "a gap only in a course", river.Name);
        Require(river.Shortfalls.empty() || !river.Course.empty(), "a shortfall only of a course", river.Name);
        Require(river.Shortfalls.size() <= 2, "at most one shortfall at each end", river.Name);
        for (const TShortfall &shortfall : river.Shortfalls)
            Require(shortfall.Km > 0 && !shortfall.Reason.empty(), "a shortfall has a length and a reason", river.Name);
        Require(river.Shortfalls.size() < 2 || river.Shortfalls[0].End != river.Shortfalls[1].End,
                "the shortfalls at different ends", river.Name);
        Require(river.UnsourcedReason.empty() || (!river.Source && !river.Outlet),
                "unsourced, or a source and an outlet", river.Name);
        RequirePointRecord(river, river.Source, river.SourceLine, "source");
        RequirePointRecord(river, river.Outlet, river.OutletLine, "outlet");
        RequirePointRecord(river, river.Mouth, river.MouthLine, "mouth");
        RequireRoute(river);
    }
}

std::string Write(const TMapMaterial &map)
{
    std::string text;
    for (const TGeoLine &ring : map.Land)
        text += "land " + Points(ring) + "\n";
    for (const TGeoLine &ring : map.Lakes)
        text += "lake " + Points(ring) + "\n";
    for (const TMapCountry &country : map.Countries) {
        text += "country " + country.Name + "\n";
        for (const TGeoLine &ring : country.Rings)
            text += "ring " + Points(ring) + "\n";
    }
    for (const TMapRiver &river : map.Rivers) {
        text += "river " + river.Name + "\n";
        for (const TGeoLine &line : river.Course)
            text += "course " + Points(line) + "\n";
        for (const TGeoLine &line : river.Arms)
            text += "arm " + Points(line) + "\n";
        if (!river.GapReason.empty())
            text += "gap " + river.GapReason + "\n";
        for (const TShortfall &shortfall : river.Shortfalls)
            text += std::string("short ") + (shortfall.End == TShortfall::TEnd::Upper ? "upper " : "lower ") +
                    std::to_string(shortfall.Km) + " km: " + shortfall.Reason + "\n";
        if (!river.NoCourseReason.empty())
            text += "no-course " + river.NoCourseReason + "\n";
        if (!river.UnsourcedReason.empty())
            text += "unsourced " + river.UnsourcedReason + "\n";
        if (river.Source)
            text += "source " + Points({*river.Source}) + "\n";
        if (river.Outlet)
            text += "outlet " + Points({*river.Outlet}) + "\n";
        if (river.Mouth)
            text += "mouth " + Points({*river.Mouth}) + "\n";
        for (const TRouteStretch &stretch : river.Route.Stretches)
            text += stretch.Other.empty() ? "through " + stretch.Country + "\n"
                                          : "border " + stretch.Country + "; " + stretch.Other + "\n";
        for (const TRouteCity &city : river.Route.Cities)
            text += "city " + Points({{city.Lon, city.Lat}}) + " " + city.Name + "\n";
        if (river.Route.Into)
            text += "into " + std::string(RouteEndKindWord(river.Route.Into->Kind)) + " " + river.Route.Into->Name + "\n";
        for (const TRouteTributary &tributary : river.Route.Tributaries)
            text += "tributary " + tributary.Name + "\n";
    }
    return text;
}

bool SamePoint(const std::optional<TGeoPoint> &a, const std::optional<TGeoPoint> &b)
{
    return a.has_value() == b.has_value() && (!a || (a->Lon == b->Lon && a->Lat == b->Lat));
}

bool SameShortfalls(const std::vector<TShortfall> &a, const std::vector<TShortfall> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].End != b[i].End || a[i].Km != b[i].Km || a[i].Reason != b[i].Reason)
            return false;
    }
    return true;
}

bool SameLines(const std::vector<TGeoLine> &a, const std::vector<TGeoLine> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size())
            return false;
        for (std::size_t j = 0; j < a[i].size(); ++j) {
            if (a[i][j].Lon != b[i][j].Lon || a[i][j].Lat != b[i][j].Lat)
                return false;
        }
    }
    return true;
}

bool SameRoute(const TRiverRoute &a, const TRiverRoute &b)
{
    const auto sameStretch = [](const TRouteStretch &x, const TRouteStretch &y) {
        return x.Country == y.Country && x.Other == y.Other;
    };
    const auto sameCity = [](const TRouteCity &x, const TRouteCity &y) {
        return x.Name == y.Name && x.Lon == y.Lon && x.Lat == y.Lat;
    };
    const auto sameTributary = [](const TRouteTributary &x, const TRouteTributary &y) { return x.Name == y.Name; };
    return std::equal(a.Stretches.begin(), a.Stretches.end(), b.Stretches.begin(), b.Stretches.end(), sameStretch) &&
           std::equal(a.Cities.begin(), a.Cities.end(), b.Cities.begin(), b.Cities.end(), sameCity) &&
           a.Into.has_value() == b.Into.has_value() &&
           (!a.Into || (a.Into->Kind == b.Into->Kind && a.Into->Name == b.Into->Name)) &&
           std::equal(a.Tributaries.begin(), a.Tributaries.end(), b.Tributaries.begin(), b.Tributaries.end(),
                      sameTributary);
}

/// The lines of a route's records, in the order read.
std::vector<int> RouteLines(const TRiverRoute &route)
{
    std::vector<int> lines;
    for (const TRouteStretch &stretch : route.Stretches)
        lines.push_back(stretch.Line);
    for (const TRouteCity &city : route.Cities)
        lines.push_back(city.Line);
    lines.push_back(route.Into ? route.Into->Line : 0);
    for (const TRouteTributary &tributary : route.Tributaries)
        lines.push_back(tributary.Line);
    return lines;
}

void RequireSame(const TMapMaterial &a, const TMapMaterial &b)
{
    Require(SameLines(a.Land, b.Land) && SameLines(a.Lakes, b.Lakes), "land and lakes read back");
    Require(a.Countries.size() == b.Countries.size() && a.Rivers.size() == b.Rivers.size(), "records read back");
    for (std::size_t i = 0; i < a.Countries.size(); ++i)
        Require(a.Countries[i].Name == b.Countries[i].Name && SameLines(a.Countries[i].Rings, b.Countries[i].Rings),
                "country read back", a.Countries[i].Name);
    for (std::size_t i = 0; i < a.Rivers.size(); ++i) {
        const TMapRiver &x = a.Rivers[i];
        const TMapRiver &y = b.Rivers[i];
        Require(x.Name == y.Name && SameLines(x.Course, y.Course) && SameLines(x.Arms, y.Arms) && x.NoCourseReason == y.NoCourseReason &&
                    x.GapReason == y.GapReason && SamePoint(x.Mouth, y.Mouth) && SamePoint(x.Source, y.Source) &&
                    SamePoint(x.Outlet, y.Outlet) && x.UnsourcedReason == y.UnsourcedReason &&
                    SameShortfalls(x.Shortfalls, y.Shortfalls) && SameRoute(x.Route, y.Route),
                "river read back", x.Name);
    }
}

/// The lines that name the records, which a material written back does not keep.
void RequireSameLines(const TMapMaterial &a, const TMapMaterial &b)
{
    for (std::size_t i = 0; i < a.Countries.size(); ++i)
        Require(a.Countries[i].Line == b.Countries[i].Line, "country on its line", a.Countries[i].Name);
    for (std::size_t i = 0; i < a.Rivers.size(); ++i) {
        const TMapRiver &x = a.Rivers[i];
        const TMapRiver &y = b.Rivers[i];
        Require(x.Line == y.Line && x.SourceLine == y.SourceLine && x.OutletLine == y.OutletLine &&
                    x.MouthLine == y.MouthLine && x.CourseLines == y.CourseLines &&
                    RouteLines(x.Route) == RouteLines(y.Route),
                "river and its points on their lines", x.Name);
        for (std::size_t j = 0; j < x.Shortfalls.size(); ++j)
            Require(x.Shortfalls[j].Line == y.Shortfalls[j].Line, "a short record on its line", x.Name);
    }
}

/// The file cut after each line feed; the last piece may lack one.
std::vector<std::string> CutLines(const std::uint8_t *data, std::size_t size)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < size; ++i) {
        line += char(data[i]);
        if (data[i] == '\n') {
            lines.push_back(line);
            line.clear();
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

} // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t *data, std::size_t size, std::size_t maxSize);

/// A number of the line, a run of digits, points and minus signs, put at the edge of a range.
void SetNumberToEdge(std::string &line, std::minstd_rand &random)
{
    static const char *const edges[] = {"90", "-90", "90.0", "-90.00", "180", "-180", "180.0", "-180.00",
                                        "0", "-0", "1", "2147483647", "2147483648"};
    const auto inNumber = [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-'; };
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (inNumber(line[i]) && (i == 0 || !inNumber(line[i - 1])))
            starts.push_back(i);
    }
    if (starts.empty())
        return;
    const std::size_t start = starts[random() % starts.size()];
    std::size_t end = start;
    while (end < line.size() && inNumber(line[end]))
        ++end;
    line.replace(start, end - start, edges[random() % std::size(edges)]);
}

// Most rules are about which record may follow which, or where a number's range ends, and byte
// mutations seldom move a whole line or write a bound exactly, so one mutation in four copies,
// moves or swaps lines, or sets a number to the edge of a range instead.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t *data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed)
{
    std::minstd_rand random(seed);
    std::vector<std::string> lines = CutLines(data, size);
    if (lines.size() < 2 || random() % 4 != 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    // A line that moves must end in a line feed, or it joins the line it lands before.
    if (lines.back().back() != '\n')
        lines.back() += '\n';
    const std::size_t from = random() % lines.size();
    const std::size_t to = random() % lines.size();
    switch (random() % 4) {
    case 0:
        lines.insert(lines.begin() + std::ptrdiff_t(to), lines[from]);
        break;
    case 1: {
        const std::string line = lines[from];
        lines.erase(lines.begin() + std::ptrdiff_t(from));
        lines.insert(lines.begin() + std::ptrdiff_t(std::min(to, lines.size())), line);
        break;
    }
    case 2:
        std::swap(lines[from], lines[to]);
        break;
    default:
        SetNumberToEdge(lines[from], random);
    }
    std::string text;
    for (const std::string &line : lines)
        text += line;
    if (text.size() > maxSize)
        return LLVMFuzzerMutate(data, size, maxSize);
    std::copy(text.begin(), text.end(), data);
    return text.size();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string path = ScratchDataFolder() + "map.txt";
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    WriteFile(path, bytes);
    const Reference::TMapResult expected = Reference::ReadMap(bytes);
    TMapMaterial map;
    try {
        map = ReadMapMaterial(path);
    } catch (const TDataError &error) {
        Require(error.Place().Path == path && error.Place().Line >= 1, "a bad line is located", error.Message());
        Require(expected.ErrorLine == error.Place().Line, "the reference refuses the same line", error.Message());
        Require(expected.ErrorMessage == error.Message(), "the reference refuses it in the same words",
                error.Message() + " / " + expected.ErrorMessage);
        return 0;
    }
    Require(!expected.ErrorLine, "the reference reads it too",
            expected.ErrorLine ? "it refuses line " + std::to_string(*expected.ErrorLine) : std::string());
    RequireSame(expected.Map, map);
    RequireSameLines(expected.Map, map);
    RequireLaws(map);
    WriteFile(path, Write(map));
    RequireSame(ReadMapMaterial(path), map);
    return 0;
}

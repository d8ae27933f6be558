#include "river_data/map_material.h"

#include "river_data/data_error.h"
#include "river_data/line_reader.h"
#include "river_data/text.h"

#include <charconv>
#include <cmath>
#include <new>
#include <string_view>
#include <unordered_map>

namespace {

/// Reads one file into a material, raising a located TDataError at the first bad line.
class TMapParser {
public:
    explicit TMapParser(const std::string &path) : Reader(NormalisePath(path)) {}

    /// The material; nothing once the flag, when there is one, is set.
    std::optional<TMapMaterial> Parse(const std::atomic<bool> *stopped)
    {
        std::string_view line;
        try {
            while (Reader.NextLine(line)) {
                if (stopped && stopped->load(std::memory_order_relaxed))
                    return std::nullopt;
                Line = line;
                if (Reader.LineNumber() == 1 && StartsWithByteOrderMark(line))
                    Fail("the file starts with a UTF-8 byte-order mark, which no record of the map begins with; "
                         "save the file without it");
                if (line.empty() || line[0] == '#')
                    continue;
                ParseRecord();
            }
        } catch (const std::bad_alloc &) {
            throw OutOfMemoryError({Reader.Path(), Reader.LineNumber()});
        }
        return std::move(Material);
    }

private:
    [[noreturn]] void Fail(const std::string &what, std::size_t byteOffset = 0) const
    {
        const int column = byteOffset == 0 ? 0 : int(CharCount(std::string(Line.substr(0, byteOffset)))) + 1;
        throw TDataError(what, {Reader.Path(), Reader.LineNumber(), column});
    }

    void ParseRecord()
    {
        const std::size_t space = Line.find(' ');
        const std::string_view keyword = Line.substr(0, space);
        const std::size_t restAt = space == std::string_view::npos ? Line.size() : space + 1;
        const std::string_view rest = Line.substr(restAt);
        if (keyword == "land")
            Material.Land.push_back(ParseRing(restAt));
        else if (keyword == "lake")
            Material.Lakes.push_back(ParseRing(restAt));
        else if (keyword == "country")
            StartCountry(ParseName(rest, "country"));
        else if (keyword == "ring")
            CurrentCountry().Rings.push_back(ParseRing(restAt));
        else if (keyword == "river")
            StartRiver(ParseName(rest, "river"));
        else if (keyword == "course")
            AddCourse(restAt);
        else if (keyword == "arm")
            AddArm(restAt);
        else if (keyword == "mouth")
            SetPoint(restAt, "mouth", &TMapRiver::Mouth, &TMapRiver::MouthLine);
        else if (keyword == "no-course")
            SetNoCourse(ParseName(rest, "reason"));
        else if (keyword == "gap")
            SetGap(ParseName(rest, "reason"));
        else if (keyword == "source")
            SetPoint(restAt, "source", &TMapRiver::Source, &TMapRiver::SourceLine);
        else if (keyword == "outlet")
            SetPoint(restAt, "outlet", &TMapRiver::Outlet, &TMapRiver::OutletLine);
        else if (keyword == "unsourced")
            SetUnsourced(ParseName(rest, "reason"));
        else if (keyword == "short")
            AddShortfall(rest);
        else if (!ParseRouteRecord(keyword, rest, restAt))
            Fail("unknown record \"" + std::string(keyword) +
                 "\" (expected land, lake, country, ring, river, course, arm, gap, short, source, outlet, unsourced, "
                 "mouth, no-course, through, border, city, into or tributary)");
    }

    std::string ParseName(std::string_view rest, const char *what) const
    {
        if (rest.empty() || rest.front() == ' ' || rest.back() == ' ')
            Fail(std::string("the ") + what + " is missing or has blanks around it");
        return std::string(rest);
    }

    /// Fails when the name was met before; a hashed look-up, so the names cost linear time.
    void NoteName(std::unordered_map<std::string, int> &lines, const std::string &name, const char *what)
    {
        const auto [first, added] = lines.emplace(name, Reader.LineNumber());
        if (!added)
            Fail(std::string(what) + " \"" + name + "\" is there twice (line " + std::to_string(first->second) + ")");
    }

    void StartCountry(std::string name)
    {
        NoteName(CountryLines, name, "country");
        Material.Countries.push_back({std::move(name), {}, Reader.LineNumber()});
    }

    TMapCountry &CurrentCountry()
    {
        if (Material.Countries.empty())
            Fail("a ring before any country");
        return Material.Countries.back();
    }

    void StartRiver(std::string name)
    {
        NoteName(RiverLines, name, "river");
        TMapRiver river;
        river.Name = std::move(name);
        river.Line = Reader.LineNumber();
        Material.Rivers.push_back(std::move(river));
    }

    TMapRiver &CurrentRiver(const char *record)
    {
        if (Material.Rivers.empty())
            Fail(std::string("a ") + record + " before any river");
        return Material.Rivers.back();
    }

    void AddCourse(std::size_t at)
    {
        TMapRiver &river = CurrentRiver("course");
        if (!river.NoCourseReason.empty())
            Fail("a course for a river that has no course");
        river.Course.push_back(ParsePoints(at, 2));
        river.CourseLines.push_back(Reader.LineNumber());
    }

    void AddArm(std::size_t at)
    {
        TMapRiver &river = CurrentRiver("arm");
        if (river.Course.empty())
            Fail("an arm before the river's course");
        river.Arms.push_back(ParsePoints(at, 2));
    }

    /// A record of one point that a river has at most once.
    void SetPoint(std::size_t at, const std::string &record, std::optional<TGeoPoint> TMapRiver::*point,
                  int TMapRiver::*line)
    {
        TMapRiver &river = CurrentRiver(record.c_str());
        if (river.*point)
            Fail("a second " + record);
        if (!river.UnsourcedReason.empty() && record != "mouth")
            Fail("a " + record + " for a river that is unsourced");
        const TGeoLine points = ParsePoints(at, 1);
        if (points.size() != 1)
            Fail("a " + record + " is one point");
        river.*point = points.front();
        river.*line = Reader.LineNumber();
    }

    void SetUnsourced(std::string reason)
    {
        TMapRiver &river = CurrentRiver("unsourced");
        if (river.Source || river.Outlet || !river.UnsourcedReason.empty())
            Fail("unsourced for a river that has a source, an outlet or a reason already");
        river.UnsourcedReason = std::move(reason);
    }

    void AddShortfall(std::string_view rest)
    {
        TMapRiver &river = CurrentRiver("short");
        if (river.Course.empty())
            Fail("a short record before the river's course");
        std::optional<TShortfall> shortfall = ParseShortfall(rest);
        if (!shortfall)
            Fail("a short record is \"upper KM km: REASON\" or \"lower KM km: REASON\"");
        for (const TShortfall &known : river.Shortfalls) {
            if (known.End == shortfall->End)
                Fail("a second short record for the same end");
        }
        shortfall->Line = Reader.LineNumber();
        river.Shortfalls.push_back(std::move(*shortfall));
    }

    void SetNoCourse(std::string reason)
    {
        TMapRiver &river = CurrentRiver("no-course");
        if (!river.Course.empty() || !river.NoCourseReason.empty())
            Fail("no-course for a river that has a course or a reason already");
        river.NoCourseReason = std::move(reason);
    }

    void SetGap(std::string reason)
    {
        TMapRiver &river = CurrentRiver("gap");
        if (river.Course.empty())
            Fail("a gap before the river's course");
        if (!river.GapReason.empty())
            Fail("a second gap");
        river.GapReason = std::move(reason);
    }

    /// A record of the river's route; false when the keyword names none.
    bool ParseRouteRecord(std::string_view keyword, std::string_view rest, std::size_t restAt)
    {
        TRiverRoute *route = nullptr;
        const auto current = [&](const char *record, bool needsCourse) {
            const std::string named = std::string(record) + " record";
            TMapRiver &river = CurrentRiver(named.c_str());
            if (needsCourse && river.Course.empty())
                Fail("a " + named + " before the river's course");
            route = &river.Route;
        };
        const int line = Reader.LineNumber();
        if (keyword == "through") {
            current("through", true);
            route->Stretches.push_back({ParseName(rest, "country"), std::string(), line});
        } else if (keyword == "border") {
            current("border", true);
            std::optional<TRouteStretch> stretch = ParseBorder(rest);
            if (!stretch)
                Fail("a border record is \"COUNTRY" + std::string(BorderSeparator) + "COUNTRY\", two different countries");
            stretch->Line = line;
            route->Stretches.push_back(std::move(*stretch));
        } else if (keyword == "city") {
            current("city", true);
            const std::size_t space = rest.find(' ');
            if (space == std::string_view::npos)
                Fail("a city record is \"LON,LAT NAME\"");
            const TGeoPoint point = ParsePoint(restAt, restAt + space);
            route->Cities.push_back({ParseName(rest.substr(space + 1), "city's name"), point.Lon, point.Lat, line});
        } else if (keyword == "into") {
            current("into", false);
            if (route->Into)
                Fail("a second into record");
            route->Into = ParseRouteEnd(rest);
            if (!route->Into)
                Fail("an into record is \"sea NAME\", \"lake NAME\", \"wetland NAME\" or \"river NAME\"");
            route->Into->Line = line;
        } else if (keyword == "tributary") {
            current("tributary", false);
            route->Tributaries.push_back({ParseName(rest, "tributary"), line});
        } else {
            return false;
        }
        return true;
    }

    TGeoLine ParseRing(std::size_t at) { return ParsePoints(at, 3); }

    /// Points "LON,LAT" separated by one space, at least minimum of them.
    TGeoLine ParsePoints(std::size_t at, std::size_t minimum) const
    {
        TGeoLine points;
        while (at < Line.size()) {
            const std::size_t end = std::min(Line.find(' ', at), Line.size());
            points.push_back(ParsePoint(at, end));
            at = end + 1;
            if (end + 1 == Line.size())
                Fail("a blank at the end of the line", end);
        }
        if (points.size() < minimum)
            Fail("needs at least " + std::to_string(minimum) + (minimum == 1 ? " point" : " points") + ", has " +
                 std::to_string(points.size()));
        return points;
    }

    TGeoPoint ParsePoint(std::size_t begin, std::size_t end) const
    {
        const std::size_t comma = Line.find(',', begin);
        if (comma == std::string_view::npos || comma >= end)
            Fail("a point is \"longitude,latitude\": \"" + std::string(Line.substr(begin, end - begin)) + "\"", begin);
        TGeoPoint point;
        point.Lon = ParseDegrees(begin, comma, 180, "longitude");
        point.Lat = ParseDegrees(comma + 1, end, 90, "latitude");
        return point;
    }

    double ParseDegrees(std::size_t begin, std::size_t end, double bound, const char *what) const
    {
        const char *first = Line.data() + begin;
        const char *last = Line.data() + end;
        double value = 0;
        const auto [stop, error] = std::from_chars(first, last, value, std::chars_format::fixed);
        const std::string text(first, last);
        if (first == last || error != std::errc() || stop != last || !std::isfinite(value))
            Fail(std::string("\"") + text + "\" is not a " + what + " in degrees", begin);
        if (!(value >= -bound && value <= bound))
            Fail(std::string("the ") + what + " " + text + " lies outside -" + std::to_string(int(bound)) + "…" +
                     std::to_string(int(bound)),
                 begin);
        return value;
    }

    TLineReader Reader;
    std::string_view Line;
    TMapMaterial Material;
    std::unordered_map<std::string, int> CountryLines; ///< the line that names each country
    std::unordered_map<std::string, int> RiverLines;   ///< the line that names each river
};

} // namespace

std::optional<TShortfall> ParseShortfall(std::string_view text)
{
    TShortfall shortfall;
    const std::size_t space = text.find(' ');
    const std::string_view end = text.substr(0, space);
    if (end == "lower")
        shortfall.End = TShortfall::TEnd::Lower;
    else if (end != "upper")
        return std::nullopt;
    if (space == std::string_view::npos)
        return std::nullopt;
    const char *first = text.data() + space + 1;
    const char *last = text.data() + text.size();
    const auto [stop, error] = std::from_chars(first, last, shortfall.Km);
    const std::string_view unit = " km: ";
    const std::string_view after(stop, std::size_t(last - stop));
    if (error != std::errc() || stop == first || shortfall.Km <= 0 || after.substr(0, unit.size()) != unit)
        return std::nullopt;
    const std::string_view reason = after.substr(unit.size());
    if (reason.empty() || reason.front() == ' ' || reason.back() == ' ')
        return std::nullopt;
    shortfall.Reason = std::string(reason);
    return shortfall;
}

TMapMaterial ReadMapMaterial(const std::string &path)
{
    return *TMapParser(path).Parse(nullptr);
}

std::optional<TMapMaterial> ReadMapMaterialUnless(const std::atomic<bool> &stopped, const std::string &path)
{
    return TMapParser(path).Parse(&stopped);
}

TMissingReaches MissingReachesOf(const TMapRiver &river)
{
    TMissingReaches missing;
    for (const TShortfall &shortfall : river.Shortfalls) {
        if (shortfall.End == TShortfall::TEnd::Upper)
            missing.UpperKm = shortfall.Km;
        else
            missing.LowerKm = shortfall.Km;
    }
    missing.Gap = !river.GapReason.empty();
    return missing;
}

TGeoPoint Unwrapped(const TGeoPoint &a, const TGeoPoint &b)
{
    const double east = b.Lon - a.Lon;
    if (std::abs(east) <= 180 || std::abs(east) >= 360)
        return b;
    return {east > 0 ? b.Lon - 360 : b.Lon + 360, b.Lat};
}

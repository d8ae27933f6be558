#include "map_reference.h"

#include "reference.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

namespace Reference {

namespace {

/// Thrown at a bad line with the reader's message for it; caught once, in ReadMap.
struct TBadLine {
    std::string Message; ///< whole: a bad field may hold a NUL byte
};

[[noreturn]] void Bad(const std::string &message)
{
    throw TBadLine{message};
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

/// A degree value: an optional minus, digits with at most one point among or around them,
/// at least one digit, nothing else, and a value a double holds; within -bound…bound once read.
double Degrees(const std::string &text, int bound, const char *what)
{
    const auto notDegrees = [&] { Bad("\"" + text + "\" is not a " + what + " in degrees"); };
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-')
        ++i;
    int digits = 0;
    bool nonZero = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i])) {
            ++digits;
            nonZero = nonZero || text[i] != '0';
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            notDegrees();
        }
    }
    if (digits == 0)
        notDegrees();
    const double value = std::strtod(text.c_str(), nullptr);
    // Too small or too large to hold: a written value that comes out as nothing or as infinity
    // is no value.
    if ((value == 0 && nonZero) || std::isinf(value))
        notDegrees();
    if (std::fabs(value) > bound)
        Bad("the " + std::string(what) + " " + text + " lies outside -" + std::to_string(bound) + "…" +
            std::to_string(bound));
    return value;
}

/// The pieces of the text between single spaces; an empty piece stays.
std::vector<std::string> Pieces(const std::string &text, char separator)
{
    std::vector<std::string> pieces(1);
    for (const char c : text) {
        if (c == separator)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

/// Points LON,LAT joined by single spaces, at least minimum of them; a blank at the end is
/// refused once the point before it has been read.
TGeoLine Points(const std::string &text, std::size_t minimum)
{
    TGeoLine line;
    if (!text.empty()) {
        const std::vector<std::string> pieces = Pieces(text, ' ');
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const std::string &piece = pieces[i];
            const std::size_t comma = piece.find(',');
            if (comma == std::string::npos)
                Bad("a point is \"longitude,latitude\": \"" + piece + "\"");
            line.push_back(
                {Degrees(piece.substr(0, comma), 180, "longitude"), Degrees(piece.substr(comma + 1), 90, "latitude")});
            if (i + 2 == pieces.size() && pieces.back().empty())
                Bad("a blank at the end of the line");
        }
    }
    if (line.size() < minimum)
        Bad("needs at least " + std::to_string(minimum) + (minimum == 1 ? " point" : " points") + ", has " +
            std::to_string(line.size()));
    return line;
}

/// A name or a reason: the whole rest, not empty, no space at either end.
std::string Name(const std::string &text, const char *what)
{
    if (text.empty() || text.front() == ' ' || text.back() == ' ')
        Bad(std::string("the ") + what + " is missing or has blanks around it");
    return text;
}

/// "upper KM km: REASON" or "lower KM km: REASON": KM whole and positive, fitting an int.
TShortfall Shortfall(const std::string &text)
{
    const auto malformed = [] { Bad("a short record is \"upper KM km: REASON\" or \"lower KM km: REASON\""); };
    TShortfall shortfall;
    if (text.rfind("upper ", 0) == 0)
        shortfall.End = TShortfall::TEnd::Upper;
    else if (text.rfind("lower ", 0) == 0)
        shortfall.End = TShortfall::TEnd::Lower;
    else
        malformed();
    const std::string rest = text.substr(6);
    // Digits hold no space, so the first unit mark is the one right after the number.
    const std::string unit = " km: ";
    const std::size_t at = rest.find(unit);
    if (at == std::string::npos || at == 0)
        malformed();
    long long km = 0;
    for (std::size_t i = 0; i < at; ++i) {
        if (!IsDigit(rest[i]))
            malformed();
        km = km * 10 + (rest[i] - '0');
        if (km > 2147483647)
            malformed();
    }
    if (km == 0)
        malformed();
    shortfall.Km = int(km);
    const std::string reason = rest.substr(at + unit.size());
    if (reason.empty() || reason.front() == ' ' || reason.back() == ' ')
        malformed();
    shortfall.Reason = reason;
    return shortfall;
}

/// Exactly one point.
TGeoPoint OnePoint(const std::string &text, const std::string &record)
{
    const TGeoLine points = Points(text, 1);
    if (points.size() != 1)
        Bad("a " + record + " is one point");
    return points[0];
}

class TReader {
public:
    void Record(const std::string &line, int number)
    {
        const std::size_t space = line.find(' ');
        const std::string keyword = line.substr(0, space);
        const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
        if (keyword == "land") {
            Map.Land.push_back(Points(rest, 3));
        } else if (keyword == "lake") {
            Map.Lakes.push_back(Points(rest, 3));
        } else if (keyword == "country") {
            const std::string name = Name(rest, "country");
            for (const TMapCountry &country : Map.Countries) {
                if (country.Name == name)
                    Bad("country \"" + name + "\" is there twice (line " + std::to_string(country.Line) + ")");
            }
            Map.Countries.push_back({name, {}, number});
        } else if (keyword == "ring") {
            if (Map.Countries.empty())
                Bad("a ring before any country");
            Map.Countries.back().Rings.push_back(Points(rest, 3));
        } else if (keyword == "river") {
            const std::string name = Name(rest, "river");
            for (const TMapRiver &river : Map.Rivers) {
                if (river.Name == name)
                    Bad("river \"" + name + "\" is there twice (line " + std::to_string(river.Line) + ")");
            }
            TMapRiver river;
            river.Name = name;
            river.Line = number;
            Map.Rivers.push_back(river);
        } else if (keyword == "course") {
            TMapRiver &river = Current(keyword);
            if (!river.NoCourseReason.empty())
                Bad("a course for a river that has no course");
            river.Course.push_back(Points(rest, 2));
            river.CourseLines.push_back(number);
        } else if (keyword == "arm") {
            TMapRiver &river = Current(keyword);
            if (river.Course.empty())
                Bad("an arm before the river's course");
            river.Arms.push_back(Points(rest, 2));
        } else if (keyword == "mouth" || keyword == "source" || keyword == "outlet") {
            // An unsourced river has no source or outlet; the mouth mark is the map's own and may
            // still be there.
            TMapRiver &river = Current(keyword);
            std::optional<TGeoPoint> &point =
                keyword == "mouth" ? river.Mouth : keyword == "source" ? river.Source : river.Outlet;
            if (point)
                Bad("a second " + keyword);
            if (keyword != "mouth" && !river.UnsourcedReason.empty())
                Bad("a " + keyword + " for a river that is unsourced");
            point = OnePoint(rest, keyword);
            (keyword == "mouth" ? river.MouthLine : keyword == "source" ? river.SourceLine : river.OutletLine) = number;
        } else if (keyword == "unsourced") {
            // The reason is read before the river is looked for.
            const std::string reason = Name(rest, "reason");
            TMapRiver &river = Current(keyword);
            if (river.Source || river.Outlet || !river.UnsourcedReason.empty())
                Bad("unsourced for a river that has a source, an outlet or a reason already");
            river.UnsourcedReason = reason;
        } else if (keyword == "short") {
            TMapRiver &river = Current(keyword);
            if (river.Course.empty())
                Bad("a short record before the river's course");
            TShortfall shortfall = Shortfall(rest);
            for (const TShortfall &known : river.Shortfalls) {
                if (known.End == shortfall.End)
                    Bad("a second short record for the same end");
            }
            shortfall.Line = number;
            river.Shortfalls.push_back(shortfall);
        } else if (keyword == "no-course") {
            const std::string reason = Name(rest, "reason");
            TMapRiver &river = Current(keyword);
            if (!river.Course.empty() || !river.NoCourseReason.empty())
                Bad("no-course for a river that has a course or a reason already");
            river.NoCourseReason = reason;
        } else if (keyword == "gap") {
            const std::string reason = Name(rest, "reason");
            TMapRiver &river = Current(keyword);
            if (river.Course.empty())
                Bad("a gap before the river's course");
            if (!river.GapReason.empty())
                Bad("a second gap");
            river.GapReason = reason;
        } else if (!RouteRecord(keyword, rest, number)) {
            Bad("unknown record \"" + keyword +
                "\" (expected land, lake, country, ring, river, course, arm, gap, short, source, outlet, "
                "unsourced, mouth, no-course, through, border, city, into or tributary)");
        }
    }

    TMapMaterial Map;

private:
    /// A record of a river's route; false for another keyword.
    bool RouteRecord(const std::string &keyword, const std::string &rest, int number)
    {
        if (keyword == "through" || keyword == "border" || keyword == "city") {
            TMapRiver &river = Current(keyword + " record");
            if (river.Course.empty())
                Bad("a " + keyword + " record before the river's course");
            if (keyword == "through") {
                river.Route.Stretches.push_back({Name(rest, "country"), "", number});
            } else if (keyword == "border") {
                // Exactly two different names, one "; " between them.
                std::vector<std::string> names(1);
                for (std::size_t i = 0; i < rest.size(); ++i) {
                    if (rest.compare(i, 2, "; ") == 0) {
                        names.emplace_back();
                        ++i;
                    } else {
                        names.back() += rest[i];
                    }
                }
                const auto named = [](const std::string &name) {
                    return !name.empty() && name.front() != ' ' && name.back() != ' ';
                };
                if (names.size() != 2 || !named(names[0]) || !named(names[1]) || names[0] == names[1])
                    Bad("a border record is \"COUNTRY; COUNTRY\", two different countries");
                river.Route.Stretches.push_back({names[0], names[1], number});
            } else {
                const std::size_t space = rest.find(' ');
                if (space == std::string::npos)
                    Bad("a city record is \"LON,LAT NAME\"");
                const std::string point = rest.substr(0, space);
                const std::size_t comma = point.find(',');
                if (comma == std::string::npos)
                    Bad("a point is \"longitude,latitude\": \"" + point + "\"");
                const double lon = Degrees(point.substr(0, comma), 180, "longitude");
                const double lat = Degrees(point.substr(comma + 1), 90, "latitude");
                river.Route.Cities.push_back({Name(rest.substr(space + 1), "city's name"), lon, lat, number});
            }
            return true;
        }
        if (keyword == "into") {
            TMapRiver &river = Current("into record");
            if (river.Route.Into)
                Bad("a second into record");
            const std::size_t space = rest.find(' ');
            const std::string kind = rest.substr(0, space);
            const std::string name = space == std::string::npos ? std::string() : rest.substr(space + 1);
            TRouteEnd end;
            if (kind == "sea")
                end.Kind = TRouteEnd::TKind::Sea;
            else if (kind == "lake")
                end.Kind = TRouteEnd::TKind::Lake;
            else if (kind == "wetland")
                end.Kind = TRouteEnd::TKind::Wetland;
            else if (kind == "river")
                end.Kind = TRouteEnd::TKind::River;
            if ((kind != "sea" && kind != "lake" && kind != "wetland" && kind != "river") || name.empty() ||
                name.front() == ' ' || name.back() == ' ')
                Bad("an into record is \"sea NAME\", \"lake NAME\", \"wetland NAME\" or \"river NAME\"");
            end.Name = name;
            end.Line = number;
            river.Route.Into = end;
            return true;
        }
        if (keyword == "tributary") {
            TMapRiver &river = Current("tributary record");
            river.Route.Tributaries.push_back({Name(rest, "tributary"), number});
            return true;
        }
        return false;
    }

    TMapRiver &Current(const std::string &record)
    {
        if (Map.Rivers.empty())
            Bad("a " + record + " before any river");
        return Map.Rivers.back();
    }
};

} // namespace

TMapResult ReadMap(const std::string &bytes)
{
    TMapResult result;
    TReader reader;
    int number = 0;
    for (const std::string &line : SplitLines(bytes)) {
        ++number;
        try {
            if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
                Bad("the file starts with a UTF-8 byte-order mark, which no record of the map begins with; "
                    "save the file without it");
            if (!line.empty() && line[0] != '#')
                reader.Record(line, number);
        } catch (const TBadLine &bad) {
            result.ErrorLine = number;
            result.ErrorMessage = bad.Message;
            return result;
        }
    }
    result.Map = std::move(reader.Map);
    return result;
}

} // namespace Reference

#include "map_reference.h"

#include "reference.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <vector>

namespace Reference {

namespace {

/// Thrown at a bad line; caught once, in ReadMap.
struct TBadLine : std::runtime_error {
    TBadLine() : std::runtime_error("bad line") {}
};

[[noreturn]] void Bad()
{
    throw TBadLine();
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

/// A degree value: an optional minus, digits with at most one point among or around them,
/// at least one digit, nothing else; within -bound…bound once read.
double Degrees(const std::string &text, double bound)
{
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
            Bad();
        }
    }
    if (digits == 0)
        Bad();
    const double value = std::strtod(text.c_str(), nullptr);
    // Too small to hold: a written value that comes out as nothing is no value.
    if (value == 0 && nonZero)
        Bad();
    if (std::fabs(value) > bound)
        Bad();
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

/// Points LON,LAT joined by single spaces, at least minimum of them.
TGeoLine Points(const std::string &text, std::size_t minimum)
{
    TGeoLine line;
    if (!text.empty()) {
        for (const std::string &piece : Pieces(text, ' ')) {
            const std::size_t comma = piece.find(',');
            if (comma == std::string::npos)
                Bad();
            line.push_back({Degrees(piece.substr(0, comma), 180), Degrees(piece.substr(comma + 1), 90)});
        }
    }
    if (line.size() < minimum)
        Bad();
    return line;
}

/// A name or a reason: the whole rest, not empty, no space at either end.
std::string Name(const std::string &text)
{
    if (text.empty() || text.front() == ' ' || text.back() == ' ')
        Bad();
    return text;
}

/// "upper KM km: REASON" or "lower KM km: REASON": KM whole and positive, fitting an int.
TShortfall Shortfall(const std::string &text)
{
    TShortfall shortfall;
    if (text.rfind("upper ", 0) == 0)
        shortfall.End = TShortfall::TEnd::Upper;
    else if (text.rfind("lower ", 0) == 0)
        shortfall.End = TShortfall::TEnd::Lower;
    else
        Bad();
    const std::string rest = text.substr(6);
    // Digits hold no space, so the first unit mark is the one right after the number.
    const std::string unit = " km: ";
    const std::size_t at = rest.find(unit);
    if (at == std::string::npos || at == 0)
        Bad();
    long long km = 0;
    for (std::size_t i = 0; i < at; ++i) {
        if (!IsDigit(rest[i]))
            Bad();
        km = km * 10 + (rest[i] - '0');
        if (km > 2147483647)
            Bad();
    }
    if (km == 0)
        Bad();
    shortfall.Km = int(km);
    shortfall.Reason = Name(rest.substr(at + unit.size()));
    return shortfall;
}

/// Exactly one point.
TGeoPoint OnePoint(const std::string &text)
{
    const TGeoLine points = Points(text, 1);
    if (points.size() != 1)
        Bad();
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
            const std::string name = Name(rest);
            for (const TMapCountry &country : Map.Countries) {
                if (country.Name == name)
                    Bad();
            }
            Map.Countries.push_back({name, {}, number});
        } else if (keyword == "ring") {
            if (Map.Countries.empty())
                Bad();
            Map.Countries.back().Rings.push_back(Points(rest, 3));
        } else if (keyword == "river") {
            const std::string name = Name(rest);
            for (const TMapRiver &river : Map.Rivers) {
                if (river.Name == name)
                    Bad();
            }
            TMapRiver river;
            river.Name = name;
            river.Line = number;
            Map.Rivers.push_back(river);
        } else if (keyword == "course") {
            TMapRiver &river = Current();
            if (!river.NoCourseReason.empty())
                Bad();
            river.Course.push_back(Points(rest, 2));
            river.CourseLines.push_back(number);
        } else if (keyword == "arm") {
            TMapRiver &river = Current();
            if (river.Course.empty())
                Bad();
            river.Arms.push_back(Points(rest, 2));
        } else if (keyword == "mouth") {
            TMapRiver &river = Current();
            if (river.Mouth)
                Bad();
            river.Mouth = OnePoint(rest);
            river.MouthLine = number;
        } else if (keyword == "source" || keyword == "outlet") {
            // An unsourced river has neither; the mouth mark is the map's own and may still be there.
            TMapRiver &river = Current();
            std::optional<TGeoPoint> &point = keyword == "source" ? river.Source : river.Outlet;
            if (point || !river.UnsourcedReason.empty())
                Bad();
            point = OnePoint(rest);
            (keyword == "source" ? river.SourceLine : river.OutletLine) = number;
        } else if (keyword == "unsourced") {
            TMapRiver &river = Current();
            const std::string reason = Name(rest);
            if (river.Source || river.Outlet || !river.UnsourcedReason.empty())
                Bad();
            river.UnsourcedReason = reason;
        } else if (keyword == "short") {
            TMapRiver &river = Current();
            if (river.Course.empty())
                Bad();
            const TShortfall shortfall = Shortfall(rest);
            for (const TShortfall &known : river.Shortfalls) {
                if (known.End == shortfall.End)
                    Bad();
            }
            river.Shortfalls.push_back(shortfall);
        } else if (keyword == "no-course") {
            TMapRiver &river = Current();
            const std::string reason = Name(rest);
            if (!river.Course.empty() || !river.NoCourseReason.empty())
                Bad();
            river.NoCourseReason = reason;
        } else if (keyword == "gap") {
            TMapRiver &river = Current();
            const std::string reason = Name(rest);
            if (river.Course.empty() || !river.GapReason.empty())
                Bad();
            river.GapReason = reason;
        } else if (!RouteRecord(keyword, rest, number)) {
            Bad();
        }
    }

    TMapMaterial Map;

private:
    /// A record of a river's route; false for another keyword.
    bool RouteRecord(const std::string &keyword, const std::string &rest, int number)
    {
        if (keyword == "through" || keyword == "border" || keyword == "city") {
            TMapRiver &river = Current();
            if (river.Course.empty())
                Bad();
            if (keyword == "through") {
                river.Route.Stretches.push_back({Name(rest), "", number});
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
                if (names.size() != 2 || Name(names[0]) == Name(names[1]))
                    Bad();
                river.Route.Stretches.push_back({names[0], names[1], number});
            } else {
                const std::size_t space = rest.find(' ');
                if (space == std::string::npos)
                    Bad();
                const TGeoPoint point = OnePoint(rest.substr(0, space));
                river.Route.Cities.push_back({Name(rest.substr(space + 1)), point.Lon, point.Lat, number});
            }
            return true;
        }
        if (keyword == "into") {
            TMapRiver &river = Current();
            if (river.Route.Into)
                Bad();
            const std::size_t space = rest.find(' ');
            if (space == std::string::npos)
                Bad();
            const std::string kind = rest.substr(0, space);
            TRouteEnd end;
            if (kind == "sea")
                end.Kind = TRouteEnd::TKind::Sea;
            else if (kind == "lake")
                end.Kind = TRouteEnd::TKind::Lake;
            else if (kind == "wetland")
                end.Kind = TRouteEnd::TKind::Wetland;
            else if (kind == "river")
                end.Kind = TRouteEnd::TKind::River;
            else
                Bad();
            end.Name = Name(rest.substr(space + 1));
            end.Line = number;
            river.Route.Into = end;
            return true;
        }
        if (keyword == "tributary") {
            TMapRiver &river = Current();
            river.Route.Tributaries.push_back({Name(rest), number});
            return true;
        }
        return false;
    }

    TMapRiver &Current()
    {
        if (Map.Rivers.empty())
            Bad();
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
                Bad();
            if (!line.empty() && line[0] != '#')
                reader.Record(line, number);
        } catch (const TBadLine &) {
            result.ErrorLine = number;
            return result;
        }
    }
    result.Map = std::move(reader.Map);
    return result;
}

} // namespace Reference

#include "river_data/rivers_file.h"

#include "river_data/data_error.h"
#include "river_data/line_reader.h"
#include "river_data/text.h"

#include <array>
#include <string_view>

namespace {

// The first column of each fixed field and of the field after it; the countries run from the
// last one to the end of the line.
enum TBoundary { NameAt, LengthKmAt, LengthKmEnd, LengthMiAt, LengthMiEnd, DrainageAreaAt, DrainageAreaEnd,
    DischargeAt, DischargeEnd, OutflowAt, ContinentAt, ContinentEnd, CountriesAt, BoundaryCount };
constexpr std::array<std::size_t, BoundaryCount> BoundaryColumns = {1, 21, 25, 31, 35, 41, 48, 51, 57, 61, 81, 83, 91};

/// A line cut at the column boundaries in one walk over its first characters.
class TColumns {
public:
    explicit TColumns(const std::string &line) : Line(line)
    {
        std::size_t pos = 0;
        std::size_t column = 1;
        for (std::size_t boundary = 0; boundary < BoundaryCount; ++boundary) {
            for (; column < BoundaryColumns[boundary] && pos < line.size(); ++column)
                pos += static_cast<unsigned char>(line[pos]) < 0x80 ? 1 : MultiByteLength(line, pos);
            Offsets[boundary] = pos;
        }
    }

    std::string_view Field(TBoundary first, TBoundary end) const
    {
        return Line.substr(Offsets[first], Offsets[end] - Offsets[first]);
    }
    std::string_view Rest(TBoundary first) const { return Line.substr(Offsets[first]); }

private:
    std::string_view Line;
    std::array<std::size_t, BoundaryCount> Offsets{};
};

void AppendCountries(std::string_view list, std::vector<std::string> &countries)
{
    std::size_t separators = 0;
    for (std::size_t at = list.find(", "); at != std::string_view::npos; at = list.find(", ", at + 2))
        ++separators;
    countries.reserve(countries.size() + separators + 1);
    std::size_t pos = 0;
    do {
        const std::size_t separator = list.find(", ", pos);
        if (separator == std::string_view::npos) {
            countries.emplace_back(list.substr(pos));
            break;
        }
        countries.emplace_back(list.substr(pos, separator - pos));
        pos = separator + 2;
    } while (pos < list.size());
}

} // namespace

std::vector<std::string> SplitCountries(const std::string &list)
{
    std::vector<std::string> countries;
    AppendCountries(list, countries);
    return countries;
}

void ReadRivers(TRivers &Rivers, const std::string &path)
{
    Rivers.clear();
    const std::string normalised = NormalisePath(path);
    TLineReader reader(normalised);
    std::string line;
    while (reader.ReadLine(line)) {
        if (line.empty() || line[0] == '#')
            continue;
        TRiver &river = Rivers.emplace_back();
        const TColumns columns(line);
        const auto toInt = [&](std::string_view field, TBoundary first, std::string_view blanks = {}) {
            if (!blanks.empty() && field == blanks)
                return MissingValue;
            try {
                return TextToInt(std::string(field));
            } catch (TConversionError &error) {
                error.SetPlace({normalised, reader.LineNumber(), int(BoundaryColumns[first])});
                throw;
            }
        };
        river.Name = TrimView(columns.Field(NameAt, LengthKmAt));
        river.LengthKm = toInt(columns.Field(LengthKmAt, LengthKmEnd), LengthKmAt);
        river.LengthMi = toInt(columns.Field(LengthMiAt, LengthMiEnd), LengthMiAt);
        river.DrainageArea = toInt(columns.Field(DrainageAreaAt, DrainageAreaEnd), DrainageAreaAt, "       ");
        river.Discharge = toInt(columns.Field(DischargeAt, DischargeEnd), DischargeAt, "      ");
        river.Outflow = TrimView(columns.Field(OutflowAt, ContinentAt));
        river.Continent = columns.Field(ContinentAt, ContinentEnd);
        AppendCountries(TrimView(columns.Rest(CountriesAt)), river.Countries);
    }
}

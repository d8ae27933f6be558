#include "river_data/rivers_file.h"

#include "river_data/data_error.h"
#include "river_data/line_reader.h"
#include "river_data/text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace {

// The first column of each fixed field and of the field after it; the countries run from the
// last one to the end of the line.
enum TBoundary { NameAt, LengthKmAt, LengthKmEnd, LengthMiAt, LengthMiEnd, DrainageAreaAt, DrainageAreaEnd,
    DischargeAt, DischargeEnd, OutflowAt, ContinentAt, ContinentEnd, CountriesAt, BoundaryCount };
constexpr std::array<std::size_t, BoundaryCount> BoundaryColumns = {1, 21, 25, 31, 35, 41, 48, 51, 57, 61, 81, 83, 91};
// A data line that names a country has at least 91 characters, so at least 91 bytes, and a
// line end: the file size over this bounds the rivers of a usual file.
constexpr std::uintmax_t CountryLineBytes = 92;
// The most bytes the columns before the countries can take: four per character.
constexpr std::size_t MaxBytesOfColumns = 4 * (BoundaryColumns.back() - 1);

/// Whether the eight bytes at text are all ASCII, that is eight characters of one byte.
bool IsAscii8(const char *text)
{
    std::uint64_t word;
    std::memcpy(&word, text, sizeof word);
    return (word & 0x8080808080808080u) == 0;
}

/// The position of the first byte of 0x80 or above from pos on, looking no further than limit.
std::size_t NextNonAscii(const std::string &line, std::size_t pos, std::size_t limit)
{
    while (limit - pos >= 8 && IsAscii8(line.data() + pos))
        pos += 8;
    while (pos < limit && static_cast<unsigned char>(line[pos]) < 0x80)
        ++pos;
    return pos;
}

/// A line cut at the column boundaries in one walk over its first characters.
class TColumns {
public:
    explicit TColumns(const std::string &line) : Line(line)
    {
        // Up to the next multi-byte character, columns and bytes advance alike, so a run of
        // ASCII is crossed in one step; only the multi-byte characters are decoded.
        const std::size_t limit = std::min(line.size(), MaxBytesOfColumns);
        std::size_t pos = 0;
        std::size_t column = 1;
        std::size_t multiByte = NextNonAscii(line, 0, limit);
        for (std::size_t boundary = 0; boundary < BoundaryCount; ++boundary) {
            while (column < BoundaryColumns[boundary] && pos < line.size()) {
                if (pos < multiByte) {
                    const std::size_t step = std::min(BoundaryColumns[boundary] - column, multiByte - pos);
                    pos += step;
                    column += step;
                    continue;
                }
                pos += MultiByteLength(line, pos);
                ++column;
                multiByte = NextNonAscii(line, pos, limit);
            }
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
    std::array<std::size_t, BoundaryCount> Offsets; // all set by the constructor
};

void AppendCountries(std::string_view list, std::vector<std::string> &countries)
{
    // One walk finds the separators of a usual list; only a very long one is walked twice, to
    // size the list first.
    constexpr std::size_t Remembered = 32;
    std::array<std::size_t, Remembered> separators;
    std::size_t count = 0;
    for (std::size_t pos = 0; pos + 1 < list.size(); ++pos) {
        if (list[pos] == ',' && list[pos + 1] == ' ') {
            if (count < Remembered)
                separators[count] = pos;
            ++count;
            ++pos;
        }
    }
    countries.reserve(countries.size() + count + 1);
    std::size_t begin = 0;
    const auto append = [&](std::size_t separator) {
        countries.emplace_back(list.substr(begin, separator - begin));
        begin = separator + 2;
    };
    for (std::size_t i = 0; i < std::min(count, Remembered); ++i)
        append(separators[i]);
    for (std::size_t pos = begin; count > Remembered && pos + 1 < list.size(); ++pos) {
        if (list[pos] == ',' && list[pos + 1] == ' ') {
            append(pos);
            ++pos;
        }
    }
    // The last entry: none after a separator that ends the text, but one (empty) for an empty text.
    if (begin < list.size() || begin == 0)
        countries.emplace_back(list.substr(begin));
}

/// The value of a field written the usual way, blanks and then up to nine decimal digits; false
/// for any other form, which TextToInt then reads (or rejects).
bool ReadPlainNumber(std::string_view field, std::int32_t &value)
{
    std::size_t pos = field.find_first_not_of(' ');
    if (pos == std::string_view::npos || field.size() - pos > 9)
        return false;
    std::int32_t result = 0;
    for (; pos < field.size(); ++pos) {
        const char digit = field[pos];
        if (digit < '0' || digit > '9')
            return false;
        result = result * 10 + (digit - '0');
    }
    value = result;
    return true;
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
    // Room for the rivers a file of this size can hold when its lines name countries: growing
    // a large list step by step would move every record several times and touch twice its
    // memory. Capacity not used is never touched, so it costs address space only.
    std::error_code unknownSize;
    const std::uintmax_t bytes = std::filesystem::file_size(normalised, unknownSize);
    if (!unknownSize)
        Rivers.reserve(static_cast<std::size_t>(bytes / CountryLineBytes + 1));
    std::string line;
    while (reader.ReadLine(line)) {
        if (line.empty() || line[0] == '#')
            continue;
        TRiver &river = Rivers.emplace_back();
        const TColumns columns(line);
        const auto toInt = [&](std::string_view field, TBoundary first, std::string_view blanks = {}) {
            std::int32_t value;
            if (ReadPlainNumber(field, value))
                return value;
            if (!blanks.empty() && field == blanks)
                return MissingValue;
            try {
                return TextToInt(std::string(field));
            } catch (TConversionError &error) {
                error.SetPlace({normalised, reader.LineNumber(), int(BoundaryColumns[first])});
                throw;
            }
        };
        // Built, then moved in: cheaper than assigning into the new record's empty strings.
        river.Name = std::string(TrimView(columns.Field(NameAt, LengthKmAt)));
        river.LengthKm = toInt(columns.Field(LengthKmAt, LengthKmEnd), LengthKmAt);
        river.LengthMi = toInt(columns.Field(LengthMiAt, LengthMiEnd), LengthMiAt);
        river.DrainageArea = toInt(columns.Field(DrainageAreaAt, DrainageAreaEnd), DrainageAreaAt, "       ");
        river.Discharge = toInt(columns.Field(DischargeAt, DischargeEnd), DischargeAt, "      ");
        river.Outflow = std::string(TrimView(columns.Field(OutflowAt, ContinentAt)));
        river.Continent = std::string(columns.Field(ContinentAt, ContinentEnd));
        AppendCountries(TrimView(columns.Rest(CountriesAt)), river.Countries);
    }
}

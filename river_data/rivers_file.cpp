#include "river_data/rivers_file.h"

#include "river_data/data_error.h"
#include "river_data/line_reader.h"
#include "river_data/river_line.h"
#include "river_data/text.h"

#include <algorithm>
#include <array>
#include <new>
#include <string_view>

namespace {

/// A line cut at the first columns of the fields, in one walk over its characters.
class TColumns {
public:
    explicit TColumns(std::string_view line) : Line(line)
    {
        std::size_t pos = 0;
        std::size_t column = 1;
        for (std::size_t field = 0; field < RiverFieldCount; ++field) {
            for (; column < RiverLineFields[field].First && pos < line.size(); ++column)
                pos += static_cast<unsigned char>(line[pos]) < 0x80 ? 1 : MultiByteLength(line, pos);
            Offsets[field] = pos;
        }
        Offsets[RiverFieldCount] = line.size();
    }

    std::string_view Field(TRiverFieldIndex field) const
    {
        return Line.substr(Offsets[field], Offsets[field + 1] - Offsets[field]);
    }

private:
    std::string_view Line;
    std::array<std::size_t, RiverFieldCount + 1> Offsets; // all set by the constructor
};

void AppendCountries(std::string_view list, std::vector<std::string> &countries)
{
    constexpr std::string_view Separator = ", ";
    // One entry more than there are commas, so that the list is allocated once.
    countries.reserve(countries.size() + static_cast<std::size_t>(std::count(list.begin(), list.end(), ',')) + 1);
    // A ", " cannot overlap another, so every one found is a separator.
    std::size_t begin = 0;
    for (std::size_t at = list.find(Separator); at != std::string_view::npos; at = list.find(Separator, begin)) {
        countries.emplace_back(list.substr(begin, at - begin));
        begin = at + Separator.size();
    }
    // The last entry: none after a separator that ends the text, but one (empty) for an empty text.
    if (begin < list.size() || begin == 0)
        countries.emplace_back(list.substr(begin));
}

/// The field's number; MissingValue for a field that may be blank and is all spaces.
std::int32_t ReadNumber(const TColumns &columns, TRiverFieldIndex field)
{
    const std::string_view text = columns.Field(field);
    const TRiverField &layout = RiverLineFields[field];
    if (layout.Kind == TRiverFieldKind::NumberOrBlank && text.size() == layout.Width &&
        text.find_first_not_of(' ') == std::string_view::npos)
        return MissingValue;
    try {
        return TextToInt(std::string(text));
    } catch (TConversionError &error) {
        error.SetPlace({{}, 0, int(layout.First)});
        throw;
    }
}

void ReadRiver(std::string_view line, TRiver &river)
{
    const TColumns columns(line);
    river.Name = TrimView(columns.Field(NameField));
    river.LengthKm = ReadNumber(columns, LengthKmField);
    river.LengthMi = ReadNumber(columns, LengthMiField);
    river.DrainageArea = ReadNumber(columns, DrainageAreaField);
    river.Discharge = ReadNumber(columns, DischargeField);
    river.Outflow = TrimView(columns.Field(OutflowField));
    river.Continent = columns.Field(ContinentField);
    AppendCountries(TrimView(columns.Field(CountriesField)), river.Countries);
}

} // namespace

std::vector<std::string> SplitCountries(const std::string &list)
{
    std::vector<std::string> countries;
    AppendCountries(list, countries);
    return countries;
}

std::string JoinCountries(const std::vector<std::string> &countries)
{
    std::string list;
    for (std::size_t entry = 0; entry < countries.size(); ++entry) {
        if (entry > 0)
            list += ", ";
        list += countries[entry];
    }
    return list;
}

void ReadRivers(TRivers &Rivers, const std::string &path)
{
    Rivers.clear();
    const std::string normalised = NormalisePath(path);
    TLineReader reader(normalised);
    std::string_view line;
    try {
        while (reader.NextLine(line)) {
            if (line.empty() || line[0] == '#')
                continue;
            TRiver &river = Rivers.emplace_back();
            river.Line = reader.LineNumber();
            ReadRiver(line, river);
        }
    } catch (TConversionError &error) {
        error.SetPlace({normalised, reader.LineNumber(), error.Place().Column});
        if (reader.LineNumber() == 1 && StartsWithByteOrderMark(line))
            error.AddNote(ByteOrderMarkNote);
        throw;
    } catch (const std::bad_alloc &) {
        throw OutOfMemoryError({normalised, reader.LineNumber()});
    }
}

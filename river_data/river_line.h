#pragma once

#include <array>
#include <cstddef>

// The fixed columns of a river line, counted in characters from 1. The reader cuts its fields
// from this table, and the data tool's layout findings and help text read it too.

/// What a field holds, and so how it is read and what its layout must be.
enum class TRiverFieldKind {
    Text,          ///< trimmed; written left-aligned
    Number,        ///< an integer; written as digits right-aligned with spaces
    NumberOrBlank, ///< as Number, or all spaces for a value the file does not give
    Code,          ///< taken as it stands
    Gap,           ///< ignored; written blank
    List,          ///< to the end of the line: trimmed, then split at ", "
};

struct TRiverField {
    std::size_t First;    ///< first column
    std::size_t Width;    ///< columns; 0 for the field that runs to the end of the line
    TRiverFieldKind Kind;
    const char *What;     ///< what the field holds, for messages ("" for a gap)
    const char *Unit;     ///< the unit of a number, where What does not name it already
};

enum TRiverFieldIndex {
    NameField,
    LengthKmField,
    LengthKmGap,
    LengthMiField,
    LengthMiGap,
    DrainageAreaField,
    DrainageAreaGap,
    DischargeField,
    DischargeGap,
    OutflowField,
    ContinentField,
    ContinentGap,
    CountriesField,
    RiverFieldCount
};

constexpr std::array<TRiverField, RiverFieldCount> RiverLineFields = {{
    {1, 20, TRiverFieldKind::Text, "name", ""},
    {21, 4, TRiverFieldKind::Number, "length in km", ""},
    {25, 6, TRiverFieldKind::Gap, "", ""},
    {31, 4, TRiverFieldKind::Number, "length in miles", ""},
    {35, 6, TRiverFieldKind::Gap, "", ""},
    {41, 7, TRiverFieldKind::NumberOrBlank, "drainage area", "km²"},
    {48, 3, TRiverFieldKind::Gap, "", ""},
    {51, 6, TRiverFieldKind::NumberOrBlank, "discharge", "m³/s"},
    {57, 4, TRiverFieldKind::Gap, "", ""},
    {61, 20, TRiverFieldKind::Text, "outflow", ""},
    {81, 2, TRiverFieldKind::Code, "continent code", ""},
    {83, 8, TRiverFieldKind::Gap, "", ""},
    {91, 0, TRiverFieldKind::List, "countries", ""},
}};

/// The first column after the field; 0 for the field that runs to the end of the line.
constexpr std::size_t FieldEnd(const TRiverField &field)
{
    return field.Width == 0 ? 0 : field.First + field.Width;
}

// Each field starts where the one before it ends, from column 1 on, and only the last runs on.
static_assert([] {
    std::size_t next = 1;
    for (const TRiverField &field : RiverLineFields) {
        if (field.First != next || (field.Width == 0) != (&field == &RiverLineFields.back()))
            return false;
        next = FieldEnd(field);
    }
    return true;
}());

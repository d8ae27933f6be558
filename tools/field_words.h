#pragma once

#include "river_data/river_line.h"

#include <string>

/// "columns 21-24": the columns of a fixed field of the river line.
std::string ColumnsOf(const TRiverField &field);
/// "21-24", or "91-" for the field that runs to the end of the line.
std::string ColumnRange(const TRiverField &field);
/// "the length in km", as a finding names the field.
std::string FieldName(const TRiverField &field);
/// "AF, AS, AU, EU, NA and SA": the continent codes in the order of the continent table.
std::string ContinentCodeList();
/// "1st", "2nd", "23rd", "11th".
std::string Ordinal(int n);
/// "Africa (AF)".
std::string ContinentWords(int continent);

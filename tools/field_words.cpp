#include "field_words.h"

#include "river_data/records.h"

std::string ColumnRange(const TRiverField &field)
{
    const std::string first = std::to_string(field.First);
    return field.Width == 0 ? first + "-" : first + "-" + std::to_string(FieldEnd(field) - 1);
}

std::string ColumnsOf(const TRiverField &field)
{
    return "columns " + ColumnRange(field);
}

std::string FieldName(const TRiverField &field)
{
    return std::string("the ") + field.What;
}

std::string ContinentCodeList()
{
    std::string list;
    for (int continent = 0; continent < ContinentCount; ++continent) {
        if (continent > 0)
            list += continent + 1 == ContinentCount ? " and " : ", ";
        list += ContinentCodes[continent];
    }
    return list;
}

std::string Ordinal(int n)
{
    const int lastTwo = n % 100;
    const char *suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        if (n % 10 == 1)
            suffix = "st";
        else if (n % 10 == 2)
            suffix = "nd";
        else if (n % 10 == 3)
            suffix = "rd";
    }
    return std::to_string(n) + suffix;
}

std::string ContinentWords(int continent)
{
    return std::string(ContinentNames[continent]) + " (" + ContinentCodes[continent] + ")";
}

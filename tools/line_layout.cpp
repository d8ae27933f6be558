#include "line_layout.h"

#include "field_words.h"
#include "finding.h"
#include "river_data/river_line.h"
#include "river_data/text.h"

#include <cstddef>

namespace {

/// 1-based character column of the first control character, or 0.
std::size_t FirstControlColumn(const std::string &line)
{
    std::size_t column = 1;
    for (std::size_t pos = 0; pos < line.size(); pos += CharByteLength(line, pos), ++column) {
        if (IsControlChar(line, pos))
            return column;
    }
    return 0;
}

std::string WithoutTrailingSpaces(std::string text)
{
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

void CheckNumber(const std::string &field, const TRiverField &number, std::vector<std::string> &problems)
{
    if (field.size() < number.Width)
        return; // the line ends inside the field: reported as a short line
    const std::size_t digits = field.find_first_not_of(' ');
    if (digits == std::string::npos) {
        if (number.Kind != TRiverFieldKind::NumberOrBlank)
            problems.push_back(FieldName(number) + " (" + ColumnsOf(number) + ") is blank");
        return;
    }
    // The reader also takes signs, hexadecimal prefixes and tabs; the file uses plain digits.
    if (field.find_first_not_of("0123456789", digits) != std::string::npos)
        problems.push_back(FieldName(number) + " (" + ColumnsOf(number) + ") is not digits right-aligned with spaces: " +
                           Quoted(field));
}

void CheckGap(const std::string &field, const TRiverField &gap, std::vector<std::string> &problems)
{
    if (field.find_first_not_of(' ') != std::string::npos)
        problems.push_back(ColumnsOf(gap) + " must be blank but hold " + Quoted(field));
}

void CheckText(const std::string &field, const TRiverField &text, std::vector<std::string> &problems)
{
    if (field.empty())
        return;
    if (field.front() == ' ') {
        problems.push_back(FieldName(text) + " does not start in column " + std::to_string(text.First) + ": " +
                           Quoted(field));
        return;
    }
    // Left-aligned and padded with spaces: anything else the reader trims away is a stray blank.
    if (TrimText(field) != WithoutTrailingSpaces(field))
        problems.push_back(FieldName(text) + " (" + ColumnsOf(text) + ") holds blanks other than spaces: " +
                           Quoted(field));
}

void CheckList(const std::string &field, const TRiverField &list, std::vector<std::string> &problems)
{
    if (field.empty())
        return;
    if (field.front() == ' ')
        problems.push_back(FieldName(list) + " do not start in column " + std::to_string(list.First) + ": " +
                           Quoted(field));
    else if (TrimText(field) != field)
        problems.push_back("the line ends in blanks after the " + std::string(list.What));
}

} // namespace

std::vector<std::string> CheckLineLayout(const std::string &line)
{
    std::vector<std::string> problems;
    if (const std::size_t column = FirstControlColumn(line))
        problems.push_back("a tab or other control character in column " + std::to_string(column));
    const TRiverField &countries = RiverLineFields[CountriesField];
    const std::size_t length = CharCount(line);
    if (length < countries.First)
        problems.push_back("the line ends in column " + std::to_string(length) + ", before the " + countries.What +
                           " in column " + std::to_string(countries.First));
    // Texts first, then numbers, then gaps, then the list: the order the findings are read in.
    for (const TRiverFieldKind kind : {TRiverFieldKind::Text, TRiverFieldKind::Number, TRiverFieldKind::Gap,
                                       TRiverFieldKind::List}) {
        for (const TRiverField &field : RiverLineFields) {
            const bool number = field.Kind == TRiverFieldKind::Number || field.Kind == TRiverFieldKind::NumberOrBlank;
            if (field.Kind != kind && !(kind == TRiverFieldKind::Number && number))
                continue;
            const std::string text = CopyChars(line, field.First, field.Width == 0 ? std::string::npos : field.Width);
            switch (field.Kind) {
            case TRiverFieldKind::Text: CheckText(text, field, problems); break;
            case TRiverFieldKind::Number:
            case TRiverFieldKind::NumberOrBlank: CheckNumber(text, field, problems); break;
            case TRiverFieldKind::Gap: CheckGap(text, field, problems); break;
            case TRiverFieldKind::List: CheckList(text, field, problems); break;
            case TRiverFieldKind::Code: break; // its value is checked against the continent table
            }
        }
    }
    return problems;
}

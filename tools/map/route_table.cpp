#include "route_table.h"

#include "river_data/data_error.h"
#include "river_data/line_reader.h"
#include "river_data/text.h"

namespace {

TRouteCorrection ParseRow(const std::string &line, const TErrorPlace &place)
{
    const auto bad = [&] {
        return TDataError("a row is \"RIVER | without COUNTRY: REASON\", \"RIVER | not CITY: REASON\" or "
                          "\"RIVER | into sea|lake|wetland|river NAME: REASON\"",
                          place);
    };
    const std::vector<std::string> fields = SplitText(line, " | ");
    if (fields.size() != 2)
        throw bad();
    const std::size_t space = fields[1].find(' ');
    const std::size_t colon = fields[1].find(": ");
    if (space == std::string::npos || colon == std::string::npos || colon < space + 2 ||
        colon + 2 >= fields[1].size())
        throw bad();
    TRouteCorrection row;
    row.River = fields[0];
    const std::string key = fields[1].substr(0, space);
    row.Subject = fields[1].substr(space + 1, colon - space - 1);
    row.Reason = fields[1].substr(colon + 2);
    if (key == "without")
        row.What = TRouteCorrection::TWhat::Without;
    else if (key == "not")
        row.What = TRouteCorrection::TWhat::NotCity;
    else if (key == "into") {
        row.What = TRouteCorrection::TWhat::Into;
        row.Into = ParseRouteEnd(row.Subject);
        if (!row.Into)
            throw bad();
    } else
        throw bad();
    return row;
}

} // namespace

std::vector<TRouteCorrection> ReadRouteTable(const std::string &path)
{
    std::vector<TRouteCorrection> rows;
    TLineReader reader(path);
    std::string line;
    while (reader.ReadLine(line)) {
        if (line.empty() || line[0] == '#')
            continue;
        rows.push_back(ParseRow(line, {path, reader.LineNumber(), 0}));
        rows.back().Line = reader.LineNumber();
    }
    return rows;
}

#include "tables.h"

#include "layers.h"

#include "river_data/data_error.h"
#include "river_data/line_reader.h"
#include "river_data/map_material.h"
#include "river_data/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

const std::string FieldSeparator = " | ";

/// Every line that is not empty nor a "#" comment, cut at " | ", with its number.
template <typename Row>
std::vector<Row> ReadRows(const std::string &path, std::size_t minFields, std::size_t maxFields,
                          Row (*makeRow)(const std::vector<std::string> &, const TErrorPlace &))
{
    std::vector<Row> rows;
    TLineReader reader(path);
    std::string line;
    while (reader.ReadLine(line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const TErrorPlace place{path, reader.LineNumber(), 0};
        const std::vector<std::string> fields = SplitText(line, FieldSeparator);
        if (fields.size() < minFields || fields.size() > maxFields)
            throw TDataError("expected " + std::to_string(minFields) + " to " + std::to_string(maxFields) +
                                 " fields joined by \" | \"",
                             place);
        rows.push_back(makeRow(fields, place));
        rows.back().Line = place.Line;
    }
    return rows;
}

/// The line numbers of "(line N)" or "(lines N,N-M,...)" at the end of a feature, given as its
/// two words.
std::vector<int> ParseLineNumbers(const std::string &word, const std::string &list, const TErrorPlace &place)
{
    const std::string text = word + " " + list;
    const auto bad = [&] {
        return TDataError("lines are \"(line N)\" or \"(lines N,N-M)\" counted from 1: \"" + text + "\"", place);
    };
    std::vector<int> lines;
    for (const std::string &item : SplitText(list.substr(0, list.size() - 1), ",")) {
        int first = 0;
        const char *end = item.data() + item.size();
        std::from_chars_result read = std::from_chars(item.data(), end, first);
        int last = first;
        if (read.ec == std::errc() && read.ptr != end && *read.ptr == '-')
            read = std::from_chars(read.ptr + 1, end, last);
        if (read.ec != std::errc() || read.ptr != end || first < 1 || last < first)
            throw bad();
        for (int line = first; line <= last; ++line)
            lines.push_back(line);
    }
    if (word == "(line" && lines.size() != 1)
        throw bad();
    return lines;
}

TFeatureRef ParseFeature(const std::string &text, const TErrorPlace &place)
{
    // "L RIVERNUM NAME", then "(line N)" or "(lines N,N-M)" where the group holds more, then
    // "from POINT" or "to POINT" where only part of the lines belongs to the river
    std::vector<std::string> words = SplitText(text, " ");
    TFeatureRef feature;
    for (int cuts = 0; cuts < 2 && words.size() > 2; ++cuts) {
        const std::string &word = words[words.size() - 2];
        std::string *cut = word == "from" ? &feature.From : word == "to" ? &feature.To : nullptr;
        if (!cut)
            break;
        if (!cut->empty() || !ParsePointText(words.back()))
            throw TDataError("a cut is \"from LON,LAT\" or \"to LON,LAT\": \"" + word + " " + words.back() + "\"",
                             place);
        *cut = words.back();
        words.resize(words.size() - 2);
    }
    // The lines' list is the last word, after "(line" or "(lines" past the layer, number and name.
    const auto open = std::find_if(words.rbegin(), words.rend(), [](const std::string &word) {
        return word == "(line" || word == "(lines";
    });
    if (open != words.rend() && words.rend() - open > 3) {
        std::string list;
        for (auto word = open.base(); word != words.end(); ++word)
            list += (list.empty() ? "" : " ") + *word;
        if (open.base() + 1 != words.end() || list.empty() || list.back() != ')')
            throw TDataError("lines are \"(line N)\" or \"(lines N,N-M)\" counted from 1: \"" + *open + " " + list +
                                 "\"",
                             place);
        feature.Lines = ParseLineNumbers(*open, list, place);
        words.erase(open.base() - 1, words.end());
    }
    const auto badFeature = [&] {
        std::string feature;
        for (const std::string &word : words)
            feature += (feature.empty() ? "" : " ") + word;
        return TDataError("a feature is \"LAYER RIVERNUM NAME\" with LAYER " + RiverLayerLetters() + ": \"" +
                              feature + "\"",
                          place);
    };
    if (words.size() < 3 || words[0].size() != 1 || !IsRiverLayer(words[0][0]))
        throw badFeature();
    const std::string &number = words[1];
    const auto [stop, error] = std::from_chars(number.data(), number.data() + number.size(), feature.RiverNum);
    if (error != std::errc() || stop != number.data() + number.size())
        throw badFeature();
    feature.Layer = words[0][0];
    for (std::size_t i = 2; i < words.size(); ++i)
        feature.Name += (i == 2 ? "" : " ") + words[i];
    if (feature.Name == "\"\"") // an unnamed line
        feature.Name.clear();
    return feature;
}

std::string ParseShortfallItem(const std::string &text, const std::vector<std::string> &known, const TErrorPlace &place)
{
    const std::optional<TShortfall> shortfall = ParseShortfall(text);
    if (!shortfall)
        throw TDataError("a shortfall is \"short: upper KM km: REASON\" or \"short: lower KM km: REASON\": \"" +
                             text + "\"",
                         place);
    for (const std::string &other : known) {
        if (ParseShortfall(other)->End == shortfall->End)
            throw TDataError("a second shortfall at the same end", place);
    }
    return text;
}

TLeftOut ParseLeftOut(const std::string &text, const TErrorPlace &place)
{
    // "L RIVERNUM NAME: REASON", the feature as the course's features are written; the reason
    // may hold ": " itself
    const std::vector<std::string> parts = SplitText(text, ": ");
    std::string reason;
    for (std::size_t i = 1; i < parts.size(); ++i)
        reason += (i == 1 ? "" : ": ") + parts[i];
    if (parts.size() < 2 || reason.empty())
        throw TDataError("a line left out is \"left: LAYER RIVERNUM NAME: REASON\": \"" + text + "\"", place);
    TLeftOut left{ParseFeature(parts[0], place), reason};
    if (!left.Feature.From.empty() || !left.Feature.To.empty())
        throw TDataError("a line left out is left out whole, without a cut: \"" + text + "\"", place);
    return left;
}

TCourseRow MakeCourseRow(const std::vector<std::string> &fields, const TErrorPlace &place)
{
    TCourseRow row;
    row.River = fields[0];
    const std::string noCourse = "none: ";
    if (fields[1].compare(0, noCourse.size(), noCourse) == 0)
        row.NoCourseReason = fields[1].substr(noCourse.size());
    else {
        const std::string gap = "gap: ";
        const std::string shortfall = "short: ";
        const std::string left = "left: ";
        const std::string arm = "arm: ";
        for (const std::string &item : SplitText(fields[1], "; ")) {
            if (item.compare(0, left.size(), left) == 0)
                row.LeftOut.push_back(ParseLeftOut(item.substr(left.size()), place));
            else if (item.compare(0, arm.size(), arm) == 0)
                row.Arms.push_back(ParseFeature(item.substr(arm.size()), place));
            else if (item.compare(0, shortfall.size(), shortfall) == 0)
                row.Shortfalls.push_back(ParseShortfallItem(item.substr(shortfall.size()), row.Shortfalls, place));
            else if (item.compare(0, gap.size(), gap) != 0)
                row.Features.push_back(ParseFeature(item, place));
            else if (row.GapReason.empty())
                row.GapReason = item.substr(gap.size());
            else
                throw TDataError("a second gap", place);
        }
        if (row.Features.empty())
            throw TDataError("a gap, a shortfall or a line left out needs the features of the course", place);
    }
    if (fields.size() > 2) {
        const std::string noMark = "none: ";
        if (fields[2].compare(0, noMark.size(), noMark) == 0)
            row.NoMarkReason = fields[2].substr(noMark.size());
        else
            row.Mark = fields[2];
    }
    return row;
}

TSourceRow MakeSourceRow(const std::vector<std::string> &fields, const TErrorPlace &place)
{
    TSourceRow row;
    row.River = fields[0];
    const std::string none = "none: ";
    if (fields.size() == 2 && fields[1].compare(0, none.size(), none) == 0 && fields[1].size() > none.size()) {
        row.UnsourcedReason = fields[1].substr(none.size());
        return row;
    }
    if (fields.size() != 4)
        throw TDataError("a source row is \"RIVER | SOURCE | MOUTH | REFERENCE\" or \"RIVER | none: REASON\"", place);
    const std::optional<TGeoPoint> source = ParsePointText(fields[1]);
    const std::optional<TGeoPoint> outlet = ParsePointText(fields[2]);
    if (!source || !outlet)
        throw TDataError("a source and a mouth are \"LON,LAT\" in degrees: \"" + fields[source ? 2 : 1] + "\"", place);
    if (fields[3].empty())
        throw TDataError("a source row needs its reference", place);
    row.Source = *source;
    row.Outlet = *outlet;
    row.Reference = fields[3];
    return row;
}

TCountryAlias MakeAlias(const std::vector<std::string> &fields, const TErrorPlace &place)
{
    TCountryAlias alias{fields[0], fields[1], std::nullopt, 0};
    if (fields.size() < 3)
        return alias;
    const std::vector<std::string> corners = SplitText(fields[2], " ");
    std::optional<TGeoPoint> southWest, northEast;
    if (corners.size() == 2) {
        southWest = ParsePointText(corners[0]);
        northEast = ParsePointText(corners[1]);
    }
    if (!southWest || !northEast || southWest->Lon >= northEast->Lon || southWest->Lat >= northEast->Lat)
        throw TDataError("a part's corners are \"LON,LAT LON,LAT\", south-west then north-east: \"" + fields[2] + "\"",
                         place);
    alias.Within = std::pair{*southWest, *northEast};
    return alias;
}

} // namespace

std::optional<TGeoPoint> ParsePointText(const std::string &text)
{
    const std::vector<std::string> parts = SplitText(text, ",");
    if (parts.size() != 2)
        return std::nullopt;
    double degrees[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const std::string &part = parts[static_cast<std::size_t>(i)];
        const char *end = part.data() + part.size();
        const auto [stop, error] = std::from_chars(part.data(), end, degrees[i], std::chars_format::fixed);
        if (part.empty() || error != std::errc() || stop != end)
            return std::nullopt;
    }
    if (!(std::abs(degrees[0]) <= 180 && std::abs(degrees[1]) <= 90))
        return std::nullopt;
    return TGeoPoint{degrees[0], degrees[1]};
}

std::vector<TCourseRow> ReadCourseTable(const std::string &path)
{
    return ReadRows<TCourseRow>(path, 2, 3, MakeCourseRow);
}

std::vector<TSourceRow> ReadSourceTable(const std::string &path)
{
    return ReadRows<TSourceRow>(path, 2, 4, MakeSourceRow);
}

std::vector<TCountryAlias> ReadAliasTable(const std::string &path)
{
    return ReadRows<TCountryAlias>(path, 2, 3, MakeAlias);
}

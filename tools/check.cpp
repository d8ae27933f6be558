#include "check.h"

#include "field_words.h"
#include "map_rules.h"
#include "material_rules.h"

#include "map_geometry/rule_numbers.h"

#include "quiz/countries.h"
#include "quiz/intervals.h"
#include "quiz/outflows.h"
#include "quiz/selection.h"
#include "river_data/continents_file.h"
#include "river_data/data_error.h"
#include "river_data/line_reader.h"
#include "river_data/load_data.h"
#include "river_data/record_lines.h"
#include "river_data/river_line.h"
#include "river_data/rivers_file.h"
#include "river_data/text.h"

#include <cstdio>
#include <filesystem>
#include <new>

namespace {

/// The river line's columns as the help lists them, one field a line.
std::string ColumnsHelp()
{
    std::string text;
    std::string gaps;
    for (const TRiverField &field : RiverLineFields) {
        if (field.Kind == TRiverFieldKind::Gap) {
            gaps += (gaps.empty() ? "" : ", ") + ColumnRange(field);
            continue;
        }
        std::string what = field.What;
        if (*field.Unit != '\0')
            what += std::string(" in ") + field.Unit;
        if (field.Kind == TRiverFieldKind::Text)
            what += ", left-aligned";
        else if (field.Kind == TRiverFieldKind::Code)
            what += ": " + ContinentCodeList();
        else if (field.Kind == TRiverFieldKind::List)
            what += ", joined by \", \"";
        const std::string range = ColumnRange(field);
        text += "      " + std::string(6 - range.size(), ' ') + range + " " + what + "\n";
    }
    return text + "    Numbers are plain digits, right-aligned with spaces; a drainage area or discharge that is\n"
                  "    not known is left blank (all spaces). Columns " + gaps + " are blank,\n"
                  "    no tabs anywhere, no blanks after the countries. A name or outflow longer than " +
                  std::to_string(RiverLineFields[NameField].Width) + "\n"
                  "    characters runs into the next column and breaks the line.\n";
}

/// The continent river lists of the Options menu as the help words them.
std::string ContinentListsHelp()
{
    std::string exact;
    std::string limits;
    for (const TRiverListRule &rule : RiverListRules) {
        const int continent = ContinentIndex(rule.Filter);
        if (continent < 0)
            continue;
        const std::string name = ContinentNames[continent];
        if (rule.LastPosition == WholeFile) {
            exact += (exact.empty() ? "" : " and ") + std::to_string(rule.FixedCount) +
                     (exact.empty() ? " rivers of " : " of ") + name;
            continue;
        }
        limits += "\n    the " + Ordinal(rule.FixedCount) + " river of " + name + " at position " +
                  std::to_string(rule.LastPosition) + " at most and the " + Ordinal(rule.FixedCount + 1) +
                  " after it;";
    }
    limits.back() = '.';
    return "  - The continent river lists of the Options menu, counting each continent's rivers in file\n"
           "    order, with positions counting the data lines from 0: exactly " + exact + ";" + limits + "\n";
}

std::string CheckHelpText()
{
    const auto &km = LengthBounds[KilometreRow];
    const auto &mi = LengthBounds[MileRow];
    std::string otherLists;
    for (int continent = 0; continent < ContinentCount; ++continent) {
        if (OtherCountrySource(continent) >= 0)
            otherLists += std::string(otherLists.empty() ? "" : " and ") + ContinentCodes[continent];
    }
    return R"(Usage: orvana1-data check

Loads ./data below the current working directory exactly as the quiz does at start-up and
checks the rules the quiz relies on. Each problem is one line, "file:line: what is wrong"
("file: what is wrong" when it concerns the whole file), written as soon as it is found, file
by file and line by line; the exit status is then 1. When all rules hold, check writes one line
of counts and exits with status 0. When the data cannot be loaded at all, it writes the load
error with its place ("file:line:column: message"), as the quiz would show it, and exits with
status 1. Status 2 means a wrong command line.

The river list data/rivers.txt (lines starting with "#" are comments):
  - Fixed columns, counted in characters (an accented letter is one character):
)" + ColumnsHelp() +
           "  - Longest first: no river is longer in km than the one before it.\n"
           "  - Lengths lie inside the interval answers: " + std::to_string(km.front()) + " to under " +
           std::to_string(km.back()) + " km, " + std::to_string(mi.front()) + " to under " + std::to_string(mi.back()) +
           " mi,\n    and the miles match the kilometres (within " + std::to_string(int(MilesTolerance * 100)) +
           "%, at least " + std::to_string(MilesSlack) + " mi). A drainage area lies\n    under " +
           FormatNumber(DrainageBounds.back(), ",") + " km², a discharge under " +
           FormatNumber(DischargeBounds.back(), ",") + " m³/s.\n  - " + std::to_string(RiverListSize) +
           " rivers, as the quiz's menus and help say.\n" +
           ContinentListsHelp() + R"(
The continent lists data/countries_XX.txt and data/outflow_XX.txt (one entry a line):
  - Every country of a river is in its continent's country list and its outflow in its
    continent's outflow list, spelled exactly alike.
  - For every river, the continent's outflow list holds at least )" +
           std::to_string(OutflowDecoyCount) + R"( distinct entries other
    than the river's own name and its outflow (the outflow selection list shows )" +
           std::to_string(OutflowDecoyCount) + R"( of them).
  - For every river, its countries and its continent's country list (for )" + otherLists + R"( rivers
    also the other one's list) hold at least )" + std::to_string(CountryBoxCount) + R"( distinct names (the )" +
           std::to_string(CountryBoxCount) + R"( country boxes).
  - No line of blanks: it would give an empty entry.

Every file: no UTF-8 byte-order mark at its start; the quiz reads it as a character.

The map material data/map.txt, when it is there (the quiz runs without its map):
  - It reads: a bad line is reported with its place, as the map window would show it.
  - Every river of the river list has its entry, with a course or the reason why Natural
    Earth has none, and every entry is a river of the list.
  - Every basin country of the river list, and every country of a continent's country list,
    has a country shape of the same name.
  - At least )" + ShareWords(CourseInBasinShare) + R"( of a course's points lie inside the river's basin countries, or within )" +
           KmWords(BorderToleranceKm) + R"(
    of one (border rivers); a course outside is a wrong match or a missing basin country.
  - The lines of a course join: lines more than )" + KmWords(CourseGapKm) + R"( apart with no lake of the map between
    them leave a reach out, and need a gap record saying why; a gap record needs a gap.
  - The lines of a course, joined where an end lies within )" +
           KmWords(JoinKm) + R"( of another line or two free
    ends lie within )" + KmWords(LakeShoreKm) + R"( of one lake's shore, make one path from the end nearest the source
    to the end nearest the outlet; a line with more than )" + KmWords(StrayKm) + R"( off it is a finding on its own
    line, unless an arm record draws it (a delta's arm).
  - A course has a source and an outlet record, or an unsourced record saying why not. Its
    nearest ends lie within )" + KmWords(CourseEndKm) + R"( of both, or )" + ShareWords(CourseEndShare) +
           R"( of the listed length for a long river,
    unless a short record for that end says which reach Natural Earth lacks; a short record
    for an end the course reaches is a finding. The reach a short record states is no longer
    than the listed length, and runs at least the straight distance from the course's nearest
    end to that end's point and at most )" +
           TimesWords(ShortReachWinding) + R"( as far, within that tolerance.
  - A river without a course has its source and outlet in its basin countries, or within the
    same tolerance of one: they are all that place it on the map.
  - A river whose whole course runs along a longer one's from the same upper end is its
    headstream: both have one source.
  - The mouth mark lies within )" + KmWords(MouthOnCourseKm) + R"( of the course's end (or an arm's), or on the sea or a lake (within )" +
           KmWords(ShoreToleranceKm) + R"(
    of the shore) no farther from the outlet than the course's ends may be; never on land.
  - A course drawing under )" + ShareWords(DrawnLengthShare) + R"( of the listed length, along its path, needs a short record,
    unless it reaches both its source and its outlet.
  - A river's route follows its course's path: each country it runs through or along is a
    basin country that the path comes within )" + KmWords(RouteCheckReachKm) + R"( of after the one before; each city lies
    within )" + KmWords(CityReachKm) + R"( of the path, after the one before; a river of the list it ends in is its
    outflow; each tributary flows into it by the river list, joining after the one before; and
    every river of the list that flows into it is among them.

Names, outflows and countries, in the river list and in the continent lists, are valid UTF-8:
the window cannot give other bytes back as they stand, so a right answer would be judged
false. A finding shows such bytes, and control characters, as \xNN.
)";
}

void WriteFinding(const std::string &path, int line, int column, const std::string &what)
{
    std::string text = PrintableText(path);
    if (line > 0)
        text += ":" + std::to_string(line);
    if (column > 0)
        text += ":" + std::to_string(column);
    text += ": " + PrintableText(what) + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void LoadMaterial(TMaterial &material)
{
    LoadRiverData(material.Rivers, material.Continents);
    material.RiverLines = ReadRecordLines(RiversFilePath, IsRiverLine);
    for (int continent = 0; continent < ContinentCount; ++continent) {
        material.CountryLines[continent] = ReadRecordLines(CountriesFilePath(continent), IsEntryLine);
        material.OutflowLines[continent] = ReadRecordLines(OutflowFilePath(continent), IsEntryLine);
    }
}

std::string Summary(const TMaterial &material)
{
    std::string text = "./data: " + std::to_string(material.Rivers.size()) + " rivers (";
    for (int continent = 0; continent < ContinentCount; ++continent) {
        int count = 0;
        for (const TRiver &river : material.Rivers)
            count += river.Continent == ContinentCodes[continent];
        text += std::string(continent ? ", " : "") + ContinentCodes[continent] + " " + std::to_string(count);
    }
    return text + "); every rule holds\n";
}

/// Checks the loaded material against the river lines read once more, reporting each finding
/// as it is made; the number of findings, or -1 when the file changed in between.
int CheckLoaded(const TMaterial &material)
{
    TLineReader reader(NormalisePath(RiversFilePath));
    const auto nextRiverLine = [&reader](std::string_view &line) {
        while (reader.NextLine(line)) {
            if (IsRiverLine(line))
                return true;
        }
        return false;
    };
    const int findings = CheckMaterial(material, nextRiverLine, [](const TFinding &finding) {
        WriteFinding(finding.Path, finding.Line, 0, finding.What);
    });
    std::string_view rest;
    if (findings < 0 || nextRiverLine(rest))
        return -1;
    return findings;
}

int RunCheck(const std::vector<std::string> &arguments)
{
    if (!arguments.empty()) {
        std::fprintf(stderr, "orvana1-data check: unexpected argument \"%s\"\n",
                     PrintableText(arguments.front()).c_str());
        return 2;
    }
    TMaterial material;
    int findings = 0;
    try {
        LoadMaterial(material);
        findings = CheckLoaded(material);
        if (findings >= 0) {
            for (const TFinding &finding : CheckMapFile(material)) {
                WriteFinding(finding.Path, finding.Line, 0, finding.What);
                ++findings;
            }
        }
    } catch (const TDataError &error) {
        WriteFinding(error.Place().Path, error.Place().Line, error.Place().Column, error.Message());
        return 1;
    } catch (const std::bad_alloc &) {
        WriteFinding(RiversFilePath, 0, 0, "not enough memory to check the material");
        return 1;
    } catch (const std::filesystem::filesystem_error &error) {
        // The looks at the files use the error-code forms; should one throw all the same, it is
        // reported like a file that does not read, never as an abort.
        WriteFinding(error.path1().string(), 0, 0, error.code().message());
        return 1;
    }
    // The re-read must see the same lines; a file changed in between is reported, not trusted.
    if (findings < 0) {
        WriteFinding(RiversFilePath, 0, 0, "the file changed while it was checked");
        return 1;
    }
    if (findings == 0) {
        const std::string summary = Summary(material);
        std::fwrite(summary.data(), 1, summary.size(), stdout);
    }
    return findings == 0 ? 0 : 1;
}

const std::string CheckHelp = CheckHelpText();

} // namespace

const TSubcommand CheckSubcommand = {
    "check", "report every rule of the quiz material that ./data breaks", CheckHelp.c_str(), RunCheck};

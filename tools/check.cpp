#include "check.h"

#include "map_rules.h"
#include "material_rules.h"

#include "river_data/continents_file.h"
#include "river_data/data_error.h"
#include "river_data/line_reader.h"
#include "river_data/load_data.h"
#include "river_data/rivers_file.h"

#include <cstdio>

namespace {

const char CheckHelp[] = R"(Usage: orvana1-data check

Loads ./data below the current working directory exactly as the quiz does at start-up and
checks the rules the quiz relies on. Each problem is one line, "file:line: what is wrong"
("file: what is wrong" when it concerns the whole file); the exit status is then 1. When all
rules hold, check writes one line of counts and exits with status 0. When the data cannot be
loaded at all, it writes the load error with its place ("file:line:column: message"), as the
quiz would show it, and exits with status 1. Status 2 means a wrong command line.

The river list data/rivers.txt (lines starting with "#" are comments):
  - Fixed columns, counted in characters (an accented letter is one character):
      1-20 name, left-aligned         61-80 outflow, left-aligned
     21-24 length in km               81-82 continent code: AF AS AU EU NA SA
     31-34 length in miles            91-   countries, joined by ", "
     41-47 drainage area in km²
     51-56 average discharge in m³/s at the mouth
    Numbers are plain digits, right-aligned with spaces; a drainage area or discharge that is
    not known is left blank (all spaces). Columns 25-30, 35-40, 48-50, 57-60 and 83-90 are
    blank, no tabs anywhere, no blanks after the countries. A name or outflow longer than 20
    characters runs into the next column and breaks the line.
  - Longest first: no river is longer in km than the one before it.
  - Lengths lie inside the interval answers: 1000 to under 8000 km, 600 to under 5000 mi,
    and the miles match the kilometres (within 1%, at least 10 mi). A drainage area lies
    under 10,000,000 km², a discharge under 250,000 m³/s.
  - 181 rivers, as the quiz's menus and help say.
  - The continent river lists of the Options menu, counting each continent's rivers in file
    order, with positions counting the data lines from 0: exactly 23 rivers of Africa and 22
    of Europe; the 25th river of Asia at position 57 at most and the 26th after it; the 50th
    of Asia at 136 at most and the 51st after it; the 25th of North America at 155 at most
    and the 26th after it; the 25th of South America at 109 at most and the 26th after it.

The continent lists data/countries_XX.txt and data/outflow_XX.txt (one entry a line):
  - Every country of a river is in its continent's country list and its outflow in its
    continent's outflow list, spelled exactly alike.
  - For every river, the continent's outflow list holds at least 9 distinct entries other
    than the river's own name and its outflow (the outflow selection list shows 9 of them).
  - For every river, its countries and its continent's country list (for AU and NA rivers
    also the other one's list) hold at least 5 distinct names (the five country boxes).
  - No line of blanks: it would give an empty entry.

The map material data/map.txt, when it is there (the quiz runs without its map):
  - It reads: a bad line is reported with its place, as the map window would show it.
  - Every river of the river list has its entry, with a course or the reason why Natural
    Earth has none, and every entry is a river of the list.
  - Every basin country of the river list has a country shape of the same name.
  - At least 90% of a course's points lie inside the river's basin countries, or within 5 km
    of one (border rivers); a course outside is a wrong match or a missing basin country.

Names, outflows and countries, in the river list and in the continent lists, are valid UTF-8:
the window cannot give other bytes back as they stand, so a right answer would be judged
false. A finding shows such bytes as \xNN.
)";

void WriteFinding(const std::string &path, int line, int column, const std::string &what)
{
    std::string text = path;
    if (line > 0)
        text += ":" + std::to_string(line);
    if (column > 0)
        text += ":" + std::to_string(column);
    text += ": " + what + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
}

/// The data lines of the river list as the reader sees them: not empty, not a comment.
std::vector<TRiverLine> ReadRiverLines()
{
    std::vector<TRiverLine> lines;
    TLineReader reader(NormalisePath(RiversFilePath));
    std::string line;
    while (reader.ReadLine(line)) {
        if (!line.empty() && line[0] != '#')
            lines.push_back({reader.LineNumber(), line});
    }
    return lines;
}

/// The line numbers of a list file's entries: every line that is not empty.
std::vector<int> ReadEntryLines(const std::string &path)
{
    std::vector<int> lines;
    TLineReader reader(NormalisePath(path));
    std::string line;
    while (reader.ReadLine(line)) {
        if (!line.empty())
            lines.push_back(reader.LineNumber());
    }
    return lines;
}

TMaterial LoadMaterial()
{
    TMaterial material;
    LoadRiverData(material.Rivers, material.Continents);
    material.RiverLines = ReadRiverLines();
    for (int continent = 0; continent < ContinentCount; ++continent) {
        material.CountryLines[continent] = ReadEntryLines(CountriesFilePath(continent));
        material.OutflowLines[continent] = ReadEntryLines(OutflowFilePath(continent));
    }
    return material;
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

int RunCheck(const std::vector<std::string> &arguments)
{
    if (!arguments.empty()) {
        std::fprintf(stderr, "orvana1-data check: unexpected argument \"%s\"\n", arguments.front().c_str());
        return 2;
    }
    TMaterial material;
    try {
        material = LoadMaterial();
    } catch (const TDataError &error) {
        WriteFinding(error.Place().Path, error.Place().Line, error.Place().Column, error.Message());
        return 1;
    }
    // The re-read must see the same lines; a file changed in between is reported, not trusted.
    if (material.RiverLines.size() != material.Rivers.size()) {
        WriteFinding(RiversFilePath, 0, 0, "the file changed while it was checked");
        return 1;
    }
    TFindings findings = CheckMaterial(material);
    const TFindings mapFindings = CheckMapFile(material);
    findings.insert(findings.end(), mapFindings.begin(), mapFindings.end());
    for (const TFinding &finding : findings)
        WriteFinding(finding.Path, finding.Line, 0, finding.What);
    if (findings.empty()) {
        const std::string summary = Summary(material);
        std::fwrite(summary.data(), 1, summary.size(), stdout);
    }
    return findings.empty() ? 0 : 1;
}

} // namespace

const TSubcommand CheckSubcommand = {
    "check", "report every rule of the quiz material that ./data breaks", CheckHelp, RunCheck};

#include "dump.h"

#include "json_writer.h"

#include "river_data/data_error.h"
#include "river_data/load_data.h"
#include "river_data/text.h"

#include <cstdio>
#include <optional>

namespace {

const char DumpHelp[] = R"(Usage: orvana1-data dump

Loads ./data below the current working directory exactly as the quiz does at start-up (the
river list data/rivers.txt, then countries_XX.txt and outflow_XX.txt for AF, AS, AU, EU, NA, SA)
and writes what it loaded to standard output as JSON Lines, one object a line:

  one per river, in file order:
    {"Name":..,"LengthKm":..,"LengthMi":..,"DrainageArea":..,"Discharge":..,
     "Outflow":..,"Continent":..,"Countries":[..]}
  then one per continent, always six, in the order AF AS AU EU NA SA:
    {"Code":..,"Name":..,"Countries":[..],"Outflows":[..]}

A drainage area or discharge the file leaves blank is -1. Texts are JSON strings holding the
bytes as read. Bytes that are not valid UTF-8 (overlong forms, surrogates, stray continuation
bytes, values above U+10FFFF, cut sequences) are written one by one: byte b becomes the escape
\udcXX of the code point U+DC00 + b, so 0xE9 becomes "\udce9". This is Python's
"surrogateescape": json.loads(line) and then text.encode("utf-8", "surrogateescape") gives the
original bytes back. Control characters (below U+0020, DEL, U+0080 to U+009F) are escaped as
\u00XX, so that a terminal shows them instead of acting on them.

When the load fails, dump still writes what the load left (the rivers read up to the failing
field, the failing line's record included; the continents as far as they were read, the others
empty), then writes to standard error the error's message as the quiz shows it (control
characters and bytes that are not valid UTF-8 written as \xNN) and, on a second line, where it
happened ("in ./data/rivers.txt, line 4, column 41"), and exits with status 1.
Exit status 0 means the quiz would start with exactly these records; 2 means a wrong command line.
)";

void WriteLine(const std::string &line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
}

void WriteRiver(const TRiver &river)
{
    TJsonLine json;
    json.Add("Name", river.Name);
    json.Add("LengthKm", river.LengthKm);
    json.Add("LengthMi", river.LengthMi);
    json.Add("DrainageArea", river.DrainageArea);
    json.Add("Discharge", river.Discharge);
    json.Add("Outflow", river.Outflow);
    json.Add("Continent", river.Continent);
    json.Add("Countries", river.Countries);
    WriteLine(json.Finish());
}

void WriteContinent(const TContinentData &continent)
{
    TJsonLine json;
    json.Add("Code", continent.Code);
    json.Add("Name", continent.Name);
    json.Add("Countries", continent.Countries);
    json.Add("Outflows", continent.Outflows);
    WriteLine(json.Finish());
}

int RunDump(const std::vector<std::string> &arguments)
{
    if (!arguments.empty()) {
        std::fprintf(stderr, "orvana1-data dump: unexpected argument \"%s\"\n", arguments.front().c_str());
        return 2;
    }
    TRivers rivers;
    TAllContinentData continents;
    std::optional<TDataError> failure;
    try {
        LoadRiverData(rivers, continents);
    } catch (const TDataError &error) {
        failure = error;
    }
    for (const TRiver &river : rivers)
        WriteRiver(river);
    for (const TContinentData &continent : continents)
        WriteContinent(continent);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "orvana1-data dump: cannot write to standard output\n");
        return 1;
    }
    if (failure) {
        std::string report = PrintableText(failure->Message()) + "\n";
        if (const std::string place = DescribePlace(failure->Place()); !place.empty())
            report += "in " + PrintableText(place) + "\n";
        std::fwrite(report.data(), 1, report.size(), stderr);
        return 1;
    }
    return 0;
}

} // namespace

const TSubcommand DumpSubcommand = {
    "dump", "write the records the quiz loads from ./data as JSON Lines", DumpHelp, RunDump};

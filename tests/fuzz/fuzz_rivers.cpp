// The river list reader on whole files of any bytes, held against the reference reader.

#include "fuzz_check.h"
#include "reference.h"
#include "scratch_dir.h"

#include "river_data/data_error.h"
#include "river_data/line_reader.h"
#include "river_data/rivers_file.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

void CompareRivers(const TRivers &read, const TRivers &expected)
{
    Require(read.size() == expected.size(), "one river per data line",
            std::to_string(read.size()) + " read, " + std::to_string(expected.size()) + " expected");
    for (std::size_t i = 0; i < read.size(); ++i) {
        const TRiver &a = read[i];
        const TRiver &b = expected[i];
        const std::string where = "river " + std::to_string(i);
        Require(a.Name == b.Name, "Name", where + ": \"" + a.Name + "\" vs \"" + b.Name + "\"");
        Require(a.LengthKm == b.LengthKm, "LengthKm", where);
        Require(a.LengthMi == b.LengthMi, "LengthMi", where);
        Require(a.DrainageArea == b.DrainageArea, "DrainageArea", where);
        Require(a.Discharge == b.Discharge, "Discharge", where);
        Require(a.Outflow == b.Outflow, "Outflow", where + ": \"" + a.Outflow + "\" vs \"" + b.Outflow + "\"");
        Require(a.Continent == b.Continent, "Continent", where);
        Require(a.Countries == b.Countries, "Countries", where);
    }
}

// The lines of the file read in chunks of the given size, so that line ends, CR LF pairs and
// the byte 26 fall on chunk edges without a long input.
void CheckLines(const std::string &path, const std::string &bytes, std::size_t chunkSize)
{
    TLineReader reader(path, chunkSize);
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line)) {
        lines.push_back(line);
        Require(reader.LineNumber() == int(lines.size()), "lines are numbered from 1");
    }
    Require(lines == Reference::SplitLines(bytes), "the lines of the file", "chunks of " + std::to_string(chunkSize));
}

// Reads the bytes as the river list file and compares everything with the reference.
void CheckFile(const std::string &path, const std::string &bytes)
{
    const Reference::TRiverResult expected = Reference::ReadRivers(bytes);
    TRivers rivers;
    rivers.emplace_back(); // the reader must replace what was there
    try {
        ReadRivers(rivers, path);
        Require(!expected.Error, "a bad number is reported", expected.Error.value_or(""));
        for (const TRiver &river : rivers)
            Require(!river.Countries.empty(), "every river has a country entry");
    } catch (const TConversionError &error) {
        Require(expected.Error.has_value(), "only a bad number is reported", error.Message());
        // A byte-order mark before a bad number of the first line is named after the message.
        const std::string message = error.Message().substr(0, expected.Error->size());
        Require(message == *expected.Error, "the conversion message", error.Message());
        Require((error.Message().size() > message.size()) == (expected.ErrorLine == 1 && bytes.rfind("\xEF\xBB\xBF", 0) == 0),
                "the byte-order mark is named exactly when it starts the failing first line", error.Message());
        Require(error.Place().Line == expected.ErrorLine, "the line of the bad number",
                std::to_string(error.Place().Line) + " vs " + std::to_string(expected.ErrorLine));
        Require(error.Place().Column == expected.ErrorColumn, "the column of the bad number",
                std::to_string(error.Place().Column) + " vs " + std::to_string(expected.ErrorColumn));
        Require(error.Place().Path == path, "the file of the bad number", error.Place().Path);
    }
    // Any other exception, an input/output error of this readable file included, escapes
    // and ends the run.
    CompareRivers(rivers, expected.Rivers);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    const std::string path = ScratchDataFolder() + "rivers.txt";
    WriteFile(path, bytes);
    CheckFile(path, bytes);
    // Chunks of 1 to 16 bytes, chosen by the input's last byte.
    CheckLines(path, bytes, size > 0 ? 1 + data[size - 1] % 16 : 1);
    return 0;
}

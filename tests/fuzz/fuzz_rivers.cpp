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

// Reads the bytes as the river list file and compares everything with the reference.
void CheckFile(const std::string &bytes)
{
    const std::string path = ScratchDataFolder() + "rivers.txt";
    WriteFile(path, bytes);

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
        Require(error.Message() == *expected.Error, "the conversion message", error.Message());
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
    CheckFile(bytes);
    // A quarter of the inputs (chosen by their last byte) once more behind a comment line that
    // ends in CR and puts the reader's chunk boundary in their first 64 bytes: split lines, a
    // CR LF cut in two, a byte 26 just after. Scanning the long comment is what makes it slow.
    if (size > 0 && data[size - 1] % 4 == 0) {
        const std::size_t shift = data[size - 1] / 4 % 64;
        CheckFile("#" + std::string(TLineReader::ChunkSize - shift - 2, 'x') + "\r" + bytes);
    }
    return 0;
}

// The river list reader on whole files of any bytes, held against the reference reader.

#include "fuzz_check.h"
#include "reference.h"
#include "scratch_dir.h"

#include "river_data/data_error.h"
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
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
        Require(expected.Error.has_value(), "only a bad number is reported", error.what());
        Require(error.what() == *expected.Error, "the conversion message", error.what());
        Require(error.Place().Line == expected.ErrorLine, "the line of the bad number",
                std::to_string(error.Place().Line) + " vs " + std::to_string(expected.ErrorLine));
        Require(error.Place().Column == expected.ErrorColumn, "the column of the bad number",
                std::to_string(error.Place().Column) + " vs " + std::to_string(expected.ErrorColumn));
        Require(error.Place().Path.find("rivers.txt") != std::string::npos, "the file of the bad number",
                error.Place().Path);
    }
    // Any other exception, an input/output error of this readable file included, escapes
    // and ends the run.
    CompareRivers(rivers, expected.Rivers);
    return 0;
}

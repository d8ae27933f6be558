// The continent list reader on files of any bytes, held against the reference. The input is
// cut into the twelve files at each "\n~~~~\n"; with fewer parts they are used over again.

#include "fuzz_check.h"
#include "reference.h"
#include "scratch_dir.h"

#include "river_data/continents_file.h"
#include "river_data/text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const std::string FileSeparator = "\n~~~~\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::vector<std::string> parts =
        SplitText(std::string(reinterpret_cast<const char *>(data), size), FileSeparator);
    const std::string &folder = ScratchDataFolder();
    // Countries of continent i from part 2i, its outflows from part 2i + 1.
    for (int i = 0; i < ContinentCount; ++i) {
        WriteFile(CountriesFilePath(i, folder), parts[(2 * i) % parts.size()]);
        WriteFile(OutflowFilePath(i, folder), parts[(2 * i + 1) % parts.size()]);
    }

    TAllContinentData continents;
    continents[0].Countries.push_back("left over"); // the reader must replace what was there
    ReadContinents(continents, folder); // every file is there: any exception ends the run
    for (int i = 0; i < ContinentCount; ++i) {
        const TContinentData &continent = continents[i];
        Require(continent.Code == ContinentCodes[i] && continent.Name == ContinentNames[i], "code and name");
        Require(continent.Countries == Reference::ReadList(parts[(2 * i) % parts.size()]), "the country list",
                continent.Code);
        Require(continent.Outflows == Reference::ReadList(parts[(2 * i + 1) % parts.size()]), "the outflow list",
                continent.Code);
    }
    return 0;
}

#include "river_data/continents_file.h"

#include "river_data/data_error.h"
#include "river_data/line_reader.h"
#include "river_data/text.h"

#include <new>
#include <optional>

namespace {

std::string ListPath(const char *kind, int continent, const std::string &folder)
{
    return folder + kind + ContinentCodes[continent] + ".txt";
}

/// Every line that is not empty, trimmed, even to the empty text.
std::vector<std::string> ReadList(TLineReader &reader)
{
    std::vector<std::string> entries;
    std::string_view line;
    try {
        while (reader.NextLine(line)) {
            if (!line.empty())
                entries.emplace_back(TrimView(line));
        }
    } catch (const std::bad_alloc &) {
        throw OutOfMemoryError({reader.Path(), reader.LineNumber()});
    }
    return entries;
}

} // namespace

std::string CountriesFilePath(int continent, const std::string &folder)
{
    return ListPath("countries_", continent, folder);
}

std::string OutflowFilePath(int continent, const std::string &folder)
{
    return ListPath("outflow_", continent, folder);
}

void ReadContinents(TAllContinentData &Continents, const std::string &folder)
{
    Continents = TAllContinentData{};
    for (int i = 0; i < ContinentCount; ++i) {
        TContinentData &continent = Continents[i];
        continent.Code = ContinentCodes[i];
        continent.Name = ContinentNames[i];
        // Both files are open before either is read, so a missing outflow list is reported
        // before the countries are read; the lists land in the record only when both are read,
        // so a failing continent never holds half of its data.
        std::optional<TLineReader> countries(std::in_place, NormalisePath(CountriesFilePath(i, folder)));
        std::optional<TLineReader> outflows(std::in_place, NormalisePath(OutflowFilePath(i, folder)));
        std::vector<std::string> countryList = ReadList(*countries);
        std::vector<std::string> outflowList = ReadList(*outflows);
        countries.reset();
        outflows.reset();
        continent.Countries = std::move(countryList);
        continent.Outflows = std::move(outflowList);
    }
}

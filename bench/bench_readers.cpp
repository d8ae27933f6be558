// Reading the river data: the shipped files, generated files of growing size against a plain
// scan for line ends over the same bytes, and one very long line.
#include "river_files.h"

#include "river_data/data_error.h"
#include "river_data/load_data.h"
#include "river_data/rivers_file.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <vector>

namespace {

void BM_LoadShippedData(benchmark::State &state)
{
    TRivers rivers;
    TAllContinentData continents;
    for (auto _ : state) {
        try {
            LoadRiverData(rivers, continents);
        } catch (const TDataError &error) {
            state.SkipWithError(error.what());
            return;
        }
        benchmark::DoNotOptimize(rivers.data());
    }
    state.counters["rivers"] = static_cast<double>(rivers.size());
}
BENCHMARK(BM_LoadShippedData)->Unit(benchmark::kMicrosecond);

// Releases the last iteration's records and hands their memory back to the system, outside the
// timing, so that every iteration starts from a heap like the program's one load does (and pays,
// like it, for touching new pages).
void StartFromTrimmedHeap(benchmark::State &state, TRivers &rivers)
{
    state.PauseTiming();
    TRivers().swap(rivers);
    malloc_trim(0);
    state.ResumeTiming();
}

// Reads the file into fresh records each time, each from a trimmed heap.
void ReadRiversOf(benchmark::State &state, const TGeneratedFile &file)
{
    TRivers rivers;
    for (auto _ : state) {
        StartFromTrimmedHeap(state, rivers);
        try {
            ReadRivers(rivers, file.Path);
        } catch (const TDataError &error) {
            state.SkipWithError(error.what());
            return;
        }
        benchmark::DoNotOptimize(rivers.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.Bytes));
    state.counters["file_bytes"] = static_cast<double>(file.Bytes);
    state.counters["rivers"] = static_cast<double>(rivers.size());
}

void BM_ReadRivers(benchmark::State &state)
{
    ReadRiversOf(state, RiverFileOfSize(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ReadRivers)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// The floor for any line reader: read the bytes in blocks and find the line feeds.
void BM_ScanLineEnds(benchmark::State &state)
{
    const TGeneratedFile &file = RiverFileOfSize(static_cast<int>(state.range(0)));
    std::vector<char> block(64 * 1024);
    std::size_t lines = 0;
    for (auto _ : state) {
        std::FILE *stream = std::fopen(file.Path.c_str(), "rb");
        if (!stream) {
            state.SkipWithError("cannot open the generated file");
            return;
        }
        lines = 0;
        std::size_t got;
        while ((got = std::fread(block.data(), 1, block.size(), stream)) > 0) {
            const char *at = block.data();
            const char *end = at + got;
            while ((at = static_cast<const char *>(std::memchr(at, '\n', end - at))) != nullptr) {
                ++lines;
                ++at;
            }
        }
        std::fclose(stream);
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.Bytes));
    state.counters["file_bytes"] = static_cast<double>(file.Bytes);
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_ScanLineEnds)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// What the records of the same file cost by themselves: copied, the way the reader fills them,
// from records already in memory, so that nothing is read or parsed; each copy starts from a
// trimmed heap like BM_ReadRivers. The copy reserves its room once, where the reader of a file
// this large moves its first room once.
void BM_BuildRiverRecords(benchmark::State &state)
{
    TRivers source;
    try {
        ReadRivers(source, RiverFileOfSize(static_cast<int>(state.range(0))).Path);
    } catch (const TDataError &error) {
        state.SkipWithError(error.what());
        return;
    }
    TRivers rivers;
    for (auto _ : state) {
        StartFromTrimmedHeap(state, rivers);
        rivers.reserve(source.capacity());
        for (const TRiver &from : source) {
            TRiver &river = rivers.emplace_back();
            river.Name.append(from.Name);
            river.LengthKm = from.LengthKm;
            river.LengthMi = from.LengthMi;
            river.DrainageArea = from.DrainageArea;
            river.Discharge = from.Discharge;
            river.Outflow.append(from.Outflow);
            river.Continent.append(from.Continent);
            river.Countries.reserve(from.Countries.size());
            for (const std::string &country : from.Countries)
                river.Countries.emplace_back(country.data(), country.size());
        }
        benchmark::DoNotOptimize(rivers.data());
    }
    const std::size_t bytes = RiverFileOfSize(static_cast<int>(state.range(0))).Bytes;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.counters["rivers"] = static_cast<double>(rivers.size());
}
BENCHMARK(BM_BuildRiverRecords)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_ReadRiversLongLine(benchmark::State &state)
{
    ReadRiversOf(state, LongLineFile(2));
}
BENCHMARK(BM_ReadRiversLongLine)->Unit(benchmark::kMillisecond);

} // namespace

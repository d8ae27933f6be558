// Peak memory, each figure from a fresh process of its own (the peak RSS of this process would
// hold every benchmark before it). One iteration each: they measure memory, not time.
#include "measurements.h"
#include "river_files.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double KiBPerMiB = 1024.0;

// The median of each figure over some fresh start-ups: a single cold start varies by a third.
TFigures MedianOfStartups(const std::string &which, int runs)
{
    std::map<std::string, std::vector<double>> samples;
    for (int run = 0; run < runs; ++run) {
        for (const auto &[name, value] : RunMeasurement({"--orvana1-measure=startup-" + which}))
            samples[name].push_back(value);
    }
    TFigures medians;
    for (auto &[name, values] : samples) {
        std::sort(values.begin(), values.end());
        medians[name] = values[values.size() / 2];
    }
    return medians;
}

// The program's start-up and a bare window's, each in fresh processes: peak RSS once the window
// has been painted, and the cold start-up time from main() to that first paint, in parts.
void BM_PeakMemoryStartup(benchmark::State &state)
{
    constexpr int Runs = 5;
    TFigures program, bare;
    for (auto _ : state) {
        try {
            program = MedianOfStartups("main", Runs);
            bare = MedianOfStartups("bare", Runs);
        } catch (const std::runtime_error &error) {
            state.SkipWithError(error.what());
            return;
        }
    }
    state.counters["peak_rss_MiB"] = program["peak_rss_kib"] / KiBPerMiB;
    state.counters["bare_peak_rss_MiB"] = bare["peak_rss_kib"] / KiBPerMiB;
    for (const char *figure : {"first_paint_ms", "application_ms", "create_ms", "show_paint_ms"}) {
        state.counters[figure] = program[figure];
        state.counters[std::string("bare_") + figure] = bare[figure];
    }
}
BENCHMARK(BM_PeakMemoryStartup)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PeakMemoryLoad(benchmark::State &state)
{
    const TGeneratedFile &file = RiverFileOfSize(static_cast<int>(state.range(0)));
    TFigures load;
    for (auto _ : state) {
        try {
            load = RunMeasurement({"--orvana1-measure=load", file.Path});
        } catch (const std::runtime_error &error) {
            state.SkipWithError(error.what());
            return;
        }
    }
    const double growthKiB = load["peak_rss_kib"] - load["rss_before_kib"];
    state.counters["file_MiB"] = static_cast<double>(file.Bytes) / Mebibyte;
    state.counters["peak_rss_MiB"] = load["peak_rss_kib"] / KiBPerMiB;
    state.counters["before_MiB"] = load["rss_before_kib"] / KiBPerMiB;
    state.counters["growth_MiB"] = growthKiB / KiBPerMiB;
    state.counters["records_MiB"] = load["records_bytes"] / Mebibyte;
    state.counters["growth_per_record_byte"] = growthKiB * 1024.0 / load["records_bytes"];
    state.counters["rivers"] = load["rivers"];
}
BENCHMARK(BM_PeakMemoryLoad)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

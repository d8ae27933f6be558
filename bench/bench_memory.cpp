// Peak memory, each figure from a fresh process of its own (the peak RSS of this process would
// hold every benchmark before it). One iteration each: they measure memory, not time.
#include "measurements.h"
#include "river_files.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

constexpr double KiBPerMiB = 1024.0;

void BM_PeakMemoryStartup(benchmark::State &state)
{
    TFigures program, bare;
    for (auto _ : state) {
        try {
            program = RunMeasurement({"--orvana1-measure=startup-main"});
            bare = RunMeasurement({"--orvana1-measure=startup-bare"});
        } catch (const std::runtime_error &error) {
            state.SkipWithError(error.what());
            return;
        }
    }
    state.counters["peak_rss_MiB"] = program["peak_rss_kib"] / KiBPerMiB;
    state.counters["bare_peak_rss_MiB"] = bare["peak_rss_kib"] / KiBPerMiB;
    state.counters["first_paint_ms"] = program["first_paint_ms"];
    state.counters["bare_first_paint_ms"] = bare["first_paint_ms"];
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

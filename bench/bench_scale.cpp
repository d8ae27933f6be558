// Costs that grow with the input: a question drawn from a very long list, the map window's
// first show of a map of many rings, and orvana1-data check of a course cut into many lines,
// of a course of many gaps, of a map of many lakes and of very long list files against dump,
// each check and show in a fresh process.
#include "child_run.h"
#include "river_files.h"
#include "scaled_material.h"

#include "quiz/countries.h"
#include "quiz/item_list.h"
#include "quiz/outflows.h"
#include "quiz/random.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace {

// A child gets this long before it counts as hung; the figure then says so.
constexpr double ChildLimitSeconds = 120;

TAllContinentData LongLists(std::size_t entries)
{
    TAllContinentData continents;
    for (std::size_t i = 0; i < entries; ++i) {
        continents[ContinentIndex("SA")].Outflows.push_back("Río Número " + std::to_string(i));
        continents[ContinentIndex("SA")].Countries.push_back("País Número " + std::to_string(i));
    }
    return continents;
}

void BM_OutflowQuestion(benchmark::State &state)
{
    const TAllContinentData continents = LongLists(std::size_t(state.range(0)));
    TRandom random(1);
    TItemList list;
    for (auto _ : state) {
        FillOutflowList(continents, list, "SA", "Amazon", "Atlantic Ocean", random);
        benchmark::DoNotOptimize(list.All().data());
    }
}
BENCHMARK(BM_OutflowQuestion)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

void BM_CountryQuestion(benchmark::State &state)
{
    const TAllContinentData continents = LongLists(std::size_t(state.range(0)));
    const std::vector<std::string> own = {"Brazil", "Peru"};
    TRandom random(1);
    TCountryCaptions boxes;
    for (auto _ : state) {
        FillCountryBoxes(continents, boxes, "SA", own, random);
        benchmark::DoNotOptimize(boxes.data());
    }
}
BENCHMARK(BM_CountryQuestion)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

void ReportChild(benchmark::State &state, const TChildCost &cost)
{
    if (cost.TimedOut) {
        state.SkipWithError(("not done in " + std::to_string(int(ChildLimitSeconds)) + " s").c_str());
        return;
    }
    state.SetIterationTime(cost.Seconds);
    state.counters["peak_rss_MiB"] = cost.PeakRssMiB;
    state.counters["exit_code"] = cost.ExitCode;
}

// The shipped material with this many small land rings added (about 20 bytes each); the time
// is the whole process: start, first show, reading and building the paths, first paint.
void BM_MapFirstShowRings(benchmark::State &state)
{
    static TScratchFolder scratch;
    const std::string folder = CopyShippedMaterial(scratch.Path(), "rings-" + std::to_string(state.range(0)));
    AddLandRings(folder, std::size_t(state.range(0)));
    for (auto _ : state)
        ReportChild(state, RunChild({"/proc/self/exe", "--orvana1-measure=map-first-show", folder}, folder,
                                    ChildLimitSeconds));
}
BENCHMARK(BM_MapFirstShowRings)->Arg(100'000)->Arg(1'000'000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// orvana1-data check of the shipped material grown by the writer given to the benchmark's size.
void CheckGrown(benchmark::State &state, const char *name, void (*grow)(const std::string &, std::size_t))
{
    static TScratchFolder scratch;
    const std::string folder = CopyShippedMaterial(scratch.Path(), name + std::to_string(state.range(0)));
    grow(folder, std::size_t(state.range(0)));
    for (auto _ : state)
        ReportChild(state, RunChild({ORVANA1_DATA_TOOL, "check"}, folder, ChildLimitSeconds));
}

// The first course cut into this many lines.
void BM_CheckCourseLines(benchmark::State &state)
{
    CheckGrown(state, "course-", SplitFirstCourse);
}
BENCHMARK(BM_CheckCourseLines)->Arg(10'000)->Arg(100'000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The first course as this many lines in runs of ten, each run tens of km from the next: a gap
// between every two runs.
void BM_CheckCourseGaps(benchmark::State &state)
{
    CheckGrown(state, "gaps-", ScatterFirstCourse);
}
BENCHMARK(BM_CheckCourseGaps)->Arg(10'000)->Arg(100'000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// This many small lakes added to the map.
void BM_CheckLakes(benchmark::State &state)
{
    CheckGrown(state, "lakes-", AddLakes);
}
BENCHMARK(BM_CheckLakes)->Arg(100'000)->Arg(1'000'000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The shipped material with this many entries added to the list files, written once for
// check and dump alike.
const std::string &LongListFolder(std::size_t entries)
{
    static TScratchFolder scratch;
    static std::map<std::size_t, std::string> folders;
    auto [folder, added] = folders.try_emplace(entries);
    if (added) {
        folder->second = CopyShippedMaterial(scratch.Path(), "lists-" + std::to_string(entries));
        AddListEntries(folder->second, entries);
    }
    return folder->second;
}

// orvana1-data check, and dump for the floor, on the long lists.
void RunOnLongLists(benchmark::State &state, const char *subcommand)
{
    const std::string &folder = LongListFolder(std::size_t(state.range(0)));
    for (auto _ : state)
        ReportChild(state, RunChild({ORVANA1_DATA_TOOL, subcommand}, folder, ChildLimitSeconds));
}

void BM_CheckLongLists(benchmark::State &state)
{
    RunOnLongLists(state, "check");
}
BENCHMARK(BM_CheckLongLists)->Arg(1'000'000)->Arg(10'000'000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DumpLongLists(benchmark::State &state)
{
    RunOnLongLists(state, "dump");
}
BENCHMARK(BM_DumpLongLists)->Arg(1'000'000)->Arg(10'000'000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

#include "summary_reporter.h"

#include <algorithm>
#include <iomanip>
#include <utility>

namespace {

constexpr double StartupLimit = 1.15;    // times the bare window
constexpr double GrowthLimit = 1.3;          // time per byte at 100 MiB against 1 MiB
constexpr double RecordShareLimit = 1.0 / 3; // of the throughput of building the records alone, at 100 MiB
constexpr double LoadMemoryLimit = 2;        // peak memory growth of a 100 MiB load, in record bytes
constexpr double QuizStepLimit = 50e-6;  // seconds
constexpr double MapFirstShowLimit = 150e-3; // seconds
constexpr double MapRedrawLimit = 8e-3;      // seconds, one frame at 120 Hz, for every redraw

double SecondsPerUnit(benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kNanosecond: return 1e-9;
    case benchmark::kMicrosecond: return 1e-6;
    case benchmark::kMillisecond: return 1e-3;
    case benchmark::kSecond: return 1;
    }
    return 1;
}

const char *Verdict(bool met)
{
    return met ? "met" : "MISSED";
}

double MiBPerSecond(double bytes, double seconds)
{
    return bytes / seconds / (1024.0 * 1024.0);
}

} // namespace

TSummaryReporter::TSummaryReporter(benchmark::BenchmarkReporter *display, std::ostream &summary)
    : Display(display), Summary(summary)
{
}

bool TSummaryReporter::ReportContext(const Context &context)
{
    return Display->ReportContext(context);
}

void TSummaryReporter::ReportRuns(const std::vector<Run> &runs)
{
    Display->ReportRuns(runs);
    for (const Run &run : runs) {
        if (run.error_occurred)
            continue;
        // With repetitions the median stands for the benchmark; without, its one run.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type == Run::RT_Aggregate && !median)
            continue;
        std::string name = run.run_name.function_name;
        if (!run.run_name.args.empty())
            name += "/" + run.run_name.args;
        TResult result;
        result.Seconds = run.GetAdjustedRealTime() * SecondsPerUnit(run.time_unit);
        for (const auto &[counter, value] : run.counters)
            result.Counters[counter] = value.value;
        Results[name] = result;
    }
}

const TSummaryReporter::TResult *TSummaryReporter::Find(const std::string &name) const
{
    const auto found = Results.find(name);
    return found == Results.end() ? nullptr : &found->second;
}

void TSummaryReporter::Finalize()
{
    Display->Finalize();
    Summary << std::fixed << std::setprecision(2) << "\nSummary against the targets\n";
    SummariseStartup();
    SummariseReading();
    SummariseQuiz();
    SummariseMap();
    SummariseMemory();
    Summary.flush();
}

void TSummaryReporter::SummariseStartup()
{
    const TResult *main = Find("BM_StartupMainWindow");
    const TResult *bare = Find("BM_StartupBareWindow");
    if (!main || !bare)
        return;
    const double ratio = main->Seconds / bare->Seconds;
    Summary << "  start-up in one process (warm): TfOrvana1 " << main->Seconds * 1e3 << " ms, bare window " << bare->Seconds * 1e3
            << " ms, ratio " << std::setprecision(3) << ratio << std::setprecision(2) << " (target <= "
            << StartupLimit << "): " << Verdict(ratio <= StartupLimit) << "\n";
}

void TSummaryReporter::SummariseReading()
{
    if (const TResult *shipped = Find("BM_LoadShippedData"))
        Summary << "  load of the shipped data: " << shipped->Seconds * 1e6 << " us\n";
    for (const char *size : {"1", "10", "100"}) {
        const TResult *read = Find(std::string("BM_ReadRivers/") + size);
        const TResult *scan = Find(std::string("BM_ScanLineEnds/") + size);
        if (!read || !scan)
            continue;
        const double bytes = read->Counters.at("file_bytes");
        Summary << "  ReadRivers " << size << " MiB: " << read->Seconds * 1e3 << " ms, "
                << MiBPerSecond(bytes, read->Seconds) << " MiB/s; plain scan "
                << MiBPerSecond(bytes, scan->Seconds) << " MiB/s, share " << std::setprecision(3)
                << scan->Seconds / read->Seconds << std::setprecision(2) << "\n";
        if (const TResult *records = Find(std::string("BM_BuildRiverRecords/") + size)) {
            const double share = records->Seconds / read->Seconds;
            Summary << "    its records alone, copied from memory: " << records->Seconds * 1e3 << " ms, "
                    << MiBPerSecond(bytes, records->Seconds) << " MiB/s; ReadRivers' share of it "
                    << std::setprecision(3) << share << std::setprecision(2);
            if (std::string(size) == "100")
                Summary << " (target >= " << RecordShareLimit << "): " << Verdict(share >= RecordShareLimit);
            Summary << "\n";
        }
    }
    const TResult *small = Find("BM_ReadRivers/1");
    const TResult *large = Find("BM_ReadRivers/100");
    if (small && large) {
        const double dataRatio = large->Counters.at("file_bytes") / small->Counters.at("file_bytes");
        const double timeRatio = large->Seconds / small->Seconds;
        const double perByte = timeRatio / dataRatio;
        Summary << "  growth 1 -> 100 MiB: " << dataRatio << "x the data in " << timeRatio
                << "x the time, per byte " << std::setprecision(3) << perByte << std::setprecision(2)
                << "x (target <= " << GrowthLimit << "): " << Verdict(perByte <= GrowthLimit) << "\n";
    }
    const TResult *longLine = Find("BM_ReadRiversLongLine");
    const TResult *scan10 = Find("BM_ScanLineEnds/10");
    if (longLine && scan10) {
        const double bytes = longLine->Counters.at("file_bytes");
        const double speed = MiBPerSecond(bytes, longLine->Seconds);
        const double scanSpeed = MiBPerSecond(scan10->Counters.at("file_bytes"), scan10->Seconds);
        Summary << "  ReadRivers, one line with a 2 MiB country list: " << longLine->Seconds * 1e3 << " ms, "
                << speed << " MiB/s, share of the 10 MiB plain scan " << std::setprecision(3)
                << speed / scanSpeed << std::setprecision(2) << "\n";
    }
}

void TSummaryReporter::SummariseQuiz()
{
    double slowest = 0;
    bool any = false;
    for (int kind = 1; kind <= 6; ++kind) {
        const TResult *step = Find("BM_QuizStep/" + std::to_string(kind));
        if (!step)
            continue;
        any = true;
        slowest = std::max(slowest, step->Seconds);
        Summary << "  quiz step, kind " << kind << ": " << step->Seconds * 1e6 << " us (target < "
                << QuizStepLimit * 1e6 << "): " << Verdict(step->Seconds < QuizStepLimit) << "\n";
    }
    if (any)
        Summary << "  slowest quiz step: " << slowest * 1e6 << " us\n";
    if (const TResult *pick = Find("BM_PickWorstCase"))
        Summary << "  worst-case pick (1 river left of 1,000,000): " << pick->Seconds * 1e3 << " ms\n";
}

void TSummaryReporter::SummariseMap()
{
    if (const TResult *show = Find("BM_MapFirstShow"))
        Summary << "  map window, first show (read, build, paint): " << show->Seconds * 1e3 << " ms (target < "
                << MapFirstShowLimit * 1e3 << "): " << Verdict(show->Seconds < MapFirstShowLimit) << "\n";
    if (const TResult *world = Find("BM_MapWorldRedraw"))
        Summary << "  map, redraw of the world at 1280 x 800: " << world->Seconds * 1e3 << " ms\n";
    const std::pair<const char *, const char *> frames[] = {
        {"BM_MapRiverRedraw", "map, redraw of a river with its names"},
        {"BM_MapAnswerRedraw", "map, redraw of a river with an answer and its names"},
        {"BM_MapRiverSystemRedraw", "map, redraw of a river with its tributaries and cities"},
        {"BM_MapZoomWorldRedraw", "map, the world drawn afresh"},
        {"BM_MapZoomRedraw", "map, a river zoomed in"},
        {"BM_MapPanRedraw", "map, a river panned"},
        {"BM_MapListChoice", "map, a choice in its list shown"}};
    for (const auto &[name, what] : frames) {
        if (const TResult *result = Find(name))
            Summary << "  " << what << " at 1280 x 800: " << result->Seconds * 1e3 << " ms (target < "
                    << MapRedrawLimit * 1e3 << "): " << Verdict(result->Seconds < MapRedrawLimit) << "\n";
    }
}

void TSummaryReporter::SummariseMemory()
{
    if (const TResult *startup = Find("BM_PeakMemoryStartup")) {
        const auto &c = startup->Counters;
        const double ratio = c.at("first_paint_ms") / c.at("bare_first_paint_ms");
        Summary << "  cold start-up, main() to first paint (median of 5 processes): program "
                << c.at("first_paint_ms") << " ms (application " << c.at("application_ms") << ", windows "
                << c.at("create_ms") << ", show and paint " << c.at("show_paint_ms") << "), bare window "
                << c.at("bare_first_paint_ms") << " ms (" << c.at("bare_application_ms") << ", "
                << c.at("bare_create_ms") << ", " << c.at("bare_show_paint_ms") << "); ratio " << std::setprecision(3)
                << ratio << std::setprecision(2) << " (target <= " << StartupLimit << "): " << Verdict(ratio <= StartupLimit)
                << "\n";
        Summary << "  peak RSS after start-up: program " << c.at("peak_rss_MiB") << " MiB, bare window "
                << c.at("bare_peak_rss_MiB") << " MiB\n";
    }
    if (const TResult *load = Find("BM_PeakMemoryLoad/100")) {
        const auto &c = load->Counters;
        Summary << "  peak RSS loading 100 MiB: " << c.at("peak_rss_MiB") << " MiB (before " << c.at("before_MiB")
                << " MiB, growth " << c.at("growth_MiB") << " MiB) for records of " << c.at("records_MiB")
                << " MiB: " << c.at("growth_per_record_byte") << "x (target <= " << LoadMemoryLimit
                << "): " << Verdict(c.at("growth_per_record_byte") <= LoadMemoryLimit) << "\n";
    }
}

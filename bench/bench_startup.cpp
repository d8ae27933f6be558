// Start-up: create, show and first paint the program's main window with the shipped data,
// against a bare window with the same menu bar, in the same run.
#include "startup_windows.h"

#include <QCoreApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <exception>

namespace {

void MeasureStartup(benchmark::State &state, TStartupWindows (*create)())
{
    for (auto _ : state) {
        TStartupWindows windows;
        try {
            windows = create();
        } catch (const std::exception &error) {
            state.SkipWithError(error.what());
            return;
        }
        if (!ShowAndPaint(*windows.Main)) {
            state.SkipWithError("the window was never painted");
            return;
        }
        state.PauseTiming();
        windows = TStartupWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

TStartupWindows CreateMainWindowOnly()
{
    return CreateProgramWindows(false);
}

void BM_StartupMainWindow(benchmark::State &state)
{
    MeasureStartup(state, CreateMainWindowOnly);
}
BENCHMARK(BM_StartupMainWindow)->Unit(benchmark::kMillisecond);

void BM_StartupBareWindow(benchmark::State &state)
{
    MeasureStartup(state, CreateBareWindows);
}
BENCHMARK(BM_StartupBareWindow)->Unit(benchmark::kMillisecond);

} // namespace

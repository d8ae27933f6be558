// orvana1-bench: Google Benchmark's command line, plus the measurement modes that the memory
// benchmarks run in fresh processes of their own.
#include "measurements.h"
#include "startup_windows.h"
#include "summary_reporter.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <unistd.h>

namespace {

QtMessageHandler QtDefaultHandler = nullptr;

// The offscreen platform says these for every window and process; they tell nothing here.
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("does not support propagateSizeHints"))
        || message.contains(QLatin1String("XDG_RUNTIME_DIR not set")))
        return;
    if (QtDefaultHandler)
        QtDefaultHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char **argv)
{
    // The shipped data is read from ./data, as the program reads it.
    if (chdir(ORVANA1_SOURCE_DIR) != 0) {
        std::perror(ORVANA1_SOURCE_DIR);
        return 1;
    }
    QtDefaultHandler = qInstallMessageHandler(QuietOffscreenNotes);
    const int measured = RunMeasurementIfAsked(argc, argv);
    if (measured >= 0)
        return measured;

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    // The first window of a process pays for the font database, the style and the platform
    // plugin; paint one of each kind first so that neither start-up benchmark carries that.
    try {
        for (TStartupWindows (*create)() : {CreateBareWindows, +[] { return CreateProgramWindows(true); }}) {
            TStartupWindows windows = create();
            ShowAndPaint(*windows.Main);
        }
    } catch (const std::exception &error) {
        std::cerr << "start-up failed: " << error.what() << "\n"; // the start-up benchmarks report it too
    }

    TSummaryReporter reporter(benchmark::CreateDefaultDisplayReporter(), std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

#include "measurements.h"

#include "record_size.h"
#include "startup_windows.h"

#include "river_data/data_error.h"
#include "river_data/rivers_file.h"
#include "ui/map/map.h"

#include <QApplication>
#include <QElapsedTimer>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char *MeasureFlag = "--orvana1-measure=";

double PeakRssKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss); // kibibytes on Linux
}

void Print(const char *name, double value)
{
    std::printf("%s %.17g\n", name, value);
}

int MeasureLoad(const std::string &path)
{
    const double before = PeakRssKiB();
    TRivers rivers;
    try {
        ReadRivers(rivers, path);
    } catch (const TDataError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    Print("rss_before_kib", before);
    Print("peak_rss_kib", PeakRssKiB());
    Print("records_bytes", static_cast<double>(RecordsOwnBytes(rivers)));
    Print("rivers", static_cast<double>(rivers.size()));
    return 0;
}

// The program's own start-up (main window, hidden help window, show, first paint), or the
// same with a bare window, in a process of its own so that the peak is the start-up's alone.
int MeasureStartup(bool mainWindow, int argc, char **argv)
{
    const auto begin = std::chrono::steady_clock::now();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto since = [begin] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    };
    QApplication application(argc, argv);
    const double applicationReady = since();
    try {
        const TStartupWindows windows = mainWindow ? CreateProgramWindows(true) : CreateBareWindows();
        const double created = since();
        if (!ShowAndPaint(*windows.Main)) {
            std::fprintf(stderr, "the window was never painted\n");
            return 1;
        }
        const double painted = since();
        Print("application_ms", applicationReady);
        Print("create_ms", created - applicationReady);
        Print("show_paint_ms", painted - created);
        Print("first_paint_ms", painted);
        Print("peak_rss_kib", PeakRssKiB());
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}

// The map window's first show in the folder, until it draws the map: exits with 1 when it
// shows a message instead.
int MeasureMapFirstShow(const std::string &folder, int argc, char **argv)
{
    if (chdir(folder.c_str()) != 0) {
        std::perror(folder.c_str());
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Over no river list: the ground read and drawn, without a river.
    TfMap map(MapReaderFor({}));
    return ShowMapAndPaint(map) ? 0 : 1;
}

} // namespace

TFigures RunMeasurement(const std::vector<std::string> &arguments)
{
    int output[2];
    if (pipe(output) != 0)
        throw std::runtime_error("pipe failed");
    std::vector<char *> argv;
    std::string self = "/proc/self/exe";
    argv.push_back(self.data());
    std::vector<std::string> copies = arguments;
    for (std::string &argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(output[1]);
    std::string text;
    char block[4096];
    ssize_t got;
    while ((got = read(output[0], block, sizeof block)) > 0)
        text.append(block, static_cast<std::size_t>(got));
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the measurement " + arguments.front() + " failed");

    TFigures figures;
    std::istringstream lines(text);
    std::string name;
    double value;
    while (lines >> name >> value)
        figures[name] = value;
    return figures;
}

int RunMeasurementIfAsked(int argc, char **argv)
{
    if (argc < 2 || std::strncmp(argv[1], MeasureFlag, std::strlen(MeasureFlag)) != 0)
        return -1;
    const std::string what = argv[1] + std::strlen(MeasureFlag);
    if (what == "load" && argc == 3)
        return MeasureLoad(argv[2]);
    if (what == "startup-main" || what == "startup-bare")
        return MeasureStartup(what == "startup-main", argc, argv);
    if (what == "map-first-show" && argc == 3)
        return MeasureMapFirstShow(argv[2], argc, argv);
    std::fprintf(stderr, "unknown measurement: %s\n", argv[1]);
    return 2;
}

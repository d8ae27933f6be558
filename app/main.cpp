#include "app/command_line.h"
#include "ui/help.h"
#include "ui/map/map.h"
#include "ui/map/map_reading.h"
#include "ui/map_pane.h"
#include "ui/orvana1.h"
#include "ui/program.h"

#include <QApplication>

#include <memory>

namespace {

QStringList ArgumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("orvana1"));
    QCoreApplication::setApplicationVersion(ProgramVersion());

    // Answered before the toolkit starts, so that no answer needs a display.
    const TCommandLine command = ReadCommandLine(ArgumentsOf(argc, argv));
    if (command.Action != TCommandAction::Run)
        return AnswerCommandLine(command);

    QApplication application(argc, argv);
    // Window systems match the windows to the menu entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orvana1.quiz"));
    QApplication::setWindowIcon(ProgramIcon());

    auto mainWindow = std::make_unique<TfOrvana1>();
    fOrvana1 = mainWindow.get();
    // "End program" in the error dialog while the window was being created.
    if (mainWindow->EndRequested())
        return 1;

    auto helpWindow = std::make_unique<TfHelp>();
    fHelp = helpWindow.get();
    // Hidden; it reads its material when it is first shown, checked against the list the quiz
    // loaded, which only its reading holds: the window knows the quiz by its atlas alone.
    auto mapWindow = std::make_unique<TfMap>(MapReaderFor(mainWindow->Quiz().Rivers()), mainWindow.get());
    fMap = mapWindow.get();
    mapWindow->SetRoundDraws(mainWindow->MapRoundDraws());
    // Where the compositor would lay the map over the question and keep the keyboard there.
    if (WindowsPlacedByCompositor())
        DockMap(mainWindow.get(), mapWindow.get());

    mainWindow->show();
    return application.exec();
}

#include "startup_windows.h"

#include "ui/help.h"
#include "ui/map/map.h"
#include "ui/orvana1.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// Sees the window's first paint event.
class TPaintWatcher : public QObject {
public:
    bool Painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            Painted = true;
        return QObject::eventFilter(watched, event);
    }
};

struct TBareItem {
    const char *Caption;
    bool Checked = false;
    bool Enabled = true;
};

// The items of one menu; "-" is a separator. Option items carry check marks like the real ones.
void AddItems(QMenu *menu, std::initializer_list<TBareItem> items, bool checkable)
{
    for (const TBareItem &item : items) {
        if (QLatin1String(item.Caption) == QLatin1String("-")) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(QString::fromUtf8(item.Caption));
        action->setCheckable(checkable);
        action->setChecked(item.Checked);
        action->setEnabled(item.Enabled);
    }
}

} // namespace

TStartupWindows CreateProgramWindows(bool withHelp)
{
    // In the order of the program's own start-up: the main window, then the hidden help and map
    // windows.
    TStartupWindows windows;
    auto main = std::make_unique<TfOrvana1>();
    fOrvana1 = main.get();
    windows.Main = std::move(main);
    if (withHelp) {
        auto help = std::make_unique<TfHelp>();
        fHelp = help.get();
        windows.Help = std::move(help);
        auto map = std::make_unique<TfMap>(MapReaderFor(fOrvana1->Quiz().Rivers()), fOrvana1);
        fMap = map.get();
        windows.Map = std::move(map);
    }
    return windows;
}

TStartupWindows CreateBareWindows()
{
    auto window = std::make_unique<QMainWindow>();
    window->setWindowTitle("Orvana quiz");
    window->setGeometry(203, 211, 1138, 245);
    QMenuBar *bar = window->menuBar();
    AddItems(bar->addMenu("Quiz"),
             {{"Longest rivers", false, false}, {"River length"}, {"Drainage area"}, {"Average discharge"},
              {"River outflow"}, {"River continent"}, {"Drainage contries"}, {"Exit"}},
             false);
    QMenu *options = bar->addMenu("Options");
    AddItems(options, {{"Number of questions ..."}}, false);
    AddItems(options->addMenu("Quiz river list"),
             {{"  25 longest rivers", true}, {"  50 longest rivers"}, {"100 longest rivers"},
              {"full list (181 rivers)"}, {"-"}, {"Rivers of Africa (23)"}, {"Rivers of Asia (25)"},
              {"Rivers of Asia (50)"}, {"Rivers of Europe (22)"}, {"Rivers of North America (25)"},
              {"Rivers of South America (25)"}},
             true);
    AddItems(options->addMenu("Outflow entry"), {{"Manual entry"}, {"Selection list", true}}, true);
    AddItems(options, {{"-"}, {"River length in miles"}}, true);
    AddItems(bar->addMenu("Help"), {{"Help"}, {"About"}}, false);
    TStartupWindows windows;
    windows.Main = std::move(window);
    return windows;
}

bool ShowAndPaint(QWidget &window)
{
    TPaintWatcher watcher;
    window.installEventFilter(&watcher);
    window.show();
    QElapsedTimer waited;
    waited.start();
    // One pass of the event loop delivers the expose and paints the whole window; the limit
    // only keeps a broken platform from hanging the run.
    while (!watcher.Painted && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    window.removeEventFilter(&watcher);
    return watcher.Painted;
}

bool ShowMapAndPaint(QWidget &map)
{
    if (!ShowAndPaint(map))
        return false;
    const auto *message = map.findChild<QLabel *>("laMapMessage");
    auto *drawing = map.findChild<QWidget *>("pbMap");
    if (!message || !drawing)
        return false;
    while (message->isVisible() && !drawing->isVisible())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!drawing->isVisible())
        return false;
    drawing->repaint();
    return true;
}

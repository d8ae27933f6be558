#include "main_window_access.h"
#include "offscreen_screens.h"

#include "ui/map/map.h"
#include "ui/orvana1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>

#include <memory>

namespace {

constexpr std::uint32_t Seed = 7;
const QString QuizFolder = QStringLiteral(ORVANA1_TEST_DATA "/map_quiz");
// A screen of 720 lines: the map's designed height does not fit below the main window.
const QRect Screen(0, 0, 1280, 720);

} // namespace

class TestShortScreen : public QObject {
    Q_OBJECT

private slots:
    void mapStaysBelowTheQuestion();
};

void TestShortScreen::mapStaysBelowTheQuestion()
{
    QVERIFY(QDir::setCurrent(QuizFolder));
    std::vector<TSeenBox> seen;
    std::unique_ptr<TfOrvana1> window = ShowMainWindow(Seed, seen);
    QVERIFY(seen.empty());
    QCOMPARE(window->screen()->availableGeometry(), Screen);
    auto map = std::make_unique<TfMap>(MapReaderFor(window->Quiz().Rivers()), window.get());
    fMap = map.get();
    FindNamed<QAction>(window.get(), "mHelpMap")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(map.get()));

    // Whole on the screen, and below all of the main window, which keeps its designed place.
    const QRect frame = map->frameGeometry();
    QVERIFY(Screen.contains(frame));
    QVERIFY(frame.top() > window->frameGeometry().bottom());
    QCOMPARE(window->frameGeometry().top(), 211);
    QCOMPARE(window->size(), QSize(1138, 245));
    // Shorter than designed, no shorter than its parts need.
    QVERIFY(map->height() < 270);
    QVERIFY(map->height() >= map->minimumSizeHint().height());
}

int main(int argc, char *argv[])
{
    return RunOnLaptopScreen<TestShortScreen>(720, argc, argv);
}

#include "test_short_screen.moc"

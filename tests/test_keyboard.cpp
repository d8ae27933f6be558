#include "main_window_access.h"

#include "ui/help.h"
#include "ui/map/map.h"
#include "ui/orvana1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

constexpr std::uint32_t Seed = 7;
const QString QuizFolder = QStringLiteral(ORVANA1_TEST_DATA "/map_quiz");

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void accessKeysOpenMenus_data();
    void accessKeysOpenMenus();
    void keysToggleWindows_data();
    void keysToggleWindows();
    void escapeHides_data();
    void escapeHides();
    void mapDuringQuizLeavesKeyboard();
    void mapOutsideQuizTakesKeyboard();
    void startsOnTheButton();
    void keysWorkInEveryWindow_data();
    void keysWorkInEveryWindow();
    void mapTabOrderAsSeen();
    void mapPartsShowFocus_data();
    void mapPartsShowFocus();
    void mapGivesKeyboardToList_data();
    void mapGivesKeyboardToList();

private:
    void ActivateMain();
    /// Opens the map outside a quiz and waits until it is read.
    void ShowReadMap();
    QWidget *Shown(const QString &which) const;
    QPushButton *Button() const;

    std::unique_ptr<TfOrvana1> Window;
    std::unique_ptr<TfHelp> Help;
    std::unique_ptr<TfMap> Map;
};

void TestKeyboard::init()
{
    QVERIFY(QDir::setCurrent(QuizFolder));
    std::vector<TSeenBox> seen;
    Window = ShowMainWindow(Seed, seen);
    QVERIFY(seen.empty());
    Help = std::make_unique<TfHelp>();
    fHelp = Help.get();
    Map = std::make_unique<TfMap>(MapReaderFor(Window->Quiz().Rivers()));
    fMap = Map.get();
    ActivateMain();
}

void TestKeyboard::cleanup()
{
    Map.reset();
    Help.reset();
    Window.reset();
}

void TestKeyboard::ActivateMain()
{
    Window->raise();
    Window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Window.get()));
}

QWidget *TestKeyboard::Shown(const QString &which) const
{
    return which == QLatin1String("help") ? static_cast<QWidget *>(Help.get()) : Map.get();
}

QPushButton *TestKeyboard::Button() const
{
    return FindNamed<QPushButton>(Window.get(), "btQuestion");
}

void TestKeyboard::accessKeysOpenMenus_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("menu");
    QTest::newRow("Alt+Q") << int(Qt::Key_Q) << "mQuiz";
    QTest::newRow("Alt+O") << int(Qt::Key_O) << "mOptions";
    QTest::newRow("Alt+H") << int(Qt::Key_H) << "mHelp";
}

void TestKeyboard::accessKeysOpenMenus()
{
    QFETCH(int, key);
    QFETCH(QString, menu);
    auto *opened = FindNamed<QMenu>(Window.get(), qPrintable(menu));
    QVERIFY(!opened->isVisible());
    QTest::keyClick(Window.get(), static_cast<Qt::Key>(key), Qt::AltModifier);
    QTRY_VERIFY(opened->isVisible());
    // The other menus stay shut.
    for (const char *other : {"mQuiz", "mOptions", "mHelp"}) {
        if (menu != QLatin1String(other))
            QVERIFY(!FindNamed<QMenu>(Window.get(), other)->isVisible());
    }
    QTest::keyClick(opened, Qt::Key_Escape);
    QTRY_VERIFY(!opened->isVisible());
}

void TestKeyboard::keysToggleWindows_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("window");
    QTest::newRow("F1, the help") << int(Qt::Key_F1) << "help";
    QTest::newRow("F9, the map") << int(Qt::Key_F9) << "map";
}

void TestKeyboard::keysToggleWindows()
{
    QFETCH(int, key);
    QFETCH(QString, window);
    QWidget *toggled = Shown(window);
    QWidget *other = Shown(window == QLatin1String("help") ? "map" : "help");
    QTest::keyClick(Window.get(), static_cast<Qt::Key>(key));
    QVERIFY(toggled->isVisible());
    QVERIFY(!other->isVisible());
    ActivateMain();
    QTest::keyClick(Window.get(), static_cast<Qt::Key>(key));
    QVERIFY(!toggled->isVisible());
    QVERIFY(Window->isVisible());
}

void TestKeyboard::escapeHides_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("focus");
    QTest::newRow("the help, on its Close button") << "help" << "btClose";
    QTest::newRow("the help, in its text") << "help" << "Memo1";
    QTest::newRow("the map, in its list") << "map" << "lbJudged";
    QTest::newRow("the map, on its Close button") << "map" << "btClose";
}

void TestKeyboard::escapeHides()
{
    QFETCH(QString, window);
    QFETCH(QString, focus);
    QWidget *shown = Shown(window);
    FindNamed<QAction>(Window.get(), window == QLatin1String("help") ? "mHelpHelp" : "mHelpMap")->trigger();
    QVERIFY(QTest::qWaitForWindowActive(shown));
    auto *control = FindNamed<QWidget>(shown, qPrintable(focus));
    control->setFocus();
    QTRY_VERIFY(control->hasFocus());
    QTest::keyClick(control, Qt::Key_Escape);
    QVERIFY(!shown->isVisible());
    QVERIFY(Window->isVisible());
    // Hidden, not gone: the same window comes back.
    FindNamed<QAction>(Window.get(), window == QLatin1String("help") ? "mHelpHelp" : "mHelpMap")->trigger();
    QVERIFY(shown->isVisible());
}

void TestKeyboard::mapDuringQuizLeavesKeyboard()
{
    QTest::mouseClick(Button(), Qt::LeftButton);
    QCOMPARE(Button()->text(), QStringLiteral("Answer"));
    Button()->setFocus();
    QTRY_VERIFY(Button()->hasFocus());

    QTest::keyClick(Window.get(), Qt::Key_F9);
    QVERIFY(QTest::qWaitForWindowExposed(Map.get()));
    QVERIFY(Map->testAttribute(Qt::WA_ShowWithoutActivating));
    QTRY_COMPARE(QApplication::activeWindow(), Window.get());
    QTest::qWait(50);
    QCOMPARE(QApplication::activeWindow(), Window.get());

    // Return goes where the keyboard is, and answers.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(Button()->text(), QStringLiteral("Question"));
    QVERIFY(!FindNamed<QLineEdit>(Window.get(), "edEval")->text().isEmpty());
    // The map followed the verdict.
    QCOMPARE(FindNamed<QListWidget>(Map.get(), "lbJudged")->count(), 1);
}

void TestKeyboard::mapOutsideQuizTakesKeyboard()
{
    // No question is open: the map is there to be looked at and its list to be walked.
    QCOMPARE(Button()->text(), QStringLiteral("Start"));
    FindNamed<QAction>(Window.get(), "mHelpMap")->trigger();
    QVERIFY(QTest::qWaitForWindowActive(Map.get()));
    QVERIFY(!Map->testAttribute(Qt::WA_ShowWithoutActivating));
}

void TestKeyboard::startsOnTheButton()
{
    // Return starts the quiz at once: the one button has the keyboard.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Button()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(Button()->text(), QStringLiteral("Answer"));
}

void TestKeyboard::keysWorkInEveryWindow_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("toggled");
    QTest::newRow("F1 in the help window") << int(Qt::Key_F1) << "help" << "help";
    QTest::newRow("F1 in the map window") << int(Qt::Key_F1) << "map" << "help";
    QTest::newRow("F9 in the help window") << int(Qt::Key_F9) << "help" << "map";
    QTest::newRow("F9 in the map window") << int(Qt::Key_F9) << "map" << "map";
}

void TestKeyboard::keysWorkInEveryWindow()
{
    QFETCH(int, key);
    QFETCH(QString, from);
    QFETCH(QString, toggled);
    QWidget *active = Shown(from);
    FindNamed<QAction>(Window.get(), from == QLatin1String("help") ? "mHelpHelp" : "mHelpMap")->trigger();
    QVERIFY(QTest::qWaitForWindowActive(active));
    const bool wasShown = Shown(toggled)->isVisible();
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
    QCOMPARE(Shown(toggled)->isVisible(), !wasShown);
    QVERIFY(Window->isVisible());
}

void TestKeyboard::ShowReadMap()
{
    FindNamed<QAction>(Window.get(), "mHelpMap")->trigger();
    QVERIFY(QTest::qWaitForWindowActive(Map.get()));
    // The picture takes the keyboard once the map is read.
    QTRY_VERIFY(FindNamed<QWidget>(Map.get(), "pbMap")->isVisible());
}

void TestKeyboard::mapTabOrderAsSeen()
{
    ShowReadMap();
    auto *list = FindNamed<QListWidget>(Map.get(), "lbJudged");
    QTRY_COMPARE(QApplication::focusWidget(), list);
    // From the list on the right to the picture, the facts below the list, the buttons below
    // them, and round again.
    for (const char *next : {"pbMap", "laMapCaption", "btWorld", "btClose", "lbJudged"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), FindNamed<QWidget>(Map.get(), next));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), FindNamed<QWidget>(Map.get(), "btClose"));
}

void TestKeyboard::mapPartsShowFocus_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("around");
    QTest::newRow("the list") << "lbJudged" << "lbJudged";
    QTest::newRow("the map") << "pbMap" << "pbMap";
    QTest::newRow("the facts") << "laMapCaption" << "saMapCaption";
    QTest::newRow("Close") << "btClose" << "btClose";
}

void TestKeyboard::mapPartsShowFocus()
{
    QFETCH(QString, part);
    QFETCH(QString, around);
    ShowReadMap();
    auto *focused = FindNamed<QWidget>(Map.get(), qPrintable(part));
    const auto *place = FindNamed<QWidget>(Map.get(), qPrintable(around));
    // The cue may be drawn just outside the part.
    const QRect area = QRect(place->mapTo(Map.get(), QPoint(0, 0)), place->size()).adjusted(-4, -4, 4, 4);
    QTRY_VERIFY(QApplication::focusWidget());
    // Reached with Tab, as the user reaches it, and left with Tab.
    for (int i = 0; i < 4 && !focused->hasFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(focused->hasFocus());
    const QImage with = Map->grab(area).toImage();
    QTest::keyClick(focused, Qt::Key_Tab);
    QVERIFY(!focused->hasFocus());
    QVERIFY(Map->grab(area).toImage() != with);
}

void TestKeyboard::mapGivesKeyboardToList_data()
{
    QTest::addColumn<bool>("reopened");
    QTest::newRow("reopened") << true;
    QTest::newRow("switched to") << false;
}

void TestKeyboard::mapGivesKeyboardToList()
{
    QFETCH(bool, reopened);
    ShowReadMap();
    auto *view = FindNamed<QWidget>(Map.get(), "pbMap");
    view->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), view);
    if (reopened) {
        QTest::keyClick(view, Qt::Key_F9);
        QVERIFY(!Map->isVisible());
        ActivateMain();
        FindNamed<QAction>(Window.get(), "mHelpMap")->trigger();
    } else {
        ActivateMain();
        Map->activateWindow();
    }
    QVERIFY(QTest::qWaitForWindowActive(Map.get()));
    QTRY_COMPARE(QApplication::focusWidget(), FindNamed<QWidget>(Map.get(), "lbJudged"));
}

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"

#include "main_window_access.h"

#include "ui/map/map.h"
#include "ui/map_pane.h"
#include "ui/orvana1.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

constexpr std::uint32_t Seed = 7;
const QString QuizFolder = QStringLiteral(ORVANA1_TEST_DATA "/map_quiz");
// The main window's height as the layout has it after start-up.
constexpr int DesignedHeight = 245;

// Set by tests/under_weston.sh: the X display weston runs in, whose keyboard is weston's.
QString WestonKeyboard()
{
    return qEnvironmentVariable("ORVANA1_WESTON_X_DISPLAY");
}

} // namespace

// The map docked as a pane of the main window, as it is where the compositor places windows.
// Under weston the keys are typed on weston's own keyboard, so they go where the compositor
// sends them; elsewhere they go to the control with the keyboard.
class TestMapPane : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void duringQuizLeavesQuestion();
    void outsideQuizTakesKeyboard();
    void closedByItsOwnKeys_data();
    void closedByItsOwnKeys();
    void keptThroughMinimizing();
    void closingKeepsUsersHeight();

private:
    /// Presses the key (an xdotool key name) as the user would.
    void Press(const QString &key);
    QPushButton *Button() const;
    QWidget *Pane() const;
    /// The question row: the river's name and the answer.
    QRect QuestionRow() const;
    QImage Content() const;

    std::unique_ptr<TfOrvana1> Window;
    std::unique_ptr<TfMap> Map;
};

void TestMapPane::init()
{
    QVERIFY(QDir::setCurrent(QuizFolder));
    if (!WestonKeyboard().isEmpty())
        QVERIFY2(WindowsPlacedByCompositor(), qPrintable(QGuiApplication::platformName()));
    std::vector<TSeenBox> seen;
    Window = ShowMainWindow(Seed, seen);
    QVERIFY(seen.empty());
    Map = std::make_unique<TfMap>(MapReaderFor(Window->Quiz().Rivers()), Window.get());
    fMap = Map.get();
    DockMap(Window.get(), Map.get());
    Window->activateWindow();
    // Under weston the compositor gives the keyboard to the window it maps.
    QTRY_VERIFY(Window->isActiveWindow());
    QCOMPARE(Window->height(), DesignedHeight);
}

void TestMapPane::cleanup()
{
    Map.reset();
    Window.reset();
}

void TestMapPane::Press(const QString &key)
{
    if (WestonKeyboard().isEmpty()) {
        // As a user's next key comes after the events of the last one.
        QApplication::processEvents();
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        const QKeySequence sequence(key);
        QTest::keyClick(focus, static_cast<Qt::Key>(sequence[0].key()));
        return;
    }
    QProcess xdotool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), WestonKeyboard());
    xdotool.setProcessEnvironment(environment);
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), key});
    QVERIFY(xdotool.waitForFinished(10000));
    QCOMPARE(xdotool.exitCode(), 0);
    // The key travels through the X server and weston before it comes back here.
    QTest::qWait(300);
}

QPushButton *TestMapPane::Button() const
{
    return FindNamed<QPushButton>(Window.get(), "btQuestion");
}

QWidget *TestMapPane::Pane() const
{
    return FindNamed<QWidget>(Window.get(), "dkMap");
}

QRect TestMapPane::QuestionRow() const
{
    QRect row;
    for (const char *part : {"Label1", "edName", "laLength", "cobLength", "laULength"}) {
        const auto *control = FindNamed<QWidget>(Window.get(), part);
        row |= QRect(control->mapTo(Window.get(), QPoint(0, 0)), control->size());
    }
    return row;
}

QImage TestMapPane::Content() const
{
    return Window->centralWidget()->grab().toImage();
}

void TestMapPane::duringQuizLeavesQuestion()
{
    // The keyboard is on the button from the start: Return starts the quiz.
    QTRY_COMPARE(QApplication::focusWidget(), Button());
    Press(QStringLiteral("Return"));
    QTRY_COMPARE(Button()->text(), QStringLiteral("Answer"));
    const QString asked = FindNamed<QLineEdit>(Window.get(), "edName")->text();
    QVERIFY(!asked.isEmpty());
    const QImage before = Content();

    Press(QStringLiteral("F9"));
    QTRY_VERIFY(Map->isVisible());
    QVERIFY(Pane()->isVisible());
    QCOMPARE(Map->window(), Window.get());
    // Below the window's content, which keeps its size and looks: nothing covers the question.
    const QRect pane(Pane()->mapTo(Window.get(), QPoint(0, 0)), Pane()->size());
    QVERIFY(!pane.intersects(QuestionRow()));
    QVERIFY(!pane.intersects(QRect(Window->centralWidget()->mapTo(Window.get(), QPoint(0, 0)),
                                   Window->centralWidget()->size())));
    QVERIFY(Window->height() > DesignedHeight + Pane()->height());
    QCOMPARE(Content(), before);
    if (const QString shot = qEnvironmentVariable("ORVANA1_WESTON_SCREENSHOT"); !shot.isEmpty())
        QProcess::execute(QStringLiteral("import"),
                          {QStringLiteral("-display"), WestonKeyboard(), QStringLiteral("-window"),
                           QStringLiteral("root"), shot});

    // The keyboard stayed with the question: Return answers it, and the map shows the verdict.
    QVERIFY(Window->isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), Button());
    Press(QStringLiteral("Return"));
    QTRY_COMPARE(Button()->text(), QStringLiteral("Question"));
    QVERIFY(!FindNamed<QLineEdit>(Window.get(), "edEval")->text().isEmpty());
    QCOMPARE(FindNamed<QListWidget>(Map.get(), "lbJudged")->count(), 1);
    QVERIFY(FindNamed<QLabel>(Map.get(), "laMapCaption")->text().startsWith(asked));

    // F9 again folds the pane: the window is as it was designed.
    Press(QStringLiteral("F9"));
    QTRY_VERIFY(!Map->isVisible());
    QVERIFY(!Pane()->isVisible());
    QTRY_COMPARE(Window->height(), DesignedHeight);
    QCOMPARE(Window->centralWidget()->height(), before.height() / before.devicePixelRatio());
}

void TestMapPane::outsideQuizTakesKeyboard()
{
    // No question is open: the map is there to be looked at and its list to be walked.
    QTRY_COMPARE(QApplication::focusWidget(), Button());
    Press(QStringLiteral("F9"));
    QTRY_VERIFY(Map->isVisible());
    auto *list = FindNamed<QListWidget>(Map.get(), "lbJudged");
    QTRY_COMPARE(QApplication::focusWidget(), list);
    Press(QStringLiteral("Down"));
    QTRY_VERIFY(FindNamed<QLabel>(Map.get(), "laMapCaption")->text().startsWith(QStringLiteral("Alpha\n")));
}

void TestMapPane::closedByItsOwnKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("Return on Close") << "Return";
}

void TestMapPane::closedByItsOwnKeys()
{
    QFETCH(QString, key);
    Press(QStringLiteral("F9"));
    QTRY_VERIFY(Map->isVisible());
    if (key == QLatin1String("Return"))
        FindNamed<QWidget>(Map.get(), "btClose")->setFocus();
    Press(key);
    QTRY_VERIFY(!Map->isVisible());
    QVERIFY(!Pane()->isVisible());
    QTRY_COMPARE(Window->height(), DesignedHeight);

    // Escape in the window's own controls leaves a pane that is open alone: F9 after it, which
    // arrives after it, still finds the pane open and folds it.
    Press(QStringLiteral("F9"));
    QTRY_VERIFY(Map->isVisible());
    Button()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), Button());
    Press(QStringLiteral("Escape"));
    QVERIFY(Map->isVisible());
    Press(QStringLiteral("F9"));
    QTRY_VERIFY(!Map->isVisible());
    QTRY_COMPARE(Window->height(), DesignedHeight);
}

void TestMapPane::keptThroughMinimizing()
{
    // Minimizing hides the window's children for the window system alone.
    Press(QStringLiteral("F9"));
    QTRY_VERIFY(Map->isVisible());
    const int height = Window->height();
    Window->showMinimized();
    QTRY_VERIFY(Window->isMinimized());
    Window->showNormal();
    QTRY_VERIFY(!Window->isMinimized());
    QTRY_VERIFY(Window->isActiveWindow());
    QVERIFY(Pane()->isVisible());
    QVERIFY(Map->isVisible());
    QCOMPARE(Window->height(), height);
}

void TestMapPane::closingKeepsUsersHeight()
{
    // The user makes the window taller while the pane is open: the content takes the room.
    Press(QStringLiteral("F9"));
    QTRY_VERIFY(Map->isVisible());
    const int designedContent = Window->centralWidget()->height();
    Window->resize(Window->width(), Window->height() + 60);
    QTRY_VERIFY(Window->centralWidget()->height() > designedContent);
    const int content = Window->centralWidget()->height();

    // Folding the pane takes only the pane's room away.
    Press(QStringLiteral("F9"));
    QTRY_VERIFY(!Map->isVisible());
    QTRY_COMPARE(Window->centralWidget()->height(), content);
    QVERIFY(Window->height() > DesignedHeight);
}

QTEST_MAIN(TestMapPane)
#include "test_map_pane.moc"

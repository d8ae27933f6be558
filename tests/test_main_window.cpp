#include "main_window_access.h"
#include "modal_answers.h"

#include "quiz/outflows.h"
#include "quiz_view/quiz_test_view.h"
#include "ui/error_dialog.h"
#include "ui/help.h"
#include "ui/orvana1.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>
#include <set>
#include <utility>

namespace {

// The newest release in NEWS, read here on its own: its version, and its month as the About box
// gives it ("April 2020").
std::pair<QString, QString> NewestRelease()
{
    QFile news(QStringLiteral(ORVANA1_SOURCE_DIR "/NEWS"));
    if (!news.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("NEWS cannot be read");
    const QRegularExpression release(QStringLiteral("^(\\d+(?:\\.\\d+)*) \\((\\d{4}-\\d{2}-\\d{2})\\)$"),
                                     QRegularExpression::MultilineOption);
    const QRegularExpressionMatch newest = release.match(QString::fromUtf8(news.readAll()));
    if (!newest.hasMatch())
        qFatal("NEWS names no release");
    const QDate date = QDate::fromString(newest.captured(2), Qt::ISODate);
    return {newest.captured(1), QLocale::c().toString(date, QStringLiteral("MMMM yyyy"))};
}

constexpr std::uint32_t Seed = 7;
const QString QuizOver = QStringLiteral("All questions have been done. Quiz over.");
const QString WindowData = QStringLiteral(ORVANA1_TEST_DATA "/window");

// Every control of the five answer rows and of the country boxes.
const QStringList AnswerControls{"laLength",    "cobLength",    "laULength",    "laDrainage", "cobDrainage",
                                 "laUDrainage", "laDischarge",  "cobDischarge", "laUDischarge", "laOutflow",
                                 "cobOutflow",  "edOutflow",    "laContinent",  "cobContinent", "laCountries",
                                 "cbCountry1",  "cbCountry2",   "cbCountry3",   "cbCountry4",   "cbCountry5"};

const QColor Green(0, 255, 0);
const QColor Yellow(255, 255, 0);
const QColor Red(255, 0, 0);

QString Cell(int value)
{
    return QStringLiteral("%1").arg(value, 5);
}

QString PercentCell(int correct, int asked)
{
    return QStringLiteral("%1%").arg(static_cast<int>(std::nearbyint(static_cast<double>(correct) / asked * 100)), 4);
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void namedObjects_data();
    void namedObjects();
    void menuItems_data();
    void menuItems();
    void menuOrder();
    void startUp();
    void windowFaceInstalled();
    void tabOrder();
    void controlsFitTheirText_data();
    void controlsFitTheirText();

    void wholeQuiz_data();
    void wholeQuiz();
    void practiseTheMissed_data();
    void practiseTheMissed();
    void finalMessageKeys_data();
    void finalMessageKeys();
    void refusedStart_data();
    void refusedStart();
    void quizKindAbandonsQuiz();
    void newQuizResetsAnswers_data();
    void newQuizResetsAnswers();

    void numberOfQuestions_data();
    void numberOfQuestions();
    void cancelProposesCappedTotal();
    void riverListChecks_data();
    void riverListChecks();
    void milesToggledTwice();
    void outflowEntryModes();
    void disabledOptionsRunNothing_data();
    void disabledOptionsRunNothing();

    void helpToggled();
    void aboutDuringQuiz();
    void windowIcons();
    void exitClosesWindow();

    void startUpWithDataError_data();
    void startUpWithDataError();
    void tooFewCountriesHideBoxes();

private:
    void CreateWindow();
    template <typename T> T *Find(const char *name) const;
    void Trigger(const char *item);
    void Click();
    /// Sets the number of questions, the river list, the outflow entry and the unit, then
    /// chooses the quiz kind.
    void ChooseQuiz(int questions, const QString &listItem, bool manual, bool miles, const QString &kindItem);
    QString Evaluation() const;
    QColor EvalColour() const;
    QString ScoreCell(int row) const;
    /// roundFollows: the final message is answered with a practice round, which replaces the
    /// verdict before this can see it.
    void AnswerQuestion(bool right, bool &sawYellow, bool roundFollows = false);
    /// What PlayRound saw.
    struct TRoundPlayed {
        QStringList Asked;
        QStringList Missed;
        TSeenBox Final;
    };
    /// Answers every question of the quiz or round whose first question is shown, false at the
    /// numbers given, checks the progress and the score of each, and gives the final message the
    /// reply.
    void PlayRound(int questions, const std::set<int> &falseAt, TReply::TKind reply, TRoundPlayed &played);
    /// After a failed load: no answer control shows, the evaluation field says why.
    void ShowsOnlyNotice();

    std::unique_ptr<TfOrvana1> Window;
    std::vector<TSeenBox> CreationBoxes;
    /// The final message's review of the questions AnswerQuestion answered.
    QStringList Review;
    /// The verdict AnswerQuestion expected last.
    QString ExpectedVerdict;
};

void TestMainWindow::init()
{
    Review.clear();
    QVERIFY(QDir::setCurrent(WindowData));
    CreateWindow();
    QVERIFY(CreationBoxes.empty());
}

void TestMainWindow::cleanup()
{
    Window.reset();
}

void TestMainWindow::CreateWindow()
{
    Window.reset();
    Window = ShowMainWindow(Seed, CreationBoxes);
    QVERIFY(QTest::qWaitForWindowExposed(Window.get()));
}

template <typename T> T *TestMainWindow::Find(const char *name) const
{
    return FindNamed<T>(Window.get(), name);
}

void TestMainWindow::Trigger(const char *item)
{
    Find<QAction>(item)->trigger();
}

void TestMainWindow::Click()
{
    QTest::mouseClick(Find<QPushButton>("btQuestion"), Qt::LeftButton);
}

void TestMainWindow::ChooseQuiz(int questions, const QString &listItem, bool manual, bool miles,
                                const QString &kindItem)
{
    SetQuestionCount(*Window, questions);
    Trigger(qPrintable(listItem));
    if (manual)
        Trigger("mOptionsOutFlowManual");
    if (miles)
        Trigger("mOptionsMiles");
    Trigger(qPrintable(kindItem));
}

QString TestMainWindow::Evaluation() const
{
    return Find<QLineEdit>("edEval")->text();
}

QColor TestMainWindow::EvalColour() const
{
    return Find<QLineEdit>("edEval")->palette().color(QPalette::Base);
}

QString TestMainWindow::ScoreCell(int row) const
{
    return Find<QTableWidget>("sgEval")->item(row, 1)->text();
}

void TestMainWindow::namedObjects_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    const std::vector<std::pair<const char *, const char *>> objects = {
        {"stTitle", "QLabel"},          {"Label1", "QLabel"},           {"edName", "QLineEdit"},
        {"laLength", "QLabel"},         {"laULength", "QLabel"},        {"laDrainage", "QLabel"},
        {"laUDrainage", "QLabel"},      {"cobDrainage", "QComboBox"},   {"laOutflow", "QLabel"},
        {"edOutflow", "QLineEdit"},     {"cobLength", "QComboBox"},     {"laDischarge", "QLabel"},
        {"laUDischarge", "QLabel"},     {"cobDischarge", "QComboBox"},  {"laContinent", "QLabel"},
        {"cobContinent", "QComboBox"},  {"cobOutflow", "QComboBox"},    {"edEval", "QLineEdit"},
        {"btQuestion", "QPushButton"},  {"sgEval", "QTableWidget"},     {"laEval", "QLabel"},
        {"cbCountry1", "QCheckBox"},    {"cbCountry2", "QCheckBox"},    {"cbCountry3", "QCheckBox"},
        {"cbCountry4", "QCheckBox"},    {"cbCountry5", "QCheckBox"},    {"laCountries", "QLabel"},
        {"mMenu", "QMenuBar"},          {"mQuiz", "QMenu"},             {"mOptions", "QMenu"},
        {"mHelp", "QMenu"},             {"mOptionsList", "QMenu"},      {"mOptionsOutflow", "QMenu"},
        {"MenuItem1", "QAction"},       {"MenuItem2", "QAction"},       {"mQuizLongest", "QAction"},
    };
    for (const auto &[name, kind] : objects)
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind);
}

void TestMainWindow::namedObjects()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    const QObject *object = Window->findChild<QObject *>(name);
    QVERIFY2(object, qPrintable(name));
    QVERIFY(object->inherits(qPrintable(kind)));
}

void TestMainWindow::menuItems_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QKeySequence>("key");
    const struct {
        const char *Name;
        const char *Caption;
        bool Checked;
        bool Enabled;
        QKeySequence Key = {};
    } items[] = {
        {"mQuizLongest", "Longest rivers", false, false},
        {"mQuizLength", "River length", false, true},
        {"mQuizDrainage", "Drainage area", false, true},
        {"mQuizDischarge", "Average discharge", false, true},
        {"mQuizOutflow", "River outflow", false, true},
        {"mQuizContinent", "River continent", false, true},
        {"mQuizCountries", "Drainage contries", false, true},
        {"mQuizExit", "Exit", false, true},
        {"mOptionsQuestions", "Number of questions ...", false, true},
        {"mOptionsMiles", "River length in miles", false, true},
        {"mOptionsList25", "  25 longest rivers", true, true},
        {"mOptionsList50", "  50 longest rivers", false, true},
        {"mOptionsList100", "100 longest rivers", false, true},
        {"mOptionsListFull", "full list (181 rivers)", false, true},
        {"mOptionsListAF", "Rivers of Africa (23)", false, true},
        {"moptionsListAS", "Rivers of Asia (25)", false, true},
        {"moptionsListAS2", "Rivers of Asia (50)", false, true},
        {"moptionsListEU", "Rivers of Europe (22)", false, true},
        {"mOptionsListNA", "Rivers of North America (25)", false, true},
        {"mOptionsListSA", "Rivers of South America (25)", false, true},
        {"mOptionsOutFlowManual", "Manual entry", false, true},
        {"mOptionsOutflowSelection", "Selection list", true, true},
        {"mHelpHelp", "Help", false, true, QKeySequence(Qt::Key_F1)},
        {"mHelpAbout", "About", false, true},
        {"mHelpMap", "Map", false, true, QKeySequence(Qt::Key_F9)},
    };
    for (const auto &item : items)
        QTest::newRow(item.Name) << item.Name << item.Caption << item.Checked << item.Enabled << item.Key;
}

void TestMainWindow::menuItems()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, checked);
    QFETCH(bool, enabled);
    QFETCH(QKeySequence, key);
    const QAction *item = Window->findChild<QAction *>(name);
    QVERIFY2(item, qPrintable(name));
    QCOMPARE(item->text(), caption);
    QCOMPARE(item->isChecked(), checked);
    QCOMPARE(item->isEnabled(), enabled);
    QCOMPARE(item->shortcut(), key);
}

void TestMainWindow::menuOrder()
{
    const auto names = [](const QList<QAction *> &actions) {
        QStringList list;
        for (const QAction *action : actions)
            list << (action->menu() ? action->menu()->objectName() : action->objectName());
        return list;
    };
    QCOMPARE(names(Find<QMenuBar>("mMenu")->actions()), (QStringList{"mQuiz", "mOptions", "mHelp"}));
    QCOMPARE(names(Find<QMenu>("mQuiz")->actions()),
             (QStringList{"mQuizLongest", "mQuizLength", "mQuizDrainage", "mQuizDischarge", "mQuizOutflow",
                          "mQuizContinent", "mQuizCountries", "mQuizExit"}));
    QCOMPARE(names(Find<QMenu>("mOptions")->actions()),
             (QStringList{"mOptionsQuestions", "mOptionsList", "mOptionsOutflow", "MenuItem2", "mOptionsMiles"}));
    QCOMPARE(names(Find<QMenu>("mOptionsList")->actions()),
             (QStringList{"mOptionsList25", "mOptionsList50", "mOptionsList100", "mOptionsListFull", "MenuItem1",
                          "mOptionsListAF", "moptionsListAS", "moptionsListAS2", "moptionsListEU", "mOptionsListNA",
                          "mOptionsListSA"}));
    QCOMPARE(names(Find<QMenu>("mOptionsOutflow")->actions()),
             (QStringList{"mOptionsOutFlowManual", "mOptionsOutflowSelection"}));
    QCOMPARE(names(Find<QMenu>("mHelp")->actions()), (QStringList{"mHelpHelp", "mHelpAbout", "mHelpMap"}));
    QVERIFY(Find<QAction>("MenuItem1")->isSeparator());
    QVERIFY(Find<QAction>("MenuItem2")->isSeparator());
    QCOMPARE(Find<QMenu>("mQuiz")->title(), QStringLiteral("&Quiz"));
    QCOMPARE(Find<QMenu>("mOptions")->title(), QStringLiteral("&Options"));
    QCOMPARE(Find<QMenu>("mHelp")->title(), QStringLiteral("&Help"));
    QCOMPARE(Find<QMenu>("mOptionsList")->title(), QStringLiteral("Quiz river list"));
    QCOMPARE(Find<QMenu>("mOptionsOutflow")->title(), QStringLiteral("Outflow entry"));
}

void TestMainWindow::startUp()
{
    QCOMPARE(Window->windowTitle(), QStringLiteral("Orvana quiz"));
    QCOMPARE(Window->height(), 245);
    QCOMPARE(Window->width(), 1138);
    QVERIFY(!(Window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(Window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!Window->EndRequested());

    QCOMPARE(Find<QLabel>("stTitle")->text(), QStringLiteral("Orvana quiz: World rivers - River length."));
    QCOMPARE(Find<QLabel>("stTitle")->font().pixelSize(), 20);
    QVERIFY(Find<QLabel>("stTitle")->font().bold());
    QCOMPARE(Find<QLabel>("laUDrainage")->text(), QStringLiteral("km²"));
    QCOMPARE(Find<QLabel>("laUDischarge")->text(), QStringLiteral("m³/s"));
    QCOMPARE(Find<QLabel>("laULength")->text(), QStringLiteral("km"));
    QCOMPARE(Find<QLabel>("laEval")->text(), QStringLiteral("Evaluation:"));
    QVERIFY(Find<QLabel>("laEval")->font().underline());
    QCOMPARE(Find<QPushButton>("btQuestion")->text(), QStringLiteral("Start"));
    QVERIFY(Find<QLineEdit>("edName")->text().isEmpty());
    QVERIFY(Find<QLineEdit>("edName")->isReadOnly());
    QVERIFY(Find<QLineEdit>("edEval")->isReadOnly());
    QCOMPARE(Find<QCheckBox>("cbCountry3")->font().pixelSize(), 13);
    QCOMPARE(Find<QLabel>("Label1")->font().pixelSize(), 17);

    // Only the length row of the answer rows is visible, on the first line.
    const QStringList lengthRow{"laLength", "cobLength", "laULength"};
    for (const char *shown : {"laLength", "cobLength", "laULength", "edName", "edEval", "sgEval", "laEval"})
        QVERIFY2(Find<QWidget>(shown)->isVisible(), shown);
    for (const QString &control : AnswerControls) {
        if (!lengthRow.contains(control))
            QVERIFY2(!Find<QWidget>(qPrintable(control))->isVisible(), qPrintable(control));
    }

    // The rows on one line, the boxes in one row, the bottom line up.
    for (const char *label : {"laLength", "laULength", "laDrainage", "laUDrainage", "laDischarge", "laUDischarge",
                              "laOutflow", "laContinent"})
        QCOMPARE(Find<QWidget>(label)->y(), 68);
    for (const char *answer : {"cobLength", "cobDrainage", "cobDischarge", "cobOutflow", "cobContinent", "edOutflow"})
        QCOMPARE(Find<QWidget>(answer)->y(), 64);
    for (int i = 1; i <= 5; ++i) {
        const QWidget *box = Find<QWidget>(qPrintable(QStringLiteral("cbCountry%1").arg(i)));
        QCOMPARE(box->pos(), QPoint((i - 1) * 175 + 10, 152));
    }
    QCOMPARE(Find<QWidget>("edEval")->geometry(), QRect(10, 191, 705, 28));
    QCOMPARE(Find<QWidget>("btQuestion")->geometry(), QRect(741, 191, 94, 28));
    QCOMPARE(Find<QWidget>("sgEval")->geometry(), QRect(968, 110, 160, 112));

    const QComboBox *length = Find<QComboBox>("cobLength");
    QCOMPARE(length->count(), 12);
    QCOMPARE(length->currentIndex(), 0);
    QCOMPARE(length->itemText(0), QStringLiteral("between 1,000 and 1,500"));
    QCOMPARE(length->itemText(11), QStringLiteral("over 6,500"));
    QCOMPARE(Find<QComboBox>("cobDrainage")->count(), 14);
    QCOMPARE(Find<QComboBox>("cobDrainage")->itemText(0), QStringLiteral("less than 100,000"));
    QCOMPARE(Find<QComboBox>("cobDischarge")->count(), 14);
    QCOMPARE(Find<QComboBox>("cobDischarge")->itemText(13), QStringLiteral("over 50,000"));
    const QComboBox *continent = Find<QComboBox>("cobContinent");
    QStringList continents;
    for (int i = 0; i < continent->count(); ++i)
        continents << continent->itemText(i);
    QCOMPARE(continents, (QStringList{"Africa", "Asia", "Australia", "Europe", "Europe/Asia", "North America",
                                      "South America"}));
    for (const char *combo : {"cobLength", "cobDrainage", "cobDischarge", "cobOutflow", "cobContinent"})
        QVERIFY(!Find<QComboBox>(combo)->isEditable());

    const QTableWidget *grid = Find<QTableWidget>("sgEval");
    QCOMPARE(grid->rowCount(), 4);
    QCOMPARE(grid->columnCount(), 2);
    QCOMPARE(grid->columnWidth(0), 95);
    QCOMPARE(grid->columnWidth(1), 61);
    // Score cells are five characters, right-aligned by blanks: they line up only in a fixed-width font.
    const QFontMetrics metrics(grid->font());
    for (const char *cell : {"    7", "  100", " 100%", "   0%"})
        QCOMPARE(metrics.horizontalAdvance(QString::fromLatin1(cell)), metrics.horizontalAdvance(QStringLiteral("   42")));
    QCOMPARE(grid->font().pixelSize(), 17);
    const QStringList headings{"Questions", "Correct", "False", "Success"};
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(grid->item(row, 0)->text(), headings[row]);
        QVERIFY(!(grid->item(row, 0)->flags() & (Qt::ItemIsEditable | Qt::ItemIsSelectable)));
        QVERIFY(!(grid->item(row, 1)->flags() & Qt::ItemIsEditable));
        QVERIFY(ScoreCell(row).isEmpty());
    }
    QVERIFY(Find<QMenu>("mOptions")->isEnabled());
}

void TestMainWindow::windowFaceInstalled()
{
    // A face the system lacks sends every font of the window through a search of the installed
    // ones (the build's dependencies install Liberation Sans).
    const QFont font = Find<QLabel>("Label1")->font();
    QCOMPARE(QFontInfo(font).family(), font.family());
}

void TestMainWindow::controlsFitTheirText_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("start");
    QTest::addColumn<QStringList>("shown");
    const QStringList boxes{"cbCountry1", "cbCountry2", "cbCountry3", "cbCountry4", "cbCountry5"};
    QTest::newRow("as created") << QString() << false << QStringList{"laLength", "laULength"};
    QTest::newRow("drainage") << "mQuizDrainage" << false << QStringList{"laDrainage", "laUDrainage"};
    QTest::newRow("discharge") << "mQuizDischarge" << false << QStringList{"laDischarge", "laUDischarge"};
    QTest::newRow("outflow") << "mQuizOutflow" << false << QStringList{"laOutflow"};
    QTest::newRow("continent") << "mQuizContinent" << false << QStringList{"laContinent"};
    QTest::newRow("countries") << "mQuizCountries" << false << QStringList{"laCountries"} + boxes;
    QTest::newRow("countries asked") << "mQuizCountries" << true << QStringList{"laCountries"} + boxes;
}

// Labels and check boxes that were hidden at creation take their text's width when shown.
void TestMainWindow::controlsFitTheirText()
{
    QFETCH(QString, item);
    QFETCH(bool, start);
    QFETCH(QStringList, shown);
    if (!item.isEmpty())
        Trigger(qPrintable(item));
    if (start)
        Click();
    for (const QString &name : shown + QStringList{"Label1", "laEval"}) {
        const QWidget *control = Find<QWidget>(qPrintable(name));
        // A box without a candidate country stays hidden.
        if (start && name.startsWith(QLatin1String("cbCountry")) && control->isHidden())
            continue;
        QVERIFY2(control->isVisible(), qPrintable(name));
        QCOMPARE(control->width(), control->sizeHint().width());
    }
}

void TestMainWindow::tabOrder()
{
    const QStringList stored{"edName",     "cobDrainage", "edOutflow",  "cobLength",  "cobDischarge",
                             "cobContinent", "cobOutflow", "edEval",     "btQuestion", "sgEval",
                             "cbCountry1", "cbCountry2",  "cbCountry3", "cbCountry4", "cbCountry5"};
    QStringList chain;
    QWidget *widget = Find<QWidget>("edName");
    do {
        if (stored.contains(widget->objectName()))
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != Find<QWidget>("edName"));
    QCOMPARE(chain, stored);
    QCOMPARE(Find<QWidget>("edName")->focusPolicy() & Qt::TabFocus, 0);
    QCOMPARE(Find<QWidget>("edEval")->focusPolicy() & Qt::TabFocus, 0);
}

// Answers the question shown and adds the line the final message's review gives it.
void TestMainWindow::AnswerQuestion(bool right, bool &sawYellow, bool roundFollows)
{
    const TQuizTestView quiz(Window->Quiz());
    const QString correct = QString::fromStdString(quiz.CorrectAnswer());
    QString expected = right ? QStringLiteral("This is correct!") : QStringLiteral("False! Correct answer = ") + correct;
    QColor colour = right ? Green : Red;
    QString line = QStringLiteral("%1. %2: ").arg(Review.size() + 1).arg(Find<QLineEdit>("edName")->text());
    QString verdict = right ? QStringLiteral("right") : QStringLiteral("false");

    static const char *const combos[] = {"", "cobLength", "cobDrainage", "cobDischarge", "cobOutflow", "cobContinent"};
    if (quiz.QuizKind() == TQuizKind::Countries) {
        QStringList rightCountries;
        QStringList checked;
        QStringList belonging;
        for (int i = 0; i < 5; ++i) {
            QCheckBox *box = Find<QCheckBox>(qPrintable(QStringLiteral("cbCountry%1").arg(i + 1)));
            QVERIFY(!box->isChecked());
            // A box without a candidate is hidden (the fixture's Australian rivers have four).
            QCOMPARE(box->isVisible(), !box->text().isEmpty());
            const bool belongs = correct[i] == u'1';
            if (belongs)
                rightCountries << box->text();
            if (belongs != (!right && i == 0))
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            QCOMPARE(box->isChecked(), belongs != (!right && i == 0));
            if (box->isChecked())
                checked << box->text().trimmed();
            if (belongs)
                belonging << box->text().trimmed();
        }
        if (!right)
            expected = QStringLiteral("False! Correct answer = ") +
                       (rightCountries.isEmpty() ? QStringLiteral("none...") : rightCountries.join(", "));
        line += QStringLiteral("checked %1; correct countries %2")
                    .arg(checked.isEmpty() ? QStringLiteral("none") : checked.join(", "),
                         belonging.isEmpty() ? QStringLiteral("none") : belonging.join(", "));
    } else if (quiz.QuizKind() == TQuizKind::Outflow && Find<QAction>("mOptionsOutFlowManual")->isChecked()) {
        QLineEdit *typed = Find<QLineEdit>("edOutflow");
        QVERIFY(typed->isVisible());
        QVERIFY(typed->text().isEmpty());
        const QString plain = QString::fromStdString(FoldAccents(quiz.CorrectAnswer()));
        // Letter case counts.
        QTest::keyClicks(typed, right ? plain : correct.toUpper());
        if (right && plain != correct) {
            expected = QStringLiteral("Correctly spelled answer = ") + correct;
            colour = Yellow;
            sawYellow = true;
            verdict = QStringLiteral("right apart from the spelling");
        }
        line += QStringLiteral("answered \"%1\"; correct answer \"%2\"").arg(typed->text(), correct);
    } else {
        QComboBox *combo = Find<QComboBox>(combos[static_cast<int>(*quiz.QuizKind())]);
        QVERIFY(combo->isVisible());
        const int at = combo->findText(correct, Qt::MatchExactly | Qt::MatchCaseSensitive);
        QVERIFY2(at >= 0, qPrintable(correct));
        if (quiz.QuizKind() == TQuizKind::Outflow) {
            QCOMPARE(combo->count(), 10);
            QCOMPARE(combo->currentIndex(), 0);
        }
        combo->setCurrentIndex(right ? at : (at + 1) % combo->count());
        line += QStringLiteral("answered \"%1\"; correct answer \"%2\"").arg(combo->currentText(), correct);
    }
    Review << line + " - " + verdict;
    ExpectedVerdict = expected;
    Click();
    if (roundFollows)
        return;
    QCOMPARE(Evaluation(), expected);
    QCOMPARE(EvalColour(), colour);
    QCOMPARE(Find<QLineEdit>("edEval")->font().pixelSize(), 15);
}

void TestMainWindow::wholeQuiz_data()
{
    QTest::addColumn<QString>("listItem");
    QTest::addColumn<QString>("kindItem");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<bool>("miles");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("shown");

    const QStringList lengthRow{"laLength", "cobLength", "laULength"};
    QTest::newRow("length, 25 longest") << "mOptionsList25" << "mQuizLength" << false << false
                                        << "Orvana quiz: World rivers - River length." << lengthRow;
    QTest::newRow("length in miles, 50 longest") << "mOptionsList50" << "mQuizLength" << false << true
                                                 << "Orvana quiz: World rivers - River length." << lengthRow;
    QTest::newRow("drainage, African rivers")
        << "mOptionsListAF" << "mQuizDrainage" << false << false << "Orvana quiz: African rivers - Drainage area."
        << QStringList{"laDrainage", "cobDrainage", "laUDrainage"};
    QTest::newRow("discharge, European rivers")
        << "moptionsListEU" << "mQuizDischarge" << false << false
        << "Orvana quiz: European rivers - Average discharge."
        << QStringList{"laDischarge", "cobDischarge", "laUDischarge"};
    QTest::newRow("outflow list, Asian rivers (50)")
        << "moptionsListAS2" << "mQuizOutflow" << false << false << "Orvana quiz: Asian rivers - River outflow."
        << QStringList{"laOutflow", "cobOutflow"};
    QTest::newRow("outflow typed, South American rivers")
        << "mOptionsListSA" << "mQuizOutflow" << true << false
        << "Orvana quiz: South American rivers - River outflow." << QStringList{"laOutflow", "edOutflow"};
    QTest::newRow("continent, 100 longest") << "mOptionsList100" << "mQuizContinent" << false << false
                                            << "Orvana quiz: World rivers - Continent."
                                            << QStringList{"laContinent", "cobContinent"};
    QTest::newRow("countries, South American rivers")
        << "mOptionsListSA" << "mQuizCountries" << false << false
        << "Orvana quiz: South American rivers - Drainage countries."
        << QStringList{"laCountries", "cbCountry1", "cbCountry2", "cbCountry3", "cbCountry4", "cbCountry5"};
    QTest::newRow("countries, full list")
        << "mOptionsListFull" << "mQuizCountries" << false << false
        << "Orvana quiz: World rivers - Drainage countries."
        << QStringList{"laCountries", "cbCountry1", "cbCountry2", "cbCountry3", "cbCountry4", "cbCountry5"};
}

void TestMainWindow::wholeQuiz()
{
    QFETCH(QString, listItem);
    QFETCH(QString, kindItem);
    QFETCH(bool, manual);
    QFETCH(bool, miles);
    QFETCH(QString, title);
    QFETCH(QStringList, shown);
    constexpr int Questions = 10;

    ChooseQuiz(Questions, listItem, manual, miles, kindItem);
    QCOMPARE(Find<QLabel>("stTitle")->text(), title);
    for (const QString &control : AnswerControls)
        QVERIFY2(Find<QWidget>(qPrintable(control))->isVisible() == shown.contains(control), qPrintable(control));
    if (miles)
        QCOMPARE(Find<QLabel>("laULength")->text(), QStringLiteral("mi"));

    std::set<QString> asked;
    bool sawYellow = false;
    int correct = 0;
    for (int number = 1; number <= Questions; ++number) {
        if (number == 1)
            QCOMPARE(Find<QPushButton>("btQuestion")->text(), QStringLiteral("Start"));
        else
            QCOMPARE(Find<QPushButton>("btQuestion")->text(), QStringLiteral("Question"));
        Click();
        QCOMPARE(Find<QPushButton>("btQuestion")->text(), QStringLiteral("Answer"));
        QCOMPARE(Find<QLabel>("laEval")->text(), QStringLiteral("Evaluation (%1/%2):").arg(number).arg(Questions));
        QVERIFY(Evaluation().isEmpty());
        QCOMPARE(EvalColour(), Window->palette().color(QPalette::Base));
        QVERIFY(!Find<QMenu>("mOptions")->isEnabled());
        const QString river = Find<QLineEdit>("edName")->text();
        QVERIFY(!river.isEmpty());
        QVERIFY2(asked.insert(river).second, qPrintable(river + " asked twice"));

        // Every typed outflow with an accent is answered in plain letters, for the yellow verdict.
        const std::string &answer = Inspect(Window->Quiz()).CorrectAnswer();
        const bool right = number % 3 != 0 || (manual && FoldAccents(answer) != answer);
        correct += right;
        if (number < Questions) {
            AnswerQuestion(right, sawYellow);
        } else {
            const auto boxes = RunAnswering([&] { AnswerQuestion(right, sawYellow); }, {{TReply::Ok, {}}}, Window.get());
            QCOMPARE(boxes.size(), 1u);
            QCOMPARE(boxes[0].Title, QStringLiteral("Orvana quiz"));
            QCOMPARE(boxes[0].Text, QuizOver);
            QCOMPARE(boxes[0].Icon, QMessageBox::Information);
            // The details review every question in the order asked.
            QCOMPARE(Review.size(), Questions);
            QCOMPARE(boxes[0].Detailed, Review.join('\n'));
            // The button follows only once the box is closed.
            QCOMPARE(boxes[0].ButtonCaption, QStringLiteral("Answer"));
        }
        QCOMPARE(ScoreCell(0), Cell(number));
        QCOMPARE(ScoreCell(1), Cell(correct));
        QCOMPARE(ScoreCell(2), Cell(number - correct));
        QCOMPARE(ScoreCell(3), PercentCell(correct, number));
    }
    QCOMPARE(Find<QPushButton>("btQuestion")->text(), QStringLiteral("Start"));
    QVERIFY(Find<QMenu>("mOptions")->isEnabled());
    if (manual)
        QVERIFY2(sawYellow, "no outflow with an accent was asked; the fixture should give one");
}

void TestMainWindow::PlayRound(int questions, const std::set<int> &falseAt, TReply::TKind reply,
                               TRoundPlayed &played)
{
    played = TRoundPlayed{};
    Review.clear();
    bool sawYellow = false;
    int correct = 0;
    for (int number = 1; number <= questions; ++number) {
        QCOMPARE(Find<QPushButton>("btQuestion")->text(), QStringLiteral("Answer"));
        QCOMPARE(Find<QLabel>("laEval")->text(), QStringLiteral("Evaluation (%1/%2):").arg(number).arg(questions));
        const QString river = Find<QLineEdit>("edName")->text();
        played.Asked << river;
        const bool right = falseAt.count(number) == 0;
        if (!right)
            played.Missed << river;
        correct += right;
        const QStringList score{Cell(number), Cell(correct), Cell(number - correct), PercentCell(correct, number)};
        if (number < questions) {
            AnswerQuestion(right, sawYellow);
            QCOMPARE((QStringList{ScoreCell(0), ScoreCell(1), ScoreCell(2), ScoreCell(3)}), score);
            Click();
            continue;
        }
        const auto boxes = RunAnswering([&] { AnswerQuestion(right, sawYellow, reply == TReply::Practise); },
                                        {{reply, {}}}, Window.get());
        QCOMPARE(boxes.size(), 1u);
        played.Final = boxes[0];
        QCOMPARE(played.Final.Text, QuizOver);
        QCOMPARE(played.Final.Detailed, Review.join('\n'));
        QCOMPARE(played.Final.Evaluation, ExpectedVerdict);
        QCOMPARE(played.Final.Score, score);
    }
}

void TestMainWindow::practiseTheMissed_data()
{
    QTest::addColumn<QString>("listItem");
    QTest::addColumn<QString>("kindItem");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<bool>("miles");
    QTest::newRow("length in miles") << "mOptionsList25" << "mQuizLength" << false << true;
    QTest::newRow("outflow list, Asian rivers (50)") << "moptionsListAS2" << "mQuizOutflow" << false << false;
    QTest::newRow("outflow typed, South American rivers") << "mOptionsListSA" << "mQuizOutflow" << true << false;
    QTest::newRow("countries, full list") << "mOptionsListFull" << "mQuizCountries" << false << false;
}

// A quiz with four false answers, its round over them with one false again, and the round
// over that one: each asks the missed rivers of the one before, each once, and counts alone.
void TestMainWindow::practiseTheMissed()
{
    QFETCH(QString, listItem);
    QFETCH(QString, kindItem);
    QFETCH(bool, manual);
    QFETCH(bool, miles);
    ChooseQuiz(10, listItem, manual, miles, kindItem);
    const QString title = Find<QLabel>("stTitle")->text();

    Click();
    TRoundPlayed quiz;
    PlayRound(10, {2, 5, 6, 9}, TReply::Practise, quiz);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(quiz.Final.Practise, QStringLiteral("Practise the missed (4)"));
    // The round's first question is asked at once, with a score of its own.
    for (int row = 0; row < 4; ++row)
        QVERIFY(ScoreCell(row).isEmpty());
    QVERIFY(!Find<QMenu>("mOptions")->isEnabled());
    QCOMPARE(Find<QLabel>("stTitle")->text(), title);

    TRoundPlayed round;
    PlayRound(4, {1}, TReply::Practise, round);
    if (QTest::currentTestFailed())
        return;
    QStringList asked = round.Asked;
    asked.sort();
    QStringList missed = quiz.Missed;
    missed.sort();
    QCOMPARE(asked, missed);
    QCOMPARE(round.Final.Practise, QStringLiteral("Practise the missed (1)"));
    if (miles)
        QCOMPARE(Find<QLabel>("laULength")->text(), QStringLiteral("mi"));

    TRoundPlayed last;
    PlayRound(1, {}, TReply::Ok, last);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(last.Asked, round.Missed);
    QVERIFY(last.Final.Practise.isEmpty());
    QCOMPARE(Find<QPushButton>("btQuestion")->text(), QStringLiteral("Start"));
    QVERIFY(Find<QMenu>("mOptions")->isEnabled());

    // Start asks a quiz of the number of questions set, as before.
    Click();
    QCOMPARE(Find<QLabel>("laEval")->text(), QStringLiteral("Evaluation (1/10):"));
}

void TestMainWindow::finalMessageKeys_data()
{
    QTest::addColumn<int>("reply");
    QTest::newRow("OK") << int(TReply::Ok);
    QTest::newRow("Enter") << int(TReply::Enter);
    QTest::newRow("Escape") << int(TReply::Escape);
}

// With the practise button beside it, OK stays the answer of the final message's keys.
void TestMainWindow::finalMessageKeys()
{
    QFETCH(int, reply);
    SetQuestionCount(*Window, 10);
    Trigger("mQuizLength");
    Click();
    TRoundPlayed quiz;
    PlayRound(10, {3}, static_cast<TReply::TKind>(reply), quiz);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(quiz.Final.Practise, QStringLiteral("Practise the missed (1)"));
    QVERIFY(!quiz.Final.KeyIgnored);
    QCOMPARE(Find<QPushButton>("btQuestion")->text(), QStringLiteral("Start"));
    QCOMPARE(Find<QLabel>("laEval")->text(), QStringLiteral("Evaluation (10/10):"));
    QCOMPARE(ScoreCell(2), Cell(1));
    QVERIFY(Find<QMenu>("mOptions")->isEnabled());
}

void TestMainWindow::refusedStart_data()
{
    QTest::addColumn<QString>("listItem");
    QTest::addColumn<QString>("kindItem");
    QTest::addColumn<QString>("message");
    const QString continent = QStringLiteral("You can't do a continent quiz with actual selections!");
    const QString country = QStringLiteral("You can't do a country quiz with actual selections!");
    QTest::newRow("continent, African rivers") << "mOptionsListAF" << "mQuizContinent" << continent;
    QTest::newRow("continent, Asian rivers (50)") << "moptionsListAS2" << "mQuizContinent" << continent;
    QTest::newRow("continent, European rivers") << "moptionsListEU" << "mQuizContinent" << continent;
    QTest::newRow("countries, North American rivers") << "mOptionsListNA" << "mQuizCountries" << country;
}

void TestMainWindow::refusedStart()
{
    QFETCH(QString, listItem);
    QFETCH(QString, kindItem);
    QFETCH(QString, message);
    Trigger(qPrintable(listItem));
    Trigger(qPrintable(kindItem));
    const auto boxes = RunAnswering([this] { Click(); }, {{TReply::Ok, {}}});
    QCOMPARE(boxes.size(), 1u);
    QCOMPARE(boxes[0].Title, QStringLiteral("Orvana quiz"));
    QCOMPARE(boxes[0].Text, message);
    QCOMPARE(boxes[0].Icon, QMessageBox::Critical);
    QCOMPARE(Find<QPushButton>("btQuestion")->text(), QStringLiteral("Start"));
    QVERIFY(Find<QLineEdit>("edName")->text().isEmpty());
    QCOMPARE(Find<QLabel>("laEval")->text(), QStringLiteral("Evaluation:"));
    QVERIFY(Find<QMenu>("mOptions")->isEnabled());
}

void TestMainWindow::quizKindAbandonsQuiz()
{
    Click();
    bool sawYellow = false;
    AnswerQuestion(true, sawYellow);
    QCOMPARE(ScoreCell(1), Cell(1));
    Trigger("mQuizDrainage");
    QCOMPARE(Find<QPushButton>("btQuestion")->text(), QStringLiteral("Start"));
    QCOMPARE(Find<QLabel>("laEval")->text(), QStringLiteral("Evaluation:"));
    QVERIFY(Find<QLineEdit>("edName")->text().isEmpty());
    QVERIFY(Evaluation().isEmpty());
    QCOMPARE(EvalColour(), Window->palette().color(QPalette::Base));
    for (int row = 0; row < 4; ++row)
        QVERIFY(ScoreCell(row).isEmpty());
    QVERIFY(Find<QMenu>("mOptions")->isEnabled());
    QVERIFY(Find<QComboBox>("cobDrainage")->isVisible());
}

// A Quiz menu item puts the answer back as a new quiz has it, also for the same kind.
void TestMainWindow::newQuizResetsAnswers_data()
{
    QTest::addColumn<QString>("kindItem");
    QTest::addColumn<bool>("manual");
    QTest::newRow("continent list back to its first item") << "mQuizContinent" << false;
    QTest::newRow("outflow list emptied") << "mQuizOutflow" << false;
    QTest::newRow("typed outflow emptied") << "mQuizOutflow" << true;
}

void TestMainWindow::newQuizResetsAnswers()
{
    QFETCH(QString, kindItem);
    QFETCH(bool, manual);
    if (manual)
        Trigger("mOptionsOutFlowManual");
    Trigger(qPrintable(kindItem));
    Click();
    auto *continents = Find<QComboBox>("cobContinent");
    auto *outflows = Find<QComboBox>("cobOutflow");
    auto *typed = Find<QLineEdit>("edOutflow");
    continents->setCurrentIndex(3);
    typed->setText(QStringLiteral("typed"));
    if (kindItem == "mQuizOutflow" && !manual)
        QVERIFY(outflows->count() > 0);

    Trigger(qPrintable(kindItem));
    QCOMPARE(Find<QPushButton>("btQuestion")->text(), QStringLiteral("Start"));
    if (kindItem == "mQuizContinent")
        QCOMPARE(continents->currentIndex(), 0);
    else if (manual)
        QVERIFY(typed->text().isEmpty());
    else
        QCOMPARE(outflows->count(), 0);
}

void TestMainWindow::numberOfQuestions_data()
{
    QTest::addColumn<int>("reply");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("questions");
    QTest::newRow("5 gives 10") << int(TReply::Type) << "5" << 10;
    QTest::newRow("0 gives 10") << int(TReply::Type) << "0" << 10;
    QTest::newRow("negative gives 10") << int(TReply::Type) << "-4" << 10;
    QTest::newRow("12") << int(TReply::Type) << "12" << 12;
    QTest::newRow("hexadecimal $F") << int(TReply::Type) << "$F" << 15;
    QTest::newRow("empty keeps 20") << int(TReply::Type) << "" << 20;
    QTest::newRow("Cancel keeps the proposed 20") << int(TReply::Cancel) << "" << 20;
}

void TestMainWindow::numberOfQuestions()
{
    QFETCH(int, reply);
    QFETCH(QString, typed);
    QFETCH(int, questions);
    const auto boxes = RunAnswering([this] { Trigger("mOptionsQuestions"); },
                                    {{static_cast<TReply::TKind>(reply), typed}});
    QCOMPARE(boxes.size(), 1u);
    QVERIFY(boxes[0].InputBox);
    QCOMPARE(boxes[0].Title, QStringLiteral("Orvana quiz"));
    QCOMPARE(boxes[0].Text, QStringLiteral("Number of questions"));
    QCOMPARE(boxes[0].Informative, QStringLiteral("20"));

    // The setting reaches a quiz only when a kind is chosen again.
    Click();
    QCOMPARE(Find<QLabel>("laEval")->text(), QStringLiteral("Evaluation (1/20):"));
    Trigger("mQuizLength");
    Click();
    QCOMPARE(Find<QLabel>("laEval")->text(), QStringLiteral("Evaluation (1/%1):").arg(questions));
}

void TestMainWindow::cancelProposesCappedTotal()
{
    Trigger("moptionsListEU");
    SetQuestionCount(*Window, 30);
    Trigger("mQuizLength");
    Click();
    QCOMPARE(Find<QLabel>("laEval")->text(), QStringLiteral("Evaluation (1/22):"));
    bool sawYellow = false;
    for (int number = 1; number < 22; ++number) {
        AnswerQuestion(true, sawYellow);
        Click();
    }
    const auto last = RunAnswering([&] { AnswerQuestion(true, sawYellow); }, {{TReply::Ok, {}}});
    QCOMPARE(last.size(), 1u);
    QCOMPARE(ScoreCell(3), QStringLiteral(" 100%"));

    const auto boxes = RunAnswering([this] { Trigger("mOptionsQuestions"); }, {{TReply::Cancel, {}}});
    QCOMPARE(boxes.size(), 1u);
    QCOMPARE(boxes[0].Informative, QStringLiteral("22"));
    Trigger("mOptionsList25");
    Trigger("mQuizLength");
    Click();
    QCOMPARE(Find<QLabel>("laEval")->text(), QStringLiteral("Evaluation (1/22):"));
}

void TestMainWindow::riverListChecks_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("title");
    QTest::newRow("25 again") << "mOptionsList25" << "Orvana quiz: World rivers - River length.";
    QTest::newRow("50") << "mOptionsList50" << "Orvana quiz: World rivers - River length.";
    QTest::newRow("100") << "mOptionsList100" << "Orvana quiz: World rivers - River length.";
    QTest::newRow("full") << "mOptionsListFull" << "Orvana quiz: World rivers - River length.";
    QTest::newRow("Africa") << "mOptionsListAF" << "Orvana quiz: African rivers - River length.";
    QTest::newRow("Asia 25") << "moptionsListAS" << "Orvana quiz: Asian rivers - River length.";
    QTest::newRow("Asia 50") << "moptionsListAS2" << "Orvana quiz: Asian rivers - River length.";
    QTest::newRow("Europe") << "moptionsListEU" << "Orvana quiz: European rivers - River length.";
    QTest::newRow("North America") << "mOptionsListNA" << "Orvana quiz: North American rivers - River length.";
    QTest::newRow("South America") << "mOptionsListSA" << "Orvana quiz: South American rivers - River length.";
}

void TestMainWindow::riverListChecks()
{
    QFETCH(QString, item);
    QFETCH(QString, title);
    const QStringList lists{"mOptionsList25", "mOptionsList50", "mOptionsList100", "mOptionsListFull",
                            "mOptionsListAF", "moptionsListAS", "moptionsListAS2", "moptionsListEU",
                            "mOptionsListNA", "mOptionsListSA"};
    // Twice: a checked item clicked again stays checked.
    for (int click = 0; click < 2; ++click) {
        Trigger(qPrintable(item));
        for (const QString &list : lists)
            QCOMPARE(Find<QAction>(qPrintable(list))->isChecked(), list == item);
        QCOMPARE(Find<QLabel>("stTitle")->text(), title);
    }
}

void TestMainWindow::milesToggledTwice()
{
    QComboBox *length = Find<QComboBox>("cobLength");
    length->setCurrentIndex(3);
    Trigger("mOptionsMiles");
    QVERIFY(Find<QAction>("mOptionsMiles")->isChecked());
    QCOMPARE(Find<QLabel>("laULength")->text(), QStringLiteral("mi"));
    QCOMPARE(length->itemText(0), QStringLiteral("between 600 and 900"));
    QCOMPARE(length->currentIndex(), 0);
    length->setCurrentIndex(3);
    Trigger("mOptionsMiles");
    QVERIFY(!Find<QAction>("mOptionsMiles")->isChecked());
    QCOMPARE(Find<QLabel>("laULength")->text(), QStringLiteral("km"));
    QCOMPARE(length->itemText(0), QStringLiteral("between 1,000 and 1,500"));
    QCOMPARE(length->count(), 12);
    QCOMPARE(length->currentIndex(), 0);
}

void TestMainWindow::outflowEntryModes()
{
    // Another kind shown: only the check marks change.
    Trigger("mOptionsOutFlowManual");
    QVERIFY(Find<QAction>("mOptionsOutFlowManual")->isChecked());
    QVERIFY(!Find<QAction>("mOptionsOutflowSelection")->isChecked());
    QVERIFY(!Find<QWidget>("edOutflow")->isVisible());
    QVERIFY(Find<QWidget>("cobLength")->isVisible());

    Trigger("mQuizOutflow");
    QVERIFY(Find<QWidget>("edOutflow")->isVisible());
    QVERIFY(!Find<QWidget>("cobOutflow")->isVisible());
    Trigger("mOptionsOutflowSelection");
    QVERIFY(!Find<QAction>("mOptionsOutFlowManual")->isChecked());
    QVERIFY(Find<QAction>("mOptionsOutflowSelection")->isChecked());
    QVERIFY(!Find<QWidget>("edOutflow")->isVisible());
    QVERIFY(Find<QWidget>("cobOutflow")->isVisible());
    QCOMPARE(Find<QComboBox>("cobOutflow")->count(), 0);
    Trigger("mOptionsOutflowSelection");
    QVERIFY(Find<QAction>("mOptionsOutflowSelection")->isChecked());
    Trigger("mOptionsOutFlowManual");
    QVERIFY(Find<QWidget>("edOutflow")->isVisible());
    QVERIFY(!Find<QWidget>("cobOutflow")->isVisible());
}

void TestMainWindow::disabledOptionsRunNothing_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("miles") << "mOptionsMiles";
    QTest::newRow("river list") << "mOptionsListAF";
    QTest::newRow("outflow entry") << "mOptionsOutFlowManual";
    QTest::newRow("number of questions") << "mOptionsQuestions";
}

void TestMainWindow::disabledOptionsRunNothing()
{
    QFETCH(QString, item);
    Click();
    QVERIFY(!Find<QMenu>("mOptions")->isEnabled());
    const QString title = Find<QLabel>("stTitle")->text();
    const auto boxes = RunAnswering([&] { Trigger(qPrintable(item)); }, {{TReply::Type, "12"}});
    QCOMPARE(boxes.size(), 0u);
    QVERIFY(!Find<QAction>("mOptionsMiles")->isChecked());
    QVERIFY(Find<QAction>("mOptionsList25")->isChecked());
    QVERIFY(!Find<QAction>("mOptionsListAF")->isChecked());
    QVERIFY(!Find<QAction>("mOptionsOutFlowManual")->isChecked());
    QVERIFY(Find<QAction>("mOptionsOutflowSelection")->isChecked());
    QCOMPARE(Find<QLabel>("laULength")->text(), QStringLiteral("km"));
    QCOMPARE(Find<QLabel>("stTitle")->text(), title);
    QCOMPARE(Find<QPushButton>("btQuestion")->text(), QStringLiteral("Answer"));
}

void TestMainWindow::helpToggled()
{
    auto help = std::make_unique<TfHelp>();
    fHelp = help.get();
    QVERIFY(!help->isVisible());
    Trigger("mHelpHelp");
    QVERIFY(help->isVisible());
    Trigger("mHelpHelp");
    QVERIFY(!help->isVisible());

    // Behind the main window it still counts as shown: "Help" hides it.
    Trigger("mHelpHelp");
    Window->raise();
    Window->activateWindow();
    Trigger("mHelpHelp");
    QVERIFY(!help->isVisible());

    Trigger("mHelpHelp");
    QTest::mouseClick(help->findChild<QPushButton *>("btClose"), Qt::LeftButton);
    QVERIFY(!help->isVisible());
    QCOMPARE(fHelp, help.get());
    Trigger("mHelpHelp");
    QVERIFY(help->isVisible());
    help->close();
    QVERIFY(!help->isVisible());
    QVERIFY(Window->isVisible());
    help.reset();
    QVERIFY(!fHelp);
}

void TestMainWindow::aboutDuringQuiz()
{
    Click();
    bool sawYellow = false;
    AnswerQuestion(false, sawYellow);
    const QString evaluation = Evaluation();
    const auto boxes = RunAnswering([this] { Trigger("mHelpAbout"); }, {{TReply::Ok, {}}});
    QCOMPARE(boxes.size(), 1u);
    QCOMPARE(boxes[0].Title, QStringLiteral("About \"Orvana1\""));
    // The version and its month are the newest release's in NEWS: for 1.0, April 2020.
    QCOMPARE(boxes[0].Text, QStringLiteral("Orvana quiz:\r\nRivers of the world.\r\n\r\n"
                                           "Version %1, %2, by the Orvana1 developers")
                                .arg(NewestRelease().first, NewestRelease().second));
    QCOMPARE(boxes[0].Icon, QMessageBox::Information);
    QCOMPARE(Find<QPushButton>("btQuestion")->text(), QStringLiteral("Question"));
    QCOMPARE(Find<QLabel>("laEval")->text(), QStringLiteral("Evaluation (1/20):"));
    QCOMPARE(Evaluation(), evaluation);
    QCOMPARE(EvalColour(), Red);
    QCOMPARE(ScoreCell(0), Cell(1));
    QCOMPARE(ScoreCell(2), Cell(1));
    QCOMPARE(ScoreCell(3), QStringLiteral("   0%"));
    QVERIFY(!Find<QMenu>("mOptions")->isEnabled());
}

void TestMainWindow::windowIcons()
{
    // The program's icon as the resource holds it, at a size the window systems ask for; both
    // premultiplied, as a pixmap keeps it.
    const QImage expected =
        QImage(QStringLiteral(":/icons/org.orvana1.quiz-32.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QVERIFY(!expected.isNull());
    const auto image = [](const QIcon &icon) {
        return icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    // Not the application's icon, which the tests never set: each window has its own.
    QVERIFY(QApplication::windowIcon().isNull());
    QCOMPARE(image(Window->windowIcon()), expected);
    TfHelp help;
    QCOMPARE(image(help.windowIcon()), expected);
    const auto boxes = RunAnswering([this] { Trigger("mHelpAbout"); }, {{TReply::Ok, {}}});
    QCOMPARE(boxes.size(), 1u);
    QCOMPARE(image(boxes[0].WindowIcon), expected);
}

void TestMainWindow::exitClosesWindow()
{
    auto help = std::make_unique<TfHelp>();
    fHelp = help.get();
    Trigger("mHelpHelp");
    Click();
    // The open help window does not keep the program running: the loop ends by itself.
    QTimer::singleShot(0, this, [this] { Trigger("mQuizExit"); });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(99); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!Window->isVisible());
}

void TestMainWindow::startUpWithDataError_data()
{
    QTest::addColumn<QString>("broken");
    QTest::addColumn<QByteArray>("content"); // empty: the file is missing
    QTest::addColumn<int>("reply");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("place");
    QTest::newRow("river list missing")
        << "rivers.txt" << QByteArray() << int(TReply::CarryOn) << "File not found" << "./data/rivers.txt";
    QTest::newRow("outflow list of Europe missing")
        << "outflow_EU.txt" << QByteArray() << int(TReply::CarryOn) << "File not found" << "./data/outflow_EU.txt";
    QTest::newRow("bad length")
        << "rivers.txt" << QByteArray("# one river\nBad River           12x4      4287\n") << int(TReply::CarryOn)
        << "\"12x4\" is an invalid integer" << "./data/rivers.txt, line 2, column 21";
    QTest::newRow("end the program")
        << "rivers.txt" << QByteArray() << int(TReply::EndProgram) << "File not found" << "./data/rivers.txt";
}

void TestMainWindow::startUpWithDataError()
{
    QFETCH(QString, broken);
    QFETCH(QByteArray, content);
    QFETCH(int, reply);
    QFETCH(QString, message);
    QFETCH(QString, place);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir(folder.path()).mkdir("data"));
    const QDir source(WindowData + "/data");
    for (const QString &file : source.entryList(QDir::Files)) {
        if (file != broken)
            QVERIFY(QFile::copy(source.filePath(file), folder.filePath("data/" + file)));
    }
    if (!content.isEmpty()) {
        QFile file(folder.filePath("data/" + broken));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QVERIFY(QDir::setCurrent(folder.path()));
    Window.reset();
    const auto boxes = RunAnswering([this] { Window = std::make_unique<TfOrvana1>(Seed); },
                                    {{static_cast<TReply::TKind>(reply), {}}});
    QVERIFY(QDir::setCurrent(WindowData));
    QCOMPARE(boxes.size(), 1u);
    QCOMPARE(boxes[0].ObjectName, ErrorDialogName);
    QCOMPARE(boxes[0].Text, message);
    QCOMPARE(boxes[0].Informative, place);
    QCOMPARE(boxes[0].Icon, QMessageBox::Critical);
    QCOMPARE(Window->EndRequested(), reply == TReply::EndProgram);
    if (reply == TReply::EndProgram)
        return;

    // The layout steps ran before the load failed; the quiz selection did not.
    QCOMPARE(Window->height(), 245);
    QCOMPARE(Find<QLabel>("laUDrainage")->text(), QStringLiteral("km²"));
    QCOMPARE(Find<QWidget>("edEval")->pos(), QPoint(10, 191));
    QCOMPARE(Find<QPushButton>("btQuestion")->text(), QStringLiteral("Start"));
    Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(Window.get()));
    // A clean window: the title and the notice, not one answer row over another; picking a quiz
    // from the menu keeps it so.
    QCOMPARE(Find<QLabel>("stTitle")->text(), QStringLiteral("Orvana quiz: World rivers - River length."));
    for (const char *quiz : {"", "mQuizCountries", "mQuizOutflow"}) {
        if (*quiz)
            Trigger(quiz);
        ShowsOnlyNotice();
    }
    QCOMPARE(Find<QLabel>("stTitle")->text(), QStringLiteral("Orvana quiz: World rivers - River outflow."));

    const auto refused = RunAnswering([this] { Click(); }, {{TReply::Ok, {}}});
    QCOMPARE(refused.size(), 1u);
    QCOMPARE(refused[0].Title, QStringLiteral("Orvana quiz"));
    QCOMPARE(refused[0].Icon, QMessageBox::Critical);
    QVERIFY2(refused[0].Text.contains(QStringLiteral("could not be loaded")), qPrintable(refused[0].Text));
    QCOMPARE(Find<QPushButton>("btQuestion")->text(), QStringLiteral("Start"));
    QVERIFY(Find<QLineEdit>("edName")->text().isEmpty());
    QVERIFY(Find<QMenu>("mOptions")->isEnabled());
    ShowsOnlyNotice();
}

void TestMainWindow::ShowsOnlyNotice()
{
    for (const QString &control : AnswerControls)
        QVERIFY2(!Find<QWidget>(qPrintable(control))->isVisible(), qPrintable(control));
    for (const char *name : {"stTitle", "Label1", "edName", "laEval", "edEval", "sgEval", "btQuestion"})
        QVERIFY2(Find<QWidget>(name)->isVisible(), name);
    QCOMPARE(Evaluation(), QStringLiteral("The quiz data could not be loaded."));
    QCOMPARE(Find<QLineEdit>("edEval")->font().pixelSize(), 15);
}

void TestMainWindow::tooFewCountriesHideBoxes()
{
    // Empty continent lists leave only each river's own countries, fewer than five.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir(folder.path()).mkdir("data"));
    const QDir source(WindowData + "/data");
    for (const QString &file : source.entryList(QDir::Files)) {
        if (file.startsWith("countries_")) {
            QFile empty(folder.filePath("data/" + file));
            QVERIFY(empty.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(QFile::copy(source.filePath(file), folder.filePath("data/" + file)));
        }
    }
    QVERIFY(QDir::setCurrent(folder.path()));
    CreateWindow();
    QVERIFY(QDir::setCurrent(WindowData));
    QVERIFY(CreationBoxes.empty());

    Trigger("mQuizCountries");
    for (int question = 0; question < 10; ++question) {
        Click();
        QCOMPARE(Find<QPushButton>("btQuestion")->text(), QStringLiteral("Answer"));
        int shown = 0;
        for (int box = 1; box <= 5; ++box) {
            const auto *check = Find<QCheckBox>(qPrintable(QStringLiteral("cbCountry%1").arg(box)));
            QCOMPARE(check->isVisible(), !check->text().isEmpty());
            shown += check->isVisible() ? 1 : 0;
        }
        QVERIFY2(shown >= 1 && shown < 5, qPrintable(QString::number(shown)));
        const auto boxes = RunAnswering([this] { Click(); }, {{TReply::Ok, {}}});
        QVERIFY(boxes.size() <= 1u);
    }
}

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"

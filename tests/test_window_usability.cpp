#include "main_window_access.h"
#include "modal_answers.h"
#include "offscreen_screens.h"
#include "quiz_fixture.h"

#include "quiz/intervals.h"
#include "quiz/item_list.h"
#include "quiz/outflows.h"
#include "quiz/quiz_cycle.h"
#include "quiz_view/quiz_test_view.h"
#include "ui/final_message.h"
#include "ui/help.h"
#include "ui/map/map.h"
#include "ui/orvana1.h"
#include "ui/contrast.h"
#include "ui/screen_fit.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <map>
#include <memory>
#include <set>
#include <string>

// The window as a user meets it: every text readable, the keyboard, the help window from any
// state, the windows on a small screen, and names for a screen reader. The test runs on an
// offscreen screen of 1280 x 800 pixels (see main), smaller than the two windows' designed
// places need.

namespace {

constexpr std::uint32_t Seed = 7;
const QString WindowData = QStringLiteral(ORVANA1_TEST_DATA "/window");
const QRect Screen(0, 0, 1280, 800);

// Where a list draws its current entry: the style's text field less the pixel the label drawing
// leaves on either side.
QRect TextRoom(const QComboBox *list)
{
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    option.frame = list->hasFrame();
    option.subControls = QStyle::SC_All;
    option.currentText = list->currentText();
    const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
    return field.adjusted(1, 0, -1, 0);
}

QStringList Entries(const QComboBox *list)
{
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    return entries;
}

// Every entry fits the list's text field in the list's own font.
void VerifyEntriesFit(const QComboBox *list, const QStringList &entries)
{
    QVERIFY(!entries.isEmpty());
    const int room = TextRoom(list).width();
    const QFontMetrics metrics = list->fontMetrics();
    for (const QString &entry : entries) {
        const int needed = metrics.horizontalAdvance(entry);
        QVERIFY2(needed <= room, qPrintable(QStringLiteral("%1: \"%2\" needs %3 pixels, the field has %4")
                                                .arg(list->objectName(), entry)
                                                .arg(needed)
                                                .arg(room)));
    }
}

// Every visible control of the main window shows its whole text: it is as large as its text
// needs, inside the window, and no other control covers it.
void VerifyControlsShowTheirText(const QMainWindow *window)
{
    const QWidget *client = window->centralWidget();
    QList<const QWidget *> shown;
    for (const QObject *child : client->children()) {
        const auto *control = qobject_cast<const QWidget *>(child);
        if (control && control->isVisible())
            shown << control;
    }
    for (const QWidget *control : shown) {
        const QString name = control->objectName();
        QVERIFY2(client->rect().contains(control->geometry()), qPrintable(name + " runs off the window"));
        if (qobject_cast<const QLabel *>(control) || qobject_cast<const QCheckBox *>(control)) {
            const QSize needed = control->sizeHint();
            QVERIFY2(control->width() >= needed.width() && control->height() >= needed.height(),
                     qPrintable(QStringLiteral("%1 \"%2\" is %3 x %4, its text needs %5 x %6")
                                    .arg(name, control->property("text").toString())
                                    .arg(control->width())
                                    .arg(control->height())
                                    .arg(needed.width())
                                    .arg(needed.height())));
        }
        for (const QWidget *other : shown) {
            if (other != control)
                QVERIFY2(!control->geometry().intersects(other->geometry()),
                         qPrintable(name + " and " + other->objectName() + " overlap"));
        }
    }
}


// A dark palette as a desktop theme hands it to the program: light text on dark grey.
QPalette DarkPalette()
{
    const QColor light("#F0F0F0");
    const QColor grey("#353535");
    QPalette dark;
    for (const auto &[role, colour] : std::initializer_list<std::pair<QPalette::ColorRole, QColor>>{
             {QPalette::Window, grey},
             {QPalette::WindowText, light},
             {QPalette::Base, QColor("#2A2A2A")},
             {QPalette::AlternateBase, QColor("#424242")},
             {QPalette::Text, light},
             {QPalette::PlaceholderText, QColor("#A0A0A0")},
             {QPalette::Button, grey},
             {QPalette::ButtonText, light},
             {QPalette::BrightText, Qt::white},
             {QPalette::Light, QColor("#505050")},
             {QPalette::Midlight, QColor("#454545")},
             {QPalette::Mid, QColor("#2A2A2A")},
             {QPalette::Dark, QColor("#202020")},
             {QPalette::Shadow, Qt::black},
             {QPalette::Highlight, QColor("#2A82DA")},
             {QPalette::HighlightedText, Qt::white},
             {QPalette::ToolTipBase, grey},
             {QPalette::ToolTipText, light}})
        dark.setColor(role, colour);
    return dark;
}

struct TDrawnColours {
    QColor Background;
    QColor Text;
};

// The colours as drawn: the background at a point the text leaves clear, and the text as the
// pixel of the area that differs most from it (the core of a stem, not an antialiased edge).
TDrawnColours DrawnColours(const QImage &image, const QRect &area, const QPoint &clear)
{
    TDrawnColours drawn{image.pixelColor(clear), image.pixelColor(clear)};
    double most = 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const double ratio = ContrastRatio(pixel, drawn.Background);
            if (ratio > most) {
                most = ratio;
                drawn.Text = pixel;
            }
        }
    }
    return drawn;
}

QString Described(const TDrawnColours &drawn)
{
    return QStringLiteral("text %1 on %2: %3:1")
        .arg(drawn.Text.name(), drawn.Background.name())
        .arg(ContrastRatio(drawn.Text, drawn.Background), 0, 'f', 2);
}
} // namespace

class TestWindowUsability : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void answerListsFit_data();
    void answerListsFit();
    void intervalsFitWithRegionalSeparators_data();
    void intervalsFitWithRegionalSeparators();
    void textFieldsClearOfTheArrow();
    void controlsShowTheirText_data();
    void controlsShowTheirText();
    void shippedDataFits();
    void verdictReadable_data();
    void verdictReadable();
    void scoreHeadingsReadable_data();
    void scoreHeadingsReadable();

    void returnOnTheButton_data();
    void returnOnTheButton();
    void returnInTypedOutflow_data();
    void returnInTypedOutflow();
    void returnOnHelpClose();

    void helpFromAnyState_data();
    void helpFromAnyState();

    void fitOnScreen_data();
    void fitOnScreen();
    void windowsOnASmallScreen();
    void mapBelowTheMainWindow();

    void accessibleNames_data();
    void accessibleNames();

    void reviewReadsLineByLine_data();
    void reviewReadsLineByLine();

private:
    void CreateWindow(const QString &folder);
    template <typename T> T *Find(const char *name) const;
    void Trigger(const char *item);
    QComboBox *ShowList(const char *name);
    void ShowHelp();
    void GiveVerdict(TVerdictKind kind);

    std::unique_ptr<TfOrvana1> Window;
    std::unique_ptr<TfHelp> Help;
    std::unique_ptr<TfMap> Map;
};

void TestWindowUsability::init()
{
    CreateWindow(WindowData);
}

void TestWindowUsability::cleanup()
{
    Map.reset();
    Help.reset();
    fHelp = nullptr;
    Window.reset();
}

void TestWindowUsability::CreateWindow(const QString &folder)
{
    Window.reset();
    QVERIFY(QDir::setCurrent(folder));
    std::vector<TSeenBox> boxes;
    Window = ShowMainWindow(Seed, boxes);
    QVERIFY2(boxes.empty(), "the window's data did not load");
    QVERIFY(QTest::qWaitForWindowExposed(Window.get()));
}

template <typename T> T *TestWindowUsability::Find(const char *name) const
{
    return FindNamed<T>(Window.get(), name);
}

void TestWindowUsability::Trigger(const char *item)
{
    Find<QAction>(item)->trigger();
}

// The answer list on screen, through the quiz that shows it, as the user meets it.
QComboBox *TestWindowUsability::ShowList(const char *name)
{
    static const std::map<QByteArray, const char *> quizOfList{{"cobLength", "mQuizLength"},
        {"cobDrainage", "mQuizDrainage"}, {"cobDischarge", "mQuizDischarge"}, {"cobOutflow", "mQuizOutflow"},
        {"cobContinent", "mQuizContinent"}};
    Trigger(quizOfList.at(name));
    auto *list = Find<QComboBox>(name);
    if (!list->isVisible())
        qFatal("%s is not shown", name);
    return list;
}

void TestWindowUsability::ShowHelp()
{
    Help = std::make_unique<TfHelp>();
    fHelp = Help.get();
    Map = std::make_unique<TfMap>(MapReaderFor(Window->Quiz().Rivers()), Window.get());
    fMap = Map.get();
}

void TestWindowUsability::answerListsFit_data()
{
    QTest::addColumn<QString>("quizItem");
    QTest::addColumn<bool>("miles");
    QTest::addColumn<QString>("list");
    QTest::newRow("lengths in km") << "mQuizLength" << false << "cobLength";
    QTest::newRow("lengths in miles") << "mQuizLength" << true << "cobLength";
    QTest::newRow("drainage areas") << "mQuizDrainage" << false << "cobDrainage";
    QTest::newRow("discharges") << "mQuizDischarge" << false << "cobDischarge";
    QTest::newRow("continents") << "mQuizContinent" << false << "cobContinent";
}

void TestWindowUsability::answerListsFit()
{
    QFETCH(QString, quizItem);
    QFETCH(bool, miles);
    QFETCH(QString, list);
    if (miles)
        Trigger("mOptionsMiles");
    Trigger(qPrintable(quizItem));
    const auto *combo = Find<QComboBox>(qPrintable(list));
    QVERIFY(combo->isVisible());
    if (miles)
        QCOMPARE(combo->itemText(0), QStringLiteral("between 600 and 900"));
    VerifyEntriesFit(combo, Entries(combo));
}

void TestWindowUsability::intervalsFitWithRegionalSeparators_data()
{
    QTest::addColumn<QString>("separator");
    QTest::newRow("comma") << ",";
    QTest::newRow("full stop") << ".";
    QTest::newRow("apostrophe") << "'";
    QTest::newRow("right single quotation mark") << QStringLiteral("\u2019");
    QTest::newRow("no-break space") << QStringLiteral("\u00a0");
    QTest::newRow("narrow no-break space") << QStringLiteral("\u202f");
}

// The interval texts take the user's thousands separator: the lists must fit with any of the
// usual ones.
void TestWindowUsability::intervalsFitWithRegionalSeparators()
{
    QFETCH(QString, separator);
    const std::string grouping = separator.toStdString();
    TItemList items;
    FillLengthList(items, "km", grouping);
    VerifyEntriesFit(ShowList("cobLength"), QTexts(items.All()));
    FillLengthList(items, "mi", grouping);
    VerifyEntriesFit(ShowList("cobLength"), QTexts(items.All()));
    FillIntervalList(items, DrainageBounds, grouping);
    VerifyEntriesFit(ShowList("cobDrainage"), QTexts(items.All()));
    FillIntervalList(items, DischargeBounds, grouping);
    VerifyEntriesFit(ShowList("cobDischarge"), QTexts(items.All()));
}

// A wider text field must not reach under the arrow: across the field, an empty list shows
// nothing but its background, row by row.
void TestWindowUsability::textFieldsClearOfTheArrow()
{
    for (const char *name : {"cobLength", "cobDrainage", "cobDischarge", "cobOutflow", "cobContinent"}) {
        auto *combo = ShowList(name);
        combo->setCurrentIndex(-1);
        const QRect room = TextRoom(combo);
        // Two pixels past the text's last one stay clear as well.
        const QRect clear = room.adjusted(0, 0, 2, 0);
        const qreal ratio = combo->devicePixelRatioF();
        const QImage image = combo->grab().toImage();
        for (int y = clear.top(); y <= clear.bottom(); ++y) {
            const QRgb background = image.pixel(static_cast<int>(clear.left() * ratio), static_cast<int>(y * ratio));
            for (int x = clear.left(); x <= clear.right(); ++x) {
                const QRgb pixel = image.pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
                QVERIFY2(pixel == background,
                         qPrintable(QStringLiteral("%1: something is drawn at %2, %3 inside the text field")
                                        .arg(QLatin1String(name))
                                        .arg(x)
                                        .arg(y)));
            }
        }
    }
}

void TestWindowUsability::controlsShowTheirText_data()
{
    QTest::addColumn<QString>("listItem");
    QTest::addColumn<QString>("quizItem");
    QTest::addColumn<bool>("miles");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("steps");
    QTest::newRow("as created") << QString() << QString() << false << false << 0 << 0;
    QTest::newRow("lengths in miles") << QString() << "mQuizLength" << true << false << 0 << 0;
    QTest::newRow("drainage") << QString() << "mQuizDrainage" << false << false << 0 << 0;
    QTest::newRow("discharge") << QString() << "mQuizDischarge" << false << false << 0 << 0;
    QTest::newRow("outflow list asked") << QString() << "mQuizOutflow" << false << false << 0 << 1;
    QTest::newRow("outflow typed asked") << QString() << "mQuizOutflow" << false << true << 0 << 1;
    QTest::newRow("continent answered") << QString() << "mQuizContinent" << false << false << 0 << 2;
    QTest::newRow("countries") << QString() << "mQuizCountries" << false << false << 0 << 0;
    QTest::newRow("countries asked") << QString() << "mQuizCountries" << false << false << 0 << 1;
    QTest::newRow("countries of Africa answered") << "mOptionsListAF" << "mQuizCountries" << false << false << 0 << 2;
    // The widest evaluation heading: as many questions as the fixture's full list allows.
    QTest::newRow("full list, every river asked") << "mOptionsListFull" << "mQuizLength" << false << false << 999
                                                  << 1;
}

void TestWindowUsability::controlsShowTheirText()
{
    QFETCH(QString, listItem);
    QFETCH(QString, quizItem);
    QFETCH(bool, miles);
    QFETCH(bool, manual);
    QFETCH(int, questions);
    QFETCH(int, steps);
    if (!listItem.isEmpty())
        Trigger(qPrintable(listItem));
    if (miles)
        Trigger("mOptionsMiles");
    if (manual)
        Trigger("mOptionsOutFlowManual");
    if (questions > 0)
        SetQuestionCount(*Window, questions);
    if (!quizItem.isEmpty())
        Trigger(qPrintable(quizItem));
    for (int step = 0; step < steps; ++step)
        QTest::mouseClick(Find<QPushButton>("btQuestion"), Qt::LeftButton);
    if (questions > 0)
        QVERIFY2(Find<QLabel>("laEval")->text().contains(QStringLiteral("/%1)").arg(Inspect(Window->Quiz()).QuestionsTotal())),
                 qPrintable(Find<QLabel>("laEval")->text()));
    VerifyControlsShowTheirText(Window.get());
}

// The names the shipped data can put on the answer controls, in the window that reads it.
void TestWindowUsability::shippedDataFits()
{
    const QString root = QStringLiteral(ORVANA1_SOURCE_DIR);
    QVERIFY(QFile::exists(root + "/data/rivers.txt"));
    CreateWindow(root);
    const TQuizTestView quiz(Window->Quiz());
    QVERIFY(Window->Quiz().DataLoaded());

    // An outflow list holds the river's outflow and names from its continent's outflow list.
    std::set<std::string> outflows;
    std::set<std::string> countries;
    for (const TRiver &river : quiz.Rivers()) {
        outflows.insert(river.Outflow);
        countries.insert(river.Countries.begin(), river.Countries.end());
    }
    for (const TContinentData &continent : quiz.Continents()) {
        outflows.insert(continent.Outflows.begin(), continent.Outflows.end());
        countries.insert(continent.Countries.begin(), continent.Countries.end());
    }
    QStringList outflowNames;
    for (const std::string &name : outflows)
        outflowNames << QString::fromStdString(name);
    VerifyEntriesFit(ShowList("cobOutflow"), outflowNames);

    // A box holds a blank and a country; it must end before the next box begins, 175 pixels on.
    Trigger("mQuizCountries");
    auto *box = Find<QCheckBox>("cbCountry4");
    const int spacing = Find<QWidget>("cbCountry5")->x() - box->x();
    for (const std::string &country : countries) {
        box->setText(QStringLiteral(" ") + QString::fromStdString(country));
        QVERIFY2(box->sizeHint().width() <= spacing,
                 qPrintable(QStringLiteral("\"%1\" needs %2 pixels").arg(box->text()).arg(box->sizeHint().width())));
    }

    // The widest evaluation heading: every river of the full list asked.
    Trigger("mOptionsListFull");
    SetQuestionCount(*Window, static_cast<int>(quiz.Rivers().size()));
    Trigger("mQuizLength");
    QTest::mouseClick(Find<QPushButton>("btQuestion"), Qt::LeftButton);
    QCOMPARE(quiz.QuestionsTotal(), static_cast<std::int32_t>(quiz.Rivers().size()));
    VerifyControlsShowTheirText(Window.get());
}

void TestWindowUsability::verdictReadable_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QColor>("background");
    const QColor green(0, 255, 0);
    const QColor yellow(255, 255, 0);
    const QColor red(255, 0, 0);
    const std::pair<const char *, QPalette> palettes[] = {{"light palette", QApplication::style()->standardPalette()},
                                                          {"dark palette", DarkPalette()}};
    for (const auto &[name, palette] : palettes) {
        QTest::addRow("%s, correct", name) << palette << int(TVerdictKind::Correct) << green;
        QTest::addRow("%s, correct after folding", name) << palette << int(TVerdictKind::CorrectAfterFolding) << yellow;
        QTest::addRow("%s, false", name) << palette << int(TVerdictKind::False) << red;
    }
}

// The verdict keeps its colour in any palette, and its text, as drawn, stands out from it at
// least 4.5:1.
void TestWindowUsability::verdictReadable()
{
    QFETCH(QPalette, palette);
    QFETCH(int, kind);
    QFETCH(QColor, background);
    const QPalette userPalette = QApplication::palette();
    const auto restore = qScopeGuard([&] { QApplication::setPalette(userPalette); });
    QApplication::setPalette(palette);
    CreateWindow(WindowData);

    GiveVerdict(static_cast<TVerdictKind>(kind));
    auto *field = Find<QLineEdit>("edEval");
    QVERIFY(!field->text().isEmpty());
    const QImage image = field->grab().toImage();
    const QRect inside = field->rect().adjusted(3, 3, -3, -3);
    const TDrawnColours drawn = DrawnColours(image, inside, QPoint(inside.right() - 2, inside.center().y()));
    QCOMPARE(drawn.Background, background);
    QVERIFY2(ContrastRatio(drawn.Text, drawn.Background) >= 4.5, qPrintable(Described(drawn)));
}

void TestWindowUsability::scoreHeadingsReadable_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addRow("light palette") << QApplication::style()->standardPalette();
    QTest::addRow("dark palette") << DarkPalette();
    // As some high-contrast themes have it: dark fields, light buttons.
    QPalette lightButtons = DarkPalette();
    lightButtons.setColor(QPalette::Button, QColor("#E0E0E0"));
    lightButtons.setColor(QPalette::ButtonText, Qt::black);
    QTest::addRow("dark fields, light buttons") << lightButtons;
}

// The score's heading cells are drawn on the button colour, with text that can be read on it.
void TestWindowUsability::scoreHeadingsReadable()
{
    QFETCH(QPalette, palette);
    const QPalette userPalette = QApplication::palette();
    const auto restore = qScopeGuard([&] { QApplication::setPalette(userPalette); });
    QApplication::setPalette(palette);
    CreateWindow(WindowData);

    auto *grid = Find<QTableWidget>("sgEval");
    const QImage image = grid->viewport()->grab().toImage();
    for (int row = 0; row < grid->rowCount(); ++row) {
        const QRect cell = grid->visualItemRect(grid->item(row, 0)).adjusted(1, 1, -2, -2);
        const TDrawnColours drawn = DrawnColours(image, cell, QPoint(cell.right() - 1, cell.center().y()));
        QCOMPARE(drawn.Background, palette.color(QPalette::Button));
        QVERIFY2(ContrastRatio(drawn.Text, drawn.Background) >= 4.5,
                 qPrintable(grid->item(row, 0)->text() + ": " + Described(drawn)));
    }
}

// Typed outflows of South American rivers until one is judged the way asked: right, right in
// plain letters (the first answer with an accent), or wrong.
void TestWindowUsability::GiveVerdict(TVerdictKind kind)
{
    Trigger("mOptionsListSA");
    Trigger("mOptionsOutFlowManual");
    Trigger("mQuizOutflow");
    auto *typed = Find<QLineEdit>("edOutflow");
    auto *button = Find<QPushButton>("btQuestion");
    while (Inspect(Window->Quiz()).QuestionNumber() < Inspect(Window->Quiz()).QuestionsTotal() - 1) {
        QTest::mouseClick(button, Qt::LeftButton);
        const std::string answer = Inspect(Window->Quiz()).CorrectAnswer();
        const std::string plain = FoldAccents(answer);
        const bool folding = kind == TVerdictKind::CorrectAfterFolding;
        if (folding && plain == answer) {
            QTest::keyClicks(typed, Q(answer));
            QTest::mouseClick(button, Qt::LeftButton);
            continue;
        }
        QTest::keyClicks(typed, Q(kind == TVerdictKind::False ? std::string("Nowhere") : folding ? plain : answer));
        QTest::mouseClick(button, Qt::LeftButton);
        return;
    }
    QFAIL("no outflow with an accent was asked");
}

void TestWindowUsability::returnOnTheButton_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<bool>("presses");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << false << true;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << true;
    QTest::newRow("Space, as before") << int(Qt::Key_Space) << int(Qt::NoModifier) << false << true;
    QTest::newRow("Return held down") << int(Qt::Key_Return) << int(Qt::NoModifier) << true << false;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false << false;
    QTest::newRow("Shift+Enter") << int(Qt::Key_Enter) << int(Qt::ShiftModifier | Qt::KeypadModifier) << false
                                 << false;
}

void TestWindowUsability::returnOnTheButton()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, autoRepeat);
    QFETCH(bool, presses);
    auto *button = Find<QPushButton>("btQuestion");
    Window->activateWindow();
    button->setFocus();
    QTRY_VERIFY(button->hasFocus());
    QCOMPARE(button->text(), QStringLiteral("Start"));

    const auto keys = static_cast<Qt::KeyboardModifiers>(modifiers);
    if (autoRepeat) {
        // A key held down arrives as a first press and repeats; the first one was the press.
        QKeyEvent repeat(QEvent::KeyPress, key, keys, QStringLiteral("\r"), true);
        QApplication::sendEvent(button, &repeat);
    } else {
        QTest::keyClick(button, static_cast<Qt::Key>(key), keys);
    }
    QCOMPARE(button->text(), presses ? QStringLiteral("Answer") : QStringLiteral("Start"));
    QCOMPARE(Find<QLineEdit>("edName")->text().isEmpty(), !presses);
    if (!presses)
        return;
    // Once more: the answer is judged.
    QTest::keyClick(button, static_cast<Qt::Key>(key), keys);
    QCOMPARE(button->text(), QStringLiteral("Question"));
    QVERIFY(!Find<QLineEdit>("edEval")->text().isEmpty());
}

void TestWindowUsability::returnInTypedOutflow_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void TestWindowUsability::returnInTypedOutflow()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    const auto keys = static_cast<Qt::KeyboardModifiers>(modifiers);
    Trigger("mOptionsOutFlowManual");
    Trigger("mQuizOutflow");
    auto *typed = Find<QLineEdit>("edOutflow");
    auto *button = Find<QPushButton>("btQuestion");
    QVERIFY(typed->isVisible());

    // Before the first question the button reads "Start": Return in the box starts nothing.
    typed->setFocus();
    QTest::keyClick(typed, static_cast<Qt::Key>(key), keys);
    QCOMPARE(button->text(), QStringLiteral("Start"));
    QVERIFY(Find<QLineEdit>("edName")->text().isEmpty());

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(button->text(), QStringLiteral("Answer"));
    const QString river = Find<QLineEdit>("edName")->text();
    typed->setFocus();
    QTest::keyClicks(typed, QString::fromStdString(Inspect(Window->Quiz()).CorrectAnswer()));
    QTest::keyClick(typed, static_cast<Qt::Key>(key), keys);
    QCOMPARE(Find<QLineEdit>("edEval")->text(), QStringLiteral("This is correct!"));
    QCOMPARE(button->text(), QStringLiteral("Question"));
    QCOMPARE(Inspect(Window->Quiz()).CorrectCount(), 1);

    // Now the button asks: Return in the box leaves that to the button.
    QTest::keyClick(typed, static_cast<Qt::Key>(key), keys);
    QCOMPARE(button->text(), QStringLiteral("Question"));
    QCOMPARE(Find<QLineEdit>("edName")->text(), river);
    QCOMPARE(Inspect(Window->Quiz()).QuestionNumber(), 1);
}

void TestWindowUsability::returnOnHelpClose()
{
    ShowHelp();
    Trigger("mHelpHelp");
    QVERIFY(Help->isVisible());
    auto *close = Help->findChild<QPushButton *>("btClose");
    close->setFocus();
    QTest::keyClick(close, Qt::Key_Return);
    QVERIFY(!Help->isVisible());
    QVERIFY(Window->isVisible());
}

void TestWindowUsability::helpFromAnyState_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("shown");
    QTest::newRow("never shown") << "new" << true;
    QTest::newRow("closed") << "closed" << true;
    QTest::newRow("minimised") << "minimised" << true;
    QTest::newRow("shown") << "shown" << false;
    QTest::newRow("shown behind the main window") << "behind" << false;
}

void TestWindowUsability::helpFromAnyState()
{
    QFETCH(QString, state);
    QFETCH(bool, shown);
    ShowHelp();
    if (state != QLatin1String("new")) {
        Trigger("mHelpHelp");
        QVERIFY(QTest::qWaitForWindowExposed(Help.get()));
    }
    if (state == QLatin1String("closed")) {
        QTest::mouseClick(Help->findChild<QPushButton *>("btClose"), Qt::LeftButton);
        QVERIFY(!Help->isVisible());
    } else if (state == QLatin1String("minimised")) {
        Help->showMinimized();
        QTRY_VERIFY(Help->isMinimized());
        // The toolkit still counts a minimised window as visible.
        QVERIFY(Help->isVisible());
    } else if (state == QLatin1String("behind")) {
        Window->raise();
        Window->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), Window.get());
    }

    Trigger("mHelpHelp");
    QCOMPARE(Help->isVisible(), shown);
    if (shown) {
        QVERIFY(!Help->isMinimized());
        QCOMPARE(Help->windowState(), Qt::WindowNoState);
        QVERIFY(QTest::qWaitForWindowExposed(Help.get()));
        QTRY_COMPARE(QApplication::activeWindow(), Help.get());
        // And "Help" once more hides it again.
        Trigger("mHelpHelp");
        QVERIFY(!Help->isVisible());
    }
    QVERIFY(Window->isVisible());
}

void TestWindowUsability::fitOnScreen_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("place");
    const QRect wide(0, 0, 1920, 1080);
    const QRect small(0, 0, 1280, 800);
    // A panel along the top and one at the left: the available area does not start at 0, 0.
    const QRect panels(60, 30, 1220, 770);
    QTest::newRow("fits: stays") << QRect(203, 211, 1138, 270) << wide << QPoint(203, 211);
    QTest::newRow("fits exactly at the right edge") << QRect(142, 211, 1138, 270) << small << QPoint(142, 211);
    QTest::newRow("one pixel too far right") << QRect(143, 211, 1138, 270) << small << QPoint(142, 211);
    QTest::newRow("main window on 1280 x 800") << QRect(203, 211, 1138, 270) << small << QPoint(142, 211);
    QTest::newRow("help window on 1280 x 800") << QRect(448, 238, 1001, 524) << small << QPoint(279, 238);
    QTest::newRow("too low") << QRect(448, 400, 1001, 524) << small << QPoint(279, 276);
    QTest::newRow("above and left of the area") << QRect(20, 10, 400, 300) << panels << QPoint(60, 30);
    QTest::newRow("inside the panels' area") << QRect(100, 40, 400, 300) << panels << QPoint(100, 40);
    QTest::newRow("wider than the area: left edge shown") << QRect(203, 211, 1300, 270) << small << QPoint(0, 211);
    QTest::newRow("larger than the area: top-left shown") << QRect(300, 300, 1400, 900) << panels << QPoint(60, 30);
    QTest::newRow("a second screen to the right") << QRect(2000, 100, 1138, 270) << QRect(1920, 0, 1280, 1024)
                                                  << QPoint(2000, 100);
    QTest::newRow("beyond the second screen") << QRect(2100, 100, 1138, 270) << QRect(1920, 0, 1280, 1024)
                                              << QPoint(2062, 100);
}

void TestWindowUsability::fitOnScreen()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, place);
    QCOMPARE(FitOnScreen(frame, available), place);
}

// On the 1280 x 800 screen both windows keep their designed top and move left just enough to
// show their right edge, frame and close box included.
void TestWindowUsability::windowsOnASmallScreen()
{
    QCOMPARE(Window->screen()->availableGeometry(), Screen);
    ShowHelp();
    Trigger("mHelpHelp");
    QVERIFY(QTest::qWaitForWindowExposed(Help.get()));
    for (QWidget *window : {static_cast<QWidget *>(Window.get()), static_cast<QWidget *>(Help.get())}) {
        const QRect frame = window->frameGeometry();
        const QString name = window->metaObject()->className();
        QVERIFY2(Screen.contains(frame), qPrintable(name));
        QCOMPARE(frame.right(), Screen.right());
        QCOMPARE(frame.top(), window == Help.get() ? 238 : 211);
        QCOMPARE(window->size(), window == Help.get() ? QSize(1001, 524) : QSize(1138, 245));
    }
    // Hidden and shown again, the help window stays where it was put.
    const QPoint place = Help->pos();
    Trigger("mHelpHelp");
    Trigger("mHelpHelp");
    QVERIFY(QTest::qWaitForWindowExposed(Help.get()));
    QCOMPARE(Help->pos(), place);
}

// The map window opens below the main window, both whole on the 1280 x 800 screen, so that the
// question button stays in sight while the map shows the river just judged.
void TestWindowUsability::mapBelowTheMainWindow()
{
    ShowHelp();
    Trigger("mHelpMap");
    QVERIFY(QTest::qWaitForWindowExposed(Map.get()));
    const QRect map = Map->frameGeometry();
    QVERIFY(Screen.contains(map));
    QVERIFY(map.top() > Window->frameGeometry().bottom());
    QCOMPARE(map.right(), Screen.right());
    QCOMPARE(Map->size(), QSize(1138, 270));
}

void TestWindowUsability::accessibleNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    // name: what the control's own interface reads (empty where the platform reads the value,
    // as combo boxes on Linux do); label: the label a screen reader reads with it.
    QTest::newRow("river") << "edName" << "River" << "River";
    QTest::newRow("length") << "cobLength" << QString() << "Length";
    QTest::newRow("drainage area") << "cobDrainage" << QString() << "Drainage area";
    QTest::newRow("discharge") << "cobDischarge" << QString() << "Discharge";
    QTest::newRow("outflow list") << "cobOutflow" << QString() << "Outflow";
    QTest::newRow("typed outflow") << "edOutflow" << "Outflow" << QString();
    QTest::newRow("continent") << "cobContinent" << QString() << "Continent";
    QTest::newRow("evaluation field") << "edEval" << "Answer evaluation" << QString();
    QTest::newRow("score grid") << "sgEval" << "Evaluation" << QString();
    QTest::newRow("help text") << "Memo1" << "Help text" << QString();
    QTest::newRow("map") << "pbMap" << "Map" << QString();
    QTest::newRow("river facts") << "saMapCaption" << "River facts" << QString();
    // A list view reports no label relation; its own name says what it lists, as its label does:
    // outside a quiz every river.
    QTest::newRow("rivers") << "lbJudged" << "Rivers" << QString();
}

void TestWindowUsability::accessibleNames()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, label);
    ShowHelp();
    QWidget *widget = Window->findChild<QWidget *>(control);
    if (!widget)
        widget = Help->findChild<QWidget *>(control);
    if (!widget)
        widget = Map->findChild<QWidget *>(control);
    QVERIFY2(widget, qPrintable(control));
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(interface);
    const QString heard = interface->text(QAccessible::Name);
    if (name.isEmpty()) {
        // On platforms that read a combo box's own name, it is its label.
#ifndef Q_OS_UNIX
        QCOMPARE(heard, label);
#endif
    } else {
        QCOMPARE(heard, name);
    }
    QStringList labels;
    for (const auto &relation : interface->relations(QAccessible::Label))
        labels << relation.first->text(QAccessible::Name);
    QCOMPARE(labels, label.isEmpty() ? QStringList() : QStringList{label});
}

void TestWindowUsability::reviewReadsLineByLine_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("repeat"); // how often a line repeats its answer, to make it long
    QTest::newRow("a short quiz") << 10 << 1;
    QTest::newRow("more lines than shown") << 25 << 1;
    QTest::newRow("long lines") << 12 << 3;
}

// The final message's details show each line of the review whole, without wrapping it, and as
// many lines as fit in ReviewLinesShown without scrolling.
void TestWindowUsability::reviewReadsLineByLine()
{
    QFETCH(int, lines);
    QFETCH(int, repeat);
    QStringList reviewLines;
    for (int i = 1; i <= lines; ++i)
        reviewLines << QStringLiteral("%1. Mississippi-Missouri: answered \"%2\"; correct answer \"North America\" - false")
                           .arg(i)
                           .arg(QStringLiteral("South America ").repeated(repeat).trimmed());
    const QString review = reviewLines.join(u'\n');

    bool measured = false;
    QTimer::singleShot(0, this, [&] {
        // Closed whatever happens below, so that a failed check cannot leave the test waiting.
        const auto done = qScopeGuard([] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        QCOMPARE(box->detailedText(), review);
        QAbstractButton *show = nullptr;
        for (QAbstractButton *button : box->buttons()) {
            if (box->buttonRole(button) == QMessageBox::ActionRole)
                show = button;
        }
        QVERIFY(show);
        show->click();
        auto *details = box->findChild<QTextEdit *>();
        QVERIFY(details && details->isVisible());
        QTest::qWait(0);
        QCOMPARE(details->lineWrapMode(), QTextEdit::NoWrap);
        QVERIFY(box->frameGeometry().width() <= Screen.width());
        const QSizeF text = details->document()->size();
        QVERIFY2(details->viewport()->width() >= text.width(), qPrintable(QString::number(text.width())));
        QVERIFY(!details->horizontalScrollBar()->isVisible());
        const int lineSpacing = details->fontMetrics().lineSpacing();
        QVERIFY(details->viewport()->height() >= std::min(lines, ReviewLinesShown) * lineSpacing);
        QCOMPARE(details->verticalScrollBar()->isVisible(), lines > ReviewLinesShown);
        measured = true;
    });
    ShowFinalMessage(Window.get(), QStringLiteral("Orvana quiz"), QStringLiteral("All questions have been done. Quiz over."),
                     review);
    QVERIFY(measured);
}

int main(int argc, char *argv[])
{
    // The screen of a small laptop, smaller than the two windows' designed places need.
    return RunOnLaptopScreen<TestWindowUsability>(800, argc, argv);
}

#include "test_window_usability.moc"

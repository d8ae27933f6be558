#include "main_window_access.h"
#include "map_images.h"
#include "modal_answers.h"

#include "quiz_view/quiz_test_view.h"
#include "ui/contrast.h"
#include "ui/map/map.h"
#include "ui/map/map_reading.h"
#include "ui/map/projection.h"
#include "ui/map/view.h"
#include "ui/orvana1.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSemaphore>
#include <QSet>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <memory>

namespace {

constexpr std::uint32_t Seed = 7;
const QString QuizFolder = QStringLiteral(ORVANA1_TEST_DATA "/map_quiz");
const QString ReadingText = QStringLiteral("Reading the map…");
const QString WorldText =
    QStringLiteral("The world. After each answer the map shows the river just judged, with its basin; "
                   "outside a quiz, choose any river from the list.");

// The captions of the fixture's rivers, read off its rivers.txt.
const std::map<QString, QString> Captions = {
    {"Alpha", "Alpha\nLength 2,850\u00A0km, drainage area 817,000\u00A0km², discharge 6,500\u00A0m³/s, "
              "outflow Black Sea, continent Europe.\nBasin countries: Westland, Eastland.\n\nFrom its source in Westland "
              "the Alpha flows through Eastland, past Delta Crossing and Sea Gate into the Black Sea. River of the "
              "list flowing into it: Delta.\n\nThe thin lines are its delta's arms; its length runs along the thick one."},
    {"Beta", "Beta (course not in the map data)\nLength 2,000\u00A0km, drainage area 250,000\u00A0km², "
             "discharge 3,100\u00A0m³/s, outflow North Sea, continent Europe.\nBasin countries: Eastland."
             "\n\nThe Beta flows into the North Sea."},
    {"Gamma-Wide-Mountains", "Gamma-Wide-Mountains\nLength 1,500\u00A0km, drainage area 120,000\u00A0km², "
                             "discharge unknown, outflow Gulf of Lion, continent Europe.\nBasin countries: Southland."
                             "\nThe map's line misses the upper 120\u00A0km.\n\nFrom its source in Southland the "
                             "Gamma-Wide-Mountains flows past Port Wide into the Gulf of Lion."},
    {"Delta", "Delta\nLength 1,200\u00A0km, drainage area 50,000\u00A0km², discharge 400\u00A0m³/s, "
              "outflow Alpha, continent Europe.\nBasin countries: Westland.\n\nFrom its source in Westland the Delta "
              "flows past Midford into the Alpha.\n\nIt flows into the Alpha, drawn dashed."},
};
// The captions of the Alpha and the Delta while the other is not judged: the route names neither
// the Delta nor the town named after it, nor the Alpha as the river flowed into.
const std::map<QString, QString> CaptionsAlone = {
    {"Alpha", "Alpha\nLength 2,850\u00A0km, drainage area 817,000\u00A0km², discharge 6,500\u00A0m³/s, "
              "outflow Black Sea, continent Europe.\nBasin countries: Westland, Eastland.\n\nFrom its source in Westland "
              "the Alpha flows through Eastland, past Sea Gate into the Black Sea.\n\nThe thin lines are its delta's "
              "arms; its length runs along the thick one."},
    {"Delta", "Delta\nLength 1,200\u00A0km, drainage area 50,000\u00A0km², discharge 400\u00A0m³/s, "
              "outflow Alpha, continent Europe.\nBasin countries: Westland.\n\nFrom its source in Westland the Delta "
              "flows past Midford into another river of the list."},
};

// The caption of a river once the rivers are judged.
QString CaptionAfter(const QString &river, const QStringList &judged)
{
    const QString other = river == "Alpha" ? "Delta" : river == "Delta" ? "Alpha" : QString();
    return other.isEmpty() || judged.contains(other) ? Captions.at(river) : CaptionsAlone.at(river);
}
const QStringList FixtureRivers = {"Alpha", "Beta", "Gamma-Wide-Mountains", "Delta"};
const QStringList FixtureCountries = {"Westland", "Eastland", "Southland", "Farland"};

// Points on the fixture's courses, in degrees: pointing there may name the river.
const std::vector<std::pair<QString, QPointF>> CoursePoints = {
    {"Alpha", {2, 45}},   {"Alpha", {10, 45.5}}, {"Alpha", {14, 45.25}}, {"Gamma-Wide-Mountains", {5, 35}},
    {"Gamma-Wide-Mountains", {10, 33.5}}, {"Delta", {4, 49}},    {"Delta", {5, 47}},     {"Delta", {5.5, 46.15}},
};

// The basins as the fixture's rivers.txt gives them.
const std::map<QString, QStringList> Basins = {
    {"Alpha", {"Westland", "Eastland"}}, {"Beta", {"Eastland"}}, {"Gamma-Wide-Mountains", {"Southland"}}, {"Delta", {"Westland"}}};
// The cities of each river as the fixture's map.txt places them, those the map may name while no
// other river is judged: not Delta Crossing, which names the Delta.
const std::map<QString, std::vector<TRouteCity>> CitiesJudgedAlone = {
    {"Alpha", {{"Sea Gate", 16, 45.2, 23}}},
    {"Beta", {}},
    {"Gamma-Wide-Mountains", {{"Port Wide", 9, 33.6, 37}}},
    {"Delta", {{"Midford", 5.05, 47, 43}}}};
// Every city of the fixture's map.txt, where it lies.
const std::vector<QPointF> CityPlaces = {{6.1, 45.3}, {16, 45.2}, {9, 33.6}, {5.05, 47}};
// The middle of each country near the courses, in degrees, away from every line.
const std::map<QString, QPointF> CountryMiddles = {
    {"Westland", {3, 43}}, {"Eastland", {15, 43}}, {"Southland", {10, 37}}};

// The moment of a quiz at which the map window is first opened.
enum class TOpened { BeforeStart, QuestionOpen, AfterVerdict, AfterFinalMessage };

// Files of the fixture, each with texts replaced: pairs of what is replaced and by what; an
// empty text to replace stands for the whole file.
using TEdits = QMap<QString, QStringList>;

// Copies the fixture's data into the folder, edited.
bool WriteEditedQuiz(const QString &folder, const TEdits &edits)
{
    if (!QDir(folder).mkdir("data"))
        return false;
    const QDir data(QuizFolder + "/data");
    for (const QString &name : data.entryList(QDir::Files)) {
        QFile source(data.filePath(name));
        if (!source.open(QIODevice::ReadOnly))
            return false;
        QString content = QString::fromUtf8(source.readAll());
        const QStringList edit = edits.value(name);
        for (qsizetype at = 0; at + 1 < edit.size(); at += 2) {
            if (edit[at].isEmpty())
                content = edit[at + 1];
            else if (content.contains(edit[at]))
                content.replace(edit[at], edit[at + 1]);
            else
                return false;
        }
        QFile copy(folder + "/data/" + name);
        if (!copy.open(QIODevice::WriteOnly) || copy.write(content.toUtf8()) < 0)
            return false;
    }
    return true;
}

// Along the points, a dashed line drawn between the two images: some pixels changed, the
// gaps between the dashes not.
bool IsDashed(const QImage &without, const QImage &with, const std::vector<QPoint> &along)
{
    int changed = 0;
    for (const QPoint &point : along) {
        if (ContrastRatio(with.pixelColor(point), without.pixelColor(point)) > 1.5)
            ++changed;
    }
    return changed > 0 && changed < static_cast<int>(along.size());
}

bool Near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 30;
}

} // namespace

Q_DECLARE_METATYPE(TOpened)

class TestMapWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menuItemTogglesMap();
    void polishedWhenFirstShown();
    void verdictShowsJudgedRiver();
    void openQuestionKeepsMap();
    void reviewListShowsRiverAgain();
    void practiceRoundListsItsOwn();
    void drawsCourseBasinAndWater_data();
    void drawsCourseBasinAndWater();
    void riverWithoutCourse();
    void riverWithoutCourseFramedOnBasin_data();
    void riverWithoutCourseFramedOnBasin();
    void resizedKeepsTheView_data();
    void resizedKeepsTheView();
    void nothingClipped_data();
    void nothingClipped();
    void lengthInChosenUnit();
    void brokenMapFile_data();
    void brokenMapFile();
    void slowMapLeavesQuizUsable();
    void extraRiversLeaveVerdictsQuick();
    void closingDuringReadReturnsAtOnce();
    void markupShownAsText_data();
    void markupShownAsText();
    void exploresMaterialOutsideQuiz();
    void routeOfShippedRiver_data();
    void routeOfShippedRiver();
    void judgedFirstAfterQuiz();
    void neverNamesOpenRiver_data();
    void neverNamesOpenRiver();
    void openQuestionShowsNoOtherName();
    void keysMoveView_data();
    void keysMoveView();
    void wheelZoomsAboutPointer();
    void dragPansAndDoubleClickFrames();
    void tooltipNamesRiverOrCountry();
    void clickShowsRiverOutsideQuiz();
    void outflowRiverDrawn();
    void tributaryDrawnLighter_data();
    void tributaryDrawnLighter();
    void countryAnswerShaded_data();
    void countryAnswerShaded();
    void legendBesideWhereNoCornerIsFree();

private:
    /// The main window and the map window on the folder's data.
    void OpenWindowsIn(const QString &folder);
    /// The windows of the test, on a copy of the fixture with the edits made.
    void OpenEditedQuiz(const QString &folder, const TEdits &edits);
    void ShowMap();
    void Trigger(const char *item);
    /// Clicks the question button; the final message, if one comes, is answered with OK.
    void Click();
    /// Asks and judges every question of a quiz; returns the rivers in the order judged.
    QStringList RunWholeQuiz();
    QString Caption() const;
    /// Whether the map window says it is reading the map.
    bool Reading() const;
    QStringList ListTexts() const;
    TMapView *View() const;
    /// Where the place lies in the view.
    QPoint At(double lon, double lat) const;
    /// What the tooltip shows, rendered, when pointing at the place: "" for none.
    QString TooltipAt(double lon, double lat);
    /// Everything the window names at this moment: list entries, the caption's first line, the
    /// map's description, what pointing at every fixture course, city and city's mark names,
    /// every river the view knows by name and every name written on the map.
    QStringList NamedRivers() const;
    /// Chooses the river from the map's list by typing its first letters.
    void TypeInList(const QString &letters);
    QImage MapImage() const;
    /// The colour the map has at the place.
    QColor ColourAt(double lon, double lat) const;

    std::unique_ptr<TfOrvana1> Window;
    std::unique_ptr<TfMap> Map;
};

void TestMapWindow::init()
{
    OpenWindowsIn(QuizFolder);
}

void TestMapWindow::OpenWindowsIn(const QString &folder)
{
    QVERIFY(QDir::setCurrent(folder));
    std::vector<TSeenBox> seen;
    Window = ShowMainWindow(Seed, seen);
    QVERIFY(seen.empty());
    Map = std::make_unique<TfMap>(MapReaderFor(Window->Quiz().Rivers()), Window.get());
    fMap = Map.get();
}

void TestMapWindow::cleanup()
{
    Map.reset();
    Window.reset();
}

void TestMapWindow::OpenEditedQuiz(const QString &folder, const TEdits &edits)
{
    QVERIFY(WriteEditedQuiz(folder, edits));
    // The windows of init() read the fixture as it was; these read the edited copy.
    cleanup();
    OpenWindowsIn(folder);
}

void TestMapWindow::ShowMap()
{
    Trigger("mHelpMap");
    QVERIFY(QTest::qWaitForWindowExposed(Map.get()));
    // Read on a thread of its own: done when the map or a refusal stands in its place.
    QTRY_VERIFY(!Reading());
}

void TestMapWindow::Trigger(const char *item)
{
    FindNamed<QAction>(Window.get(), item)->trigger();
}

void TestMapWindow::Click()
{
    RunAnswering([this] { QTest::mouseClick(FindNamed<QPushButton>(Window.get(), "btQuestion"), Qt::LeftButton); },
                 {{TReply::Ok, {}}});
}

QStringList TestMapWindow::RunWholeQuiz()
{
    QStringList judged;
    const auto *button = FindNamed<QPushButton>(Window.get(), "btQuestion");
    Click();
    while (button->text() == QStringLiteral("Answer")) {
        judged << FindNamed<QLineEdit>(Window.get(), "edName")->text();
        Click();
        if (button->text() == QStringLiteral("Question"))
            Click();
    }
    return judged;
}

QString TestMapWindow::Caption() const
{
    return FindNamed<QLabel>(Map.get(), "laMapCaption")->text();
}

bool TestMapWindow::Reading() const
{
    const auto *message = FindNamed<QLabel>(Map.get(), "laMapMessage");
    return message->isVisible() && message->text() == ReadingText;
}

QStringList TestMapWindow::ListTexts() const
{
    QStringList texts;
    const auto *list = FindNamed<QListWidget>(Map.get(), "lbJudged");
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

TMapView *TestMapWindow::View() const
{
    return FindNamed<TMapView>(Map.get(), "pbMap");
}

QPoint TestMapWindow::At(double lon, double lat) const
{
    return View()->Transform().map(ProjectPoint(TGeoPoint{lon, lat})).toPoint();
}

QStringList TestMapWindow::NamedRivers() const
{
    QStringList texts = ListTexts();
    for (const QWidget *widget : Map->findChildren<QWidget *>()) {
        texts << widget->accessibleName() << widget->accessibleDescription() << widget->toolTip();
        if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            // The facts line of a judged river may name the river it flows out to, as the data do.
            for (const QString &line : label->text().split(u'\n')) {
                if (!line.startsWith(QStringLiteral("Length ")))
                    texts << line;
            }
        }
    }
    for (const auto &[river, point] : CoursePoints)
        texts << View()->NameAt(At(point.x(), point.y()));
    // The cities, marked or not, and the marks drawn.
    for (const QPointF &city : CityPlaces)
        texts << View()->NameAt(At(city.x(), city.y()));
    for (const TMapLabel &label : View()->Names()) {
        if (label.Kind == TLabelKind::City)
            texts << View()->NameAt(label.Mark.center().toPoint());
    }
    for (const auto &[river, path] : View()->Rivers())
        texts << QString::fromStdString(river);
    for (const TMapLabel &label : View()->Names())
        texts << label.Text;
    QStringList rivers;
    for (const QString &river : FixtureRivers) {
        const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(river));
        if (std::any_of(texts.begin(), texts.end(), [&](const QString &text) { return text.contains(word); }))
            rivers << river;
    }
    return rivers;
}

void TestMapWindow::TypeInList(const QString &letters)
{
    auto *list = FindNamed<QListWidget>(Map.get(), "lbJudged");
    list->setFocus();
    // A new search, not the letters typed before continued.
    list->keyboardSearch(QString());
    QTest::keyClicks(list, letters);
}

QImage TestMapWindow::MapImage() const
{
    return FindNamed<TMapView>(Map.get(), "pbMap")->grab().toImage();
}

QColor TestMapWindow::ColourAt(double lon, double lat) const
{
    const auto *view = FindNamed<TMapView>(Map.get(), "pbMap");
    // The pixel that holds the point: rounding would take a neighbour for points on its far half.
    const QPointF at = view->Transform().map(ProjectPoint(TGeoPoint{lon, lat}));
    return MapImage().pixelColor(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
}

void TestMapWindow::menuItemTogglesMap()
{
    const QList<QAction *> items = FindNamed<QMenu>(Window.get(), "mHelp")->actions();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items.last()->objectName(), QStringLiteral("mHelpMap"));
    QCOMPARE(items.last()->text(), QStringLiteral("Map"));

    QVERIFY(!Map->isVisible());
    QVERIFY(!Map->testAttribute(Qt::WA_QuitOnClose));
    Trigger("mHelpMap");
    QVERIFY(Map->isVisible());
    Trigger("mHelpMap");
    QVERIFY(!Map->isVisible());

    // Minimised it is shown again, normally; Close only hides it, and the same window returns.
    Trigger("mHelpMap");
    Map->showMinimized();
    Trigger("mHelpMap");
    QVERIFY(Map->isVisible());
    QVERIFY(!Map->isMinimized());
    QTest::mouseClick(FindNamed<QPushButton>(Map.get(), "btClose"), Qt::LeftButton);
    QVERIFY(!Map->isVisible());
    QCOMPARE(fMap, Map.get());
    QVERIFY(Window->isVisible());
    Trigger("mHelpMap");
    QVERIFY(Map->isVisible());
}

void TestMapWindow::polishedWhenFirstShown()
{
    // The hidden window is left alone by the event loop, which first paints the main window.
    QApplication::processEvents();
    QVERIFY(!Map->testAttribute(Qt::WA_WState_Polished));
    ShowMap();
    QVERIFY(Map->testAttribute(Qt::WA_WState_Polished));
    // Shown in its 15-pixel face, every control with it.
    for (const char *control : {"laMapCaption", "laJudged", "lbJudged", "btClose"})
        QCOMPARE(FindNamed<QWidget>(Map.get(), control)->font().pixelSize(), 15);
}

void TestMapWindow::verdictShowsJudgedRiver()
{
    ShowMap();
    const auto *view = FindNamed<TMapView>(Map.get(), "pbMap");
    const auto *list = FindNamed<QListWidget>(Map.get(), "lbJudged");
    QCOMPARE(Caption(), WorldText);
    QCOMPARE(view->accessibleDescription(), QStringLiteral("The world."));

    const auto *button = FindNamed<QPushButton>(Window.get(), "btQuestion");
    Click();
    QStringList judged;
    while (button->text() == QStringLiteral("Answer")) {
        const QString asked = FindNamed<QLineEdit>(Window.get(), "edName")->text();
        QVERIFY(Captions.count(asked));
        // The learner's own zoom gives way to the framing of the river judged.
        QTest::keyClick(View(), Qt::Key_Minus);
        const QRectF zoomed = view->View();
        Click();
        judged << asked;
        QCOMPARE(view->View(), view->Framing());
        QVERIFY(view->View() != zoomed);
        QCOMPARE(Caption(), CaptionAfter(asked, judged));
        QCOMPARE(view->accessibleDescription(), Captions.at(asked).section(u'\n', 0, 0));
        QCOMPARE(list->count(), int(judged.size()));
        const bool right = !FindNamed<QLineEdit>(Window.get(), "edEval")->text().startsWith(QStringLiteral("False"));
        QCOMPARE(list->currentItem()->text(), asked + (right ? QStringLiteral(" - right") : QStringLiteral(" - false")));
        if (button->text() == QStringLiteral("Question"))
            Click();
    }
    QCOMPARE(judged.size(), FixtureRivers.size());
}

void TestMapWindow::openQuestionKeepsMap()
{
    ShowMap();
    const QImage world = MapImage();
    Click();
    // The first question is open: still the world, never the river asked.
    QCOMPARE(MapImage(), world);
    QCOMPARE(Caption(), WorldText);

    Click();
    const QString judged = Caption();
    const QImage shown = MapImage();
    QVERIFY(shown != world);
    Click();
    QCOMPARE(FindNamed<QPushButton>(Window.get(), "btQuestion")->text(), QStringLiteral("Answer"));
    QCOMPARE(Caption(), judged);
    QCOMPARE(MapImage(), shown);

    // A new quiz goes back to the world, and offers every river of the fixture, none chosen.
    Trigger("mQuizDrainage");
    QCOMPARE(Caption(), WorldText);
    QCOMPARE(MapImage(), world);
    QCOMPARE(ListTexts(), FixtureRivers);
    QVERIFY(FindNamed<QListWidget>(Map.get(), "lbJudged")->selectedItems().isEmpty());
}

void TestMapWindow::reviewListShowsRiverAgain()
{
    const QStringList judged = RunWholeQuiz();
    QCOMPARE(judged.size(), FixtureRivers.size());
    // Judged while the map was hidden: it shows the last one when it is first shown.
    ShowMap();
    QCOMPARE(Caption(), Captions.at(judged.last()));

    auto *list = FindNamed<QListWidget>(Map.get(), "lbJudged");
    QCOMPARE(list->count(), judged.size());
    for (int row = 0; row < judged.size(); ++row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        QCOMPARE(list->currentRow(), row);
        QCOMPARE(Caption(), Captions.at(judged[row]));
    }

    // Start again: the world, and an empty list.
    Click();
    QCOMPARE(list->count(), 0);
    QCOMPARE(Caption(), WorldText);
}

void TestMapWindow::practiceRoundListsItsOwn()
{
    ShowMap();
    auto *list = FindNamed<QListWidget>(Map.get(), "lbJudged");
    auto *length = FindNamed<QComboBox>(Window.get(), "cobLength");
    auto *button = FindNamed<QPushButton>(Window.get(), "btQuestion");
    const auto answer = [&](bool right) {
        const int at = length->findText(QString::fromStdString(Inspect(Window->Quiz()).CorrectAnswer()));
        QVERIFY(at >= 0);
        length->setCurrentIndex(right ? at : (at + 1) % length->count());
    };
    // The quiz asks each of the fixture's rivers: the first answered right, the others false.
    const int questions = 4;
    QSet<QString> missed;
    QTest::mouseClick(button, Qt::LeftButton);
    for (int question = 1; question <= questions; ++question) {
        answer(question == 1);
        if (question > 1)
            missed << FindNamed<QLineEdit>(Window.get(), "edName")->text();
        if (question < questions) {
            Click();
            Click();
        }
    }
    const auto boxes = RunAnswering([&] { QTest::mouseClick(button, Qt::LeftButton); }, {{TReply::Practise, {}}});
    QCOMPARE(boxes.size(), 1u);
    QCOMPARE(list->count(), 0);
    QCOMPARE(Caption(), WorldText);

    QSet<QString> listed;
    for (int question = 1; question < questions; ++question) {
        const QString asked = FindNamed<QLineEdit>(Window.get(), "edName")->text();
        listed << asked;
        Click();
        // Once the round's final message is closed, the rest of the material follows its rivers.
        QCOMPARE(list->count(), question < questions - 1 ? question : questions);
        QVERIFY2(list->currentItem()->text().startsWith(asked + QStringLiteral(" - ")),
                 qPrintable(list->currentItem()->text()));
        // The river flowed into and the tributary are named only once judged in the round itself.
        QCOMPARE(Caption(), CaptionAfter(asked, QStringList(listed.begin(), listed.end())));
        if (question < questions - 1)
            Click();
    }
    QCOMPARE(listed, missed);
}

void TestMapWindow::drawsCourseBasinAndWater_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light palette") << false;
    QTest::newRow("dark palette") << true;
}

void TestMapWindow::drawsCourseBasinAndWater()
{
    QFETCH(bool, dark);
    if (dark)
        Map->setPalette(DarkMapPalette());
    const QColor land = Map->palette().color(QPalette::Base);
    ShowMap();
    // Before any verdict the basin is not shaded.
    QVERIFY(Near(ColourAt(7, 48), land));
    const QStringList judged = RunWholeQuiz();
    auto *list = FindNamed<QListWidget>(Map.get(), "lbJudged");
    list->setCurrentRow(static_cast<int>(judged.indexOf(QStringLiteral("Alpha"))));
    QCOMPARE(Caption(), Captions.at("Alpha"));

    // The course from 2° E to 18° E near 45° N, its two basin countries shaded, the third
    // country plain, the lake in the first one water like the sea.
    const QColor course = ColourAt(2, 45);
    const QColor basin = ColourAt(7, 48);
    const QColor water = ColourAt(28, 45);
    QVERIFY(Near(ColourAt(14, 45.25), course));
    QVERIFY(Near(ColourAt(16, 42), basin));
    QVERIFY(Near(ColourAt(10, 38), land));
    QVERIFY(Near(ColourAt(5, 41.5), water));
    // Each told apart from what lies beside it; water and basin as dark as the palette.
    QVERIFY(ContrastRatio(water, land) > 1.3);
    QVERIFY(ContrastRatio(basin, land) > 1.3);
    QVERIFY(ContrastRatio(course, water) > 3);
    QVERIFY(ContrastRatio(course, basin) > 2.5);
    QCOMPARE(water.lightness() < 128, dark);
    QCOMPARE(basin.lightness() < 128, dark);

    // The whole course and basin are in view, with room around them.
    const auto *view = FindNamed<TMapView>(Map.get(), "pbMap");
    const QRectF basinBounds(QPointF(0, -50), QPointF(20, -40));
    QVERIFY(view->View().contains(basinBounds.adjusted(-1, -1, 1, 1)));
}

void TestMapWindow::riverWithoutCourse()
{
    ShowMap();
    const QStringList judged = RunWholeQuiz();
    FindNamed<QListWidget>(Map.get(), "lbJudged")->setCurrentRow(static_cast<int>(judged.indexOf("Beta")));
    QCOMPARE(Caption(), Captions.at("Beta"));
    // Its basin shaded and its source and mouth marked, all in view.
    const auto *view = FindNamed<TMapView>(Map.get(), "pbMap");
    QVERIFY(view->View().contains(QRectF(QPointF(10, -50), QPointF(20, -40))));
    QVERIFY(view->View().contains(ProjectPoint(TGeoPoint{11, 44})));
    const QColor basin = ColourAt(12, 42);
    QVERIFY(!Near(basin, Map->palette().color(QPalette::Base)));
    QVERIFY(Near(ColourAt(18, 48), basin));
    const QPoint mouth = view->Transform().map(ProjectPoint(TGeoPoint{15, 48})).toPoint();
    const QImage image = MapImage();
    bool ring = false;
    for (int dx = 2; dx <= 8 && !ring; ++dx)
        ring = ContrastRatio(image.pixelColor(mouth + QPoint(dx, 0)), basin) > 3;
    QVERIFY2(ring, "no mark at the mouth");
    QVERIFY2(ContrastRatio(ColourAt(11, 44), basin) > 3, "no mark at the source");
}

void TestMapWindow::riverWithoutCourseFramedOnBasin_data()
{
    QTest::addColumn<TEdits>("edits");
    QTest::addColumn<QPointF>("kept"); // the point of Beta that lies in its basin, in degrees
    QTest::newRow("its source in Antarctica") << TEdits{{"map.txt", {"source 11,44", "source -150,-80"}}}
                                              << QPointF(15, 48);
    QTest::newRow("its outlet and mouth in the Arctic")
        << TEdits{{"map.txt", {"outlet 15,48\nmouth 15,48", "outlet 150,85\nmouth 150,85"}}} << QPointF(11, 44);
}

void TestMapWindow::riverWithoutCourseFramedOnBasin()
{
    QFETCH(TEdits, edits);
    QFETCH(QPointF, kept);
    QTemporaryDir folder;
    OpenEditedQuiz(folder.path(), edits);
    ShowMap();
    const QStringList judged = RunWholeQuiz();
    FindNamed<QListWidget>(Map.get(), "lbJudged")->setCurrentRow(static_cast<int>(judged.indexOf("Beta")));
    // Framed on Eastland and the point near it, as if the far one were not there.
    const QRectF framed = View()->Framing();
    QVERIFY(framed.contains(QRectF(QPointF(10, -50), QPointF(20, -40))));
    QVERIFY(framed.contains(ProjectPoint(TGeoPoint{kept.x(), kept.y()})));
    QVERIFY2(framed.width() < 60 && framed.height() < 60,
             qPrintable(QStringLiteral("%1 x %2").arg(framed.width()).arg(framed.height())));
}

void TestMapWindow::resizedKeepsTheView_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("the smallest window") << QSize(640, 200);
    QTest::newRow("a 1280 x 800 screen") << QSize(1280, 800);
    QTest::newRow("tall and narrow") << QSize(700, 900);
}

void TestMapWindow::resizedKeepsTheView()
{
    QFETCH(QSize, size);
    ShowMap();
    Click();
    Click();
    auto *view = FindNamed<TMapView>(Map.get(), "pbMap");
    const QRectF framed = view->View();
    Map->resize(size);
    QApplication::processEvents();
    // The same part of the map, centred and whole in the view at its new size.
    QCOMPARE(view->View(), framed);
    const QRectF shown = view->Transform().mapRect(framed);
    QVERIFY(QRectF(view->rect()).adjusted(-0.5, -0.5, 0.5, 0.5).contains(shown));
    QVERIFY(std::abs(shown.center().x() - view->width() / 2.0) < 0.5);
    QVERIFY(std::abs(shown.center().y() - view->height() / 2.0) < 0.5);
    QVERIFY(std::abs(shown.width() - view->width()) < 0.5 || std::abs(shown.height() - view->height()) < 0.5);
}

void TestMapWindow::nothingClipped_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("the smallest the window allows") << QSize(1, 1);
    QTest::newRow("as designed") << QSize(1138, 270);
    QTest::newRow("a 1920 x 1080 screen") << QSize(1920, 1080);
}

void TestMapWindow::nothingClipped()
{
    QFETCH(QSize, size);
    // The fixture's third river has a name as long as the river list's column allows.
    RunWholeQuiz();
    ShowMap();
    Map->resize(size);
    QApplication::processEvents();
    QCOMPARE(Map->size(), size.expandedTo(Map->minimumSize()));

    const auto *list = FindNamed<QListWidget>(Map.get(), "lbJudged");
    QCOMPARE(list->count(), FixtureRivers.size());
    QVERIFY(!list->horizontalScrollBar()->isVisible());
    const QFontMetrics metrics(list->font());
    for (int row = 0; row < list->count(); ++row) {
        const QString entry = list->item(row)->text();
        QVERIFY2(metrics.horizontalAdvance(entry) < list->viewport()->width(), qPrintable(entry));
    }

    // The credit whole, beside the map rather than over it, and no part of the window over another.
    const auto *credit = FindNamed<QLabel>(Map.get(), "laMapCredit");
    QVERIFY(credit->isVisible());
    QVERIFY(credit->width() >= credit->sizeHint().width());
    QVERIFY(credit->height() >= credit->sizeHint().height());
    const QStringList parts{"pbMap", "laMapCredit", "saMapCaption", "laJudged", "lbJudged", "btClose"};
    for (const QString &part : parts) {
        const auto *widget = FindNamed<QWidget>(Map.get(), qPrintable(part));
        const QRect place(widget->mapTo(Map.get(), QPoint(0, 0)), widget->size());
        QVERIFY2(!place.isEmpty() && Map->rect().contains(place), qPrintable(part));
        for (const QString &other : parts.mid(parts.indexOf(part) + 1)) {
            const auto *next = FindNamed<QWidget>(Map.get(), qPrintable(other));
            const QRect beside(next->mapTo(Map.get(), QPoint(0, 0)), next->size());
            QVERIFY2(!place.intersects(beside), qPrintable(part + " and " + other));
        }
    }
}

void TestMapWindow::lengthInChosenUnit()
{
    const QStringList judged = RunWholeQuiz();
    ShowMap();
    FindNamed<QListWidget>(Map.get(), "lbJudged")
        ->setCurrentRow(static_cast<int>(judged.indexOf("Gamma-Wide-Mountains")));
    QVERIFY(Caption().contains(QStringLiteral("Length 1,500\u00A0km,")));
    // The learner's own view is kept while only the unit changes.
    View()->setFocus();
    QTest::keyClick(View(), Qt::Key_Plus);
    QTest::keyClick(View(), Qt::Key_Right);
    const QRectF zoomed = View()->View();
    QVERIFY(zoomed != View()->Framing());
    Trigger("mOptionsMiles");
    QCOMPARE(View()->View(), zoomed);
    QVERIFY2(Caption().contains(QStringLiteral("Length 932\u00A0mi,")), qPrintable(Caption()));
    QVERIFY2(Caption().contains(QStringLiteral("\nThe map's line misses the upper 75\u00A0mi.\n")), qPrintable(Caption()));
}

void TestMapWindow::brokenMapFile_data()
{
    QTest::addColumn<QString>("folder"); // none: an empty folder, or the edited fixture
    QTest::addColumn<TEdits>("edits");
    QTest::addColumn<QString>("expected");
    const QString broken = QStringLiteral(ORVANA1_TEST_DATA "/map_broken/");
    QTest::newRow("no data folder") << QString() << TEdits() << QStringLiteral("./data/map.txt: Invalid filename");
    QTest::newRow("no map file") << QStringLiteral(ORVANA1_TEST_DATA "/five_rivers") << TEdits()
                                 << QStringLiteral("./data/map.txt: File not found");
    QTest::newRow("a latitude that is no number")
        << broken + "bad_point" << TEdits()
        << QStringLiteral("./data/map.txt, line 3, column 18: \"x\" is not a latitude");
    QTest::newRow("an unknown record") << broken + "unknown_record" << TEdits()
                                       << QStringLiteral("./data/map.txt, line 4: unknown record \"ocean\"");
    QTest::newRow("a byte-order mark")
        << QString() << TEdits{{"map.txt", {"# Made-up", QChar(0xFEFF) + QStringLiteral("# Made-up")}}}
        << QStringLiteral("./data/map.txt, line 1: the file starts with a UTF-8 byte-order mark");

    // Maps that read but leave the drawing without what it needs.
    QTest::newRow("a map of comments only")
        << QString() << TEdits{{"map.txt", {"", "# nothing drawn yet\n"}}}
        << QStringLiteral("./data/map.txt: the file holds no record of the map");
    QTest::newRow("a river without its entry")
        << QString() << TEdits{{"map.txt", {"river Gamma-Wide-Mountains\ncourse 5,35 15,32\n"
                                                   "short upper 120 km: no line for its headwaters\nmouth 15,32\n"
                                                   "through Southland\ncity 9,33.6 Port Wide\ninto sea Gulf of Lion\n",
                                            ""}}}
        << QStringLiteral("./data/rivers.txt, line 6: the river \"Gamma-Wide-Mountains\" has no entry in ./data/map.txt");
    QTest::newRow("a basin country without a shape")
        << QString() << TEdits{{"map.txt", {"country Southland\n", "country Southlands\n"}}}
        << QStringLiteral("./data/rivers.txt, line 6: the basin country \"Southland\" has no shape in ./data/map.txt");
}

void TestMapWindow::brokenMapFile()
{
    QFETCH(QString, folder);
    QFETCH(TEdits, edits);
    QFETCH(QString, expected);
    QTemporaryDir scratch;
    if (!edits.isEmpty())
        QVERIFY(WriteEditedQuiz(scratch.path(), edits));
    QVERIFY(QDir::setCurrent(folder.isEmpty() ? scratch.path() : folder));
    auto *message = FindNamed<QLabel>(Map.get(), "laMapMessage");
    // Nothing is read before the map is first shown.
    QVERIFY(message->text().isEmpty());
    ShowMap();
    QVERIFY(message->isVisible());
    QVERIFY2(message->text().contains(expected), qPrintable(message->text()));
    QVERIFY(!FindNamed<TMapView>(Map.get(), "pbMap")->isVisible());

    // The quiz goes on, and the caption still follows it.
    Click();
    const QString asked = FindNamed<QLineEdit>(Window.get(), "edName")->text();
    Click();
    QVERIFY(!FindNamed<QLineEdit>(Window.get(), "edEval")->text().isEmpty());
    QCOMPARE(Caption().section(u'\n', 0, 0), asked);
}

void TestMapWindow::slowMapLeavesQuizUsable()
{
    // A reader held back until the test lets it go, and never longer than ten seconds.
    auto letGo = std::make_shared<QSemaphore>();
    Map = std::make_unique<TfMap>(
        [letGo, listed = Window->Quiz().Rivers()](const std::atomic<bool> &stopped) {
            letGo->tryAcquire(1, 10000);
            return ReadMapForWindow(listed, stopped);
        },
        Window.get());
    fMap = Map.get();
    Trigger("mHelpMap");
    QVERIFY(QTest::qWaitForWindowExposed(Map.get()));
    QVERIFY(Reading());
    const auto *view = FindNamed<TMapView>(Map.get(), "pbMap");
    QVERIFY(!view->isVisible());

    // A question asked and judged while the map reads; the facts follow it at once.
    Click();
    const QString asked = FindNamed<QLineEdit>(Window.get(), "edName")->text();
    QVERIFY(Captions.count(asked));
    Click();
    QVERIFY(!FindNamed<QLineEdit>(Window.get(), "edEval")->text().isEmpty());
    QCOMPARE(Caption().section(u'\n', 0, 0), asked);
    QVERIFY(Reading());
    // Closed and opened again, the window goes on reading.
    QTest::mouseClick(FindNamed<QPushButton>(Map.get(), "btClose"), Qt::LeftButton);
    Trigger("mHelpMap");
    QVERIFY(Reading());

    letGo->release();
    QTRY_VERIFY(!Reading());
    QVERIFY(view->isVisible());
    QCOMPARE(Caption(), CaptionAfter(asked, {asked}));
    QCOMPARE(view->accessibleDescription(), Captions.at(asked).section(u'\n', 0, 0));
}

void TestMapWindow::extraRiversLeaveVerdictsQuick()
{
    // A hundred thousand entries for rivers the list does not hold, which check flags, with
    // courses over the fixture's countries and names longer than the list's.
    QString extra;
    for (int i = 0; i < 100000; ++i)
        extra += QStringLiteral("river An extra river of a long name, longer than any river's, number %1\n"
                                "course %2,41 %2,49\nunsourced made up\n")
                     .arg(i)
                     .arg(1 + (i % 1800) / 100.0);
    QTemporaryDir folder;
    OpenEditedQuiz(folder.path(), {{"map.txt", {"river Alpha", extra + "river Alpha"}}});
    ShowMap();

    // Each verdict with the map painted after it, within a frame at 60 Hz: the median, so that
    // one stall of a shared machine does not count.
    const auto *button = FindNamed<QPushButton>(Window.get(), "btQuestion");
    std::vector<double> milliseconds;
    Click();
    QElapsedTimer timer;
    while (button->text() == QStringLiteral("Answer")) {
        timer.start();
        Click();
        View()->repaint();
        milliseconds.push_back(timer.nsecsElapsed() / 1e6);
        if (button->text() == QStringLiteral("Question"))
            Click();
    }
    QVERIFY(milliseconds.size() >= 3);
    std::sort(milliseconds.begin(), milliseconds.end());
    const double median = milliseconds[milliseconds.size() / 2];
    QVERIFY2(median < 1000.0 / 60, qPrintable(QStringLiteral("%1 ms").arg(median)));
    // The list measured its own entries, none of the extra ones.
    const auto *list = FindNamed<QListWidget>(Map.get(), "lbJudged");
    QVERIFY(list->width() < QFontMetrics(list->font()).horizontalAdvance(extra.section(u'\n', 0, 0).mid(6)));
}

void TestMapWindow::closingDuringReadReturnsAtOnce()
{
    // The fixture with land enough for the reading to take seconds.
    QTemporaryDir scratch;
    QVERIFY(WriteEditedQuiz(scratch.path(), {}));
    QFile map(scratch.filePath("data/map.txt"));
    QVERIFY(map.open(QIODevice::Append));
    const QByteArray island = "land 30,-60 30.5,-60 30.5,-59.5\n";
    for (int record = 0; record < 400000; ++record)
        map.write(island);
    map.close();
    QVERIFY(QDir::setCurrent(scratch.path()));

    auto started = std::make_shared<QSemaphore>();
    auto givenUp = std::make_shared<std::atomic<bool>>(false);
    Map = std::make_unique<TfMap>(
        [started, givenUp, listed = Window->Quiz().Rivers()](const std::atomic<bool> &stopped) {
            started->release();
            const TMapReading reading = ReadMapForWindow(listed, stopped);
            *givenUp = reading.GivenUp;
            return reading;
        },
        Window.get());
    fMap = Map.get();
    Trigger("mHelpMap");
    QVERIFY(started->tryAcquire(1, 10000));
    QVERIFY(Reading());
    QElapsedTimer timer;
    timer.start();
    Map.reset();
    const qint64 closed = timer.elapsed();
    // The program's end waits for the pool's threads, the reading among them.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
    const qint64 ended = timer.elapsed();
    QVERIFY2(closed < 100, qPrintable(QStringLiteral("closing took %1 ms").arg(closed)));
    QVERIFY2(ended < 100, qPrintable(QStringLiteral("the reading ended %1 ms after closing").arg(ended)));
    // Given up halfway, not read to its end.
    QVERIFY(*givenUp);
}

void TestMapWindow::markupShownAsText_data()
{
    QTest::addColumn<TEdits>("edits");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown"); // what the label must hold, markup and all
    QTest::addColumn<QPointF>("pointed"); // where pointing names it, when the map is drawn
    QTest::addColumn<QString>("tooltip"); // what the tooltip there shows

    QTest::newRow("a river name") << TEdits{{"rivers.txt", {"Alpha          ", "<h1>Alpha</h1> "}},
                                            {"map.txt", {"river Alpha", "river <h1>Alpha</h1>"}}}
                                  << "laMapCaption" << "<h1>Alpha</h1>\nLength 2,850" << QPointF(10, 45.5)
                                  << "<h1>Alpha</h1>";
    QTest::newRow("a country name") << TEdits{{"rivers.txt", {"Eastland", "<img src=\"east.png\">"}},
                                              {"map.txt", {"Eastland", "<img src=\"east.png\">"}}}
                                    << "laMapCaption" << "Basin countries: Westland, <img src=\"east.png\">."
                                    << QPointF(15, 43) << "<img src=\"east.png\">";
    QTest::newRow("a city name") << TEdits{{"map.txt", {"city 6.1,45.3 Delta Crossing", "city 6.1,45.3 <b>Delta</b> Crossing"}}}
                                 << "laMapCaption" << "past <b>Delta</b> Crossing and Sea Gate into" << QPointF(6.1, 45.3)
                                 << "<b>Delta</b> Crossing";
    QTest::newRow("a bad line") << TEdits{{"map.txt", {"mouth 15,48", "mouth 15,<b>48</b>"}}} << "laMapMessage"
                                << "\"<b>48</b>\" is not a latitude" << QPointF() << QString();
}

void TestMapWindow::markupShownAsText()
{
    QFETCH(TEdits, edits);
    QFETCH(QString, label);
    QFETCH(QString, shown);
    QTemporaryDir folder;
    OpenEditedQuiz(folder.path(), edits);

    const QStringList judged = RunWholeQuiz();
    ShowMap();
    auto *list = FindNamed<QListWidget>(Map.get(), "lbJudged");
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text().contains(QStringLiteral("Alpha")))
            list->setCurrentRow(row);
    }
    const auto *shownIn = FindNamed<QLabel>(Map.get(), qPrintable(label));
    QVERIFY(shownIn->isVisible());
    QVERIFY2(shownIn->text().contains(shown), qPrintable(shownIn->text()));
    QCOMPARE(shownIn->textFormat(), Qt::PlainText);
    QFETCH(QPointF, pointed);
    QFETCH(QString, tooltip);
    if (!tooltip.isEmpty())
        QCOMPARE(TooltipAt(pointed.x(), pointed.y()), tooltip);
}

void TestMapWindow::exploresMaterialOutsideQuiz()
{
    ShowMap();
    // Before Start every river of the material is offered, in the list's order, none chosen.
    auto *list = FindNamed<QListWidget>(Map.get(), "lbJudged");
    QCOMPARE(ListTexts(), FixtureRivers);
    QVERIFY(list->selectedItems().isEmpty());
    QCOMPARE(FindNamed<QLabel>(Map.get(), "laJudged")->text(), QStringLiteral("Rivers:"));
    QCOMPARE(Caption(), WorldText);

    // The list has the keyboard: the first arrow key chooses the first river.
    const QImage world = MapImage();
    QVERIFY(list->hasFocus());
    QApplication::processEvents();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(Caption(), Captions.at("Alpha"));
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(Caption(), Captions.at("Beta"));

    // Typing a name's first letters chooses it and shows it as a verdict would.
    TypeInList(QStringLiteral("Ga"));
    QCOMPARE(list->currentItem()->text(), QStringLiteral("Gamma-Wide-Mountains"));
    QCOMPARE(Caption(), Captions.at("Gamma-Wide-Mountains"));
    QCOMPARE(View()->accessibleDescription(), QStringLiteral("Gamma-Wide-Mountains"));
    QVERIFY(MapImage() != world);
    for (int row = 0; row < list->count(); ++row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        QCOMPARE(Caption(), Captions.at(FixtureRivers[row]));
    }

    // Choosing a quiz kind is still outside a quiz; Start leaves only the rivers judged.
    Trigger("mQuizDischarge");
    QCOMPARE(ListTexts(), FixtureRivers);
    Click();
    QCOMPARE(list->count(), 0);
    QCOMPARE(FindNamed<QLabel>(Map.get(), "laJudged")->text(), QStringLiteral("Rivers judged:"));
    QCOMPARE(Caption(), WorldText);
}

void TestMapWindow::routeOfShippedRiver_data()
{
    // What atlases and encyclopedias say of each river, in order from its source.
    QTest::addColumn<QString>("river");
    QTest::addColumn<QStringList>("countries");
    QTest::addColumn<QStringList>("cities");
    QTest::addColumn<QString>("into");
    QTest::addColumn<QStringList>("tributaries");
    QTest::newRow("Danube") << "Danube"
                            << QStringList{"in Germany", "Austria", "Slovakia", "Hungary", "Croatia and Serbia",
                                           "Bulgaria and Romania", "Ukraine"}
                            << QStringList{"Ulm", "Ingolstadt", "Regensburg", "Linz", "Vienna", "Bratislava", "Budapest",
                                           "Novi Sad", "Belgrade", "Ruse", "Brăila", "Galați"}
                            << "into the Black Sea." << QStringList();
    QTest::newRow("Nile") << "Nile" << QStringList{"in Burundi", "Tanzania", "Uganda", "South Sudan", "Sudan", "Egypt"}
                          << QStringList{"Juba", "Khartoum", "Omdurman", "Aswan", "Luxor", "Asyut", "Cairo"}
                          << "into the Mediterranean Sea." << QStringList{"Blue Nile"};
    QTest::newRow("Amazon") << "Amazon" << QStringList{"in Peru", "Colombia", "Brazil"}
                            << QStringList{"Pucallpa", "Iquitos", "Leticia", "Tefé", "Itacoatiara", "Óbidos", "Santarém"}
                            << "into the Atlantic Ocean."
                            << QStringList{"Ucayali", "Marañón", "Napo", "Javari", "Putumayo", "Juruá", "Japurá", "Purús",
                                           "Negro", "Madeira", "Tapajós", "Xingu"};
    QTest::newRow("Mississippi-Missouri")
        << "Mississippi-Missouri" << QStringList{"in the United States"}
        << QStringList{"Sioux City", "Omaha", "Kansas City", "St. Louis", "Memphis", "Baton Rouge", "New Orleans"}
        << "into the Gulf of Mexico." << QStringList{"Milk", "Yellowstone", "Platte", "Ohio", "Arkansas"};
    QTest::newRow("Mekong") << "Mekong" << QStringList{"in China", "Myanmar", "Thailand", "Laos", "Cambodia", "Vietnam"}
                            << QStringList{"Louangphrabang", "Vientiane", "Savannakhet", "Pakxe", "Phnom Penh"}
                            << "into the South China Sea." << QStringList();
}

void TestMapWindow::routeOfShippedRiver()
{
    QFETCH(QString, river);
    QFETCH(QStringList, countries);
    QFETCH(QStringList, cities);
    QFETCH(QString, into);
    QFETCH(QStringList, tributaries);
    // The shipped material, outside a quiz: every river may be shown and named.
    cleanup();
    QVERIFY(QDir::setCurrent(QStringLiteral(ORVANA1_SOURCE_DIR)));
    std::vector<TSeenBox> seen;
    Window = ShowMainWindow(Seed, seen);
    Map = std::make_unique<TfMap>(MapReaderFor(Window->Quiz().Rivers()), Window.get());
    fMap = Map.get();
    ShowMap();
    auto *list = FindNamed<QListWidget>(Map.get(), "lbJudged");
    const QList<QListWidgetItem *> found = list->findItems(river, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    list->setCurrentItem(found.front());

    // The route's paragraph: its first sentence, then the tributaries'.
    const QString start = QStringLiteral("\n\nFrom its source ");
    const QString caption = Caption();
    QVERIFY2(caption.contains(start), qPrintable(caption));
    const QString route = caption.mid(caption.indexOf(start) + 2).section(u'\n', 0, 0);
    const QString tributaryStart = QStringLiteral("flowing into it: ");
    const QString course = route.section(QStringLiteral(". River"), 0, 0);
    const auto inOrder = [](const QString &text, const QStringList &names) {
        qsizetype at = 0;
        for (const QString &name : names) {
            at = text.indexOf(name, at);
            if (at < 0)
                return false;
            at += name.size();
        }
        return true;
    };
    QVERIFY2(course.startsWith(QStringLiteral("From its source ") + countries.front()), qPrintable(route));
    QVERIFY2(inOrder(course.section(QStringLiteral(" past "), 0, 0), countries), qPrintable(route));
    QVERIFY2(inOrder(course.section(QStringLiteral(" past "), 1), cities), qPrintable(route));
    QVERIFY2(route.contains(into), qPrintable(route));
    if (tributaries.isEmpty())
        QVERIFY2(!route.contains(tributaryStart), qPrintable(route));
    else
        QVERIFY2(inOrder(route.section(tributaryStart, 1), tributaries), qPrintable(route));
    // A screen reader reads the caption's text.
    auto *label = FindNamed<QLabel>(Map.get(), "laMapCaption");
    QVERIFY(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name).contains(route));
}

void TestMapWindow::judgedFirstAfterQuiz()
{
    // Gamma-Wide-Mountains has no discharge, so a discharge quiz asks only the other three.
    Trigger("mQuizDischarge");
    const QStringList judged = RunWholeQuiz();
    QCOMPARE(judged.size(), 3);
    QVERIFY(!judged.contains(QStringLiteral("Gamma-Wide-Mountains")));
    ShowMap();
    // The judged, marked, first; the rest of the material after them in the list's order.
    const QStringList texts = ListTexts();
    QCOMPARE(texts.size(), FixtureRivers.size());
    QStringList rest = FixtureRivers;
    for (int row = 0; row < judged.size(); ++row) {
        QVERIFY2(texts[row] == judged[row] + QStringLiteral(" - right") || texts[row] == judged[row] + QStringLiteral(" - false"),
                 qPrintable(texts[row]));
        rest.removeOne(judged[row]);
    }
    QCOMPARE(texts.mid(judged.size()), rest);
    QCOMPARE(FindNamed<QListWidget>(Map.get(), "lbJudged")->currentRow(), judged.size() - 1);
    QCOMPARE(Caption(), Captions.at(judged.last()));

    // Found by its first letters whether judged or not.
    for (const QString &river : FixtureRivers) {
        FindNamed<QListWidget>(Map.get(), "lbJudged")->setCurrentRow(-1);
        TypeInList(river.left(2));
        QCOMPARE(Caption(), Captions.at(river));
    }
}

void TestMapWindow::neverNamesOpenRiver_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<TOpened>("opened");
    const std::pair<const char *, const char *> kinds[] = {
        {"length", "mQuizLength"},   {"drainage area", "mQuizDrainage"}, {"discharge", "mQuizDischarge"},
        {"outflow", "mQuizOutflow"}, {"continent", "mQuizContinent"},    {"countries", "mQuizCountries"}};
    const std::pair<const char *, TOpened> moments[] = {{"opened before Start", TOpened::BeforeStart},
                                                        {"opened on a question", TOpened::QuestionOpen},
                                                        {"opened after a verdict", TOpened::AfterVerdict},
                                                        {"opened after the final message", TOpened::AfterFinalMessage}};
    for (const auto &[kindName, item] : kinds) {
        for (const auto &[moment, opened] : moments)
            QTest::addRow("%s, %s", kindName, moment) << QString::fromLatin1(item) << opened;
    }
}

void TestMapWindow::neverNamesOpenRiver()
{
    QFETCH(QString, kind);
    QFETCH(TOpened, opened);
    Trigger(kind.toLatin1().constData());
    const auto openAt = [&](TOpened moment) {
        if (moment == opened && !Map->isVisible())
            ShowMap();
    };
    const auto *button = FindNamed<QPushButton>(Window.get(), "btQuestion");
    openAt(TOpened::BeforeStart);
    // Whole quizzes, each in an order of its own, then the first question after Start again.
    constexpr int WholeQuizzes = 3;
    for (int round = 0; round <= WholeQuizzes; ++round) {
        QStringList judged;
        Click();
        QCOMPARE(button->text(), QStringLiteral("Answer"));
        while (button->text() == QStringLiteral("Answer")) {
            const QString asked = FindNamed<QLineEdit>(Window.get(), "edName")->text();
            QVERIFY(FixtureRivers.contains(asked));
            openAt(TOpened::QuestionOpen);
            const QStringList named = NamedRivers();
            QVERIFY2(!named.contains(asked), qPrintable(asked + QStringLiteral(" is named while asked")));
            for (const QString &river : named)
                QVERIFY2(judged.contains(river), qPrintable(river + QStringLiteral(" is named, not judged")));
            if (round == WholeQuizzes)
                break;
            Click();
            judged << asked;
            openAt(TOpened::AfterVerdict);
            for (const QString &river : NamedRivers())
                QVERIFY2(judged.contains(river) || button->text() == QStringLiteral("Start"),
                         qPrintable(river + QStringLiteral(" is named, not judged")));
            if (button->text() == QStringLiteral("Question"))
                Click();
        }
        if (round < WholeQuizzes) {
            QCOMPARE(button->text(), QStringLiteral("Start"));
            openAt(TOpened::AfterFinalMessage);
            // Outside the quiz again every river may be explored.
            QCOMPARE(ListTexts().size(), FixtureRivers.size());
        }
    }
    QVERIFY(Map->isVisible());
}

void TestMapWindow::openQuestionShowsNoOtherName()
{
    // The window on the first question, drawn from the fixture and from a copy whose rivers
    // bear other names (all but the longest, which sets the list's width; the order of the names
    // kept): what it shows may not tell the two apart, as no river is judged yet.
    const auto firstQuestion = [this] {
        ShowMap();
        Click();
        return Map->grab().toImage();
    };
    const QImage fixture = firstQuestion();
    QVERIFY(!Reading());
    QCOMPARE(FindNamed<QPushButton>(Window.get(), "btQuestion")->text(), QStringLiteral("Answer"));
    QTemporaryDir folder;
    OpenEditedQuiz(folder.path(), {{"rivers.txt", {"Alpha ", "Aare  ", "Beta ", "Bug  ", "Delta ", "Don   "}},
                                   {"map.txt", {"Alpha", "Aare", "Beta", "Bug", "Delta", "Don"}}});
    const QImage renamed = firstQuestion();
    QVERIFY(!Reading());
    QCOMPARE(FindNamed<QPushButton>(Window.get(), "btQuestion")->text(), QStringLiteral("Answer"));
    QCOMPARE(renamed.size(), fixture.size());
    QVERIFY(renamed == fixture);
}

void TestMapWindow::keysMoveView_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<double>("widthFactor");
    QTest::addColumn<QPointF>("direction");
    QTest::newRow("+ zooms in") << int(Qt::Key_Plus) << 1 << 0.8 << QPointF();
    QTest::newRow("= zooms in as + without Shift") << int(Qt::Key_Equal) << 1 << 0.8 << QPointF();
    QTest::newRow("- zooms out") << int(Qt::Key_Minus) << 1 << 1.25 << QPointF();
    QTest::newRow("left moves west") << int(Qt::Key_Left) << 1 << 1.0 << QPointF(-1, 0);
    QTest::newRow("right moves east") << int(Qt::Key_Right) << 1 << 1.0 << QPointF(1, 0);
    QTest::newRow("up moves north") << int(Qt::Key_Up) << 1 << 1.0 << QPointF(0, -1);
    QTest::newRow("down moves south") << int(Qt::Key_Down) << 1 << 1.0 << QPointF(0, 1);
    // Out no further than the world, in no closer than the smallest country needs.
    QTest::newRow("- stops at the world") << int(Qt::Key_Minus) << 40 << 0.0 << QPointF();
    QTest::newRow("+ stops close in") << int(Qt::Key_Plus) << 40 << -1.0 << QPointF();
}

void TestMapWindow::keysMoveView()
{
    QFETCH(int, key);
    QFETCH(int, presses);
    QFETCH(double, widthFactor);
    QFETCH(QPointF, direction);
    ShowMap();
    TypeInList(QStringLiteral("Al"));
    TMapView *view = View();
    const QRectF framed = view->View();
    QCOMPARE(framed, view->Framing());
    view->setFocus();
    const QImage before = MapImage();
    for (int i = 0; i < presses; ++i)
        QTest::keyClick(view, Qt::Key(key));
    const QRectF moved = view->View();
    QVERIFY(MapImage() != before);
    if (widthFactor > 0) {
        QVERIFY(std::abs(moved.width() / framed.width() - widthFactor) < 1e-9);
        QVERIFY(std::abs(moved.height() / framed.height() - widthFactor) < 1e-9);
        const QPointF shift = moved.center() - framed.center();
        QVERIFY(std::abs(shift.x() * direction.y()) < 1e-9 && std::abs(shift.y() * direction.x()) < 1e-9);
        QVERIFY(QPointF::dotProduct(shift, direction) > 0 || direction.isNull());
        if (direction.isNull())
            QVERIFY(std::abs(shift.x()) < 1e-9 && std::abs(shift.y()) < 1e-9);
    } else if (widthFactor == 0) {
        QVERIFY(moved.contains(WorldView()) || moved.width() >= WorldView().width() - 1e-9);
        QVERIFY(moved.height() > framed.height());
        // The world in the middle, every longitude in sight, no band of sea on one side only.
        const QRectF world = view->Transform().mapRect(WorldView());
        QVERIFY(world.left() >= -0.5 && world.right() <= view->width() + 0.5);
        QVERIFY2(std::abs(world.center().x() - view->width() / 2.0) < 0.5, qPrintable(QString::number(world.center().x())));
    } else {
        // A tenth of a degree shows even the smallest country as more than a few pixels.
        QVERIFY(moved.height() < framed.height() / 10);
        QVERIFY(view->Transform().m22() * 0.1 > 5);
        QTest::keyClick(view, Qt::Key_Plus);
        QCOMPARE(view->View(), moved);
    }

    // Home frames the river again; a new choice frames its river afresh.
    QTest::keyClick(view, Qt::Key_Home);
    QCOMPARE(view->View(), framed);
    QCOMPARE(MapImage(), before);
    QTest::keyClick(view, Qt::Key(key));
    TypeInList(QStringLiteral("Ga"));
    QCOMPARE(view->View(), view->Framing());
    QVERIFY(view->View() != framed);
}

void TestMapWindow::wheelZoomsAboutPointer()
{
    ShowMap();
    TypeInList(QStringLiteral("Al"));
    TMapView *view = View();
    const QRectF framed = view->View();
    const QPointF pointer(view->width() * 0.3, view->height() * 0.6);
    const auto turn = [&](int degrees) {
        const QPointF under = view->Transform().inverted().map(pointer);
        QWheelEvent wheel(pointer, view->mapToGlobal(pointer), QPoint(), QPoint(0, degrees * 8), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
        // The place under the pointer stays under it.
        const QPointF after = view->Transform().map(under);
        QVERIFY(std::abs(after.x() - pointer.x()) < 0.5 && std::abs(after.y() - pointer.y()) < 0.5);
    };
    turn(15);
    QVERIFY(std::abs(view->View().width() - framed.width() / 1.25) < 1e-9);
    turn(-30);
    QVERIFY(std::abs(view->View().width() - framed.width() * 1.25) < 1e-9);
    QTest::mouseDClick(view, Qt::LeftButton, {}, view->rect().center());
    QCOMPARE(view->View(), framed);
}

void TestMapWindow::dragPansAndDoubleClickFrames()
{
    ShowMap();
    TypeInList(QStringLiteral("Ga"));
    TMapView *view = View();
    const QRectF framed = view->View();
    const QImage before = MapImage();
    // Dragged from a point of Alpha's line: the map moves with the pointer and nothing is chosen.
    const QPoint from = At(10, 45.5);
    const QPoint to = from + QPoint(60, 40);
    const QPointF grabbed = view->Transform().inverted().map(QPointF(from));
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step) {
        const QPoint at = from + (to - from) * step / 4;
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
    }
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    const QPointF now = view->Transform().map(grabbed);
    QVERIFY(std::abs(now.x() - to.x()) < 0.5 && std::abs(now.y() - to.y()) < 0.5);
    QCOMPARE(view->View().size(), framed.size());
    QCOMPARE(Caption(), Captions.at("Gamma-Wide-Mountains"));
    QVERIFY(MapImage() != before);

    QTest::mouseDClick(view, Qt::LeftButton, {}, to);
    QCOMPARE(view->View(), framed);
    QCOMPARE(MapImage(), before);
}

void TestMapWindow::tooltipNamesRiverOrCountry()
{
    ShowMap();
    TypeInList(QStringLiteral("Al"));
    TMapView *view = View();
    const auto pointAt = [this](double lon, double lat) { return TooltipAt(lon, lat); };
    // The chosen river, another river of the material drawn beneath it, a country, the sea.
    QCOMPARE(pointAt(10, 45.5), QStringLiteral("Alpha"));
    QCOMPARE(pointAt(5, 47), QStringLiteral("Delta"));
    QCOMPARE(pointAt(15, 43), QStringLiteral("Eastland"));
    QCOMPARE(pointAt(10, 37), QStringLiteral("Southland"));
    // A city of the river on its course, whose mark pointing names before the line.
    QCOMPARE(pointAt(6.1, 45.3), QStringLiteral("Delta Crossing"));
    // Another river chosen, the city's name no longer stands there.
    QVERIFY(QToolTip::isVisible());
    TypeInList(QStringLiteral("Ga"));
    QTRY_VERIFY(!QToolTip::isVisible());
    TypeInList(QStringLiteral("Al"));
    // The sea, and the lake in Westland, name nothing.
    for (const QPointF &water : {QPointF(28, 45), QPointF(5, 41.5)}) {
        QCOMPARE(pointAt(water.x(), water.y()), QString());
        QCOMPARE(view->NameAt(At(water.x(), water.y())), QString());
    }

    // During a quiz a line names its river only once the river is judged; the country else.
    Click();
    Click();
    const QString judged = FindNamed<QLineEdit>(Window.get(), "edName")->text();
    for (const auto &[river, point] : CoursePoints) {
        const QString named = pointAt(point.x(), point.y());
        if (river == judged)
            QCOMPARE(named, river);
        else
            QVERIFY2(!FixtureRivers.contains(named), qPrintable(named));
    }
}

QString TestMapWindow::TooltipAt(double lon, double lat)
{
    TMapView *view = View();
    const QPoint at = At(lon, lat);
    // The tooltip shown before would only fade out, after a while.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QStringLiteral("qtooltip_label"))
            window->hide();
    }
    QHelpEvent help(QEvent::ToolTip, at, view->mapToGlobal(at));
    QApplication::sendEvent(view, &help);
    return ShownToolTip();
}

void TestMapWindow::clickShowsRiverOutsideQuiz()
{
    ShowMap();
    TMapView *view = View();
    QTest::mouseClick(view, Qt::LeftButton, {}, At(10, 33.5));
    QCOMPARE(Caption(), Captions.at("Gamma-Wide-Mountains"));
    QCOMPARE(FindNamed<QListWidget>(Map.get(), "lbJudged")->currentItem()->text(), QStringLiteral("Gamma-Wide-Mountains"));
    // Beside any line, a click changes nothing.
    QTest::mouseClick(view, Qt::LeftButton, {}, At(15, 43));
    QCOMPARE(Caption(), Captions.at("Gamma-Wide-Mountains"));

    // During a quiz a click on the line of a river not judged does nothing.
    Click();
    Click();
    const QString judged = FindNamed<QLineEdit>(Window.get(), "edName")->text();
    const QString shown = Caption();
    for (const auto &[river, point] : CoursePoints) {
        if (river == judged)
            continue;
        QTest::mouseClick(view, Qt::LeftButton, {}, At(point.x(), point.y()));
        QCOMPARE(Caption(), shown);
    }
}

void TestMapWindow::outflowRiverDrawn()
{
    ShowMap();
    TMapView *view = View();
    // Delta framed with no river flowed into, then chosen from the list, which draws the Alpha.
    view->ShowRiver(TRiverScene{"Delta", {"Westland"}, {}, {}, {}, {}, {}});
    const QImage plain = MapImage();
    TypeInList(QStringLiteral("De"));
    QCOMPARE(Caption(), Captions.at("Delta"));
    const QImage drawn = MapImage();
    QVERIFY(drawn != plain);
    // Along the Alpha some pixels are drawn in its second style, some left as the gaps of the
    // dashes; away from it nothing changed.
    std::vector<QPoint> alpha;
    for (double lon = 3; lon <= 9; lon += 0.02) {
        if (const QPoint at = At(lon, 45 + (lon - 2) / 16); view->rect().contains(at))
            alpha.push_back(at);
    }
    QVERIFY2(IsDashed(plain, drawn, alpha), "the Alpha is not drawn dashed");
    for (const QPointF &place : {QPointF(5, 47), QPointF(3, 43), QPointF(8, 48)})
        QCOMPARE(drawn.pixelColor(At(place.x(), place.y())), plain.pixelColor(At(place.x(), place.y())));
    // Pointing at it names it.
    QCOMPARE(view->NameAt(At(5, 45 + 3.0 / 16)), QStringLiteral("Alpha"));
}

void TestMapWindow::tributaryDrawnLighter_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light palette") << false;
    QTest::newRow("dark palette") << true;
}

void TestMapWindow::tributaryDrawnLighter()
{
    QFETCH(bool, dark);
    if (dark)
        Map->setPalette(DarkMapPalette());
    ShowMap();
    TMapView *view = View();
    // The Alpha framed without its tributary, then chosen from the list, which draws the Delta.
    view->ShowRiver(TRiverScene{"Alpha", {"Westland", "Eastland"}, {}, {}, {}, {}, {}});
    const QImage plain = MapImage();
    TypeInList(QStringLiteral("Al"));
    QCOMPARE(Caption(), Captions.at("Alpha"));
    const QImage drawn = MapImage();
    // On the Delta's line, off the Alpha's: its pixel changed to a blue paler than the course's
    // on a light map, deeper on a dark one, and it stands out from the basin it crosses either way.
    const QPoint onDelta = At(4.5, 48);
    const QColor tributary = drawn.pixelColor(onDelta);
    QVERIFY(tributary != plain.pixelColor(onDelta));
    QVERIFY2(tributary.blue() > tributary.red() + 60, qPrintable(tributary.name()));
    const QColor course = drawn.pixelColor(At(10, 45.5));
    QVERIFY2(dark ? tributary.lightness() < course.lightness() : tributary.lightness() > course.lightness(),
             qPrintable(tributary.name() + " beside the course's " + course.name()));
    QVERIFY(ContrastRatio(tributary, plain.pixelColor(At(3, 47))) > 1.5);
    // Away from the Delta, nothing changed.
    for (const QPointF &place : {QPointF(3, 43), QPointF(8, 48), QPointF(15, 43)})
        QCOMPARE(drawn.pixelColor(At(place.x(), place.y())), plain.pixelColor(At(place.x(), place.y())));
}

void TestMapWindow::countryAnswerShaded_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("tickWrong");
    QTest::addColumn<bool>("leaveMissed");
    QTest::addColumn<bool>("far");
    QTest::newRow("a wrong tick and a missed country") << false << true << true << false;
    QTest::newRow("the same in a dark palette") << true << true << true << false;
    QTest::newRow("only a wrong tick") << false << true << false << false;
    QTest::newRow("a far country ticked, framed with the river") << false << true << false << true;
    QTest::newRow("only a missed country") << false << false << true << false;
    QTest::newRow("the basin ticked, nothing else") << false << false << false << false;
}

void TestMapWindow::countryAnswerShaded()
{
    QFETCH(bool, dark);
    QFETCH(bool, tickWrong);
    QFETCH(bool, leaveMissed);
    QFETCH(bool, far);
    if (dark)
        Map->setPalette(DarkMapPalette());
    ShowMap();
    // Each river as the first verdict of a quiz shows it before any answer: with its basin and
    // its cities, and with no other river judged yet to draw as the one it flows into or a
    // tributary, or to be named by a city.
    std::map<QString, QImage> unanswered;
    std::map<QString, QRectF> unansweredViews;
    for (const QString &river : FixtureRivers) {
        std::vector<std::string> basin;
        for (const QString &country : Basins.at(river))
            basin.push_back(country.toStdString());
        View()->ShowRiver(TRiverScene{river.toStdString(), basin, {}, {}, {}, {}, CitiesJudgedAlone.at(river)});
        unanswered[river] = MapImage();
        unansweredViews[river] = View()->View();
    }

    Trigger("mQuizCountries");
    Click();
    const QString asked = FindNamed<QLineEdit>(Window.get(), "edName")->text();
    const QStringList basin = Basins.at(asked);
    // The wrong tick a country in view beside the basin, the missed one the basin's first.
    QString wrong = far ? QStringLiteral("Farland") : QString();
    for (const QString &country : QStringList{"Southland", "Eastland", "Westland"}) {
        if (wrong.isEmpty() && !basin.contains(country))
            wrong = country;
    }
    const QString missed = basin.first();
    for (int box = 1; box <= 5; ++box) {
        auto *check = FindNamed<QCheckBox>(Window.get(), qPrintable(QStringLiteral("cbCountry%1").arg(box)));
        const QString country = check->text().trimmed();
        const bool tick = (basin.contains(country) && !(leaveMissed && country == missed)) ||
                          (tickWrong && country == wrong);
        if (tick)
            QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(4, check->height() / 2));
        QCOMPARE(check->isChecked(), tick);
    }
    Click();

    QString expected;
    if (tickWrong && leaveMissed)
        expected = QStringLiteral("You ticked %1, which is not in the basin; you missed %2.").arg(wrong, missed);
    else if (tickWrong)
        expected = QStringLiteral("You ticked %1, which is not in the basin.").arg(wrong);
    else if (leaveMissed)
        expected = QStringLiteral("You missed %1.").arg(missed);
    const QString caption = Caption();
    QVERIFY2(caption.startsWith(asked + QLatin1Char('\n')), qPrintable(caption));
    if (expected.isEmpty()) {
        QVERIFY2(!caption.contains(QStringLiteral("You ")), qPrintable(caption));
        QCOMPARE(MapImage(), unanswered.at(asked));
        return;
    }
    QVERIFY2(caption.endsWith(QStringLiteral("\n\n") + expected), qPrintable(caption));

    const QImage after = MapImage();
    const QRectF answered = View()->View();
    if (far) {
        // Out of the river's view before the answer; now its country and the river's course
        // are in view together.
        const QRectF farland(QPointF(-80, -10), QPointF(-40, 40));
        QVERIFY(!unansweredViews.at(asked).intersects(farland));
        const QRectF seen = View()->Transform().inverted().mapRect(QRectF(View()->rect()));
        QVERIFY(seen.contains(farland));
        QVERIFY(seen.contains(QRectF(QPointF(0, -50), QPointF(20, -30))));
        QCOMPARE(View()->View(), View()->Framing());
        QVERIFY(ContrastRatio(after.pixelColor(At(-60, 0)), Map->palette().color(QPalette::Base)) > 1.3);
        return;
    }
    // The same river without the answer, in the view the answer framed.
    std::vector<std::string> basinNames;
    for (const QString &country : basin)
        basinNames.push_back(country.toStdString());
    View()->ShowRiver(TRiverScene{asked.toStdString(), basinNames, {}, {}, {}, {}, {}});
    View()->SetView(answered);
    const QImage before = MapImage();
    // The legend comes with the shading, here in the top left corner, clear of the countries.
    QVERIFY(after.copy(0, 0, 60, 30) != before.copy(0, 0, 60, 30));
    if (tickWrong) {
        // Shaded in a colour of its own, hatched across it.
        const QPoint middle = At(CountryMiddles.at(wrong).x(), CountryMiddles.at(wrong).y());
        const QColor land = before.pixelColor(middle);
        const auto [darkest, lightest] = DarkestAndLightest(after, middle, 8, 8);
        QVERIFY2(ContrastRatio(darkest, lightest) > 2, "no hatching on the wrongly ticked country");
        QVERIFY(!Near(darkest, land) && !Near(lightest, land));
        QVERIFY(ContrastRatio(lightest, land) > 1.3 || ContrastRatio(darkest, land) > 1.3);
    }
    if (leaveMissed) {
        // The missed country keeps its basin shade inside and is outlined dashed.
        const QPoint middle = At(CountryMiddles.at(missed).x(), CountryMiddles.at(missed).y());
        QCOMPARE(after.pixelColor(middle), before.pixelColor(middle));
        const double west = missed == QStringLiteral("Eastland") ? 10 : 0;
        std::vector<QPoint> edge;
        for (double lat = 41; lat <= 49; lat += 0.02)
            edge.push_back(At(west, lat));
        QVERIFY2(IsDashed(before, after, edge), "the missed country is not outlined dashed");
    }
}

void TestMapWindow::legendBesideWhereNoCornerIsFree()
{
    ShowMap();
    TMapView *view = View();
    QVERIFY(view->ShowRiver(TRiverScene{"Alpha", {"Westland", "Eastland"}, {}, {}, {"Eastland"}, {}, {}}));
    const std::optional<QRectF> inCorner = view->LegendArea();
    QVERIFY(inCorner);
    // So small that the legend in any corner would lie across the Alpha's line.
    view->resize(260, 100);
    const std::optional<QRectF> legend = view->LegendArea();
    QVERIFY(legend);
    QVERIFY(legend->width() > 130 && legend->height() > 50);
    // The drawing moved over for it: the whole line, the mouth too, to its right.
    const QPainterPath &course = view->ShownRiver()->Course;
    for (int i = 0; i < course.elementCount(); ++i) {
        const QPointF at = view->Transform().map(QPointF(course.elementAt(i).x, course.elementAt(i).y));
        QVERIFY2(at.x() > legend->right(), qPrintable(QString::number(at.x())));
    }
    QVERIFY(view->Transform().map(*view->ShownRiver()->Mouth).x() > legend->right());
    // Pointing and painting follow it.
    const QImage image = MapImage();
    QCOMPARE(image.pixelColor(legend->right() + 1, view->height() - 2), Map->palette().color(QPalette::Window));
    QCOMPARE(view->NameAt(At(10, 45.5)), QStringLiteral("Alpha"));
}

QTEST_MAIN(TestMapWindow)
#include "test_map_window.moc"

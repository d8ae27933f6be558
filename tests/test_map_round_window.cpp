// The map round in the map window, played on the shipped material.
#include "main_window_access.h"
#include "modal_answers.h"

#include "quiz/courses.h"
#include "river_data/map_material.h"
#include "ui/map/map.h"
#include "ui/map/paths.h"
#include "ui/map/projection.h"
#include "ui/map/view.h"
#include "ui/orvana1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace {

constexpr std::uint32_t Seed = 11;
const QString ShippedFolder = QStringLiteral(ORVANA1_SOURCE_DIR);

enum class TKind { PointAt, PointAtEnd, NameDrawn };

// The shipped map as the test reads it, apart from the window.
const TMapMaterial &Material()
{
    static const TMapMaterial material = ReadMapMaterial(ORVANA1_SOURCE_DIR "/data/map.txt");
    return material;
}

const TMapPaths &Paths()
{
    static const TMapPaths paths = BuildMapPaths(Material());
    return paths;
}

const TCourses &Courses()
{
    static const TCourses courses(Material());
    return courses;
}

const TMapRiver &RiverNamed(const QString &name)
{
    for (const TMapRiver &river : Material().Rivers) {
        if (QString::fromStdString(river.Name) == name)
            return river;
    }
    qFatal("no river %s in the map", qPrintable(name));
}

// The question as the caption asks it, and its river: named by the pointing questions, found by
// its drawn course for "Which river is drawn?".
struct TAsked {
    TKind Kind = TKind::PointAt;
    QString River;
};

bool Contains(const QRect &area, const QPointF &point, int margin)
{
    return area.adjusted(margin, margin, -margin, -margin).contains(point.toPoint());
}

bool NearColour(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 12;
}

} // namespace

class TestMapRoundWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void playsARound();
    void nothingGivenAway();
    void keysAlone();
    void markerMovesTheMapAtTheEdge();
    void offeredOutsideAQuizOnly();

private:
    void OpenMap();
    TMapView *View() const { return FindNamed<TMapView>(Map.get(), "pbMap"); }
    QString Caption() const { return FindNamed<QLabel>(Map.get(), "laMapCaption")->text(); }
    QString Score() const { return FindNamed<QLabel>(Map.get(), "laMapScore")->text(); }
    QPushButton *Step() const { return FindNamed<QPushButton>(Map.get(), "btRoundStep"); }
    QPushButton *Find() const { return FindNamed<QPushButton>(Map.get(), "btFindOnMap"); }
    QListWidget *List() const { return FindNamed<QListWidget>(Map.get(), "lbJudged"); }
    TAsked Asked() const;
    QPointF PixelOf(const TGeoPoint &point) const { return View()->Transform().map(ProjectPoint(point)); }
    double Scale() const { return View()->Transform().m22(); }
    QPointF PlaneOfPixel(const QPointF &pixel) const { return View()->Transform().inverted().map(pixel); }
    double PixelsToLines(const QString &river, const QPointF &pixel) const;
    /// The river but the one excepted whose line passes nearest the pixel, within so many pixels.
    QString LineNear(const QPointF &pixel, double pixels, const QString &except = QString()) const;
    /// A point of the river's course well inside the view.
    QPointF OnCourse(const QString &river) const;
    /// Open water shown in the view, far from every line.
    QPointF OnTheSea() const;
    /// A point on another river's line, far from the asked river's, that no third line is near;
    /// the river as found.
    std::pair<QString, QPointF> OnAnotherRiver(const QString &asked) const;
    /// Clicks the view and answers the final message, if it comes, as the reply says.
    std::vector<TSeenBox> ClickAt(const QPointF &pixel, TReply::TKind reply = TReply::Ok);
    /// Chooses the entry of the river's name in the list with a click, and answers with Return.
    std::vector<TSeenBox> NameInList(const QString &river, TReply::TKind reply = TReply::Ok);
    /// Everything the window says or could say at this moment but the caption.
    QStringList TextsBesideCaption() const;
    void VerifyNothingGivenAway(const TAsked &asked, int number);

    std::unique_ptr<TfOrvana1> Window;
    std::unique_ptr<TfMap> Map;
};

void TestMapRoundWindow::init()
{
    QVERIFY(QDir::setCurrent(ShippedFolder));
    std::vector<TSeenBox> seen;
    Window = ShowMainWindow(Seed, seen);
    QVERIFY(seen.empty());
    Map = std::make_unique<TfMap>(MapReaderFor(Window->Quiz().Rivers()), Window.get());
    fMap = Map.get();
    Map->SetRoundDraws(Window->MapRoundDraws());
    SetQuestionCount(*Window, 10);
}

void TestMapRoundWindow::cleanup()
{
    Map.reset();
    Window.reset();
}

void TestMapRoundWindow::OpenMap()
{
    FindNamed<QAction>(Window.get(), "mHelpMap")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(Map.get()));
    QTRY_VERIFY(Find()->isEnabled());
    Map->resize(1280, 560);
    QTest::qWait(1);
}

TAsked TestMapRoundWindow::Asked() const
{
    static const QRegularExpression pointAt(QStringLiteral("^Question \\d+ of \\d+: Point at the (.+)\\.$"));
    static const QRegularExpression pointAtEnd(QStringLiteral("^Question \\d+ of \\d+: Point where the (.+) ends\\.$"));
    const QString caption = Caption();
    if (const auto match = pointAt.match(caption); match.hasMatch())
        return {TKind::PointAt, match.captured(1)};
    if (const auto match = pointAtEnd.match(caption); match.hasMatch())
        return {TKind::PointAtEnd, match.captured(1)};
    if (!QRegularExpression(QStringLiteral("^Question \\d+ of \\d+: Which river is drawn\\?$")).match(caption).hasMatch())
        qFatal("no question in the caption: %s", qPrintable(caption));
    const TRiverPath *drawn = View()->ShownRiver();
    for (const auto &[name, path] : Paths().Rivers) {
        if (drawn && drawn->Course == path.Course)
            return {TKind::NameDrawn, QString::fromStdString(name)};
    }
    qFatal("no river drawn for \"Which river is drawn?\"");
}

double TestMapRoundWindow::PixelsToLines(const QString &river, const QPointF &pixel) const
{
    const QPointF plane = PlaneOfPixel(pixel);
    const double eastWest = View()->Transform().m11() / Scale();
    return DistanceToLines(*Courses().Find(river.toStdString()), {plane.x(), plane.y()}, eastWest) * Scale();
}

QString TestMapRoundWindow::LineNear(const QPointF &pixel, double pixels, const QString &except) const
{
    const QPointF plane = PlaneOfPixel(pixel);
    const TPlaneTolerance tolerance{pixels / Scale(), View()->Transform().m11() / Scale()};
    return QString::fromStdString(Courses().NearestRiver({plane.x(), plane.y()}, tolerance, except.toStdString()));
}

QPointF TestMapRoundWindow::OnCourse(const QString &river) const
{
    for (const TGeoLine &line : RiverNamed(river).Course) {
        for (const TGeoPoint &point : line) {
            if (Contains(View()->rect(), PixelOf(point), 20))
                return PixelOf(point);
        }
    }
    qFatal("the %s is not in the view", qPrintable(river));
}

QPointF TestMapRoundWindow::OnTheSea() const
{
    const QImage image = View()->grab().toImage();
    const QColor water = image.pixelColor(2, 2);
    for (int y = 20; y < View()->height() - 20; y += 10) {
        for (int x = 20; x < View()->width() - 20; x += 10) {
            const QPointF pixel(x, y);
            if (NearColour(image.pixelColor(x, y), water) && LineNear(pixel, 40).isEmpty())
                return pixel;
        }
    }
    qFatal("no open water in the view");
}

std::pair<QString, QPointF> TestMapRoundWindow::OnAnotherRiver(const QString &asked) const
{
    for (const TRiverCourse &other : Courses().All()) {
        const QString name = QString::fromStdString(other.Name);
        if (name == asked)
            continue;
        for (const TGeoLine &line : RiverNamed(name).Course) {
            for (const TGeoPoint &point : line) {
                const QPointF pixel = PixelOf(point);
                if (!Contains(View()->rect(), pixel, 30) || PixelsToLines(asked, pixel) < 40)
                    continue;
                if (LineNear(pixel, 12, name).isEmpty())
                    return {name, pixel};
            }
        }
    }
    qFatal("no other river's line in the view");
}

std::vector<TSeenBox> TestMapRoundWindow::ClickAt(const QPointF &pixel, TReply::TKind reply)
{
    return RunAnswering([&] { QTest::mouseClick(View(), Qt::LeftButton, {}, pixel.toPoint()); }, {{reply, {}}});
}

std::vector<TSeenBox> TestMapRoundWindow::NameInList(const QString &river, TReply::TKind reply)
{
    const QList<QListWidgetItem *> entries = List()->findItems(river, Qt::MatchExactly);
    if (entries.size() != 1)
        qFatal("no entry %s in the list", qPrintable(river));
    List()->scrollToItem(entries[0]);
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, List()->visualItemRect(entries[0]).center());
    return RunAnswering([&] { QTest::keyClick(List(), Qt::Key_Return); }, {{reply, {}}});
}

QStringList TestMapRoundWindow::TextsBesideCaption() const
{
    QStringList texts{Map->windowTitle(), Map->accessibleName(), Map->accessibleDescription()};
    const auto *caption = FindNamed<QLabel>(Map.get(), "laMapCaption");
    for (const QWidget *widget : Map->findChildren<QWidget *>()) {
        texts << widget->accessibleName() << widget->accessibleDescription() << widget->toolTip();
        if (const auto *label = qobject_cast<const QLabel *>(widget); label && label != caption)
            texts << label->text();
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            texts << button->text();
        if (const auto *box = qobject_cast<const QLineEdit *>(widget))
            texts << box->text();
    }
    for (const QListWidgetItem *item : List()->selectedItems())
        texts << item->text();
    if (const QListWidgetItem *current = List()->currentItem())
        texts << current->text();
    return texts;
}

void TestMapRoundWindow::VerifyNothingGivenAway(const TAsked &asked, int number)
{
    const QRegularExpression named(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(asked.River)));
    // The question itself, which a pointing question's description repeats, may name it.
    const QString question = Caption().section(QStringLiteral(": "), 1);
    for (const QString &text : TextsBesideCaption()) {
        if (text != question)
            QVERIFY2(!text.contains(named), qPrintable(asked.River + QStringLiteral(" named in: ") + text));
    }
    QCOMPARE(View()->accessibleDescription(), question);
    // Nor does the last answer's note stay on the map.
    QVERIFY(View()->Note().isEmpty());
    QVERIFY(List()->selectedItems().isEmpty());
    // The list given the focus makes its first entry current a moment, as the atlas's list does.
    QTRY_VERIFY(!List()->currentItem());
    if (asked.Kind == TKind::NameDrawn) {
        QCOMPARE(Caption(), QStringLiteral("Question %1 of 10: Which river is drawn?").arg(number));
        // The list, which has the keyboard, tells a screen reader the question.
        QCOMPARE(List()->accessibleDescription(), question);
    } else {
        // The pointing questions name their river, and nothing singles out its line.
        QVERIFY(!View()->ShownRiver());
        QVERIFY(!List()->isEnabled());
    }
    // Pointing at its line names no river; a country, or nothing.
    for (const TGeoLine &line : RiverNamed(asked.River).Course) {
        for (std::size_t i = 0; i < line.size(); i += 7) {
            const QPointF pixel = PixelOf(line[i]);
            if (!Contains(View()->rect(), pixel, 0))
                continue;
            const std::string pointed = View()->NameAt(pixel.toPoint()).toStdString();
            QVERIFY2(pointed.empty() || Paths().Ground->Countries.count(pointed), pointed.c_str());
        }
    }
}

// A round of ten on the shipped material: clicks on the drawn course right, on the sea false
// naming only the asked river, on another river's line false naming that one beside it; names
// chosen in the list right and false; the score after every answer, then the summary with the
// review and the practice round of the missed, which counts alone.
void TestMapRoundWindow::playsARound()
{
    OpenMap();
    QVERIFY(Find()->isVisible());
    QTest::mouseClick(Find(), Qt::LeftButton);
    QVERIFY(Step()->isVisible());
    QVERIFY(!Find()->isVisible());
    int right = 0;
    std::set<QString> outcomes;
    // How often each kind was asked: each alternates its answers by that count.
    std::map<TKind, int> asks;
    std::vector<TSeenBox> summary;
    for (int number = 1; number <= 10; ++number) {
        const TAsked asked = Asked();
        QVERIFY(Caption().startsWith(QStringLiteral("Question %1 of 10: ").arg(number)));
        // The last answer's note names a river: gone with the new question.
        QVERIFY(View()->Note().isEmpty());
        const int turn = asks[asked.Kind]++;
        std::vector<TSeenBox> seen;
        bool expectRight = false;
        QString pointedRiver;
        const TReply::TKind reply = TReply::Practise;
        switch (asked.Kind) {
        case TKind::PointAt:
            if (turn % 3 == 0) {
                seen = ClickAt(OnCourse(asked.River), reply);
                expectRight = true;
                outcomes.insert("on the course");
            } else if (turn % 3 == 1) {
                seen = ClickAt(OnTheSea(), reply);
                outcomes.insert("on the sea");
            } else {
                const auto [other, pixel] = OnAnotherRiver(asked.River);
                pointedRiver = other;
                seen = ClickAt(pixel, reply);
                outcomes.insert("on another river");
            }
            break;
        case TKind::PointAtEnd: {
            const TMapRiver &river = RiverNamed(asked.River);
            expectRight = turn % 2 == 1 && river.Mouth;
            seen = ClickAt(expectRight ? PixelOf(*river.Mouth) : OnTheSea(), reply);
            outcomes.insert(expectRight ? "at the end" : "not at the end");
            break;
        }
        case TKind::NameDrawn:
            expectRight = turn % 2 == 0;
            // A wrong choice: the first entry that is another river.
            seen = NameInList(expectRight ? asked.River : List()->item(asked.River == List()->item(0)->text())->text(),
                              reply);
            outcomes.insert(expectRight ? "named right" : "named wrongly");
            break;
        }
        right += expectRight;
        if (number == 10) {
            // The summary came at once, and its practice round was chosen: the review tells.
            QCOMPARE(seen.size(), std::size_t(1));
            summary = seen;
            QVERIFY(seen[0].Detailed.endsWith(expectRight ? QStringLiteral(" - right") : QStringLiteral(" - false")));
            break;
        }
        const QString caption = Caption();
        QVERIFY2(caption.startsWith(expectRight ? QStringLiteral("Right. ") : QStringLiteral("False. ")),
                 qPrintable(caption));
        QVERIFY2(caption.contains(asked.River), qPrintable(caption));
        if (asked.Kind == TKind::PointAt && !expectRight) {
            QCOMPARE(caption.contains(QStringLiteral("That is the ")), !pointedRiver.isEmpty());
            if (!pointedRiver.isEmpty())
                QVERIFY2(caption.contains(QStringLiteral("That is the %1,").arg(pointedRiver)), qPrintable(caption));
            // Written on the map beside that river's line, in the view the answer shows.
            QCOMPARE(View()->Note(), pointedRiver.isEmpty() ? QString() : QStringLiteral("That is the %1.").arg(pointedRiver));
            if (!pointedRiver.isEmpty()) {
                QVERIFY(LineNear(View()->Transform().map(View()->NotePoint()), 1) == pointedRiver);
                QVERIFY(Contains(View()->rect(), View()->Transform().map(View()->NotePoint()), 0));
            }
        }
        // The asked river is shown as the atlas shows a chosen one.
        QVERIFY(View()->ShownRiver() && View()->ShownRiver()->Course == Paths().Rivers.at(asked.River.toStdString()).Course);
        const int asks = number;
        const int success = static_cast<int>(std::nearbyint(100.0 * right / asks));
        QCOMPARE(Score(), QStringLiteral("Questions: %1, correct: %2,\nfalse: %3, success: %4%")
                              .arg(asks)
                              .arg(right)
                              .arg(asks - right)
                              .arg(success));
        QVERIFY(seen.empty());
        QCOMPARE(Step()->text(), QStringLiteral("Next question"));
        // Where the keyboard now is, a screen reader hears the verdict and the score.
        QCOMPARE(QApplication::focusWidget(), Step());
        QCOMPARE(Step()->accessibleDescription(), caption + u' ' + Score().replace(u'\n', u' '));
        QTest::mouseClick(Step(), Qt::LeftButton);
    }
    for (const char *outcome : {"on the course", "on the sea", "on another river", "at the end", "not at the end",
                                "named right", "named wrongly"})
        QVERIFY2(outcomes.count(outcome), outcome);

    QCOMPARE(summary.size(), std::size_t(1));
    const QStringList review = summary[0].Detailed.split(u'\n');
    QCOMPARE(review.size(), 10);
    QCOMPARE(review.filter(QRegularExpression(QStringLiteral(" - false$"))).size(), 10 - right);
    QVERIFY(summary[0].Text.contains(QStringLiteral("correct: %1").arg(right)));
    QCOMPARE(summary[0].Practise, QStringLiteral("Practise the missed (%1)").arg(10 - right));

    // The practice round: the missed, each once, counted alone; all answered right, its
    // summary offers no more practice and the round ends.
    const int missed = 10 - right;
    QVERIFY(Caption().startsWith(QStringLiteral("Question 1 of %1: ").arg(missed)));
    QCOMPARE(Score(), QStringLiteral("Questions: 0"));
    std::set<QString> practised;
    for (int number = 1; number <= missed; ++number) {
        const TAsked asked = Asked();
        QVERIFY(practised.insert(asked.River).second);
        std::vector<TSeenBox> seen;
        if (asked.Kind == TKind::NameDrawn)
            seen = NameInList(asked.River);
        else if (asked.Kind == TKind::PointAt)
            seen = ClickAt(OnCourse(asked.River));
        else
            seen = ClickAt(PixelOf(*RiverNamed(asked.River).Mouth));
        if (number < missed) {
            QVERIFY2(Caption().startsWith(QStringLiteral("Right. ")), qPrintable(Caption()));
            QTest::mouseClick(Step(), Qt::LeftButton);
        } else {
            QCOMPARE(seen.size(), std::size_t(1));
            QCOMPARE(seen[0].Practise, QString());
            const QStringList lines = seen[0].Detailed.split(u'\n');
            QCOMPARE(lines.size(), missed);
            QCOMPARE(lines.filter(QRegularExpression(QStringLiteral(" - right$"))).size(), missed);
        }
    }
    for (const QString &line : review.filter(QRegularExpression(QStringLiteral(" - false$"))))
        QVERIFY2(std::any_of(practised.begin(), practised.end(), [&](const QString &river) { return line.contains(river); }),
                 qPrintable(line));
    QVERIFY(!Step()->isVisible());
    QVERIFY(Find()->isVisible() && Find()->isEnabled());
}

// At every moment a question is open, of every kind, through two rounds: asked, zoomed, the
// view moved and the marker moved, nothing names the asked river or singles out its line.
void TestMapRoundWindow::nothingGivenAway()
{
    OpenMap();
    std::set<TKind> kinds;
    for (int round = 0; round < 2; ++round) {
        QTest::mouseClick(Find(), Qt::LeftButton);
        for (int number = 1; number <= 10; ++number) {
            const TAsked asked = Asked();
            kinds.insert(asked.Kind);
            VerifyNothingGivenAway(asked, number);
            for (const Qt::Key key : {Qt::Key_Plus, Qt::Key_Right, Qt::Key_Minus}) {
                View()->setFocus();
                QTest::keyClick(View(), key);
                VerifyNothingGivenAway(asked, number);
            }
            const std::vector<TSeenBox> seen = asked.Kind == TKind::NameDrawn ? NameInList(QStringLiteral("Amazon"))
                                                                              : ClickAt(OnTheSea());
            if (number < 10)
                QTest::mouseClick(Step(), Qt::LeftButton);
            else
                QCOMPARE(seen.size(), std::size_t(1));
        }
    }
    QCOMPARE(kinds.size(), std::size_t(3));
}

// The keys alone: the arrows move the marker onto the course and Return answers there; a name
// is typed into the list and Return answers; Return asks the next question.
void TestMapRoundWindow::keysAlone()
{
    OpenMap();
    Find()->setFocus();
    QTest::keyClick(Find(), Qt::Key_Return);
    std::set<TKind> kinds;
    for (int number = 1; number <= 10 && kinds.size() < 3; ++number) {
        const TAsked asked = Asked();
        kinds.insert(asked.Kind);
        QWidget *focused = QApplication::focusWidget();
        if (asked.Kind == TKind::NameDrawn) {
            QCOMPARE(focused, List());
            QTest::keyClicks(focused, asked.River);
            // Typing "Oka" finds the Okavango, listed first: the box takes the name as typed.
            if (List()->currentItem()->text() != asked.River) {
                QTest::keyClick(focused, Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), FindNamed<QLineEdit>(Map.get(), "edRiverName"));
                QTest::keyClicks(QApplication::focusWidget(), asked.River);
            }
        } else {
            QCOMPARE(focused, View());
            const QPointF target = asked.Kind == TKind::PointAt ? OnCourse(asked.River)
                                                                : PixelOf(*RiverNamed(asked.River).Mouth);
            const QPointF start = View()->Marker();
            const int across = static_cast<int>(std::lround((target.x() - start.x()) / PointingTolerancePixels));
            const int down = static_cast<int>(std::lround((target.y() - start.y()) / PointingTolerancePixels));
            for (int i = 0; i < std::abs(across); ++i)
                QTest::keyClick(focused, across > 0 ? Qt::Key_Right : Qt::Key_Left);
            for (int i = 0; i < std::abs(down); ++i)
                QTest::keyClick(focused, down > 0 ? Qt::Key_Down : Qt::Key_Up);
            QCOMPARE(View()->Marker(), start + QPointF(across, down) * PointingTolerancePixels);
        }
        RunAnswering([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }, {{TReply::Ok, {}}});
        QVERIFY2(Caption().startsWith(QStringLiteral("Right. ")), qPrintable(Caption()));
        if (Step()->isVisible()) {
            QCOMPARE(QApplication::focusWidget(), Step());
            QTest::keyClick(Step(), Qt::Key_Return);
        }
    }
    QCOMPARE(kinds.size(), std::size_t(3));
}

// The marker stays on the map: at its edge the arrow keys move the map under it instead, and
// Return answers where it stands on the plane.
void TestMapRoundWindow::markerMovesTheMapAtTheEdge()
{
    OpenMap();
    QTest::mouseClick(Find(), Qt::LeftButton);
    while (Asked().Kind == TKind::NameDrawn) {
        NameInList(QStringLiteral("Amazon"));
        QTest::mouseClick(Step(), Qt::LeftButton);
    }
    View()->setFocus();
    const QRectF framed = View()->View();
    const int steps = static_cast<int>(View()->width() / 2 / PointingTolerancePixels) + 3;
    for (int i = 0; i < steps; ++i)
        QTest::keyClick(View(), Qt::Key_Left);
    QVERIFY(View()->rect().contains(View()->Marker().toPoint()));
    QVERIFY(View()->Marker().x() < PointingTolerancePixels);
    QVERIFY2(View()->View().left() < framed.left(), "the map did not move west");
    QCOMPARE(View()->View().size(), framed.size());
    QTest::keyClick(View(), Qt::Key_Return);
    QVERIFY2(Caption().startsWith(QStringLiteral("Right. ")) || Caption().startsWith(QStringLiteral("False. ")),
             qPrintable(Caption()));
}

// Offered outside a quiz only: Start in the main window ends a round, which keeps nothing, and
// the button comes back when the quiz is over.
void TestMapRoundWindow::offeredOutsideAQuizOnly()
{
    OpenMap();
    QTest::mouseClick(Find(), Qt::LeftButton);
    QVERIFY(Caption().startsWith(QStringLiteral("Question 1 of 10: ")));
    auto *question = FindNamed<QPushButton>(Window.get(), "btQuestion");
    QTest::mouseClick(question, Qt::LeftButton);
    QCOMPARE(question->text(), QStringLiteral("Answer"));
    QVERIFY(!Step()->isVisible());
    QVERIFY(Find()->isVisible());
    QVERIFY(!Find()->isEnabled());
    QVERIFY(!View()->ShownRiver());
    QVERIFY(!Caption().startsWith(QStringLiteral("Question ")));
    while (question->text() != QStringLiteral("Start"))
        RunAnswering([&] { QTest::mouseClick(question, Qt::LeftButton); }, {{TReply::Ok, {}}});
    QVERIFY(Find()->isEnabled());
}

QTEST_MAIN(TestMapRoundWindow)
#include "test_map_round_window.moc"

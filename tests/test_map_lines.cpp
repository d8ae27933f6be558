#include "main_window_access.h"

#include "ui/map/map.h"
#include "ui/map/projection.h"
#include "ui/map/view.h"
#include "ui/orvana1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numeric>
#include <vector>

// The map window's lines and hatching measured in device pixels on screens of different pixel
// ratios: a line keeps its width in the window's own pixels on each, with edges as sharp as the
// screen allows, and the hatching its spacing.

namespace {

constexpr std::uint32_t Seed = 7;
const QString QuizFolder = QStringLiteral(ORVANA1_TEST_DATA "/map_quiz");
const QString ReadingText = QStringLiteral("Reading the map…");

// The pixel ratios of the screens main() sets up side by side, each 1280 x 800 in the
// window's own pixels.
constexpr double ScreenRatios[] = {1, 2, 1.5};
constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 800;

// How far either side of a line a scan across it reaches, in the window's pixels: no other line
// of the fixture comes that near the places measured.
constexpr double ScanReach = 6;

// Across a line, in device pixels, how far each pixel's colour lies from the colour most of the
// scan has, the colour beside the line.
struct TProfile {
    std::vector<double> Distances;
    double Ratio = 1;

    double Peak() const { return Distances.empty() ? 0 : *std::max_element(Distances.begin(), Distances.end()); }
    /// How much of the line the scan crossed, in the window's pixels times the colour's
    /// distance: the same on every screen for a line of the same width and colour.
    double Ink() const { return std::accumulate(Distances.begin(), Distances.end(), 0.0) / Ratio; }
    /// The pixels partly covered, between a tenth and nine tenths of the strongest: a sharp
    /// line has one at each edge at most.
    int Partial() const { return Between(0.1, 0.9); }
    /// The pixels the line shows in, beyond a tenth of its strongest: a sharp line at most one
    /// more than its width in device pixels.
    int Touched() const { return Between(0.1, 1.1); }
    /// The lines crossed: runs of pixels beyond half the strongest.
    int Runs() const
    {
        const double peak = Peak();
        int runs = 0;
        for (std::size_t i = 0; i < Distances.size(); ++i) {
            if (Distances[i] > 0.5 * peak && (i == 0 || Distances[i - 1] <= 0.5 * peak))
                ++runs;
        }
        return runs;
    }
    int Between(double low, double high) const
    {
        const double peak = Peak();
        return static_cast<int>(std::count_if(Distances.begin(), Distances.end(), [&](double distance) {
            return distance > low * peak && distance < high * peak;
        }));
    }
    QString Text() const
    {
        QStringList values;
        for (double distance : Distances)
            values << QString::number(distance, 'f', 0);
        return QStringLiteral("at ratio %1: %2").arg(Ratio).arg(values.join(u' '));
    }
};

double Distance(const QColor &a, const QColor &b)
{
    return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
}

// The screen main() set up with that ratio.
QScreen *ScreenWithRatio(double ratio)
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->devicePixelRatio() == ratio)
            return screen;
    }
    qFatal("no screen of ratio %g", ratio);
}

} // namespace

class TestMapLines : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void linesKeepWidthAndEdges_data();
    void linesKeepWidthAndEdges();
    void hatchingKeepsItsSpacing();

private:
    /// Shows the map window on the screen and waits until its map is read.
    void ShowOn(QScreen *screen);
    TMapView *View() const;
    /// Across the line at the place of the plane in the view's image, scanned along the axis named.
    TProfile Across(const QImage &image, const QPointF &place, Qt::Orientation scan, double reach = ScanReach) const;

    std::unique_ptr<TfOrvana1> Window;
    std::unique_ptr<TfMap> Map;
};

void TestMapLines::init()
{
    QVERIFY(QDir::setCurrent(QuizFolder));
    std::vector<TSeenBox> seen;
    Window = ShowMainWindow(Seed, seen);
    QVERIFY(seen.empty());
    Map = std::make_unique<TfMap>(MapReaderFor(Window->Quiz().Rivers()));
    fMap = Map.get();
}

void TestMapLines::cleanup()
{
    Map.reset();
    Window.reset();
}

void TestMapLines::ShowOn(QScreen *screen)
{
    Map->setScreen(screen);
    Map->move(screen->geometry().topLeft() + QPoint(20, 40));
    // First shown as the user shows it, which gives it the material to explore.
    if (!Map->isVisible())
        FindNamed<QAction>(Window.get(), "mHelpMap")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(Map.get()));
    QTRY_COMPARE(Map->screen(), screen);
    QTRY_VERIFY(!FindNamed<QLabel>(Map.get(), "laMapMessage")->isVisible() ||
                FindNamed<QLabel>(Map.get(), "laMapMessage")->text() != ReadingText);
}

TMapView *TestMapLines::View() const
{
    return FindNamed<TMapView>(Map.get(), "pbMap");
}

TProfile TestMapLines::Across(const QImage &image, const QPointF &place, Qt::Orientation scan,
                               double logicalReach) const
{
    TProfile profile;
    profile.Ratio = image.devicePixelRatio();
    const QPointF centre = View()->Transform().map(place) * profile.Ratio;
    const double reach = logicalReach * profile.Ratio;
    const auto pixel = [&](double along) {
        const QPointF at = scan == Qt::Vertical ? QPointF(centre.x(), centre.y() + along)
                                                : QPointF(centre.x() + along, centre.y());
        return image.pixelColor(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
    };
    std::vector<QColor> colours;
    std::map<QRgb, int> counts;
    for (double along = std::floor(-reach); along <= reach; ++along) {
        colours.push_back(pixel(along));
        ++counts[colours.back().rgb()];
    }
    // Beside the line: what most of the scan shows.
    const QColor beside = std::max_element(counts.begin(), counts.end(), [](const auto &a, const auto &b) {
                              return a.second < b.second;
                          })->first;
    for (const QColor &colour : colours)
        profile.Distances.push_back(Distance(colour, beside));
    return profile;
}

void TestMapLines::linesKeepWidthAndEdges_data()
{
    QTest::addColumn<QString>("river");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("wheelSteps");
    QTest::addColumn<double>("ratio");

    // The line measured runs between two points of the fixture, in degrees, and is scanned
    // across at its middle, or near it where a name stands there. The chosen river's course is 2.5 pixels wide; the other rivers
    // beneath it and the borders are 1 pixel wide.
    const QPointF alphaEast[] = {{10, 45.5}, {18, 45}};
    // With the Beta shown, a stretch of the Alpha in Westland, which its scene does not name,
    // west of where the Delta joins.
    const QPointF alphaWest[] = {{2, 45}, {4.4, 45.15}};
    const QPointF border[] = {{10, 46}, {10, 50}};
    const int across = Qt::Vertical;
    const int along = Qt::Horizontal;
    for (double ratio : {2.0, 1.5}) {
        for (int steps : {0, 6}) {
            const char *view = steps ? "zoomed in" : "framed";
            QTest::addRow("course, %s, ratio %g", view, ratio)
                << "Alpha" << alphaEast[0] << alphaEast[1] << across << 2.5 << steps << ratio;
            QTest::addRow("a river beneath, %s, ratio %g", view, ratio)
                << "Beta" << alphaWest[0] << alphaWest[1] << across << 1.0 << steps << ratio;
            QTest::addRow("border, %s, ratio %g", view, ratio)
                << "Alpha" << border[0] << border[1] << along << 1.0 << steps << ratio;
        }
        // The world draws the coarse shapes.
        QTest::addRow("a river in the world, ratio %g", ratio)
            << "" << alphaEast[0] << alphaEast[1] << across << 1.0 << 0 << ratio;
    }
}

void TestMapLines::linesKeepWidthAndEdges()
{
    QFETCH(QString, river);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(int, orientation);
    QFETCH(double, width);
    QFETCH(int, wheelSteps);
    QFETCH(double, ratio);
    const auto scan = Qt::Orientation(orientation);
    QPointF place = (ProjectPoint(TGeoPoint{from.x(), from.y()}) + ProjectPoint(TGeoPoint{to.x(), to.y()})) / 2;

    ShowOn(ScreenWithRatio(1));
    if (!river.isEmpty()) {
        auto *list = FindNamed<QListWidget>(Map.get(), "lbJudged");
        const QList<QListWidgetItem *> found = list->findItems(river, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        list->setCurrentItem(found.front());
    }
    TMapView *view = View();
    if (wheelSteps) {
        // Zoomed about the place, which stays under the pointer.
        const QPointF pointer = view->Transform().map(place);
        QWheelEvent wheel(pointer, view->mapToGlobal(pointer), QPoint(), QPoint(0, wheelSteps * 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
        QVERIFY(view->View().width() < view->Framing().width() / 3);
    }
    // Measured where no name is written over the line, at its middle if it can be.
    const QImage plainImage = view->grab().toImage();
    for (const double share : {0.5, 0.4, 0.6, 0.3, 0.7}) {
        const QPointF candidate = ProjectPoint(TGeoPoint{from.x() + (to.x() - from.x()) * share,
                                                         from.y() + (to.y() - from.y()) * share});
        const QPointF at = view->Transform().map(candidate);
        if (std::none_of(view->Names().begin(), view->Names().end(), [&](const TMapLabel &label) {
                return label.Box.adjusted(-ScanReach, -ScanReach, ScanReach, ScanReach).contains(at);
            })) {
            place = candidate;
            break;
        }
    }
    const QRectF shown = view->View();
    QCOMPARE(plainImage.devicePixelRatio(), 1.0);
    const TProfile plain = Across(plainImage, place, scan);
    QVERIFY2(plain.Peak() > 30, qPrintable(plain.Text()));

    // The window moved to the other screen, as a user drags it across, and back.
    ShowOn(ScreenWithRatio(ratio));
    QCOMPARE(view->View(), shown);
    const QImage movedImage = view->grab().toImage();
    QCOMPARE(movedImage.devicePixelRatio(), ratio);
    const TProfile moved = Across(movedImage, place, scan);
    const QString both = plain.Text() + u'\n' + moved.Text();
    // As much of the line in the window's pixels as on the plain screen: as wide, as strong.
    QVERIFY2(std::abs(moved.Ink() / plain.Ink() - 1) < 0.15, qPrintable(both));
    // Sharp: its two edges each within a device pixel, and no wider than its width and one.
    QVERIFY2(moved.Partial() <= 2, qPrintable(both));
    const int mostTouched = static_cast<int>(std::ceil(width * moved.Ratio)) + 1;
    QVERIFY2(moved.Touched() <= mostTouched, qPrintable(both));

    ShowOn(ScreenWithRatio(1));
    QCOMPARE(view->grab().toImage(), plainImage);
}

void TestMapLines::hatchingKeepsItsSpacing()
{
    ShowOn(ScreenWithRatio(1));
    // Southland ticked for the Alpha, which does not flow through it, as a verdict shows it.
    TMapView *view = View();
    QVERIFY(view->ShowRiver(TRiverScene{"Alpha", {"Westland", "Eastland"}, {}, {"Southland"}, {}, {}, {}}));
    // Along a row of the country, away from its borders and the Gamma's course.
    const QPointF middle = ProjectPoint(TGeoPoint{10, 38});
    constexpr double Reach = 40;
    const QImage plainImage = view->grab().toImage();
    const TProfile plain = Across(plainImage, middle, Qt::Horizontal, Reach);
    QVERIFY2(plain.Runs() >= 6, qPrintable(plain.Text()));
    for (double ratio : {2.0, 1.5}) {
        ShowOn(ScreenWithRatio(ratio));
        const TProfile moved = Across(view->grab().toImage(), middle, Qt::Horizontal, Reach);
        const QString both = plain.Text() + u'\n' + moved.Text();
        // As many lines across the same stretch; as thick where the ratio is whole. The
        // pattern is of whole device pixels: at 1.5 its lines stay one device pixel wide.
        QVERIFY2(std::abs(moved.Runs() - plain.Runs()) <= 1, qPrintable(both));
        if (ratio == std::floor(ratio))
            QVERIFY2(std::abs(moved.Ink() / plain.Ink() - 1) < 0.15, qPrintable(both));
    }
    ShowOn(ScreenWithRatio(1));
    QCOMPARE(view->grab().toImage(), plainImage);
}

int main(int argc, char *argv[])
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    const QString config = folder.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    QStringList screens;
    int x = 0;
    for (double ratio : ScreenRatios) {
        screens << QStringLiteral(R"({"name": "ratio %1", "x": %2, "y": 0, "width": %3, "height": %4,
            "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": %1})")
                       .arg(ratio)
                       .arg(x)
                       .arg(ScreenWidth)
                       .arg(ScreenHeight);
        x += ScreenWidth;
    }
    file.write(QStringLiteral(R"({"screens": [%1]})").arg(screens.join(u',')).toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(config));
    QApplication application(argc, argv);
    TestMapLines test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_map_lines.moc"

#include "ui/map/paths.h"
#include "ui/map/projection.h"
#include "ui/map/ring_owners.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace {

TGeoLine Square(double west, double south, double size)
{
    return {{west, south}, {west + size, south}, {west + size, south + size}, {west, south + size}};
}

double Area(const QRectF &rect)
{
    return rect.width() * rect.height();
}

// Every ring against every ring, the plain way: the largest holder whose bounds hold the ring's
// and whose inside holds its first point, then up the holders to the outermost.
std::vector<std::size_t> OwnersByAllPairs(const std::vector<QPolygonF> &rings)
{
    std::vector<std::size_t> owner(rings.size());
    for (std::size_t ring = 0; ring < rings.size(); ++ring) {
        owner[ring] = ring;
        const QRectF box = rings[ring].boundingRect();
        for (std::size_t other = 0; other < rings.size(); ++other) {
            const QRectF holder = rings[other].boundingRect();
            if (Area(holder) > Area(rings[owner[ring]].boundingRect()) && holder.left() <= box.left() &&
                holder.right() >= box.right() && holder.top() <= box.top() && holder.bottom() >= box.bottom() &&
                rings[other].containsPoint(rings[ring].first(), Qt::OddEvenFill))
                owner[ring] = other;
        }
    }
    for (std::size_t ring = 0; ring < rings.size(); ++ring) {
        while (owner[owner[ring]] != owner[ring])
            owner[ring] = owner[owner[ring]];
    }
    return owner;
}

QPolygonF SquareAt(double x, double y, double size)
{
    return QPolygonF({{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}});
}

// A ring of many points around a centre whose radius wobbles, so that it is not convex.
QPolygonF Star(QPointF centre, double radius, int points, QRandomGenerator &random)
{
    QPolygonF ring;
    for (int i = 0; i < points; ++i) {
        const double angle = 2 * M_PI * i / points;
        const double r = radius * (0.5 + 0.5 * random.generateDouble());
        ring << centre + QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    return ring;
}

} // namespace

class TestMapPaths : public QObject {
    Q_OBJECT

private slots:
    void acrossTheAntimeridian();
    void ringsGroupUnderTheirOutermostRing_data();
    void ringsGroupUnderTheirOutermostRing();
    void courseAndMouthAnchorTheView();
    void ownersMatchAllPairs_data();
    void ownersMatchAllPairs();
    void bandedRingMatchesContainsPoint();
    void simplifiedKeepsTheShape_data();
    void simplifiedKeepsTheShape();
    void coarseLandLooksTheSame();
    void cutFillsTheSameInside_data();
    void cutFillsTheSameInside();
    void givenUpWithinLandAndLakes_data();
    void givenUpWithinLandAndLakes();
};

void TestMapPaths::ringsGroupUnderTheirOutermostRing_data()
{
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("lat");
    QTest::addColumn<bool>("filled");
    QTest::newRow("on the land") << 1.0 << 1.0 << true;
    QTest::newRow("in the lake, a hole of the land") << 4.0 << 4.0 << false;
    QTest::newRow("on the island in the lake") << 5.0 << 5.0 << true;
    QTest::newRow("on the separate island") << 21.0 << 1.0 << true;
    QTest::newRow("in the sea") << 15.0 << 1.0 << false;
}

void TestMapPaths::ringsGroupUnderTheirOutermostRing()
{
    QFETCH(double, lon);
    QFETCH(double, lat);
    QFETCH(bool, filled);
    // In file order the island in the lake comes first, the land last.
    const std::vector<TGeoLine> rings{Square(4.5, 4.5, 1), Square(3, 3, 4), Square(20, 0, 2), Square(0, 0, 10)};
    const TFilledShapes shapes = BuildFilledShapes(rings);
    QCOMPARE(shapes.size(), 2u);
    const QPointF point = ProjectPoint(TGeoPoint{lon, lat});
    bool inside = false;
    int polygons = 0;
    for (const TFilledShape &shape : shapes) {
        // The separate island alone is held as a polygon, the land with its lake as a path.
        QVERIFY(shape.Path.isEmpty() != shape.Ring.isEmpty());
        if (shape.Path.isEmpty()) {
            ++polygons;
            QVERIFY(shape.Ring.isClosed());
            QVERIFY(shape.Bounds.contains(shape.Ring.boundingRect()));
            // Its corners lie far apart: simplified, it fills the same.
            QCOMPARE(shape.CoarseRing.containsPoint(point, Qt::OddEvenFill),
                     shape.Ring.containsPoint(point, Qt::OddEvenFill));
        } else {
            QVERIFY(shape.Bounds.contains(shape.Path.boundingRect()));
        }
        inside = inside || shape.Contains(point);
    }
    QCOMPARE(polygons, 1);
    QCOMPARE(inside, filled);
}

void TestMapPaths::courseAndMouthAnchorTheView()
{
    const auto river = [](std::string name, std::vector<TGeoLine> course, std::optional<TGeoPoint> mouth) {
        TMapRiver entry;
        entry.Name = std::move(name);
        entry.Course = std::move(course);
        entry.Mouth = mouth;
        if (entry.Course.empty())
            entry.NoCourseReason = "no line";
        return entry;
    };
    TMapMaterial material;
    material.Rivers = {river("Straight", {{{10, 0}, {10, 5}}}, TGeoPoint{10, 6}),
                       river("Mouth only", {}, TGeoPoint{30, -20}), river("Nothing", {}, std::nullopt),
                       river("Placed", {}, std::nullopt), river("Sourced course", {{{0, 0}, {1, 1}}}, std::nullopt)};
    // Without a course and a mouth mark, a river is placed on its source and outlet.
    material.Rivers[3].Source = TGeoPoint{40, 10};
    material.Rivers[3].Outlet = TGeoPoint{44, 12};
    material.Rivers[4].Source = TGeoPoint{-5, -5};
    material.Rivers[4].Shortfalls = {{TShortfall::TEnd::Upper, 180, "no line"}, {TShortfall::TEnd::Lower, 60, "sea"}};
    material.Rivers[4].GapReason = "between";
    // A delta's arm is drawn apart from the course, and the view holds it too.
    material.Rivers[0].Arms = {{{10, 5}, {12, 7}}};
    const TMapPaths paths = BuildMapPaths(material);
    // A course along a meridian has no width, yet anchors the view; with its arm, the view spans both.
    QCOMPARE(paths.Rivers.at("Straight").Anchor, std::optional<QRectF>(QRectF(QPointF(10, -7), QPointF(12, 0))));
    QCOMPARE(paths.Rivers.at("Straight").Arms.boundingRect(), QRectF(QPointF(10, -7), QPointF(12, -5)));
    QCOMPARE(paths.Rivers.at("Straight").Course.boundingRect(), QRectF(QPointF(10, -5), QPointF(10, 0)));
    QCOMPARE(paths.Rivers.at("Mouth only").Anchor, std::optional<QRectF>(QRectF(QPointF(30, 20), QPointF(30, 20))));
    QVERIFY(paths.Rivers.at("Mouth only").Course.isEmpty());
    QVERIFY(!paths.Rivers.at("Nothing").Anchor);
    const TRiverPath &placed = paths.Rivers.at("Placed");
    QCOMPARE(placed.Anchor, std::optional<QRectF>(QRectF(QPointF(40, -12), QPointF(44, -10))));
    QCOMPARE(placed.Source, std::optional<QPointF>(QPointF(40, -10)));
    QCOMPARE(placed.Mouth, std::optional<QPointF>(QPointF(44, -12)));
    // A course shows its source by its start, and brings what it misses to the caption.
    const TRiverPath &sourced = paths.Rivers.at("Sourced course");
    QVERIFY(!sourced.Source);
    QCOMPARE(sourced.Anchor, std::optional<QRectF>(QRectF(QPointF(0, -1), QPointF(1, 0))));
    QCOMPARE(sourced.Missing.UpperKm, 180);
    QCOMPARE(sourced.Missing.LowerKm, 60);
    QVERIFY(sourced.Missing.Gap);

    // The ground holds every course without its name, in the order of the names; a view is
    // handed by name only the rivers named, of those the map has.
    QCOMPARE(paths.Ground->Network.size(), paths.Rivers.size());
    auto network = paths.Ground->Network.begin();
    for (const auto &[name, path] : paths.Rivers)
        QCOMPARE(network++->Course, path.Course);
    const TNamedRivers named = RiversNamed(paths, {"Placed", "Not on the map", "Straight"});
    QCOMPARE(named.size(), std::size_t(2));
    QCOMPARE(named.at("Straight").Anchor, paths.Rivers.at("Straight").Anchor);
    QCOMPARE(named.at("Placed").Mouth, placed.Mouth);

    // Given up, nothing is built.
    const std::atomic<bool> stopped(true);
    QVERIFY(!BuildMapPathsUnless(material, stopped));
}


void TestMapPaths::ownersMatchAllPairs_data()
{
    QTest::addColumn<std::vector<QPolygonF>>("rings");
    QRandomGenerator random(7);
    std::vector<QPolygonF> nested;
    for (int i = 0; i < 40; ++i) // from the innermost out, so every holder comes later
        nested.push_back(SquareAt(-i, -i, 1 + 2 * i));
    QTest::newRow("forty nested squares, innermost first") << nested;
    QTest::newRow("equal bounds hold nothing of each other")
        << std::vector<QPolygonF>{SquareAt(0, 0, 4), SquareAt(0, 0, 4), SquareAt(1, 1, 1)};
    QTest::newRow("a square whose bounds hold the ring but whose inside misses its first point")
        << std::vector<QPolygonF>{QPolygonF({{0, 0}, {10, 0}, {0, 10}}), SquareAt(7, 7, 1)};
    std::vector<QPolygonF> scattered;
    for (int i = 0; i < 300; ++i) {
        const QPointF centre(random.bounded(360.0) - 180, random.bounded(160.0) - 80);
        scattered.push_back(i % 10 == 0 ? Star(centre, 20, 200, random) : Star(centre, 0.5 + random.bounded(3.0), 5, random));
    }
    QTest::newRow("300 rings, some large and ragged, some small") << scattered;
    std::vector<QPolygonF> lakes;
    lakes.push_back(Star({0, 0}, 50, 500, random));
    for (int i = 0; i < 200; ++i)
        lakes.push_back(SquareAt(random.bounded(60.0) - 30, random.bounded(60.0) - 30, 0.01 + random.bounded(2.0)));
    QTest::newRow("a ragged land with 200 lakes and islands over its edge") << lakes;
}

void TestMapPaths::ownersMatchAllPairs()
{
    QFETCH(std::vector<QPolygonF>, rings);
    std::vector<QRectF> bounds;
    for (const QPolygonF &ring : rings)
        bounds.push_back(ring.boundingRect());
    const std::vector<std::size_t> expected = OwnersByAllPairs(rings);
    const std::vector<std::size_t> owners = OutermostOwners(rings, bounds);
    QCOMPARE(owners.size(), expected.size());
    for (std::size_t ring = 0; ring < rings.size(); ++ring)
        QCOMPARE(owners[ring], expected[ring]);
}

void TestMapPaths::bandedRingMatchesContainsPoint()
{
    QRandomGenerator random(11);
    // A ring with level edges and points on its corners, where the scan rule decides.
    QPolygonF steps({{0, 0}, {4, 0}, {4, 1}, {2, 1}, {2, 2}, {4, 2}, {4, 3}, {0, 3}});
    std::vector<QPolygonF> rings{Star({0, 0}, 10, 400, random), steps};
    for (const QPolygonF &ring : rings) {
        const TBandedRing banded(ring);
        std::vector<QPointF> points(ring.begin(), ring.end());
        for (int i = 0; i < 2000; ++i)
            points.push_back({random.bounded(24.0) - 12, random.bounded(24.0) - 12});
        for (double y = -1; y <= 4; y += 0.5) {
            for (double x = -1; x <= 5; x += 0.5)
                points.push_back({x, y});
        }
        for (const QPointF &point : points) {
            if (banded.Contains(point) != ring.containsPoint(point, Qt::OddEvenFill))
                QFAIL(qPrintable(QStringLiteral("differs at %1,%2").arg(point.x()).arg(point.y())));
        }
    }
}

void TestMapPaths::simplifiedKeepsTheShape_data()
{
    QTest::addColumn<QPolygonF>("line");
    QTest::addColumn<bool>("ring");
    QTest::addColumn<QPolygonF>("expected");
    const QPolygonF wiggly{{0, 0}, {0.05, 0.01}, {0.3, 0}, {0.32, 0.02}, {0.6, 0}, {0.61, 0.01}};
    QTest::newRow("points near the line between its ends go") << wiggly << false << QPolygonF{{0, 0}, {0.61, 0.01}};
    QTest::newRow("a point off the line stays, and those off the new pieces")
        << QPolygonF{{0, 0}, {0.5, 0.1}, {1, 0.3}, {1.5, 0.02}, {1.7, 0.25}, {2, 0}} << false
        << QPolygonF{{0, 0}, {1, 0.3}, {1.5, 0.02}, {1.7, 0.25}, {2, 0}};
    QTest::newRow("a point beyond an end is as far as from that end")
        << QPolygonF{{0, 0}, {2, 0.05}, {1, 0}} << false << QPolygonF{{0, 0}, {2, 0.05}, {1, 0}};
    QTest::newRow("a line of two points as it is") << QPolygonF{{0, 0}, {0.01, 0}} << false << QPolygonF{{0, 0}, {0.01, 0}};
    QTest::newRow("a ring smaller than the tolerance goes")
        << QPolygonF{{0, 0}, {0.05, 0}, {0.05, 0.05}, {0, 0.05}} << true << QPolygonF();
    QTest::newRow("a larger ring keeps its corners")
        << QPolygonF{{0, 0}, {1, 0}, {1, 0.02}, {1, 1}, {0, 1}} << true << QPolygonF{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
}

void TestMapPaths::simplifiedKeepsTheShape()
{
    QFETCH(QPolygonF, line);
    QFETCH(bool, ring);
    QFETCH(QPolygonF, expected);
    QCOMPARE(Simplified(line, 0.1, ring), expected);
}

// The shipped land filled, full and coarse, at the largest scale that shows the coarse shapes:
// the two pictures differ in no more than one land pixel in a hundred, along the coasts.
void TestMapPaths::coarseLandLooksTheSame()
{
    const TMapPaths paths = BuildMapPaths(ReadMapMaterial(ORVANA1_SOURCE_DIR "/data/map.txt"));
    const double scale = 0.5 / CoarseTolerance; // pixels a degree
    const QRectF world = GlobeOnPlane();
    const QSize size = (world.size() * scale).toSize();
    const auto picture = [&](bool coarse) {
        QImage image(size, QImage::Format_Grayscale8);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(QTransform::fromTranslate(-world.left(), -world.top()) * QTransform::fromScale(scale, scale));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        for (const TFilledShape &shape : paths.Ground->Land) {
            if (shape.Path.isEmpty())
                painter.drawPolygon(coarse ? shape.CoarseRing : shape.Ring, Qt::OddEvenFill);
            else
                painter.drawPath(coarse ? shape.Coarse : shape.Path);
        }
        return image;
    };
    const QImage full = picture(false), coarse = picture(true);
    qint64 land = 0, differing = 0;
    for (int y = 0; y < size.height(); ++y) {
        const uchar *f = full.constScanLine(y), *c = coarse.constScanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            land += f[x] < 128;
            // A change of a quarter of the way from sea to land is one the eye may catch.
            differing += std::abs(f[x] - c[x]) > 64;
        }
    }
    QVERIFY(land > 0);
    QVERIFY2(differing * 100 <= land, qPrintable(QStringLiteral("%1 of %2 land pixels differ").arg(differing).arg(land)));
}

void TestMapPaths::cutFillsTheSameInside_data()
{
    // Cut to the square from (0, 0) to (10, 10).
    QTest::addColumn<QPolygonF>("ring");
    QTest::addColumn<QPolygonF>("expected");
    QTest::newRow("inside, as it is") << QPolygonF{{1, 1}, {9, 1}, {5, 8}} << QPolygonF{{1, 1}, {9, 1}, {5, 8}};
    QTest::newRow("over the right side")
        << QPolygonF{{5, 2}, {15, 2}, {15, 6}, {5, 6}} << QPolygonF{{5, 2}, {10, 2}, {10, 6}, {5, 6}};
    QTest::newRow("over the top, a corner cut off")
        << QPolygonF{{2, 5}, {8, 5}, {8, -5}} << QPolygonF{{2, 5}, {8, 5}, {8, 0}, {5, 0}};
    QTest::newRow("round the whole square: the square")
        << QPolygonF{{-5, -5}, {15, -5}, {15, 15}, {-5, 15}} << QPolygonF{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    QTest::newRow("wholly outside: nothing") << QPolygonF{{12, 12}, {20, 12}, {20, 20}} << QPolygonF();
    QTest::newRow("over the left side and the bottom")
        << QPolygonF{{-4, 4}, {4, 4}, {4, 14}} << QPolygonF{{0, 4}, {4, 4}, {4, 10}, {0.8, 10}, {0, 9}};
}

void TestMapPaths::cutFillsTheSameInside()
{
    QFETCH(QPolygonF, ring);
    QFETCH(QPolygonF, expected);
    const QPolygonF cut = CutToRectangle(ring, QRectF(0, 0, 10, 10));
    QCOMPARE(cut.size(), expected.size());
    // The same points in the same turn; where the turn starts does not matter.
    const qsizetype start = expected.isEmpty() ? 0 : cut.indexOf(expected.first());
    QVERIFY(start >= 0);
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const QPointF point = cut[(start + i) % cut.size()];
        QVERIFY2(std::abs(point.x() - expected[i].x()) < 1e-9 && std::abs(point.y() - expected[i].y()) < 1e-9,
                 qPrintable(QStringLiteral("point %1 is %2, %3").arg(i).arg(point.x()).arg(point.y())));
    }
}

void TestMapPaths::acrossTheAntimeridian()
{
    TMapMaterial material;
    material.Lakes = {{{179, 0}, {-179, 0}, {-179, 1}, {179, 1}}};
    // A ring around the south pole, as Natural Earth draws Antarctica, from -180 to 180 along 90° S.
    material.Land = {{{-180, -70}, {0, -65}, {180, -70}, {180, -90}, {-180, -90}}};
    TMapRiver river;
    river.Name = "Across";
    river.Course = {{{179.5, 1}, {-179.5, 2}}};
    material.Rivers = {river};
    const TMapPaths paths = BuildMapPaths(material);

    // The course drawn the short way: two pieces ending on the antimeridian, half a degree each.
    const QPainterPath &course = paths.Rivers.at("Across").Course;
    double drawn = 0;
    QList<double> edges;
    for (int i = 1; i < course.elementCount(); ++i) {
        const QPainterPath::Element from = course.elementAt(i - 1), to = course.elementAt(i);
        if (to.isMoveTo()) {
            edges << from.x << to.x;
            continue;
        }
        drawn += std::abs(to.x - from.x);
    }
    QCOMPARE(drawn, 1.0);
    QCOMPARE(edges, (QList<double>{180, -180}));
    // Crossed at the middle latitude of the step.
    QCOMPARE(course.elementAt(1).y, -1.5);

    // The lake a square of a degree on each side of it, not a band around the world.
    const TFilledShapes &lakes = paths.Ground->Lakes;
    QCOMPARE(lakes.size(), std::size_t(2));
    double area = 0;
    for (const TFilledShape &lake : lakes) {
        QVERIFY(lake.Bounds.width() <= 1);
        area += Area(lake.Bounds);
    }
    QCOMPARE(area, 2.0);
    for (const double lon : {179.5, -179.5})
        QVERIFY(lakes[0].Contains(ProjectPoint({lon, 0.5})) || lakes[1].Contains(ProjectPoint({lon, 0.5})));

    // The polar ring as it stands, the whole width of the world.
    const TFilledShapes &land = paths.Ground->Land;
    QCOMPARE(land.size(), std::size_t(1));
    QCOMPARE(land.front().Bounds.width(), 360.0);
    QVERIFY(land.front().Contains(ProjectPoint({0, -80})));
}

void TestMapPaths::givenUpWithinLandAndLakes_data()
{
    QTest::addColumn<bool>("lakes");
    QTest::newRow("many islands") << false;
    QTest::newRow("many lakes") << true;
}

void TestMapPaths::givenUpWithinLandAndLakes()
{
    QFETCH(bool, lakes);
    // Rings enough that building them takes far longer than the wait allowed below.
    std::vector<TGeoLine> rings;
    for (int row = 0; row < 400; ++row) {
        for (int column = 0; column < 1000; ++column)
            rings.push_back(Square(-170 + column * 0.3, -80 + row * 0.3, 0.1));
    }
    TMapMaterial material;
    (lakes ? material.Lakes : material.Land) = std::move(rings);

    // Set from another thread while the rings are being built, as closing the window sets it.
    std::atomic<bool> stopped(false);
    QElapsedTimer clock;
    clock.start();
    qint64 stoppedAt = 0;
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stoppedAt = clock.elapsed();
        stopped = true;
    });
    const std::optional<TMapPaths> paths = BuildMapPathsUnless(material, stopped);
    const qint64 returnedAt = clock.elapsed();
    stopper.join();
    QVERIFY(!paths);
    const qint64 late = returnedAt - stoppedAt;
    QVERIFY2(late < 100, qPrintable(QStringLiteral("gave up %1 ms after the flag was set").arg(late)));
}

QTEST_APPLESS_MAIN(TestMapPaths)
#include "test_map_paths.moc"

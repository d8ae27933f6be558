#include "ui/map/plane.h"
#include "ui/map/projection.h"

#include <QTest>

#include <cmath>
#include <optional>
#include <vector>

Q_DECLARE_METATYPE(std::optional<QRectF>)
Q_DECLARE_METATYPE(std::vector<QRectF>)
Q_DECLARE_METATYPE(std::vector<QPointF>)
Q_DECLARE_METATYPE(std::optional<QPointF>)
Q_DECLARE_METATYPE(TGeoPoint)

namespace {

constexpr double Pi = 3.14159265358979323846;
const QRectF Globe(QPointF(-180, -90), QPointF(180, 90));

// A rectangle on the plane from longitudes and latitudes, as the material would give them.
QRectF Degrees(double west, double south, double east, double north)
{
    return QRectF(QPointF(west, -north), QPointF(east, -south));
}

bool Contains(const QRectF &outer, const QRectF &inner)
{
    return outer.left() <= inner.left() && outer.right() >= inner.right() && outer.top() <= inner.top() &&
           outer.bottom() >= inner.bottom();
}

} // namespace

class TestMapProjection : public QObject {
    Q_OBJECT

private slots:
    void legendKeepsClearOfWhatItExplains_data();
    void legendKeepsClearOfWhatItExplains();
    void knownPlacesInTheWorldView_data();
    void knownPlacesInTheWorldView();
    void viewFillsTheWidget_data();
    void viewFillsTheWidget();
    void eastWestShrinksWithLatitude_data();
    void eastWestShrinksWithLatitude();
    void frameView_data();
    void frameView();
    void zoomAndMoveStayOnTheWorld_data();
    void zoomAndMoveStayOnTheWorld();
};

void TestMapProjection::knownPlacesInTheWorldView_data()
{
    QTest::addColumn<TGeoPoint>("place");
    QTest::addColumn<TGeoPoint>("other");
    QTest::addColumn<bool>("north");
    QTest::addColumn<bool>("east");
    const TGeoPoint oslo{10.75, 59.91};
    const TGeoPoint cairo{31.24, 30.04};
    const TGeoPoint tokyo{139.69, 35.69};
    const TGeoPoint lima{-77.04, -12.05};
    const TGeoPoint capeTown{18.42, -33.92};
    const TGeoPoint anchorage{-149.9, 61.22};
    QTest::newRow("Oslo north-west of Cairo") << oslo << cairo << true << false;
    QTest::newRow("Tokyo north-east of Cairo") << tokyo << cairo << true << true;
    QTest::newRow("Lima north-west of Cape Town") << lima << capeTown << true << false;
    QTest::newRow("Cape Town south-east of Lima") << capeTown << lima << false << true;
    QTest::newRow("Anchorage north-west of Lima") << anchorage << lima << true << false;
}

void TestMapProjection::knownPlacesInTheWorldView()
{
    QFETCH(TGeoPoint, place);
    QFETCH(TGeoPoint, other);
    QFETCH(bool, north);
    QFETCH(bool, east);
    // Where the world view puts them on a screen: north is up, east is right, both inside.
    const QSizeF size(1280, 500);
    const QTransform transform = ViewTransform(WorldView(), size);
    const QPointF at = transform.map(ProjectPoint(place));
    const QPointF otherAt = transform.map(ProjectPoint(other));
    QVERIFY(QRectF(QPointF(0, 0), size).contains(at));
    QCOMPARE(at.y() < otherAt.y(), north);
    QCOMPARE(at.x() > otherAt.x(), east);
}

void TestMapProjection::viewFillsTheWidget_data()
{
    QTest::addColumn<QRectF>("view");
    QTest::addColumn<QSizeF>("size");
    QTest::newRow("the world, wide widget") << WorldView() << QSizeF(1280, 400);
    QTest::newRow("the world, tall widget") << WorldView() << QSizeF(300, 600);
    QTest::newRow("Europe") << Degrees(-10, 35, 40, 60) << QSizeF(880, 220);
    QTest::newRow("far north") << Degrees(60, 60, 90, 75) << QSizeF(640, 480);
    QTest::newRow("southern hemisphere") << Degrees(-80, -40, -40, 10) << QSizeF(500, 500);
}

void TestMapProjection::viewFillsTheWidget()
{
    QFETCH(QRectF, view);
    QFETCH(QSizeF, size);
    const QTransform transform = ViewTransform(view, size);
    const QRectF shown = transform.mapRect(view);
    const QRectF widget(QPointF(0, 0), size);
    // Centred, wholly inside, and touching two opposite edges.
    QVERIFY(std::abs(shown.center().x() - widget.center().x()) < 1e-6);
    QVERIFY(std::abs(shown.center().y() - widget.center().y()) < 1e-6);
    QVERIFY(Contains(widget.adjusted(-1e-6, -1e-6, 1e-6, 1e-6), shown));
    QVERIFY(std::abs(shown.width() - size.width()) < 1e-6 || std::abs(shown.height() - size.height()) < 1e-6);
    // North stays up.
    QVERIFY(transform.map(QPointF(0, -10)).y() < transform.map(QPointF(0, 10)).y());
}

void TestMapProjection::eastWestShrinksWithLatitude_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("ratio");
    // A degree of longitude is cos(latitude) of a degree of latitude on the globe.
    QTest::newRow("equator") << 0.0 << 1.0;
    QTest::newRow("45 degrees north") << 45.0 << std::sqrt(0.5);
    QTest::newRow("60 degrees south") << -60.0 << 0.5;
}

void TestMapProjection::eastWestShrinksWithLatitude()
{
    QFETCH(double, latitude);
    QFETCH(double, ratio);
    const QRectF view = Degrees(0, latitude - 5, 20, latitude + 5);
    const QTransform transform = ViewTransform(view, QSizeF(800, 600));
    const QPointF centre = ProjectPoint(TGeoPoint{10, latitude});
    const QPointF east = ProjectPoint(TGeoPoint{11, latitude});
    const QPointF north = ProjectPoint(TGeoPoint{10, latitude + 1});
    const double eastWest = QLineF(transform.map(centre), transform.map(east)).length();
    const double northSouth = QLineF(transform.map(centre), transform.map(north)).length();
    QVERIFY2(std::abs(eastWest / northSouth - ratio) < 1e-9, qPrintable(QString::number(eastWest / northSouth)));
}

void TestMapProjection::frameView_data()
{
    QTest::addColumn<std::optional<QRectF>>("anchor");
    QTest::addColumn<std::vector<QRectF>>("parts");
    QTest::addColumn<QRectF>("mustShow");
    QTest::addColumn<QPointF>("mustNotShow");

    const QRectF danube = Degrees(8, 43, 30, 49);
    const QRectF basin = Degrees(6, 42, 31, 51);
    const QPointF nowhere(1000, 1000);
    QTest::newRow("a course and the basin around it")
        << std::optional<QRectF>(danube) << std::vector<QRectF>{basin} << danube.united(basin) << nowhere;
    QTest::newRow("an overseas part of a basin country is left out")
        << std::optional<QRectF>(danube) << std::vector<QRectF>{basin, Degrees(-54, 2, -51, 6)} << danube
        << ProjectPoint(TGeoPoint{-52, 4});
    QTest::newRow("a course along a meridian has no width")
        << std::optional<QRectF>(Degrees(31, 15, 31, 31)) << std::vector<QRectF>{} << Degrees(31, 15, 31, 31)
        << nowhere;
    QTest::newRow("only a mouth") << std::optional<QRectF>(Degrees(30, 31, 30, 31)) << std::vector<QRectF>{}
                                  << Degrees(30, 31, 30, 31) << nowhere;
    QTest::newRow("no course: the largest basin part")
        << std::optional<QRectF>() << std::vector<QRectF>{Degrees(-74, -34, -35, 5), Degrees(-20, -10, -19, -9)}
        << Degrees(-74, -34, -35, 5) << nowhere;
    QTest::newRow("a course by the pole stays within the world")
        << std::optional<QRectF>(Degrees(100, 80, 110, 89)) << std::vector<QRectF>{} << Degrees(100, 80, 110, 89)
        << nowhere;
    QTest::newRow("a course on the date line stays within the world")
        << std::optional<QRectF>(Degrees(175, 60, 180, 65)) << std::vector<QRectF>{} << Degrees(175, 60, 180, 65)
        << nowhere;
    QTest::newRow("nothing to frame: the world") << std::optional<QRectF>() << std::vector<QRectF>{} << WorldView()
                                                 << nowhere;
}

void TestMapProjection::frameView()
{
    QFETCH(std::optional<QRectF>, anchor);
    QFETCH(std::vector<QRectF>, parts);
    QFETCH(QRectF, mustShow);
    QFETCH(QPointF, mustNotShow);
    const QRectF view = FrameView(anchor, parts);
    QVERIFY2(Contains(view, mustShow), "the view cuts off what it frames");
    QVERIFY(!view.contains(mustNotShow));
    // With a margin, inside the world, and never so small that the continent is lost: at least
    // 20 degrees of latitude and 30 degrees east-west as shown.
    QVERIFY(Contains(Globe, view));
    QVERIFY(view.height() >= 20 - 1e-9);
    QVERIFY(view.width() >= 30);
    const double middle = -view.center().y();
    // Close to a pole a degree of longitude is almost nothing; there it only has to be wide.
    if (std::abs(middle) < 75)
        QVERIFY(view.width() * std::cos(middle * Pi / 180) >= 30 - 1e-9 || view.width() == 360);
    if (view.left() > -180 && view.right() < 180 && view.top() > -90 && view.bottom() < 90)
        QVERIFY(view.left() < mustShow.left() && view.right() > mustShow.right() && view.top() < mustShow.top() &&
                view.bottom() > mustShow.bottom());
}

void TestMapProjection::zoomAndMoveStayOnTheWorld_data()
{
    // A view of 40 x 20 degrees (on the plane, y the latitude southwards) in a 1280 x 800 widget:
    // the place of the plane is to show at the pixel, after zooming by the factor about it.
    QTest::addColumn<QRectF>("view");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QPointF>("place");
    QTest::addColumn<QPointF>("pixel");
    QTest::addColumn<bool>("reached");
    const QRectF europe(QPointF(0, -55), QSizeF(40, 20));
    QTest::newRow("zoomed in about a place off the middle") << europe << 2.0 << QPointF(10, -50) << QPointF(300, 200) << true;
    QTest::newRow("zoomed out about a place far north") << europe << 0.5 << QPointF(35, -54) << QPointF(1200, 40) << true;
    QTest::newRow("dragged north, where the east-west scale shrinks")
        << europe << 1.0 << QPointF(20, -45) << QPointF(640, 700) << true;
    QTest::newRow("dragged beyond the date line") << QRectF(QPointF(150, -60), QSizeF(40, 20)) << 1.0
                                                  << QPointF(175, -50) << QPointF(100, 400) << false;
    QTest::newRow("zoomed out past the world") << europe << 1e-3 << QPointF(20, -45) << QPointF(640, 400) << false;
}

void TestMapProjection::zoomAndMoveStayOnTheWorld()
{
    QFETCH(QRectF, view);
    QFETCH(double, factor);
    QFETCH(QPointF, place);
    QFETCH(QPointF, pixel);
    QFETCH(bool, reached);
    const QSizeF size(1280, 800);
    const QRectF zoomed = ZoomView(view, factor, place);
    if (factor != 1.0)
        QVERIFY(std::abs(zoomed.height() - view.height() / factor) < 1e-9 || !reached);
    const QRectF moved = ViewKeeping(zoomed, place, pixel, size);
    QCOMPARE(moved.size(), zoomed.size());
    const QPointF shown = ViewTransform(moved, size).map(place);
    QCOMPARE(std::abs(shown.x() - pixel.x()) < 0.5 && std::abs(shown.y() - pixel.y()) < 0.5, reached);
    // Never off the world, never wider than it.
    const QRectF world(QPointF(-180, -90), QPointF(180, 90));
    QVERIFY(world.contains(moved));
}

void TestMapProjection::legendKeepsClearOfWhatItExplains_data()
{
    // A 100 x 40 legend on a 400 x 300 widget: its corners stand at x 2 or 298, y 2 or 258.
    QTest::addColumn<std::vector<QPointF>>("river");
    QTest::addColumn<std::vector<QRectF>>("basin");
    QTest::addColumn<std::vector<QRectF>>("avoid");
    QTest::addColumn<std::optional<QPointF>>("corner");
    const std::vector<QPointF> none;
    const std::vector<QRectF> nothing;
    QTest::newRow("nothing to keep clear of: the top left") << none << nothing << nothing << std::optional(QPointF(2, 2));
    QTest::newRow("a country in the middle: the top left")
        << none << nothing << std::vector<QRectF>{QRectF(150, 100, 100, 100)} << std::optional(QPointF(2, 2));
    QTest::newRow("a country in the top left: the top right")
        << none << nothing << std::vector<QRectF>{QRectF(0, 0, 80, 60)} << std::optional(QPointF(298, 2));
    QTest::newRow("countries across the top: the bottom left")
        << none << nothing << std::vector<QRectF>{QRectF(0, 0, 400, 50)} << std::optional(QPointF(2, 258));
    QTest::newRow("all four covered: the least")
        << none << nothing
        << std::vector<QRectF>{QRectF(0, 0, 400, 300), QRectF(0, 0, 200, 300), QRectF(200, 0, 200, 150)}
        << std::optional(QPointF(298, 258));
    QTest::newRow("the river's mouth where no country is: another corner")
        << std::vector<QPointF>{QPointF(20, 20)} << nothing << std::vector<QRectF>{QRectF(300, 0, 100, 60)}
        << std::optional(QPointF(2, 258));
    QTest::newRow("the basin before the countries explained")
        << none << std::vector<QRectF>{QRectF(0, 0, 400, 50)} << std::vector<QRectF>{QRectF(0, 250, 80, 50)}
        << std::optional(QPointF(298, 258));
    QTest::newRow("the river in every corner: none")
        << std::vector<QPointF>{QPointF(50, 20), QPointF(350, 20), QPointF(50, 280), QPointF(350, 280)} << nothing
        << nothing << std::optional<QPointF>();
}

void TestMapProjection::legendKeepsClearOfWhatItExplains()
{
    QFETCH(std::vector<QPointF>, river);
    QFETCH(std::vector<QRectF>, basin);
    QFETCH(std::vector<QRectF>, avoid);
    QFETCH(std::optional<QPointF>, corner);
    QCOMPARE(LegendCorner(QSizeF(100, 40), QSizeF(400, 300), river, basin, avoid), corner);
}

QTEST_APPLESS_MAIN(TestMapProjection)
#include "test_map_projection.moc"

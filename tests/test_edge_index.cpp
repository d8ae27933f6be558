#include "map_geometry/edge_index.h"

#include <QTest>

#include <cmath>
#include <random>

namespace {

// Every edge of the rings, from each point to the one before it, the last joining the first.
std::vector<TEdge> AllEdges(const std::vector<TGeoLine> &rings)
{
    std::vector<TEdge> edges;
    for (const TGeoLine &ring : rings) {
        for (std::size_t i = 0; i < ring.size(); ++i)
            edges.push_back({ring[(i + ring.size() - 1) % ring.size()], ring[i]});
    }
    return edges;
}

// Even-odd by counting the edges a ray from the point to the east crosses, over every edge.
bool InsideByAllEdges(const std::vector<TEdge> &edges, const TGeoPoint &point)
{
    int crossings = 0;
    for (const TEdge &edge : edges) {
        const TGeoPoint &a = edge.A, &b = edge.B;
        if ((a.Lat > point.Lat) == (b.Lat > point.Lat))
            continue;
        const double lon = a.Lon + (b.Lon - a.Lon) * (point.Lat - a.Lat) / (b.Lat - a.Lat);
        crossings += point.Lon < lon;
    }
    return crossings % 2 == 1;
}

double NearestByAllEdges(const std::vector<TEdge> &edges, const TGeoPoint &point)
{
    double nearest = INFINITY;
    for (const TEdge &edge : edges)
        nearest = std::min(nearest, SegmentDistanceKm(point, edge.A, edge.B));
    return nearest;
}

// A ring around the centre whose radius wanders at each of its points: star-like, with deep
// notches, so that many edges share a latitude.
TGeoLine RandomRing(std::mt19937 &random, TGeoPoint centre, double radius, int points)
{
    std::uniform_real_distribution<double> wander(0.2, 1.0);
    TGeoLine ring;
    for (int i = 0; i < points; ++i) {
        const double angle = 2 * M_PI * i / points;
        const double r = radius * wander(random);
        ring.push_back({centre.Lon + r * std::cos(angle), centre.Lat + r * std::sin(angle)});
    }
    return ring;
}

} // namespace

class TestEdgeIndex : public QObject {
    Q_OBJECT

private slots:
    void sameAsEveryEdge_data();
    void sameAsEveryEdge();
};

void TestEdgeIndex::sameAsEveryEdge_data()
{
    QTest::addColumn<int>("rings");
    QTest::addColumn<int>("points"); // of each ring
    QTest::addColumn<double>("lat");  // of the centre
    QTest::addColumn<double>("km");   // how near counts
    QTest::newRow("a triangle") << 1 << 3 << 10.0 << 5.0;
    QTest::newRow("a ring of 2000 points") << 1 << 2000 << 45.0 << 5.0;
    QTest::newRow("rings over each other, holes and islands") << 4 << 300 << -30.0 << 25.0;
    QTest::newRow("far north, degrees of longitude short") << 2 << 500 << 80.0 << 5.0;
}

void TestEdgeIndex::sameAsEveryEdge()
{
    QFETCH(int, rings);
    QFETCH(int, points);
    QFETCH(double, lat);
    QFETCH(double, km);
    std::mt19937 random(7);
    std::vector<TGeoLine> shape;
    std::uniform_real_distribution<double> offset(-1, 1);
    for (int ring = 0; ring < rings; ++ring)
        shape.push_back(RandomRing(random, {20 + offset(random), lat + offset(random)}, 4, points));
    double west = 180, east = -180, south = 90, north = -90;
    for (const TGeoLine &ring : shape) {
        for (const TGeoPoint &point : ring) {
            west = std::min(west, point.Lon);
            east = std::max(east, point.Lon);
            south = std::min(south, point.Lat);
            north = std::max(north, point.Lat);
        }
    }
    const TEdgeIndex index(shape, west, east, south, north);
    const std::vector<TEdge> edges = AllEdges(shape);

    // Points over the box and a margin around it, inside and out.
    std::uniform_real_distribution<double> lon(west - 1, east + 1), latitude(south - 1, north + 1);
    int inside = 0, near = 0;
    for (int i = 0; i < 4000; ++i) {
        const TGeoPoint point{lon(random), latitude(random)};
        const bool expected = InsideByAllEdges(edges, point);
        inside += expected;
        QVERIFY2(index.Inside(point) == expected, qPrintable(QStringLiteral("%1,%2").arg(point.Lon).arg(point.Lat)));
        const double nearest = NearestByAllEdges(edges, point);
        const double found = index.NearestEdgeKm(point, km);
        if (nearest <= km) {
            ++near;
            QCOMPARE(found, nearest);
        } else {
            QVERIFY(found > km);
        }
    }
    // Both answers came up, so the comparison saw each side.
    QVERIFY(inside > 0 && inside < 4000);
    QVERIFY(near > 0);
}

QTEST_APPLESS_MAIN(TestEdgeIndex)
#include "test_edge_index.moc"

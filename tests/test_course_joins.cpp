#include "map_geometry/course_joins.h"
#include "map_geometry/lake_index.h"
#include "map_geometry/ring_shape.h"

#include <QTest>

#include <cmath>
#include <random>

Q_DECLARE_METATYPE(std::vector<TGeoLine>)

namespace {

constexpr double NearKm = 25;

// Lines and lakes written as the map file writes their points: "lon,lat lon,lat ...", one a line.
std::vector<TGeoLine> Lines(const QStringList &lines)
{
    std::vector<TGeoLine> parsed;
    for (const QString &line : lines) {
        TGeoLine points;
        for (const QString &point : line.split(' '))
            points.push_back({point.section(',', 0, 0).toDouble(), point.section(',', 1, 1).toDouble()});
        parsed.push_back(points);
    }
    return parsed;
}

// The parts of a course by every pair of line ends and lines, and every lake an end reaches
// (measured by the lake's own shape), joined where they lie within NearKm.
std::size_t PartsByEveryPair(const std::vector<TGeoLine> &course, const std::vector<TGeoLine> &lakes)
{
    std::vector<std::size_t> group(course.size() + lakes.size());
    for (std::size_t i = 0; i < group.size(); ++i)
        group[i] = i;
    const auto root = [&](std::size_t i) {
        while (group[i] != i)
            i = group[i];
        return i;
    };
    std::vector<TRingShape> shapes;
    for (const TGeoLine &lake : lakes)
        shapes.emplace_back(std::vector<TGeoLine>{lake});
    std::vector<bool> reached(lakes.size());
    for (std::size_t a = 0; a < course.size(); ++a) {
        for (const TGeoPoint &end : {course[a].front(), course[a].back()}) {
            for (std::size_t b = 0; b < course.size(); ++b) {
                if (LineDistanceKm(end, course[b]) <= NearKm)
                    group[root(a)] = root(b);
            }
            for (std::size_t lake = 0; lake < lakes.size(); ++lake) {
                if (shapes[lake].DistanceKm(end, NearKm) <= NearKm) {
                    reached[lake] = true;
                    group[root(a)] = root(course.size() + lake);
                }
            }
        }
    }
    std::size_t parts = 0;
    for (std::size_t i = 0; i < group.size(); ++i)
        parts += root(i) == i && (i < course.size() || reached[i - course.size()]);
    return parts;
}

// A short line somewhere in the box, of a few points.
TGeoLine RandomLine(std::mt19937 &random, double west, double east)
{
    std::uniform_real_distribution<double> lon(west, east), lat(-0.5, 0.5), step(-0.2, 0.2);
    TGeoLine line{{lon(random), lat(random)}};
    for (int i = 0; i < 3; ++i)
        line.push_back({line.back().Lon + step(random), line.back().Lat + step(random)});
    return line;
}

} // namespace

class TestCourseJoins : public QObject {
    Q_OBJECT

private slots:
    void joins_data();
    void joins();
    void sameAsEveryPair();
    void lakesNear_data();
    void lakesNear();
};

void TestCourseJoins::joins_data()
{
    QTest::addColumn<QStringList>("course");
    QTest::addColumn<QStringList>("lakes");
    QTest::addColumn<QList<double>>("farKm"); // the joins beyond NearKm, shortest first, to 0.1 km

    QTest::newRow("lines end to end") << QStringList{"30,1 31,1", "31,1 32,1", "32,1 33,1"} << QStringList()
                                      << QList<double>();
    QTest::newRow("a tributary ending 11 km from the main line's middle")
        << QStringList{"31,1 33,1", "32,3 32,1.1"} << QStringList() << QList<double>();
    QTest::newRow("two lines half a degree apart at the equator")
        << QStringList{"30,0 31,0", "31.5,0 32,0"} << QStringList() << QList<double>{55.6};
    QTest::newRow("a lake between the lines")
        << QStringList{"30.5,1 31.5,1", "32,1 33,1"} << QStringList{"31.55,0.5 31.95,0.5 31.95,1.5 31.55,1.5"}
        << QList<double>();
    QTest::newRow("a lake that only one line reaches")
        << QStringList{"30.5,1 31.5,1", "32.5,1 33,1"} << QStringList{"31.55,0.5 31.95,0.5 31.95,1.5 31.55,1.5"}
        << QList<double>{111.2};
    QTest::newRow("an end inside a lake far from its shore")
        << QStringList{"30,1 32,1", "34,1 36,1"} << QStringList{"30.9,-1 35.1,-1 35.1,3 30.9,3"} << QList<double>();
    // The middle line's end lies within reach of both others, whose own ends reach neither.
    QTest::newRow("two lines joined through a third's end")
        << QStringList{"30,0 30,1", "30.4,0 30.4,1", "30.2,1.5 30.2,0.5"} << QStringList() << QList<double>();
    QTest::newRow("lines across the antimeridian, 0.1 degree apart")
        << QStringList{"179.5,0 179.95,0", "-179.95,0 -179.5,0"} << QStringList() << QList<double>();
    QTest::newRow("a segment across the antimeridian, a tributary's end 11 km off it")
        << QStringList{"179.5,0 -179.5,0", "-179.9,1 -179.9,0.1"} << QStringList() << QList<double>();
    QTest::newRow("a lake across the antimeridian between the lines")
        << QStringList{"179.5,0 179.75,0", "-179.75,0 -179.5,0"}
        << QStringList{"179.8,-0.5 -179.8,-0.5 -179.8,0.5 179.8,0.5"} << QList<double>();
    QTest::newRow("three parts, the far one a gap beyond the near one")
        << QStringList{"0,0 1,0", "1.3,0 2,0", "4,0 5,0"} << QStringList() << QList<double>{33.4, 222.4};
}

void TestCourseJoins::joins()
{
    QFETCH(QStringList, course);
    QFETCH(QStringList, lakes);
    QFETCH(QList<double>, farKm);
    const std::vector<TGeoLine> lines = Lines(course);
    const TLakeIndex index(Lines(lakes));
    const std::vector<TCourseJoin> joins = CourseJoins(lines, &index, NearKm);
    QList<double> far;
    for (const TCourseJoin &join : joins) {
        if (join.Km > NearKm)
            far << std::round(join.Km * 10) / 10;
        // The end and the line are what the join says, at that distance.
        const TGeoLine &from = lines[join.From];
        QVERIFY((join.At.Lon == from.front().Lon && join.At.Lat == from.front().Lat) ||
                (join.At.Lon == from.back().Lon && join.At.Lat == from.back().Lat));
        QVERIFY(join.From != join.To);
    }
    std::sort(far.begin(), far.end());
    QCOMPARE(far, farKm);
}

void TestCourseJoins::sameAsEveryPair()
{
    // Random courses of a few dozen lines and lakes: the parts left beyond NearKm are those that
    // every pair measured gives, and each join is the distance from its end to its line.
    std::mt19937 random(11);
    int withGaps = 0, joined = 0;
    for (int round = 0; round < 40; ++round) {
        std::vector<TGeoLine> course, lakes;
        const int count = 5 + round;
        for (int i = 0; i < count; ++i)
            course.push_back(RandomLine(random, 10, 10 + count * 0.1));
        for (int i = 0; i < round % 5; ++i) {
            const TGeoLine centre = RandomLine(random, 10, 10 + count * 0.1);
            const TGeoPoint c = centre.front();
            lakes.push_back({{c.Lon - 0.1, c.Lat - 0.1}, {c.Lon + 0.1, c.Lat - 0.1}, {c.Lon, c.Lat + 0.1}});
        }
        const TLakeIndex index(lakes);
        const std::vector<TCourseJoin> joins = CourseJoins(course, &index, NearKm);
        std::size_t far = 0;
        for (const TCourseJoin &join : joins) {
            far += join.Km > NearKm;
            QCOMPARE(join.Km, LineDistanceKm(join.At, course[join.To]));
        }
        QCOMPARE(far + 1, PartsByEveryPair(course, lakes));
        (far ? withGaps : joined) += 1;
    }
    // Both kinds of course came up.
    QVERIFY(withGaps > 0 && joined > 0);
}

void TestCourseJoins::lakesNear_data()
{
    QTest::addColumn<double>("west"); // of the lakes' centres
    QTest::addColumn<double>("east");
    QTest::addColumn<int>("lakes");
    QTest::newRow("a few lakes") << 10.0 << 12.0 << 5;
    QTest::newRow("many small lakes") << -20.0 << 20.0 << 3000;
    QTest::newRow("lakes over each other") << 10.0 << 10.5 << 50;
}

void TestCourseJoins::lakesNear()
{
    QFETCH(double, west);
    QFETCH(double, east);
    QFETCH(int, lakes);
    std::mt19937 random(5);
    std::uniform_real_distribution<double> lon(west, east), lat(-5, 5), size(0.01, 0.6);
    std::vector<TGeoLine> rings;
    for (int i = 0; i < lakes; ++i) {
        const double x = lon(random), y = lat(random), r = size(random);
        rings.push_back({{x - r, y}, {x, y - r}, {x + r, y}, {x + r / 3, y + r / 4}, {x, y + r}});
    }
    std::vector<TRingShape> shapes;
    for (const TGeoLine &ring : rings)
        shapes.emplace_back(std::vector<TGeoLine>{ring});
    const TLakeIndex index(rings);
    std::uniform_real_distribution<double> pointLon(west - 1, east + 1), pointLat(-6, 6);
    int found = 0;
    for (int i = 0; i < 2000; ++i) {
        const TGeoPoint point{pointLon(random), pointLat(random)};
        std::vector<std::size_t> expected;
        for (std::size_t lake = 0; lake < shapes.size(); ++lake) {
            if (shapes[lake].DistanceKm(point, NearKm) <= NearKm)
                expected.push_back(lake);
        }
        QCOMPARE(index.LakesNear(point, NearKm), expected);
        found += !expected.empty();
    }
    QVERIFY(found > 0 && found < 2000);
}

QTEST_APPLESS_MAIN(TestCourseJoins)
#include "test_course_joins.moc"

#include "map_geometry/course_path.h"

#include <QTest>

#include <cmath>

// The one path through a course's lines, on lines near the equator, where a degree is 111 km.

namespace {

using TLines = std::vector<TGeoLine>;
using TPoint = std::optional<TGeoPoint>;

/// The source and the outlet, both reached.
TPathEnds Reached(TPoint source, TPoint outlet)
{
    return {source, outlet, false, false};
}

/// "line:from-to" for each stretch of the path, in its order.
QStringList Stretches(const TCoursePath &path)
{
    QStringList stretches;
    for (const TPathStretch &stretch : path.Stretches)
        stretches << QStringLiteral("%1:%2-%3").arg(stretch.Line).arg(stretch.From).arg(stretch.To);
    return stretches;
}

/// "line:km" for each stray line.
QStringList Strays(const TCoursePath &path)
{
    QStringList strays;
    for (const TStrayLine &stray : path.Strays)
        strays << QStringLiteral("%1:%2").arg(stray.Line).arg(std::lround(stray.Km));
    return strays;
}

/// A square lake from west to east, 0.4° high, on the equator.
std::vector<TGeoLine> Lake(double west, double east)
{
    return {{{west, -0.2}, {east, -0.2}, {east, 0.2}, {west, 0.2}}};
}

} // namespace

Q_DECLARE_METATYPE(TLines)
Q_DECLARE_METATYPE(TPathEnds)

class TestCoursePath : public QObject {
    Q_OBJECT

private slots:
    void path_data();
    void path();
};

void TestCoursePath::path_data()
{
    QTest::addColumn<TLines>("lines");
    QTest::addColumn<TPathEnds>("ends");
    QTest::addColumn<TLines>("lakes");
    QTest::addColumn<QStringList>("stretches");
    QTest::addColumn<int>("km");
    QTest::addColumn<QStringList>("strays");

    const TPoint none;
    QTest::newRow("one line, drawn against the flow")
        << TLines{{{0, 0}, {1, 0}, {2, 0}}} << Reached(TPoint({2, 0}), TPoint({0, 0})) << TLines() << QStringList{"0:2-0"}
        << 222 << QStringList();
    QTest::newRow("a second headstream joining the line's middle")
        << TLines{{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {{1, 1}, {1, 0.01}}} << Reached(TPoint({1, 1}), TPoint({3, 0}))
        << TLines() << QStringList{"1:0-1", "0:1-3"} << 332 << QStringList{"0:111"};
    QTest::newRow("a spur from the line's middle")
        << TLines{{{0, 0}, {1, 0}, {2, 0}}, {{1, 0}, {1, 1}}} << Reached(TPoint({0, 0}), TPoint({2, 0})) << TLines()
        << QStringList{"0:0-1", "0:1-2"} << 222 << QStringList{"1:111"};
    QTest::newRow("an overhang past a join is no stray")
        << TLines{{{0, 0}, {0.03, 0}, {2, 0}}, {{0.03, 1}, {0.03, 0}}} << Reached(TPoint({0.03, 1}), TPoint({2, 0}))
        << TLines() << QStringList{"1:0-1", "0:1-2"} << 330 << QStringList();
    QTest::newRow("through a lake, not counted")
        << TLines{{{0, 0}, {1, 0}}, {{1.5, 0}, {2.5, 0}}} << Reached(TPoint({0, 0}), TPoint({2.5, 0})) << Lake(1.05, 1.45)
        << QStringList{"0:0-1", "1:0-1"} << 222 << QStringList();
    QTest::newRow("a lake's line of another river")
        << TLines{{{1, 0}, {2, 0}}, {{0, 0}, {1, 0}}} << Reached(TPoint({1, 0}), TPoint({2, 0})) << Lake(0, 1)
        << QStringList{"0:0-1"} << 111 << QStringList{"1:111"};
    // The middle line's start lies nearest the last line: joined there, it would hang from one end.
    QTest::newRow("a line between two gaps, passed through")
        << TLines{{{0, 0}, {1, 0}}, {{2, 0}, {2, 1}}, {{2.3, 0.2}, {4, 0.2}}} << Reached(TPoint({0, 0}), TPoint({4, 0.2}))
        << TLines() << QStringList{"0:0-1", "1:1-0", "2:0-1"} << 411 << QStringList();
    QTest::newRow("no source: from the end farthest along the lines")
        << TLines{{{0, 0}, {1, 0}, {2, 0}}, {{1, 0}, {1, 0.5}}} << Reached(none, TPoint({2, 0})) << TLines()
        << QStringList{"0:0-1", "0:1-2"} << 222 << QStringList{"1:56"};
    QTest::newRow("neither: between the ends farthest apart")
        << TLines{{{1, 0}, {1, 0.5}}, {{0, 0}, {1, 0}, {2, 0}}} << Reached(none, none) << TLines()
        << QStringList{"1:0-1", "1:1-2"} << 222 << QStringList{"0:56"};
    // A missing reach at an end: the point there says nothing of which line end is the river's.
    QTest::newRow("the upper reach missing: from the end farthest along the lines")
        << TLines{{{0, 0}, {1, 0}, {2, 0}}, {{1, 0}, {1, 0.5}}} << TPathEnds{TGeoPoint{1, 0.6}, TGeoPoint{2, 0}, true, false}
        << TLines() << QStringList{"0:0-1", "0:1-2"} << 222 << QStringList{"1:56"};
    QTest::newRow("both reaches missing: the farthest ends, from the one nearer the source")
        << TLines{{{0, 0}, {1, 0}, {2, 0}}} << TPathEnds{TGeoPoint{-0.5, 0}, TGeoPoint{2.5, 0}, true, true} << TLines()
        << QStringList{"0:0-2"} << 222 << QStringList();
}

void TestCoursePath::path()
{
    QFETCH(TLines, lines);
    QFETCH(TPathEnds, ends);
    QFETCH(TLines, lakes);
    const TLakeIndex index(lakes);
    const TCoursePath path = FindCoursePath(lines, ends, &index);
    QTEST(Stretches(path), "stretches");
    QTEST(int(std::lround(path.Km)), "km");
    QTEST(Strays(path), "strays");
}

QTEST_APPLESS_MAIN(TestCoursePath)
#include "test_course_path.moc"

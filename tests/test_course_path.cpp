#include "map_geometry/course_path.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <utility>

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

/// A line along the equator: 11 km, then steps of 0.0006° (67 m), then 11 km again.
TGeoLine Equator(std::size_t steps)
{
    TGeoLine line = {{-0.1, 0}};
    for (std::size_t i = 0; i <= steps; ++i)
        line.push_back({0.0006 * double(i), 0});
    line.push_back({line.back().Lon + 0.1, 0});
    return line;
}

/// The line cut into its segments, every other one drawn against the flow.
TLines Pieces(const TGeoLine &line)
{
    TLines pieces;
    for (std::size_t i = 1; i < line.size(); ++i) {
        pieces.push_back({line[i - 1], line[i]});
        if (i % 2 == 0)
            std::reverse(pieces.back().begin(), pieces.back().end());
    }
    return pieces;
}

/// The path's first and last points.
std::pair<TGeoPoint, TGeoPoint> PathEnds(const TCoursePath &path, const TLines &lines)
{
    const TPathStretch &first = path.Stretches.front(), &last = path.Stretches.back();
    return {lines[first.Line][first.From], lines[last.Line][last.To]};
}

} // namespace

Q_DECLARE_METATYPE(TLines)
Q_DECLARE_METATYPE(TPathEnds)

class TestCoursePath : public QObject {
    Q_OBJECT

private slots:
    void path_data();
    void path();
    void finelyCut_data();
    void finelyCut();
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
    QTest::newRow("three lines meeting at one point")
        << TLines{{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}, {{1, 1}, {1, 0}}} << Reached(TPoint({1, 1}), TPoint({2, 0}))
        << TLines() << QStringList{"2:0-1", "1:0-1"} << 222 << QStringList{"0:111"};
    // Simplified lines leave the ends of a confluence a km or two apart.
    QTest::newRow("three ends a km or two apart")
        << TLines{{{0, 0}, {1, 0}}, {{1.01, 0}, {2, 0}}, {{1, 1}, {1.005, 0.012}}}
        << Reached(TPoint({1, 1}), TPoint({2, 0})) << TLines() << QStringList{"2:0-1", "1:0-1"} << 220
        << QStringList{"0:111"};
    // Both ends of the short line lie within JoinKm of the first line's end; the nearer joins.
    QTest::newRow("a short line against the flow, joined at its nearer end")
        << TLines{{{0, 0}, {1, 0}}, {{1.02, 0}, {1.001, 0}}, {{1.02, 0}, {2, 0}}}
        << Reached(TPoint({0, 0}), TPoint({2, 0})) << TLines() << QStringList{"0:0-1", "1:1-0", "2:0-1"} << 222
        << QStringList();
    QTest::newRow("an end 2.8 km off a line's middle cuts it there")
        << TLines{{{0, 0}, {1, 0}, {2, 0}}, {{1, 1}, {1, 0.025}}} << Reached(TPoint({1, 1}), TPoint({2, 0})) << TLines()
        << QStringList{"1:0-1", "0:1-2"} << 220 << QStringList{"0:111"};
    QTest::newRow("an end 3.3 km off a line is a gap")
        << TLines{{{0, 0}, {1, 0}, {2, 0}}, {{1.2, 1}, {1.2, 0.03}}} << Reached(TPoint({1.2, 1}), TPoint({2, 0}))
        << TLines() << QStringList{"1:0-1"} << 108 << QStringList{"0:222"};
    // Once the end has joined the nearer line, the other is still a part of its own to join.
    QTest::newRow("a tributary end between two lines joins both")
        << TLines{{{0, 0.02}, {1, 0.02}, {2, 0.02}}, {{0, -0.02}, {1, -0.02}, {2, -0.02}}, {{1, 1}, {1, 0}}}
        << Reached(TPoint({0, 0.02}), TPoint({2, -0.02})) << TLines() << QStringList{"0:0-1", "1:1-2"} << 222
        << QStringList{"0:111", "1:111", "2:111"};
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

void TestCoursePath::finelyCut_data()
{
    QTest::addColumn<bool>("tributary");
    QTest::addColumn<int>("stretches");
    QTest::addColumn<QStringList>("strays");

    QTest::newRow("a line cut into 1,802 pieces") << false << 1802 << QStringList();
    // Above the tributary only the first piece is longer than StrayKm.
    QTest::newRow("a tributary joining one of them") << true << 1 + 1001 << QStringList{"0:11"};
}

// Dozens of pieces lie within JoinKm of every end between the first and the last piece; the
// path takes them one after another, as it takes the line they were cut from.
void TestCoursePath::finelyCut()
{
    QFETCH(bool, tributary);
    const TGeoLine line = Equator(1800);
    const TGeoLine side = {{0.48, 0.5}, {0.48, 0}};
    TLines whole = {line}, cut = Pieces(line);
    if (tributary) {
        whole.push_back(side);
        cut.push_back(side);
    }
    const TPathEnds ends = Reached(tributary ? side.front() : line.front(), line.back());
    const TCoursePath uncut = FindCoursePath(whole, ends, nullptr);
    const TCoursePath pieces = FindCoursePath(cut, ends, nullptr);
    QCOMPARE(pieces.Km, uncut.Km);
    QTEST(int(pieces.Stretches.size()), "stretches");
    const auto [from, to] = PathEnds(pieces, cut);
    const auto [wholeFrom, wholeTo] = PathEnds(uncut, whole);
    QCOMPARE(std::pair(from.Lon, from.Lat), std::pair(wholeFrom.Lon, wholeFrom.Lat));
    QCOMPARE(std::pair(to.Lon, to.Lat), std::pair(wholeTo.Lon, wholeTo.Lat));
    QTEST(Strays(pieces), "strays");
}

QTEST_APPLESS_MAIN(TestCoursePath)
#include "test_course_path.moc"

#include "tools/map/simplify.h"

#include <QtTest>

// The map generator's simplification and number writing: what makes the map small and the
// regenerated file the same byte for byte.

Q_DECLARE_METATYPE(TGeoLine)

namespace {

QByteArray Written(const TGridLine &line)
{
    QByteArray text;
    for (const TGridPoint &point : line)
        text += (text.isEmpty() ? "" : " ") + QByteArray::fromStdString(FormatGrid(point.Lon)) + "," +
                QByteArray::fromStdString(FormatGrid(point.Lat));
    return text;
}

} // namespace

class TestMapSimplify : public QObject {
    Q_OBJECT

private slots:
    void formatGrid_data();
    void formatGrid();
    void simplifyLine_data();
    void simplifyLine();
};

void TestMapSimplify::formatGrid_data()
{
    QTest::addColumn<long>("hundredths");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("zero") << 0L << QByteArray("0");
    QTest::newRow("whole degrees") << 18000L << QByteArray("180");
    QTest::newRow("one decimal, its zero left out") << -1250L << QByteArray("-12.5");
    QTest::newRow("two decimals") << 4507L << QByteArray("45.07");
    QTest::newRow("below one degree, west") << -5L << QByteArray("-0.05");
}

void TestMapSimplify::formatGrid()
{
    QFETCH(long, hundredths);
    QTEST(QByteArray::fromStdString(FormatGrid(hundredths)), "text");
}

void TestMapSimplify::simplifyLine_data()
{
    QTest::addColumn<TGeoLine>("line");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<bool>("ring");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("a straight line keeps its ends")
        << TGeoLine{{0, 0}, {1, 0.001}, {2, 0}, {3, -0.001}, {4, 0}} << 0.01 << false << QByteArray("0,0 4,0");
    QTest::newRow("a bend beyond the tolerance stays")
        << TGeoLine{{0, 0}, {1, 0.5}, {2, 0}} << 0.1 << false << QByteArray("0,0 1,0.5 2,0");
    QTest::newRow("points rounded to hundredths, repeats dropped")
        << TGeoLine{{10.004, 5.126}, {10.001, 5.129}, {10.2, 5.3}} << 0.0 << false << QByteArray("10,5.13 10.2,5.3");
    QTest::newRow("halves round away from zero")
        << TGeoLine{{-0.125, 0.125}, {1, 1}} << 0.0 << false << QByteArray("-0.13,0.13 1,1");
    QTest::newRow("a closed ring drops its repeated last point")
        << TGeoLine{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}} << 0.01 << true << QByteArray("0,0 4,0 4,4 0,4");
    QTest::newRow("an open ring is closed before it is simplified")
        << TGeoLine{{0, 0}, {2, 0.001}, {4, 0}, {4, 4}, {0, 4}} << 0.01 << true << QByteArray("0,0 4,0 4,4 0,4");
    QTest::newRow("a ring smaller than the tolerance collapses")
        << TGeoLine{{0, 0}, {0.01, 0}, {0.01, 0.01}, {0, 0.01}} << 0.05 << true << QByteArray("0,0");
}

void TestMapSimplify::simplifyLine()
{
    QFETCH(TGeoLine, line);
    QFETCH(double, tolerance);
    QFETCH(bool, ring);
    QTEST(Written(SimplifyLine(line, tolerance, ring)), "written");
}

QTEST_GUILESS_MAIN(TestMapSimplify)
#include "test_map_simplify.moc"

#include "river_data/data_error.h"
#include "river_data/map_material.h"
#include "river_data/rivers_file.h"

#include "test_files.h"

#include <QtTest>

// The map material reader on a small fixture and on files that break one rule each.

namespace {

bool Same(const TGeoLine &line, const std::vector<std::pair<double, double>> &expected)
{
    if (line.size() != expected.size())
        return false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i].Lon != expected[i].first || line[i].Lat != expected[i].second)
            return false;
    }
    return true;
}

} // namespace

class TestMapMaterial : public QObject {
    Q_OBJECT

private slots:
    void smallMap();
    void badLines_data();
    void badLines();
    void missingFile();
    void givenUpOnTheFlag_data();
    void givenUpOnTheFlag();
    void shippedMapReads();
    void unwrappedTheShortWay_data();
    void unwrappedTheShortWay();
};

void TestMapMaterial::smallMap()
{
    const TMapMaterial map = ReadMapMaterial(Fixture("map/small.txt").toStdString());
    QCOMPARE(map.Land.size(), std::size_t(1));
    QVERIFY(Same(map.Land[0], {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}));
    QCOMPARE(map.Lakes.size(), std::size_t(1));
    QVERIFY(Same(map.Lakes[0], {{1, 1}, {2, 1}, {2, 2}}));

    QCOMPARE(map.Countries.size(), std::size_t(2));
    QCOMPARE(map.Countries[0].Name, std::string("Land One"));
    QCOMPARE(map.Countries[0].Line, 5);
    QCOMPARE(map.Countries[0].Rings.size(), std::size_t(2));
    QVERIFY(Same(map.Countries[0].Rings[1], {{-5, -5}, {-4, -5}, {-4, -4}}));
    QCOMPARE(map.Countries[1].Name, std::string("Côte Deux"));

    QCOMPARE(map.Rivers.size(), std::size_t(2));
    const TMapRiver &a = map.Rivers[0];
    QCOMPARE(a.Name, std::string("River A"));
    QCOMPARE(a.Line, 10);
    QCOMPARE(a.Course.size(), std::size_t(2));
    QVERIFY(Same(a.Course[0], {{-8, 0}, {-4.5, 0.25}, {0, 0.5}}));
    QVERIFY(Same(a.Course[1], {{-3, 3}, {-1.05, 2}}));
    QCOMPARE(a.CourseLines, (std::vector<int>{11, 12}));
    QCOMPARE(a.Arms.size(), std::size_t(1));
    QVERIFY(Same(a.Arms[0], {{-4.5, 0.25}, {-4, -0.5}}));
    QVERIFY(a.Mouth.has_value());
    QCOMPARE(a.Mouth->Lat, 0.5);
    QVERIFY(a.NoCourseReason.empty());
    QCOMPARE(a.GapReason, std::string("the reach between its lines is not in the data"));
    QCOMPARE(a.Source->Lon, -8.5);
    QCOMPARE(a.Source->Lat, -0.25);
    QCOMPARE(a.Shortfalls.size(), std::size_t(2));
    QVERIFY(a.Shortfalls[0].End == TShortfall::TEnd::Upper);
    QCOMPARE(a.Shortfalls[0].Km, 120);
    QCOMPARE(a.Shortfalls[0].Reason, std::string("its headwater is not in the data"));
    QVERIFY(a.Shortfalls[1].End == TShortfall::TEnd::Lower);
    QCOMPARE(a.Shortfalls[1].Km, 15);
    QCOMPARE(a.Route.Stretches.size(), std::size_t(2));
    QCOMPARE(a.Route.Stretches[0].Country, std::string("Land One"));
    QVERIFY(a.Route.Stretches[0].Other.empty());
    QCOMPARE(a.Route.Stretches[1].Country, std::string("Land One"));
    QCOMPARE(a.Route.Stretches[1].Other, std::string("Côte Deux"));
    QCOMPARE(a.Route.Stretches[1].Line, 20);
    QCOMPARE(a.Route.Cities.size(), std::size_t(2));
    QCOMPARE(a.Route.Cities[0].Name, std::string("Ville-sur-Eau, Haute"));
    QCOMPARE(a.Route.Cities[0].Lon, -4.5);
    QCOMPARE(a.Route.Cities[0].Lat, 0.3);
    QCOMPARE(a.Route.Cities[1].Name, std::string("Port"));
    QVERIFY(a.Route.Into && a.Route.Into->Kind == TRouteEnd::TKind::Lake);
    QCOMPARE(a.Route.Into->Name, std::string("Lac Petit"));
    QVERIFY(a.Route.Tributaries.empty());

    const TMapRiver &b = map.Rivers[1];
    QCOMPARE(b.Name, std::string("Río B"));
    QVERIFY(b.Course.empty());
    QVERIFY(b.Arms.empty());
    QCOMPARE(b.NoCourseReason, std::string("Natural Earth has no line for it"));
    QCOMPARE(b.Mouth->Lon, 5.5);
    QVERIFY(b.GapReason.empty());
    QVERIFY(b.Shortfalls.empty());
    QCOMPARE(b.Source->Lat, -3.5);
    QVERIFY(b.Route.Stretches.empty() && b.Route.Cities.empty());
    QVERIFY(b.Route.Into && b.Route.Into->Kind == TRouteEnd::TKind::River);
    QCOMPARE(b.Route.Into->Name, std::string("River A"));
    QCOMPARE(b.Route.Into->Line, 28);
    QCOMPARE(b.Route.Tributaries.size(), std::size_t(2));
    QCOMPARE(b.Route.Tributaries[0].Name, std::string("Río C"));
    QCOMPARE(b.Route.Tributaries[1].Name, std::string("River D"));
    QCOMPARE(b.Route.Tributaries[1].Line, 30);
}

void TestMapMaterial::badLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QByteArray>("message");

    const QByteArray river = "# a map\nriver R\n";
    QTest::newRow("unknown keyword") << QByteArray("# a map\nislands 1,1 2,2 3,3\n") << 2 << 0
                                     << QByteArray("unknown record \"islands\" (expected land, lake, country, ring, "
                                                   "river, course, arm, gap, short, source, outlet, unsourced, mouth, "
                                                   "no-course, through, border, city, into or tributary)");
    QTest::newRow("keyword in capitals") << QByteArray("LAND 1,1 2,2 3,3\n") << 1 << 0
                                         << QByteArray("unknown record \"LAND\" (expected land, lake, country, ring, "
                                                       "river, course, arm, gap, short, source, outlet, unsourced, mouth, "
                                                       "no-course, through, border, city, into or tributary)");
    QTest::newRow("a ring of two points")
        << QByteArray("land 1,1 2,2\n") << 1 << 0 << QByteArray("needs at least 3 points, has 2");
    QTest::newRow("a land line without points")
        << QByteArray("land\n") << 1 << 0 << QByteArray("needs at least 3 points, has 0");
    QTest::newRow("a course of one point") << river + "course 1,1\n"
                                           << 3 << 0 << QByteArray("needs at least 2 points, has 1");
    QTest::newRow("a point without its comma")
        << QByteArray("lake 1,1 2 3,3\n") << 1 << 10 << QByteArray("a point is \"longitude,latitude\": \"2\"");
    QTest::newRow("two blanks between points")
        << QByteArray("lake 1,1  3,3 4,4\n") << 1 << 10 << QByteArray("a point is \"longitude,latitude\": \"\"");
    QTest::newRow("a blank at the end") << QByteArray("lake 1,1 3,3 4,4 \n") << 1 << 17
                                        << QByteArray("a blank at the end of the line");
    QTest::newRow("a letter in a latitude")
        << QByteArray("lake 1,1 2,2x 3,3\n") << 1 << 12 << QByteArray("\"2x\" is not a latitude in degrees");
    QTest::newRow("an exponent") << QByteArray("lake 1e1,1 2,2 3,3\n") << 1 << 6
                                 << QByteArray("\"1e1\" is not a longitude in degrees");
    QTest::newRow("nan is not a number of degrees")
        << QByteArray("lake nan,1 2,2 3,3\n") << 1 << 6 << QByteArray("\"nan\" is not a longitude in degrees");
    QTest::newRow("a longitude beyond 180")
        << QByteArray("lake 180.01,1 2,2 3,3\n") << 1 << 6 << QByteArray("the longitude 180.01 lies outside -180…180");
    QTest::newRow("a latitude beyond -90")
        << QByteArray("lake 1,-90.5 2,2 3,3\n") << 1 << 8 << QByteArray("the latitude -90.5 lies outside -90…90");
    QTest::newRow("a ring before any country")
        << QByteArray("ring 1,1 2,2 3,3\n") << 1 << 0 << QByteArray("a ring before any country");
    QTest::newRow("a course before any river")
        << QByteArray("course 1,1 2,2\n") << 1 << 0 << QByteArray("a course before any river");
    QTest::newRow("a mouth before any river")
        << QByteArray("mouth 1,1\n") << 1 << 0 << QByteArray("a mouth before any river");
    QTest::newRow("a mouth of two points") << river + "mouth 1,1 2,2\n" << 3 << 0 << QByteArray("a mouth is one point");
    QTest::newRow("a second mouth") << river + "mouth 1,1\nmouth 2,2\n" << 4 << 0 << QByteArray("a second mouth");
    QTest::newRow("a reason after a course")
        << river + "course 1,1 2,2\nno-course none\n"
        << 4 << 0 << QByteArray("no-course for a river that has a course or a reason already");
    QTest::newRow("an arm before the course")
        << river + "arm 1,1 2,2\ncourse 2,2 3,3\n" << 3 << 0 << QByteArray("an arm before the river's course");
    QTest::newRow("an arm of one point") << river + "course 1,1 2,2\narm 2,2\n"
                                         << 4 << 0 << QByteArray("needs at least 2 points, has 1");
    QTest::newRow("a course after a reason") << river + "no-course none\ncourse 1,1 2,2\n"
                                             << 4 << 0 << QByteArray("a course for a river that has no course");
    QTest::newRow("a gap before the course")
        << river + "gap not in the data\ncourse 1,1 2,2\n" << 3 << 0 << QByteArray("a gap before the river's course");
    QTest::newRow("a gap of a river without a course")
        << river + "no-course none\ngap none\n" << 4 << 0 << QByteArray("a gap before the river's course");
    QTest::newRow("a second gap") << river + "course 1,1 2,2\ngap one\ngap two\n" << 5 << 0
                                  << QByteArray("a second gap");
    QTest::newRow("a gap without its reason")
        << river + "course 1,1 2,2\ngap \n" << 4 << 0 << QByteArray("the reason is missing or has blanks around it");
    const QByteArray course = river + "course 1,1 2,2\n";
    const QByteArray shortForm = "a short record is \"upper KM km: REASON\" or \"lower KM km: REASON\"";
    QTest::newRow("a second source") << river + "source 1,1\nsource 2,2\n" << 4 << 0 << QByteArray("a second source");
    QTest::newRow("a source of two points")
        << river + "source 1,1 2,2\n" << 3 << 0 << QByteArray("a source is one point");
    QTest::newRow("a source before any river")
        << QByteArray("source 1,1\n") << 1 << 0 << QByteArray("a source before any river");
    QTest::newRow("a source beyond 90 north")
        << river + "source 1,91\n" << 3 << 10 << QByteArray("the latitude 91 lies outside -90…90");
    QTest::newRow("a short record before the course")
        << river + "short upper 10 km: why\ncourse 1,1 2,2\n"
        << 3 << 0 << QByteArray("a short record before the river's course");
    QTest::newRow("a short record of a river without a course")
        << river + "no-course none\nshort upper 10 km: why\n"
        << 4 << 0 << QByteArray("a short record before the river's course");
    QTest::newRow("a short record at no end") << course + "short middle 10 km: why\n" << 4 << 0 << shortForm;
    QTest::newRow("a short record without its length") << course + "short upper km: why\n" << 4 << 0 << shortForm;
    QTest::newRow("a short record of no km") << course + "short lower 0 km: why\n" << 4 << 0 << shortForm;
    QTest::newRow("a short record of a negative length")
        << course + "short lower -5 km: why\n" << 4 << 0 << shortForm;
    QTest::newRow("a short record in miles") << course + "short upper 10 mi: why\n" << 4 << 0 << shortForm;
    QTest::newRow("a short record without its reason") << course + "short upper 10 km: \n" << 4 << 0 << shortForm;
    QTest::newRow("a short record of its end only") << course + "short upper\n" << 4 << 0 << shortForm;
    QTest::newRow("two short records for one end")
        << course + "short lower 5 km: one\nshort lower 7 km: two\n"
        << 5 << 0 << QByteArray("a second short record for the same end");
    const QByteArray borderForm = "a border record is \"COUNTRY; COUNTRY\", two different countries";
    const QByteArray intoForm = "an into record is \"sea NAME\", \"lake NAME\", \"wetland NAME\" or \"river NAME\"";
    QTest::newRow("a through record before the course")
        << river + "through Chad\ncourse 1,1 2,2\n" << 3 << 0 << QByteArray("a through record before the river's course");
    QTest::newRow("a city of a river without a course")
        << river + "no-course none\ncity 1,1 Town\n" << 4 << 0 << QByteArray("a city record before the river's course");
    QTest::newRow("a through record before any river")
        << QByteArray("through Chad\n") << 1 << 0 << QByteArray("a through record before any river");
    QTest::newRow("a through record without its country")
        << course + "through \n" << 4 << 0 << QByteArray("the country is missing or has blanks around it");
    QTest::newRow("a border of one country") << course + "border Chad\n" << 4 << 0 << borderForm;
    QTest::newRow("a border of a country with itself") << course + "border Chad; Chad\n" << 4 << 0 << borderForm;
    QTest::newRow("a border of three countries") << course + "border Chad; Mali; Niger\n" << 4 << 0 << borderForm;
    QTest::newRow("a border with a blank before its separator") << course + "border Chad ; Mali\n" << 4 << 0 << borderForm;
    QTest::newRow("a city without its name")
        << course + "city 1,1\n" << 4 << 0 << QByteArray("a city record is \"LON,LAT NAME\"");
    QTest::newRow("a city named with a trailing blank")
        << course + "city 1,1 Town \n" << 4 << 0 << QByteArray("the city's name is missing or has blanks around it");
    QTest::newRow("a city beyond 90 north")
        << course + "city 1,95 Town\n" << 4 << 8 << QByteArray("the latitude 95 lies outside -90…90");
    QTest::newRow("a city's name before its point")
        << course + "city Town 1,1\n" << 4 << 6 << QByteArray("a point is \"longitude,latitude\": \"Town\"");
    QTest::newRow("an into record of no kind") << river + "into Black Sea\n" << 3 << 0 << intoForm;
    QTest::newRow("an into record without its name") << river + "into sea \n" << 3 << 0 << intoForm;
    QTest::newRow("a second into record")
        << river + "into sea North Sea\ninto lake Chad\n" << 4 << 0 << QByteArray("a second into record");
    QTest::newRow("a tributary without its name")
        << river + "tributary\n" << 3 << 0 << QByteArray("the tributary is missing or has blanks around it");
    QTest::newRow("a river without a name")
        << QByteArray("river \n") << 1 << 0 << QByteArray("the river is missing or has blanks around it");
    QTest::newRow("a country named with a trailing blank")
        << QByteArray("country Chad \n") << 1 << 0 << QByteArray("the country is missing or has blanks around it");
    QTest::newRow("a country twice") << QByteArray("country Chad\ncountry Mali\ncountry Chad\n") << 3 << 0
                                     << QByteArray("country \"Chad\" is there twice (line 1)");
    QTest::newRow("a river twice") << river + "river R\n"
                                   << 3 << 0 << QByteArray("river \"R\" is there twice (line 2)");
    QTest::newRow("a CR LF file reads and counts its lines")
        << QByteArray("# a\r\nriver R\r\nmouth 1,x\r\n") << 3 << 9 << QByteArray("\"x\" is not a latitude in degrees");
    QTest::newRow("a byte-order mark before the first comment")
        << QByteArray("\xEF\xBB\xBF# a map\nland 1,1 2,2 3,3\n") << 1 << 0
        << QByteArray("the file starts with a UTF-8 byte-order mark, which no record of the map begins with; "
                      "save the file without it");
    QTest::newRow("a byte-order mark before the first record")
        << QByteArray("\xEF\xBB\xBFland 1,1 2,2 3,3\n") << 1 << 0
        << QByteArray("the file starts with a UTF-8 byte-order mark, which no record of the map begins with; "
                      "save the file without it");
    QTest::newRow("a NUL byte in a number")
        << QByteArray("lake 1,1 2\0,2 3,3\n", 18) << 1 << 10 << QByteArray("\"2\0\" is not a longitude in degrees", 34);
}

void TestMapMaterial::badLines()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, message);
    QTemporaryDir folder;
    const QString path = folder.filePath("map.txt");
    WriteFile(path, text);
    try {
        ReadMapMaterial(path.toStdString());
        QFAIL("the file read without an error");
    } catch (const TDataError &error) {
        QCOMPARE(QByteArray::fromStdString(error.Message()), message);
        QCOMPARE(QString::fromStdString(error.Place().Path), path);
        QTEST(error.Place().Line, "line");
        QTEST(error.Place().Column, "column");
    }
}

void TestMapMaterial::missingFile()
{
    QTemporaryDir folder;
    try {
        ReadMapMaterial(folder.filePath("map.txt").toStdString());
        QFAIL("a missing file read");
    } catch (const TInputOutputError &error) {
        QCOMPARE(error.Message(), std::string("File not found"));
    }
}

void TestMapMaterial::givenUpOnTheFlag_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<bool>("read");
    QTest::newRow("not set: the whole map") << "map/small.txt" << false << true;
    QTest::newRow("set: nothing") << "map/small.txt" << true << false;
    // Given up before its first record, a broken file reports nothing.
    QTest::newRow("set, on a broken file: nothing, and no error")
        << "map_broken/unknown_record/data/map.txt" << true << false;
}

void TestMapMaterial::givenUpOnTheFlag()
{
    QFETCH(QString, file);
    QFETCH(bool, stopped);
    QFETCH(bool, read);
    const std::atomic<bool> flag(stopped);
    const std::optional<TMapMaterial> map = ReadMapMaterialUnless(flag, Fixture(file).toStdString());
    QCOMPARE(map.has_value(), read);
    if (read) {
        const TMapMaterial whole = ReadMapMaterial(Fixture(file).toStdString());
        QCOMPARE(map->Land.size(), whole.Land.size());
        QCOMPARE(map->Countries.size(), whole.Countries.size());
        QCOMPARE(map->Rivers.size(), whole.Rivers.size());
    }
}

void TestMapMaterial::shippedMapReads()
{
    // The shipped material reads, and holds an entry for every river of the list, in its order.
    const TMapMaterial map = ReadMapMaterial(ORVANA1_SOURCE_DIR "/data/map.txt");
    TRivers rivers;
    ReadRivers(rivers, ORVANA1_SOURCE_DIR "/data/rivers.txt");
    QCOMPARE(map.Rivers.size(), rivers.size());
    for (std::size_t i = 0; i < rivers.size(); ++i)
        QCOMPARE(map.Rivers[i].Name, rivers[i].Name);
    QVERIFY(map.Land.size() > 100);
    QVERIFY(map.Countries.size() > 200);
}

void TestMapMaterial::unwrappedTheShortWay_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("unwrapped"); // the longitude b is taken at
    QTest::newRow("a step within a hemisphere stays") << 10.0 << 20.0 << 20.0;
    QTest::newRow("a step of just half the world stays") << -90.0 << 90.0 << 90.0;
    QTest::newRow("east across the antimeridian") << 170.0 << -170.0 << 190.0;
    QTest::newRow("west across the antimeridian") << -175.0 << 178.0 << -182.0;
    QTest::newRow("from -180 to 180, along the latitude") << -180.0 << 180.0 << 180.0;
}

void TestMapMaterial::unwrappedTheShortWay()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, unwrapped);
    const TGeoPoint b = Unwrapped({from, 60}, {to, 61});
    QCOMPARE(b.Lon, unwrapped);
    QCOMPARE(b.Lat, 61.0);
}

QTEST_GUILESS_MAIN(TestMapMaterial)
#include "test_map_material.moc"

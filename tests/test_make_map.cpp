#include "program_run.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

// The map generator run on a tiny Natural Earth (tests/data/make_map): land over 0-30° E, 40-50° N
// with Westland west of 15° E, Eastland east of it north of 45° N and Southland south of that; four
// river lines, Main along 45° N to its mouth at 20,45 beside the Black Sea, Upper ending 4 km from
// Main's start, Far ending 40 km from it, and Spur from Main's middle 111 km north; Main rises at
// Upper's start. Four places: the capital Smallcap 6 km from Main, Midtown on it, Bigtown 9 km and
// Fartown 18 km from it. Each row writes the course table.
// Westland has a second part, a square at 40-44° E, 0-4° N; a fourth country, "Sm. Is.", is a
// square at 50-54° E, 10-14° N.

namespace {

const QString Fixture = QStringLiteral(ORVANA1_TEST_DATA "/make_map");

/// Runs the generator in the folder, with the fixture's tables but this course table row, these
/// route table rows and these aliases when given, and the fixture's river list with Main's
/// outflow replaced.
TRun RunGenerator(const QTemporaryDir &folder, const QByteArray &row, const QString &output,
                  const QByteArray &routes = QByteArray(), const QByteArray &outflow = "Black Sea",
                  const QByteArray &aliases = QByteArray())
{
    QDir(folder.path()).mkpath("tables");
    for (const char *name : {"river_sources.txt", "country_aliases.txt"})
        QFile::copy(Fixture + "/tables/" + name, folder.filePath(QStringLiteral("tables/") + name));
    if (!aliases.isNull()) {
        QFile::remove(folder.filePath("tables/country_aliases.txt"));
        WriteFile(folder.filePath("tables/country_aliases.txt"), aliases);
    }
    WriteFile(folder.filePath("tables/river_courses.txt"), row + "\n");
    WriteFile(folder.filePath("tables/river_routes.txt"), routes);
    QFile rivers(Fixture + "/rivers.txt");
    if (!rivers.open(QIODevice::ReadOnly))
        return {};
    // The outflow column is 20 characters wide.
    WriteFile(folder.filePath("rivers.txt"),
              rivers.readAll().replace("Black Sea           ", outflow.leftJustified(20, ' ')));
    return RunProgram(QStringLiteral(ORVANA1_MAKE_MAP), {Fixture + "/natural_earth", "tables", "rivers.txt", output},
                      folder.path());
}

/// Runs the generator's listing of the fixture's lines near the point.
TRun RunNear(const QString &point, const QString &km)
{
    return RunProgram(QStringLiteral(ORVANA1_MAKE_MAP), {"near", Fixture + "/natural_earth", point, km}, Fixture);
}

/// The lines of the written map that start with one of the keywords; none when it cannot be read.
QByteArrayList RecordsOf(const QString &path, const QByteArrayList &keywords)
{
    QFile map(path);
    QByteArrayList records;
    if (!map.open(QIODevice::ReadOnly))
        return records;
    for (const QByteArray &line : map.readAll().split('\n')) {
        if (std::any_of(keywords.begin(), keywords.end(), [&](const QByteArray &word) { return line.startsWith(word); }))
            records << line;
    }
    return records;
}

} // namespace

class TestMakeMap : public QObject {
    Q_OBJECT

private slots:
    void freeEnds_data();
    void freeEnds();
    void mouthMark_data();
    void mouthMark();
    void linesNear_data();
    void linesNear();
    void writeError();
    void countries_data();
    void countries();
    void routes_data();
    void routes();
};

void TestMakeMap::freeEnds_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArrayList>("errors");
    QTest::addColumn<QByteArrayList>("courses");
    const QByteArray table = "orvana1-make-map: tables/river_courses.txt, line 1: ";
    const QByteArray undecided = "orvana1-make-map: the course table leaves 1 lines at free ends of courses undecided, "
                                 "leaves out lines that end at none, takes lines off a river's way or has a short "
                                 "record not proved";
    QTest::newRow("a line at the free end, undecided")
        << QByteArray("Main | c 1 Main | 20,45") << 1
        << QByteArrayList{table + "the course of \"Main\" has a free end at 10.00,45.00 where line 1 of \"c 2 Upper\" "
                                  "ends; take it into the course or leave it out with \"left: c 2 Upper: REASON\"",
                          undecided}
        << QByteArrayList();
    QTest::newRow("left out with a reason")
        << QByteArray("Main | c 1 Main; left: c 2 Upper: a tributary | 20,45") << 0 << QByteArrayList()
        << QByteArrayList{"course 10,45 20,45"};
    QTest::newRow("taken into the course")
        << QByteArray("Main | c 1 Main; c 2 Upper | 20,45") << 0 << QByteArrayList()
        << QByteArrayList{"course 10,45 20,45", "course 5,45.5 9.95,45"};
    QTest::newRow("a line left out that ends elsewhere")
        << QByteArray("Main | c 1 Main; left: c 2 Upper: a tributary; left: c 3 Far: another river | 20,45") << 1
        << QByteArrayList{table + "the course of \"Main\" leaves out \"c 3 Far\", but no line of it ends at a free end "
                                  "of the course, nor near a missing reach",
                          undecided}
        << QByteArrayList();
    // Main's course ends 395 km from its source at Upper's start: a short record for that reach is
    // proved only where Upper, which reaches the source, is left out as another river.
    QTest::newRow("a short record a line disproves")
        << QByteArray("Main | c 1 Main; left: c 2 Upper: a tributary; short: upper 400 km: none drawn | 20,45") << 1
        << QByteArrayList{table + "the short upper record of \"Main\" is not proved: line 1 of \"c 2 Upper\" reaches 0 km "
                                  "from its source, the course's end 395 km; take it into the course, or leave it out "
                                  "as another river, a distributary or a canal (\"left: c 2 Upper: another river, the "
                                  "NAME\")",
                          undecided}
        << QByteArrayList();
    QTest::newRow("a short record proved: the line is another river")
        << QByteArray("Main | c 1 Main; left: c 2 Upper: another river, the Upper; short: upper 400 km: none drawn | 20,45")
        << 0 << QByteArrayList() << QByteArrayList{"course 10,45 20,45"};
    QTest::newRow("a spur off the way")
        << QByteArray("Main | c 1 Main; c 2 Upper; c 4 Spur | 20,45") << 1
        << QByteArrayList{table + "line 1 of \"c 4 Spur\" in the course of \"Main\" runs 111 km off the river's way "
                                  "from its source to its outlet (15.00,45.00 to 15.00,46.00); leave it out, cut it, "
                                  "or take a delta's arm to the sea with \"arm: FEATURE\"",
                          undecided}
        << QByteArrayList();
    QTest::newRow("a spur drawn as an arm")
        << QByteArray("Main | c 1 Main; c 2 Upper; arm: c 4 Spur | 20,45") << 0 << QByteArrayList()
        << QByteArrayList{"course 10,45 20,45", "course 5,45.5 9.95,45", "arm 15,45 15,46"};
}

void TestMakeMap::freeEnds()
{
    QFETCH(QByteArray, row);
    QFETCH(QByteArrayList, courses);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const TRun run = RunGenerator(folder, row, "map.txt");
    QTEST(run.ExitCode, "exitCode");
    QByteArrayList errors = run.Errors.split('\n');
    errors.removeAll(QByteArray());
    QTEST(errors, "errors");
    if (run.ExitCode != 0)
        return;
    QCOMPARE(RecordsOf(folder.filePath("map.txt"), {"course ", "arm "}), courses);
}

void TestMakeMap::mouthMark_data()
{
    // The fixture's source table puts Main's mouth at 20,45, where its line ends.
    QTest::addColumn<QByteArray>("mark");
    QTest::addColumn<QByteArrayList>("written");
    QTest::newRow("left out: on the mouth") << QByteArray() << QByteArrayList{"mouth 20,45"};
    QTest::newRow("given: there") << QByteArray(" | 19.97,45.01") << QByteArrayList{"mouth 19.97,45.01"};
    QTest::newRow("none: no mark") << QByteArray(" | none: it ends in an inland delta") << QByteArrayList();
}

void TestMakeMap::mouthMark()
{
    QFETCH(QByteArray, mark);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const TRun run = RunGenerator(folder, "Main | c 1 Main; left: c 2 Upper: a tributary" + mark, "map.txt");
    QCOMPARE(run.ExitCode, 0);
    QTEST(RecordsOf(folder.filePath("map.txt"), {"mouth "}), "written");
}

void TestMakeMap::linesNear_data()
{
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("km");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("listed");
    const QByteArray main = "c 1 Main (line 1 of 1): 0 km away, from 10.00,45.00 to 20.00,45.00\n";
    const QByteArray upper = "c 2 Upper (line 1 of 1): 3.9 km away, from 5.00,45.50 to 9.95,45.00\n";
    const QByteArray far = "c 3 Far (line 1 of 1): 39.3 km away, from 5.00,44.00 to 9.50,45.00\n";
    QTest::newRow("Main's start: the lines within 20 km, nearest first") << "10,45" << "20" << 0 << main + upper;
    QTest::newRow("within 50 km, the far line too") << "10,45" << "50" << 0 << main + upper + far;
    QTest::newRow("none near") << "-100,-40" << "50" << 0 << QByteArray();
    QTest::newRow("a latitude beyond the pole") << "10,95" << "50" << 2 << QByteArray();
    QTest::newRow("no distance") << "10,45" << "far" << 2 << QByteArray();
}

void TestMakeMap::linesNear()
{
    QFETCH(QString, point);
    QFETCH(QString, km);
    const TRun run = RunNear(point, km);
    QTEST(run.ExitCode, "exitCode");
    QTEST(run.Output, "listed");
    QCOMPARE(run.Errors.isEmpty(), run.ExitCode == 0);
}

void TestMakeMap::writeError()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const TRun run = RunGenerator(folder, "Main | c 1 Main; c 2 Upper | 20,45", "no folder/map.txt");
    QCOMPARE(run.ExitCode, 1);
    QCOMPARE(run.Errors, QByteArray("orvana1-make-map: cannot write no folder/map.txt\n"));
}

void TestMakeMap::countries_data()
{
    QTest::addColumn<QByteArray>("aliases");
    QTest::addColumn<QByteArray>("error");
    QTest::addColumn<QByteArrayList>("written");
    const QByteArrayList eastland = {"country Eastland", "ring 15,45 30,45 30,50 15,50"};
    const QByteArrayList southland = {"country Southland", "ring 15,40 30,40 30,45 15,45"};
    const QByteArray westland = "ring 0,40 15,40 15,50 0,50";
    const QByteArray overseas = "ring 40,0 44,0 44,4 40,4";
    const QByteArray islands = "ring 50,10 54,10 54,14 50,14";
    QTest::newRow("no alias: an abbreviated name written in full")
        << QByteArray("# none\n") << QByteArray()
        << eastland + QByteArrayList{"country Small Islands", islands} + southland +
               QByteArrayList{"country Westland", westland, overseas};
    QTest::newRow("an alias of the abbreviated name")
        << QByteArray("Isles | Sm. Is.\n") << QByteArray()
        << eastland + QByteArrayList{"country Isles", islands} + southland +
               QByteArrayList{"country Westland", westland, overseas};
    QTest::newRow("a part a country of its own")
        << QByteArray("Overseas | Westland | 39,-1 45,5\n") << QByteArray()
        << eastland + QByteArrayList{"country Overseas", overseas, "country Small Islands", islands} + southland +
               QByteArrayList{"country Westland", westland};
    QTest::newRow("a part and the country renamed")
        << QByteArray("Overseas | Westland | 39,-1 45,5\nWest | Westland\n") << QByteArray()
        << eastland + QByteArrayList{"country Overseas", overseas, "country Small Islands", islands} + southland +
               QByteArrayList{"country West", westland};
    QTest::newRow("corners around no ring")
        << QByteArray("Overseas | Westland | 39,-1 43,5\n")
        << QByteArray("orvana1-make-map: country_aliases.txt, line 1: no ring of \"Westland\" lies within the corners "
                      "of Overseas\n")
        << QByteArrayList();
    QTest::newRow("corners the wrong way round")
        << QByteArray("Overseas | Westland | 45,5 39,-1\n")
        << QByteArray("orvana1-make-map: tables/country_aliases.txt, line 1: a part's corners are \"LON,LAT LON,LAT\", "
                      "south-west then north-east: \"45,5 39,-1\"\n")
        << QByteArrayList();
}

void TestMakeMap::countries()
{
    QFETCH(QByteArray, aliases);
    QFETCH(QByteArray, error);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const TRun run = RunGenerator(folder, "Main | c 1 Main; c 2 Upper | 20,45", "map.txt", {}, "Black Sea", aliases);
    QCOMPARE(run.Errors, error);
    QCOMPARE(run.ExitCode, error.isEmpty() ? 0 : 1);
    if (error.isEmpty())
        QTEST(RecordsOf(folder.filePath("map.txt"), {"country ", "ring "}), "written");
}

void TestMakeMap::routes_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QByteArray>("outflow");
    QTest::addColumn<QByteArrayList>("errors");
    QTest::addColumn<QByteArrayList>("route");
    const QByteArray place = "orvana1-make-map: tables/river_routes.txt";
    const QByteArray open = "orvana1-make-map: the route table leaves open or decides in vain: 1";
    const QByteArrayList derived = {"through Westland", "border Eastland; Southland", "city 12,45.05 Smallcap",
                                    "city 16,45 Midtown", "city 18,44.92 Bigtown", "into sea Black Sea"};
    QTest::newRow("derived: the capital, the cities within 10 km in order, the sea's name in single blanks")
        << QByteArray() << QByteArray("Black Sea") << QByteArrayList() << derived;
    QTest::newRow("a city left out")
        << QByteArray("Main | not Midtown: a made-up reason\n") << QByteArray("Black Sea") << QByteArrayList()
        << QByteArrayList{"through Westland", "border Eastland; Southland", "city 12,45.05 Smallcap",
                          "city 18,44.92 Bigtown", "into sea Black Sea"};
    QTest::newRow("a country left out: the border's other side stays")
        << QByteArray("Main | without Southland: a made-up reason\n") << QByteArray("Black Sea") << QByteArrayList()
        << QByteArrayList{"through Westland", "through Eastland", "city 12,45.05 Smallcap", "city 16,45 Midtown",
                          "city 18,44.92 Bigtown", "into sea Black Sea"};
    QTest::newRow("an outflow of another name, undecided")
        << QByteArray() << QByteArray("Euxine Sea")
        << QByteArrayList{place + ": Main: its mouth lies in sea Black Sea by the layers, the river list says "
                                  "\"Euxine Sea\"; a row \"Main | into sea|lake|wetland|river NAME: REASON\" decides",
                          open}
        << QByteArrayList();
    QTest::newRow("an outflow of another name, decided")
        << QByteArray("Main | into sea Euxine Sea: a made-up reason\n") << QByteArray("Euxine Sea")
        << QByteArrayList()
        << QByteArrayList{"through Westland", "border Eastland; Southland", "city 12,45.05 Smallcap",
                          "city 16,45 Midtown", "city 18,44.92 Bigtown", "into sea Euxine Sea"};
    QTest::newRow("a city too far to leave out")
        << QByteArray("Main | not Fartown: a made-up reason\n") << QByteArray("Black Sea")
        << QByteArrayList{place + ", line 1: no place named \"Fartown\" lies within 10 km of the course of Main", open}
        << QByteArrayList();
    QTest::newRow("a country the route does not pass")
        << QByteArray("Main | without Farland: a made-up reason\n") << QByteArray("Black Sea")
        << QByteArrayList{place + ", line 1: the route of Main has no stretch in \"Farland\"", open}
        << QByteArrayList();
    QTest::newRow("a river not in the list")
        << QByteArray("Other | not Midtown: a made-up reason\n") << QByteArray("Black Sea")
        << QByteArrayList{place + ", line 1: river \"Other\" is not in the river list", open}
        << QByteArrayList();
}

void TestMakeMap::routes()
{
    QFETCH(QByteArray, table);
    QFETCH(QByteArray, outflow);
    QFETCH(QByteArrayList, errors);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const TRun run = RunGenerator(folder, "Main | c 1 Main; c 2 Upper | 20,45", "map.txt", table, outflow);
    QByteArrayList written = run.Errors.split('\n');
    written.removeAll(QByteArray());
    QCOMPARE(written, errors);
    QCOMPARE(run.ExitCode, errors.isEmpty() ? 0 : 1);
    if (run.ExitCode == 0)
        QTEST(RecordsOf(folder.filePath("map.txt"), {"through ", "border ", "city ", "into ", "tributary "}), "route");
}

QTEST_APPLESS_MAIN(TestMakeMap)
#include "test_make_map.moc"

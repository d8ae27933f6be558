#include "data_tool_run.h"
#include "test_files.h"

#include <QtTest>

#include <cmath>

// Runs "orvana1-data check" on the shipped material and on a valid material that each row
// breaks in one place. The rules count rivers per continent over the whole list, so the valid
// material is a full 181-river list built here rather than a small fixture.

namespace {

/// The check's output lines, without the last line end.
QByteArrayList Lines(const QByteArray &output)
{
    QByteArrayList lines = output.split('\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The valid material: positions 0-24 Asia, 25-49 South America, 50-57 Africa, 58-82 Asia,
// 83-97 Africa, 98-119 Europe, 120-144 North America, 145-155 South America, 156 Australia,
// 157-168 Asia, 169-180 North America. That is 23 African and 22 European rivers, and every
// continent list ends right at its last position. Each continent lists five countries and ten
// outflows; every river names the first of each, so both pools are exactly as large as needed.
QByteArray CodeAt(int position)
{
    struct TStretch {
        int Last;
        const char *Code;
    };
    static const TStretch stretches[] = {{24, "AS"}, {49, "SA"}, {57, "AF"}, {82, "AS"},  {97, "AF"}, {119, "EU"},
                                         {144, "NA"}, {155, "SA"}, {156, "AU"}, {168, "AS"}, {180, "NA"}};
    for (const TStretch &stretch : stretches) {
        if (position <= stretch.Last)
            return stretch.Code;
    }
    return "??";
}

int KmAt(int position)
{
    return 7000 - 30 * position;
}

int MilesOf(int km)
{
    return int(std::lround(km * 0.621371));
}

QByteArray Right(const QByteArray &text, int width)
{
    return text.rightJustified(width, ' ');
}

QByteArray Number(int value, int width)
{
    return Right(QByteArray::number(value), width);
}

/// A river line with its fields in their columns; names are ASCII here, so bytes are columns.
QByteArray Line(const QByteArray &name, int km, int miles, const QByteArray &area, const QByteArray &discharge,
                const QByteArray &outflow, const QByteArray &code, const QByteArray &countries)
{
    return name.leftJustified(20, ' ') + Number(km, 4) + QByteArray(6, ' ') + Number(miles, 4) + QByteArray(6, ' ') +
           Right(area, 7) + QByteArray(3, ' ') + Right(discharge, 6) + QByteArray(4, ' ') + outflow.leftJustified(20, ' ') +
           code + QByteArray(8, ' ') + countries;
}

QByteArray RiverName(int position)
{
    return "River " + QByteArray::number(position + 1).rightJustified(3, '0');
}

/// The valid line at a position, with the continent's first outflow and country.
QByteArray ValidLine(int position, const QByteArray &code)
{
    const int km = KmAt(position);
    return Line(RiverName(position), km, MilesOf(km), "500000", "1000", "Sea " + code + "1", code, "Land " + code + "1");
}

QByteArray ValidLine(int position)
{
    return ValidLine(position, CodeAt(position));
}

QByteArray Entries(const char *prefix, const QByteArray &code, int count)
{
    QByteArray text;
    for (int n = 1; n <= count; ++n)
        text += prefix + code + QByteArray::number(n) + "\n";
    return text;
}

/// A map material for the valid material: each continent's five countries as squares of 4° with
/// 1° of no country between them, and every river with a reason instead of a course. The
/// countries take lines 2-61, so river N is named on line 60 + 2N.
QByteArray ValidMap()
{
    QByteArray map = "# map\n";
    const char *codes[] = {"AF", "AS", "AU", "EU", "NA", "SA"};
    for (int continent = 0; continent < 6; ++continent) {
        for (int n = 1; n <= 5; ++n) {
            const QByteArray west = QByteArray::number(continent * 30 + (n - 1) * 5);
            const QByteArray east = QByteArray::number(continent * 30 + (n - 1) * 5 + 4);
            map += "country Land " + QByteArray(codes[continent]) + QByteArray::number(n) + "\nring " + west + ",0 " +
                   east + ",0 " + east + ",4 " + west + ",4\n";
        }
    }
    for (int position = 0; position <= 180; ++position)
        map += "river " + RiverName(position) + "\nno-course not drawn here\n";
    return map;
}

/// The valid map with the first river's reason replaced by these records.
QByteArray MapWithFirstRiver(const QByteArray &records)
{
    return ValidMap().replace("River 001\nno-course not drawn here\n", "River 001\n" + records);
}

/// The first river with a course the course-end rules leave alone: it has no source and outlet,
/// and says that it draws little of its 7,000 km.
QByteArray MapWithFirstCourse(const QByteArray &records)
{
    return MapWithFirstRiver(records + "unsourced not placed here\nshort upper 6700 km: drawn in one box\n");
}

/// Replacements of river data lines by position; an empty line removes the river.
using TLineEdits = QMap<int, QByteArray>;
/// Replacements of whole files below data/; a null text removes the file.
using TFileEdits = QMap<QString, QByteArray>;

void WriteMaterial(const QString &folder, const TLineEdits &lineEdits, const TFileEdits &fileEdits)
{
    QVERIFY(QDir(folder).mkpath("data"));
    QByteArray rivers;
    for (int position = 0; position <= 180; ++position) {
        const QByteArray line = lineEdits.value(position, ValidLine(position));
        if (!line.isEmpty())
            rivers += line + "\n";
    }
    QMap<QString, QByteArray> files{{"rivers.txt", rivers}};
    for (const char *code : {"AF", "AS", "AU", "EU", "NA", "SA"}) {
        files.insert(QStringLiteral("countries_%1.txt").arg(code), Entries("Land ", code, 5));
        files.insert(QStringLiteral("outflow_%1.txt").arg(code), Entries("Sea ", code, 10));
    }
    for (auto edit = fileEdits.begin(); edit != fileEdits.end(); ++edit)
        files.insert(edit.key(), edit.value());
    for (auto file = files.begin(); file != files.end(); ++file) {
        if (!file.value().isNull())
            WriteFile(folder + "/data/" + file.key(), file.value());
    }
}

/// A valid line with its bytes from the 1-based column on replaced.
QByteArray Patched(int position, int column, const QByteArray &bytes)
{
    return ValidLine(position).replace(column - 1, bytes.size(), bytes);
}

} // namespace

class TestDataCheck : public QObject {
    Q_OBJECT

private slots:
    void shippedData();
    void shippedSourcesNameEveryRiver();
    void findings_data();
    void findings();
    void mapThatDoesNotOpen_data();
    void mapThatDoesNotOpen();
    void usage_data();
    void usage();
};

void TestDataCheck::shippedData()
{
    const TRun run = RunTool({"check"}, QStringLiteral(ORVANA1_SOURCE_DIR));
    QVERIFY2(run.ExitCode == 0, run.Output.constData());
    const QByteArrayList lines = Lines(run.Output);
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines[0].startsWith("./data: 181 rivers (AF 23, "));
    QVERIFY(lines[0].endsWith("EU 22, NA 29, SA 34); every rule holds"));
}

void TestDataCheck::shippedSourcesNameEveryRiver()
{
    // Every river line has its section in the sources, headed by its name and its line number,
    // with the pages used; a section without its river is a leftover.
    const QString data = QStringLiteral(ORVANA1_SOURCE_DIR "/data/");
    QFile rivers(data + "rivers.txt");
    QFile sources(data + "SOURCES.md");
    QVERIFY(rivers.open(QIODevice::ReadOnly));
    QVERIFY(sources.open(QIODevice::ReadOnly));
    const QString sourcesText = QString::fromUtf8(sources.readAll());
    const QStringList riverLines = QString::fromUtf8(rivers.readAll()).split('\n');
    QStringList headings;
    for (int line = 0; line < riverLines.size(); ++line) {
        const QString &text = riverLines[line];
        if (text.isEmpty() || text.startsWith('#'))
            continue;
        const QString heading = QStringLiteral("## %1 (line %2)\n- sources: ").arg(text.left(20).trimmed()).arg(line + 1);
        QVERIFY2(sourcesText.contains(heading), qPrintable(heading));
        headings << heading;
    }
    QCOMPARE(headings.size(), 181);
    QCOMPARE(sourcesText.count(QStringLiteral("\n## ")), headings.size());
}

void TestDataCheck::findings_data()
{
    QTest::addColumn<TLineEdits>("lineEdits");
    QTest::addColumn<TFileEdits>("fileEdits");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<QByteArrayList>("firstLines");

    const QByteArray rivers = "./data/rivers.txt";
    const auto at = [&](int position, const QByteArray &what) {
        return rivers + ":" + QByteArray::number(position + 1) + ": " + what;
    };

    QTest::newRow("valid material, blank drainage area and discharge included")
        << TLineEdits{{3, Line(RiverName(3), KmAt(3), MilesOf(KmAt(3)), "", "", "Sea AS1", "AS", "Land AS1")}}
        << TFileEdits() << 0 << 1
        << QByteArrayList{"./data: 181 rivers (AF 23, AS 62, AU 1, EU 22, NA 37, SA 36); every rule holds"};

    // Order and lengths.
    QTest::newRow("a river longer than the one before")
        << TLineEdits{{10, Line(RiverName(10), 6740, MilesOf(6740), "500000", "1000", "Sea AS1", "AS", "Land AS1")}}
        << TFileEdits() << 1 << 1
        << QByteArrayList{at(10, "6740 km is longer than the 6730 km of the river on line 10; the list runs longest first")};
    QTest::newRow("8000 km is at the cap")
        << TLineEdits{{0, Line(RiverName(0), 8000, MilesOf(8000), "500000", "1000", "Sea AS1", "AS", "Land AS1")}}
        << TFileEdits() << 1 << 1
        << QByteArrayList{at(0, "the length of 8000 km lies outside the length intervals (1000 to under 8000 km)")};
    QTest::newRow("999 km is below the first interval")
        << TLineEdits{{180, Line(RiverName(180), 999, MilesOf(999), "500000", "1000", "Sea NA1", "NA", "Land NA1")}}
        << TFileEdits() << 1 << 1
        << QByteArrayList{at(180, "the length of 999 km lies outside the length intervals (1000 to under 8000 km)")};
    QTest::newRow("599 mi is below the first interval and does not match")
        << TLineEdits{{180, Line(RiverName(180), 1000, 599, "500000", "1000", "Sea NA1", "NA", "Land NA1")}}
        << TFileEdits() << 1 << 2
        << QByteArrayList{at(180, "the length of 599 mi lies outside the length intervals (600 to under 5000 mi)"),
                          at(180, "599 mi does not match 1000 km (about 621 mi)")};
    QTest::newRow("miles with two digits swapped")
        << TLineEdits{{33, Line(RiverName(33), 6010, 3374, "500000", "1000", "Sea SA1", "SA", "Land SA1")}}
        << TFileEdits() << 1 << 1 << QByteArrayList{at(33, "3374 mi does not match 6010 km (about 3734 mi)")};
    QTest::newRow("a discharge of 250000 is at the cap")
        << TLineEdits{{3, Line(RiverName(3), KmAt(3), MilesOf(KmAt(3)), "500000", "250000", "Sea AS1", "AS", "Land AS1")}}
        << TFileEdits() << 1 << 1
        << QByteArrayList{at(3, "the discharge of 250000 m³/s is at or above the cap of its intervals, 250000 m³/s")};
    QTest::newRow("a drainage area written in hexadecimal reaches the cap")
        << TLineEdits{{3, Line(RiverName(3), KmAt(3), MilesOf(KmAt(3)), "$989680", "1000", "Sea AS1", "AS", "Land AS1")}}
        << TFileEdits() << 1 << 2
        << QByteArrayList{at(3, "the drainage area (columns 41-47) is not digits right-aligned with spaces: \"$989680\""),
                          at(3, "the drainage area of 10000000 km² is at or above the cap of its intervals, 10000000 km²")};

    // Columns.
    QTest::newRow("a mark in a gap column")
        << TLineEdits{{5, Patched(5, 30, "x")}} << TFileEdits() << 1 << 1
        << QByteArrayList{at(5, "columns 25-30 must be blank but hold \"     x\"")};
    QTest::newRow("a sign before a number")
        << TLineEdits{{5, Patched(5, 51, " +1000")}} << TFileEdits() << 1 << 1
        << QByteArrayList{at(5, "the discharge (columns 51-56) is not digits right-aligned with spaces: \" +1000\"")};
    QTest::newRow("a tab inside the name")
        << TLineEdits{{5, Patched(5, 6, "\t")}} << TFileEdits() << 1 << 1
        << QByteArrayList{at(5, "a tab or other control character in column 6")};
    QTest::newRow("the name starts in column 2")
        << TLineEdits{{5, Patched(5, 1, " River 06")}} << TFileEdits() << 1 << 1
        << QByteArrayList{at(5, "the name does not start in column 1: \" River 06           \"")};
    QTest::newRow("a no-break space after the outflow")
        << TLineEdits{{5, ValidLine(5).replace(67, 1, "\xC2\xA0")}} << TFileEdits() << 1 << 1
        << QByteArrayList{at(5, "the outflow (columns 61-80) holds blanks other than spaces: \"Sea AS1\xC2\xA0            \"")};
    QTest::newRow("the countries start in column 92")
        << TLineEdits{{5, Line(RiverName(5), KmAt(5), MilesOf(KmAt(5)), "500000", "1000", "Sea AS1", "AS", " Land AS1")}}
        << TFileEdits() << 1 << 1 << QByteArrayList{at(5, "the countries do not start in column 91: \" Land AS1\"")};
    QTest::newRow("blanks after the countries")
        << TLineEdits{{5, ValidLine(5) + "  "}} << TFileEdits() << 1 << 1
        << QByteArrayList{at(5, "the line ends in blanks after the countries")};
    QTest::newRow("a line without countries")
        << TLineEdits{{5, ValidLine(5).left(82)}} << TFileEdits() << 1 << 2
        << QByteArrayList{at(5, "the line ends in column 82, before the countries in column 91"),
                          at(5, "an empty country in the list from column 91")};
    QTest::newRow("an unknown continent code")
        << TLineEdits{{156, Patched(156, 81, "Au")}} << TFileEdits() << 1 << 1
        << QByteArrayList{at(156, "unknown continent code \"Au\" in columns 81-82; the codes are AF, AS, AU, EU, NA and SA")};

    // The continent lists.
    QTest::newRow("a country missing from the list")
        << TLineEdits{{7, ValidLine(7).replace(90, 8, "Land AS6")}} << TFileEdits() << 1 << 1
        << QByteArrayList{at(7, "the country \"Land AS6\" is not in ./data/countries_AS.txt")};
    QTest::newRow("an outflow missing from the list")
        << TLineEdits{{7, ValidLine(7).replace(60, 8, "Sea AS11")}} << TFileEdits() << 1 << 1
        << QByteArrayList{at(7, "the outflow \"Sea AS11\" is not in ./data/outflow_AS.txt")};
    QTest::newRow("a river named like an outflow leaves eight decoys")
        << TLineEdits{{156, ValidLine(156).replace(0, 9, "Sea AU2  ")}} << TFileEdits() << 1 << 1
        << QByteArrayList{at(156, "./data/outflow_AU.txt holds 8 outflows besides the river's name and outflow; "
                                  "the selection list needs 9")};
    QTest::newRow("four countries are too few for every European river")
        << TLineEdits() << TFileEdits{{"countries_EU.txt", Entries("Land ", "EU", 4)}} << 1 << 22
        << QByteArrayList{at(98, "its countries and ./data/countries_EU.txt hold 4 distinct names; "
                                 "the country boxes need 5")};
    QTest::newRow("Australia and North America draw from each other's lists")
        << TLineEdits() << TFileEdits{{"countries_NA.txt", Entries("Land ", "NA", 2)}, {"countries_AU.txt", Entries("Land ", "AU", 2)}}
        << 1 << 38
        << QByteArrayList{at(120, "its countries and ./data/countries_NA.txt and ./data/countries_AU.txt hold 4 distinct "
                                  "names; the country boxes need 5")};
    QTest::newRow("a line of blanks in a list")
        << TLineEdits() << TFileEdits{{"countries_SA.txt", "Land SA1\n   \n" + Entries("Land ", "SA", 5).mid(9)}} << 1 << 1
        << QByteArrayList{"./data/countries_SA.txt:2: a line of blanks gives an empty entry"};
    // Texts the window would carry back changed, so that a right answer is judged false.
    const QByteArray notUtf8 = " holds bytes that are not valid UTF-8; the window cannot give them back as they stand, "
                               "so a right answer would be judged false";
    QTest::newRow("a Latin-1 e acute in a name")
        << TLineEdits{{7, ValidLine(7).replace(0, 9, "Nil\xE9     ")}} << TFileEdits() << 1 << 1
        << QByteArrayList{at(7, "the name \"Nil\\xE9\"" + notUtf8)};
    QTest::newRow("a cut sequence in a river's country and in the list")
        << TLineEdits{{7, ValidLine(7).replace(90, 8, "Land \xE2\x82")}}
        << TFileEdits{{"countries_AS.txt", Entries("Land ", "AS", 5) + "Land \xE2\x82\n"}} << 1 << 2
        << QByteArrayList{at(7, "the country \"Land \\xE2\\x82\"" + notUtf8),
                          "./data/countries_AS.txt:6: the entry \"Land \\xE2\\x82\"" + notUtf8};
    QTest::newRow("a stray continuation byte in an outflow list")
        << TLineEdits() << TFileEdits{{"outflow_EU.txt", Entries("Sea ", "EU", 10) + "Sea \x80" "EU\n"}} << 1 << 1
        << QByteArrayList{"./data/outflow_EU.txt:11: the entry \"Sea \\x80EU\"" + notUtf8};
    QTest::newRow("an empty country list")
        << TLineEdits() << TFileEdits{{"countries_AU.txt", ""}} << 1 << 2
        << QByteArrayList{at(156, "the country \"Land AU1\" is not in ./data/countries_AU.txt"),
                          "./data/countries_AU.txt: no countries, but the drainage-countries quiz draws candidates "
                          "from this list"};

    // Counts and positions.
    QTest::newRow("180 rivers")
        << TLineEdits{{180, QByteArray()}} << TFileEdits() << 1 << 1
        << QByteArrayList{rivers + ": 180 rivers; the quiz's menus and help speak of 181"};
    QTest::newRow("a 24th African river")
        << TLineEdits{{150, ValidLine(150, "AF")}} << TFileEdits() << 1 << 1
        << QByteArrayList{at(150, "a 24th river of Africa (AF); the quiz's list of them holds exactly 23")};
    QTest::newRow("21 European rivers")
        << TLineEdits{{119, ValidLine(119, "SA")}} << TFileEdits() << 1 << 1
        << QByteArrayList{rivers + ": 21 rivers of Europe (EU); the quiz's list of them holds exactly 22"};
    QTest::newRow("the 26th Asian river inside the list of 25")
        << TLineEdits{{57, ValidLine(57, "AS")}, {58, ValidLine(58, "AF")}} << TFileEdits() << 1 << 1
        << QByteArrayList{at(57, "the 26th river of Asia (AS) stands at position 57; the quiz's list of the 25 longest "
                                 "rivers of Asia (AS) ends at position 57 (positions count the data lines from 0), so "
                                 "it would hold more than 25")};
    QTest::newRow("the 50th Asian river after its list ends")
        << TLineEdits{{82, ValidLine(82, "AU")}} << TFileEdits() << 1 << 1
        << QByteArrayList{at(157, "the 50th river of Asia (AS) stands at position 157; the quiz's list of the 50 longest "
                                  "rivers of Asia (AS) ends at position 136 (positions count the data lines from 0)")};
    QTest::newRow("the 51st Asian river inside the list of 50")
        << TLineEdits{{83, ValidLine(83, "AS")}, {150, ValidLine(150, "AF")}} << TFileEdits() << 1 << 1
        << QByteArrayList{at(83, "the 51st river of Asia (AS) stands at position 83; the quiz's list of the 50 longest "
                                 "rivers of Asia (AS) ends at position 136 (positions count the data lines from 0), so "
                                 "it would hold more than 50")};
    QTest::newRow("the 25th North American river after its list ends")
        << TLineEdits{{144, ValidLine(144, "SA")}} << TFileEdits() << 1 << 1
        << QByteArrayList{at(169, "the 25th river of North America (NA) stands at position 169; the quiz's list of the "
                                  "25 longest rivers of North America (NA) ends at position 155 (positions count the "
                                  "data lines from 0)")};
    QTest::newRow("the 25th South American river after its list ends")
        << TLineEdits{{49, ValidLine(49, "AU")}} << TFileEdits() << 1 << 1
        << QByteArrayList{at(145, "the 25th river of South America (SA) stands at position 145; the quiz's list of the "
                                  "25 longest rivers of South America (SA) ends at position 109 (positions count the "
                                  "data lines from 0)")};

    // The map material. River 001 is Asian, its one basin country Land AS1 spans 30-34° E.
    const QByteArray map = "./data/map.txt";
    const QByteArray valid = "./data: 181 rivers (AF 23, AS 62, AU 1, EU 22, NA 37, SA 36); every rule holds";
    const QByteArray outside = map + ":62: only ";
    QTest::newRow("a map with a course inside its basin")
        << TLineEdits() << TFileEdits{{"map.txt", MapWithFirstCourse("course 31,1 32,2 33,3\nmouth 33,3\n")}} << 0 << 1
        << QByteArrayList{valid};
    QTest::newRow("a course in another continent's country")
        << TLineEdits() << TFileEdits{{"map.txt", MapWithFirstCourse("course 91,1 92,2\n")}} << 1 << 1
        << QByteArrayList{outside + "0% of the course of \"River 001\" lies in its basin countries (Land AS1), at least "
                                    "90% should; the rest lies in Land EU1 100%"};
    QTest::newRow("a border river 3 km outside its country")
        << TLineEdits() << TFileEdits{{"map.txt", MapWithFirstCourse("course 34.03,1 34.03,2\n")}} << 0 << 1
        << QByteArrayList{valid};
    QTest::newRow("a course 11 km outside its country")
        << TLineEdits() << TFileEdits{{"map.txt", MapWithFirstCourse("course 34.1,1 34.1,2\n")}} << 1 << 1
        << QByteArrayList{outside + "0% of the course of \"River 001\" lies in its basin countries (Land AS1), at least "
                                    "90% should; the rest lies in no country 100%"};
    QTest::newRow("nine points of ten inside")
        << TLineEdits()
        << TFileEdits{{"map.txt", MapWithFirstCourse("course 31,1 31,2 31,3 32,1 32,2 32,3 33,1 33,2 33,3 36,2\n")}} << 0
        << 1 << QByteArrayList{valid};
    QTest::newRow("eight points of ten inside")
        << TLineEdits()
        << TFileEdits{{"map.txt", MapWithFirstCourse("course 31,1 31,2 31,3 32,1 32,2 32,3 33,1 33,2\ncourse 36,2 37,2\n"
                                                    "gap apart\n")}}
        << 1 << 1
        << QByteArrayList{outside + "80% of the course of \"River 001\" lies in its basin countries (Land AS1), at least "
                                    "90% should; the rest lies in Land AS2 20%"};
    // Shapes of many edges and of holes: a point is placed by the edges near it alone.
    const QByteArray square = "country Land AS1\nring 30,0 34,0 34,4 30,4\n";
    QTest::newRow("a course in a hole of its country")
        << TLineEdits()
        << TFileEdits{{"map.txt", MapWithFirstCourse("course 31.5,1.5 32.5,2.5\n")
                                      .replace(square, square + "ring 31,1 33,1 33,3 31,3\n")}}
        << 1 << 1 // the hole's ring moves the river a line down
        << QByteArrayList{map + ":63: only 0% of the course of \"River 001\" lies in its basin countries (Land AS1), "
                                "at least 90% should; the rest lies in no country 100%"};
    // Land AS1 as a comb: teeth 0.2° wide up to 4° N between notches down to 2° N; a course
    // through five teeth and five notches at 3° N, the notches 11 km from the teeth.
    QByteArray comb = "country Land AS1\nring 30,0 34,0 34,4";
    QByteArray course = "course";
    for (int tooth = 0; tooth < 9; ++tooth) {
        const double east = 34 - 0.4 * tooth;
        for (const QByteArray &point : {QByteArray::number(east - 0.2) + ",4", QByteArray::number(east - 0.2) + ",2",
                                        QByteArray::number(east - 0.4) + ",2", QByteArray::number(east - 0.4) + ",4"})
            comb += " " + point;
        if (tooth < 5)
            course += " " + QByteArray::number(east - 0.1) + ",3 " + QByteArray::number(east - 0.3) + ",3";
    }
    comb += " 30,4\n";
    QTest::newRow("a course through the teeth of a comb")
        << TLineEdits() << TFileEdits{{"map.txt", MapWithFirstCourse(course + "\n").replace(square, comb)}} << 1 << 1
        << QByteArrayList{outside + "50% of the course of \"River 001\" lies in its basin countries (Land AS1), at least "
                                    "90% should; the rest lies in no country 50%"};
    // Gaps between the lines of a course: 0.5° of longitude at 1° N is 55.6 km, 0.18° is 20.0 km.
    const QByteArray gap = map + ":62: the course of \"River 001\" leaves a gap of 55.6 km at 31.5,1 that no lake "
                                 "bridges; at most 25 km, unless a gap record says why";
    QTest::newRow("a course with a gap")
        << TLineEdits() << TFileEdits{{"map.txt", MapWithFirstCourse("course 30.5,1 31.5,1\ncourse 32,1 33,1\n")}} << 1
        << 1 << QByteArrayList{gap};
    // Land AS1 on both sides of the antimeridian; the first line crosses it, 1° long the short way,
    // and the second begins 17 km from it that way, 37 km from its long way round.
    QTest::newRow("a course across the antimeridian")
        << TLineEdits()
        << TFileEdits{{"map.txt", MapWithFirstCourse("course 179.5,1 -179.5,1\ncourse -179.8,1.15 -179.8,3\n")
                                      .replace(square, "country Land AS1\nring 179,0 180,0 180,4 179,4\n"
                                                       "ring -180,0 -179,0 -179,4 -180,4\n")}}
        << 0 << 1 << QByteArrayList{valid};
    QTest::newRow("a course whose lines are 20 km apart")
        << TLineEdits() << TFileEdits{{"map.txt", MapWithFirstCourse("course 30.5,1 31.5,1\ncourse 31.68,1 33,1\n")}}
        << 0 << 1 << QByteArrayList{valid};
    QTest::newRow("a tributary ending 11 km from the main line")
        << TLineEdits() << TFileEdits{{"map.txt", MapWithFirstCourse("course 31,1 33,1\ncourse 32,3 32,1.1\n")}} << 0
        << 1 << QByteArrayList{valid};
    QTest::newRow("a lake between the lines")
        << TLineEdits()
        << TFileEdits{{"map.txt", MapWithFirstCourse("course 30.5,1 31.5,1\nlake 31.55,0.5 31.95,0.5 31.95,1.5 31.55,1.5\n"
                                                    "course 32,1 33,1\n")}}
        << 0 << 1 << QByteArrayList{valid};
    QTest::newRow("a lake that one line only reaches")
        << TLineEdits()
        << TFileEdits{{"map.txt", MapWithFirstCourse("course 30.5,1 31.5,1\nlake 31.55,0.5 31.7,0.5 31.7,1.5 31.55,1.5\n"
                                                    "course 32,1 33,1\n")}}
        << 1 << 1 << QByteArrayList{gap};
    QTest::newRow("a stated gap")
        << TLineEdits()
        << TFileEdits{{"map.txt", MapWithFirstCourse("course 30.5,1 31.5,1\ncourse 32,1 33,1\ngap not in the data\n")}}
        << 0 << 1 << QByteArrayList{valid};
    QTest::newRow("a gap record for lines that join")
        << TLineEdits()
        << TFileEdits{{"map.txt", MapWithFirstCourse("course 30.5,1 32,1\ncourse 32,1 33,1\ngap not in the data\n")}} << 1
        << 1 << QByteArrayList{map + ":62: the course of \"River 001\" has a gap record, but its lines join"};
    // One path from source to outlet: River 001 rises at 30.5,1 and ends at 33.5,1; a line off
    // that way is a finding on its own line, unless an arm record draws it as a delta's arm.
    const auto onePath = [](const QByteArray &courses, const QByteArray &outlet = "33.5,1") {
        return MapWithFirstRiver(courses + "source 30.5,1\noutlet " + outlet + "\nmouth " + outlet + "\n");
    };
    const QByteArray offTheWay = " km off the river's way from its source to its outlet (";
    const QByteArray leaveItOut = "): a spur, a second headstream or another river's line; leave it out, or draw a "
                                  "delta's arm to the sea as an arm record";
    QTest::newRow("a spur off the way")
        << TLineEdits() << TFileEdits{{"map.txt", onePath("course 30.5,1 32,1 33.5,1\ncourse 32,1 32,3\n")}} << 1 << 1
        << QByteArrayList{map + ":64: this line of the course of \"River 001\" runs 222" + offTheWay + "32,1 to 32,3" +
                          leaveItOut};
    QTest::newRow("a second headstream")
        << TLineEdits() << TFileEdits{{"map.txt", onePath("course 30.5,1 32,1 33.5,1\ncourse 31,2.5 32,1\n")}} << 1 << 1
        << QByteArrayList{map + ":64: this line of the course of \"River 001\" runs 200" + offTheWay + "31,2.5 to 32,1" +
                          leaveItOut};
    // The river rises where it leaves the lake; the lake's centreline is another river's way.
    QTest::newRow("a lake's line of another river")
        << TLineEdits()
        << TFileEdits{{"map.txt", onePath("course 32.6,1 33.5,1\ncourse 31.5,1 32.6,1\nlake 31.5,0.8 32.6,0.8 "
                                          "32.6,1.2 31.5,1.2\n")
                                      .replace("source 30.5,1", "source 32.6,1")}}
        << 1 << 1
        << QByteArrayList{map + ":64: this line of the course of \"River 001\" runs 122" + offTheWay + "31.5,1 to 32.6,1" +
                          leaveItOut};
    QTest::newRow("a river through a lake")
        << TLineEdits()
        << TFileEdits{{"map.txt", onePath("course 30.5,1 32,1\ncourse 32.7,1 33.5,1\nlake 32.05,0.8 32.65,0.8 "
                                          "32.65,1.2 32.05,1.2\n")}}
        << 0 << 1 << QByteArrayList{valid};
    // Its mark stands where the arm reaches the sea, 78 km from the course's end at the delta's head.
    QTest::newRow("a delta's arm drawn off the way")
        << TLineEdits() << TFileEdits{{"map.txt", onePath("course 30.5,1 32,1 33,1\narm 32,1 33.5,0.5\n", "33.5,0.5")}}
        << 0 << 1 << QByteArrayList{valid};
    // River 002 (6,970 km) runs along River 001 (7,000 km) from the same upper end: a headstream
    // of that system, so both rise at one point.
    const auto headstream = [](const QByteArray &ownSource) {
        return MapWithFirstRiver("course 30.5,1 32,1 33.5,1\nsource 30.5,1\noutlet 33.5,1\nmouth 33.5,1\n")
            .replace("River 002\nno-course not drawn here\n",
                     "River 002\ncourse 30.5,1 32,1\nsource " + ownSource + "\noutlet 32,1\nmouth 32,1\n");
    };
    QTest::newRow("a system rising where its headstream does")
        << TLineEdits() << TFileEdits{{"map.txt", headstream("30.5,1")}} << 0 << 1 << QByteArrayList{valid};
    QTest::newRow("a system's source apart from its headstream's")
        << TLineEdits() << TFileEdits{{"map.txt", headstream("30.6,1")}} << 1 << 1
        << QByteArrayList{map + ":64: the source 30.5,1 of \"River 001\" is not 30.6,1, the source of \"River 002\", "
                                "whose whole course it runs along from the same upper end; a system's farthest source "
                                "is its headstream's own"};
    QTest::newRow("a river without its entry")
        << TLineEdits() << TFileEdits{{"map.txt", ValidMap().replace("river River 005\nno-course not drawn here\n", "")}}
        << 1 << 1 << QByteArrayList{at(4, "the river \"River 005\" has no entry in ./data/map.txt")};
    QTest::newRow("an entry for no river of the list")
        << TLineEdits() << TFileEdits{{"map.txt", ValidMap() + "river Elsewhere\nno-course none\n"}} << 1 << 1
        << QByteArrayList{map + ":424: the river \"Elsewhere\" is not in ./data/rivers.txt"};
    // Where a course begins and ends: River 001 is listed at 7,000 km, so its ends may lie 105 km
    // from its source and outlet, and its mouth mark 5 km from the course's end; 1° of latitude is
    // 111 km. Land covers its basin country and more.
    const auto withLand = [](QByteArray map) {
        return map.replace("# map\n", "# map\nland 29,-1 35,-1 35,5 29,5\n");
    };
    const QByteArray drawn = map + ":63: the course of \"River 001\" draws 314 km of the 7000 km listed, under 60%, "
                                   "and no short record says which reach the map lacks";
    QTest::newRow("a short course that says nothing of what it lacks")
        << TLineEdits()
        << TFileEdits{{"map.txt", withLand(MapWithFirstRiver("course 31,1 32,2 33,3\nunsourced not known\n"
                                                             "mouth 33,3\n"))}}
        << 1 << 1 << QByteArrayList{drawn};
    // Its smoothed line is short of the listed length, but it lacks no reach.
    QTest::newRow("a short course from its source to its outlet")
        << TLineEdits()
        << TFileEdits{{"map.txt", withLand(MapWithFirstRiver("course 31,1 32,2 33,3\nsource 31,0.5\noutlet 33,3\n"
                                                             "mouth 33,3\n"))}}
        << 0 << 1 << QByteArrayList{valid};
    QTest::newRow("a source far from the course")
        << TLineEdits()
        << TFileEdits{{"map.txt", withLand(MapWithFirstRiver("course 31,1 32,2 33,3\nsource 30,-0.5\noutlet 33,3\n"
                                                             "mouth 33,3\nshort lower 6000 km: none\n"))}}
        << 1 << 2
        << QByteArrayList{map + ":65: the course of \"River 001\" ends 200 km from its source 30,-0.5, more than 105 km, "
                                "and no short upper record says which reach the map lacks",
                          map + ":66: the course of \"River 001\" reaches its outlet (0 km), but a short lower record "
                                "says it stops short"};
    // A short record that cannot be true: the reach it states longer than the river, or not
    // fitting the way from the course's end to the point it names.
    QTest::newRow("a short record longer than the river")
        << TLineEdits()
        << TFileEdits{{"map.txt", withLand(MapWithFirstRiver("course 31,1 32,2 33,3\nsource 30,-0.5\noutlet 33,3\n"
                                                             "mouth 33,3\nshort upper 2147483647 km: no line\n"))}}
        << 1 << 1
        << QByteArrayList{map + ":68: the short upper record of \"River 001\" states 2147483647 km, more than the "
                                "7000 km listed for the whole river"};
    QTest::newRow("a source moved far away, a short record kept")
        << TLineEdits()
        << TFileEdits{{"map.txt", withLand(MapWithFirstRiver("course 31,1 32,2 33,3\nsource 180,90\noutlet 33,3\n"
                                                             "mouth 33,3\nshort upper 200 km: no line\n"))}}
        << 1 << 1
        << QByteArrayList{map + ":68: the short upper record of \"River 001\" states 200 km, but the course's nearest "
                                "end lies 9674 km from its source 180,90 in a straight line; the reach it lacks runs "
                                "at least that far and at most 2 times as far, within 105 km"};
    QTest::newRow("a short record far longer than the way to the source")
        << TLineEdits()
        << TFileEdits{{"map.txt", withLand(MapWithFirstRiver("course 31,1 32,2 33,3\nsource 30,-0.5\noutlet 33,3\n"
                                                             "mouth 33,3\nshort upper 600 km: no line\n"))}}
        << 1 << 1
        << QByteArrayList{map + ":68: the short upper record of \"River 001\" states 600 km, but the course's nearest "
                                "end lies 200 km from its source 30,-0.5 in a straight line; the reach it lacks runs "
                                "at least that far and at most 2 times as far, within 105 km"};
    // A river without a course is placed by its source and outlet alone.
    QTest::newRow("a river without a course, placed in its basin")
        << TLineEdits() << TFileEdits{{"map.txt", MapWithFirstRiver("no-course none here\nsource 31,1\noutlet 33,4.5\n")}}
        << 0 << 1 << QByteArrayList{valid};
    QTest::newRow("a river without a course, its source far away")
        << TLineEdits()
        << TFileEdits{{"map.txt", MapWithFirstRiver("no-course none here\nsource -150,-80\noutlet 33,3\n")}} << 1 << 1
        << QByteArrayList{map + ":64: the source -150,-80 of \"River 001\", which has no course, lies more than 105 km "
                                "from its basin countries (Land AS1)"};
    QTest::newRow("a river without a course, its outlet in another country")
        << TLineEdits()
        << TFileEdits{{"map.txt", MapWithFirstRiver("no-course none here\nsource 31,1\noutlet 37,2\n")}} << 1 << 1
        << QByteArrayList{map + ":65: the outlet 37,2 of \"River 001\", which has no course, lies more than 105 km "
                                "from its basin countries (Land AS1)"};
    QTest::newRow("a source far from the course, its reach stated")
        << TLineEdits()
        << TFileEdits{{"map.txt", withLand(MapWithFirstRiver("course 31,1 32,2 33,3\nsource 30,-0.5\noutlet 33,3\n"
                                                             "mouth 33,3\nshort upper 200 km: no line\n"))}}
        << 0 << 1 << QByteArrayList{valid};
    QTest::newRow("a mouth mark on land off the course")
        << TLineEdits()
        << TFileEdits{{"map.txt", withLand(MapWithFirstRiver("course 31,1 32,2 33,3\nsource 30,-0.5\noutlet 33,3\n"
                                                             "mouth 33,3.3\nshort upper 200 km: no line\n"))}}
        << 1 << 1
        << QByteArrayList{map + ":67: the mouth mark 33,3.3 of \"River 001\" lies on land 33 km from its course's "
                                "nearest end, neither on that end nor on the sea or a lake"};
    QTest::newRow("a mouth mark off the course on the sea")
        << TLineEdits()
        << TFileEdits{{"map.txt", MapWithFirstRiver("course 31,1 32,2 33,3\nsource 30,-0.5\noutlet 33,3\nmouth 33,3.3\n"
                                                    "short upper 200 km: no line\n")}}
        << 0 << 1 << QByteArrayList{valid};
    QTest::newRow("a mouth mark on the sea far from the outlet")
        << TLineEdits()
        << TFileEdits{{"map.txt", MapWithFirstRiver("course 31,1 32,2 33,3\nsource 30,-0.5\noutlet 33,3\nmouth 33,5\n"
                                                    "short upper 200 km: no line\n")}}
        << 1 << 1
        << QByteArrayList{map + ":66: the mouth mark 33,5 of \"River 001\" lies 222 km from its outlet 33,3, more than "
                                "105 km"};
    QTest::newRow("a course without its source and outlet")
        << TLineEdits()
        << TFileEdits{{"map.txt", MapWithFirstRiver("course 31,1 32,2 33,3\nshort upper 6000 km: no line\n")}} << 1
        << 1
        << QByteArrayList{map + ":62: the river \"River 001\" has a course but no source and outlet records, nor an "
                                "unsourced record saying why"};
    QTest::newRow("an entry with neither a course nor a reason")
        << TLineEdits() << TFileEdits{{"map.txt", MapWithFirstRiver("mouth 33,3\n")}} << 1 << 1
        << QByteArrayList{map + ":62: the river \"River 001\" has neither a course nor a reason for its absence"};
    QTest::newRow("a basin country without a shape")
        << TLineEdits() << TFileEdits{{"map.txt", ValidMap().replace("country Land AU1\n", "country Land Au1\n")}} << 1
        << 2
        << QByteArrayList{at(156, "the basin country \"Land AU1\" has no shape in ./data/map.txt"),
                          "./data/countries_AU.txt:1: the country \"Land AU1\" has no shape in ./data/map.txt: ticked, "
                          "it could not be shown"};
    QTest::newRow("a country of a list, in no basin, without a shape")
        << TLineEdits() << TFileEdits{{"map.txt", ValidMap()}, {"countries_EU.txt", Entries("Land ", "EU", 5) + "Land EU6\n"}} << 1 << 1
        << QByteArrayList{"./data/countries_EU.txt:6: the country \"Land EU6\" has no shape in ./data/map.txt: ticked, "
                          "it could not be shown"};
    QTest::newRow("a map of comments only")
        << TLineEdits() << TFileEdits{{"map.txt", "# nothing drawn yet\n"}} << 1 << 1
        << QByteArrayList{map + ": the file holds no record of the map: no land, lake, country or river"};
    QTest::newRow("a byte-order mark before the map")
        << TLineEdits() << TFileEdits{{"map.txt", "\xEF\xBB\xBF" + ValidMap()}} << 1 << 1
        << QByteArrayList{map + ":1: the file starts with a UTF-8 byte-order mark, which no record of the map "
                                "begins with; save the file without it"};
    // The route of River 001, whose basin is made Land AS1 (30-34° E) and Land AS2 (35-39° E) here;
    // its course runs east along 2° N from one into the other to its mouth, its records from line 65 on.
    const TLineEdits twoLands{{0, Line(RiverName(0), KmAt(0), MilesOf(KmAt(0)), "500000", "1000", "Sea AS1", "AS",
                                      "Land AS1, Land AS2")}};
    const auto route = [](const QByteArray &records) {
        return TFileEdits{{"map.txt", MapWithFirstCourse("course 31,2 37,2\nmouth 37,2\n" + records)}};
    };
    QTest::newRow("a route that follows its course")
        << twoLands
        << route("through Land AS1\nthrough Land AS2\ncity 32,2.05 Alpha\ncity 36,2 Beta\ninto sea Sea AS1\n") << 0 << 1
        << QByteArrayList{valid};
    QTest::newRow("a route through a country outside the basin")
        << twoLands << route("through Land AS1\nborder Land AS2; Land AS3\n") << 1 << 1
        << QByteArrayList{map + ":66: the route of \"River 001\" names \"Land AS3\", which is not among its basin "
                                "countries (Land AS1, Land AS2)"};
    QTest::newRow("countries out of the course's order")
        << twoLands << route("through Land AS2\nthrough Land AS1\n") << 1 << 1
        << QByteArrayList{map + ":66: the course of \"River 001\" does not come within 10 km of \"Land AS1\" after "
                                "\"Land AS2\": the stretches do not follow the course"};
    QTest::newRow("a country the course does not reach")
        << twoLands << route("through Land AS1\nborder Land AS1; Land AS2\n") << 1 << 1
        << QByteArrayList{map + ":66: the course of \"River 001\" does not come within 10 km of the border of "
                                "\"Land AS1\" and \"Land AS2\" after \"Land AS1\": the stretches do not follow the course"};
    QTest::newRow("a city 18 km from the course")
        << twoLands << route("city 32,2.16 Far\n") << 1 << 1
        << QByteArrayList{map + ":65: the city \"Far\" lies 17.8 km from the course of \"River 001\", farther than 10 km"};
    QTest::newRow("cities out of the course's order")
        << twoLands << route("city 36,2 Beta\ncity 32,2.05 Alpha\ncity 36.5,2 Gamma\n") << 1 << 1
        << QByteArrayList{map + ":66: the city \"Alpha\" lies 111 km along the course of \"River 001\", before \"Beta\" "
                                "(556 km) named before it: the cities do not follow the course"};
    QTest::newRow("an end in a river that is not the outflow")
        << twoLands << route("into river River 002\n") << 1 << 1
        << QByteArrayList{map + ":65: the route of \"River 001\" ends in the river \"River 002\", but its outflow in "
                                "./data/rivers.txt is \"Sea AS1\""};
    QTest::newRow("a tributary that flows elsewhere")
        << twoLands << route("tributary River 002\n") << 1 << 1
        << QByteArrayList{map + ":65: the tributary \"River 002\" of \"River 001\" flows into \"Sea AS1\" by "
                                "./data/rivers.txt"};
    // River 002 and River 003 flow into River 001, joining 111 and 556 km along it.
    TLineEdits tributaries = twoLands;
    for (const int position : {1, 2})
        tributaries.insert(position, Line(RiverName(position), KmAt(position), MilesOf(KmAt(position)), "500000", "1000",
                                          "River 001", "AS", "Land AS1"));
    const auto joining = [](const QByteArray &records) {
        TFileEdits edits{{"map.txt", MapWithFirstCourse("course 31,2 37,2\nmouth 37,2\n" + records)
                                         .replace("river River 002\nno-course not drawn here\n",
                                                  "river River 002\nno-course not drawn here\nmouth 32,2.1\n")
                                         .replace("river River 003\nno-course not drawn here\n",
                                                  "river River 003\nno-course not drawn here\nmouth 36,1.9\n")}};
        edits.insert("outflow_AS.txt", Entries("Sea ", "AS", 10) + "River 001\n");
        return edits;
    };
    QTest::newRow("tributaries in the course's order")
        << tributaries << joining("tributary River 002\ntributary River 003\n") << 0 << 1 << QByteArrayList{valid};
    QTest::newRow("tributaries out of the course's order")
        << tributaries << joining("tributary River 003\ntributary River 002\n") << 1 << 1
        << QByteArrayList{map + ":66: the tributary \"River 002\" joins 111 km along the course of \"River 001\", before "
                                "\"River 003\" (556 km) named before it: the tributaries do not follow the course"};
    QTest::newRow("a tributary of the list not named")
        << tributaries << joining("tributary River 003\n") << 1 << 1
        << QByteArrayList{map + ":62: the route of \"River 001\" does not name \"River 002\", which flows into it by "
                                "./data/rivers.txt"};
    QTest::newRow("a map that does not read")
        << TLineEdits() << TFileEdits{{"map.txt", MapWithFirstCourse("course 31,1 32,north\n")}} << 1 << 1
        << QByteArrayList{map + ":63: \"north\" is not a latitude in degrees"};

    // Load errors end the check before any rule.
    QTest::newRow("a blank after a number")
        << TLineEdits{{5, Patched(5, 21, "685 ")}} << TFileEdits() << 1 << 1
        << QByteArrayList{rivers + ":6:21: \"685 \" is an invalid integer"};
    QTest::newRow("a byte-order mark before a country list")
        << TLineEdits() << TFileEdits{{"countries_AF.txt", "\xEF\xBB\xBF" + Entries("Land ", "AF", 5)}} << 1 << 1
        << QByteArrayList{"./data/countries_AF.txt:1: the file starts with a UTF-8 byte-order mark, which the quiz "
                          "reads as the first character of the first line; save the file without it"};
    QTest::newRow("a byte-order mark before the first river")
        << TLineEdits{{0, "\xEF\xBB\xBF" + ValidLine(0)}} << TFileEdits() << 1 << 15
        << QByteArrayList{rivers + ":1: the file starts with a UTF-8 byte-order mark, which the quiz reads as the first "
                                   "character of the first line; save the file without it",
                          rivers + ":1: the name (columns 1-20) holds blanks other than spaces: \"\xEF\xBB\xBFRiver 001"
                                   "          \""};
    QTest::newRow("a missing outflow list")
        << TLineEdits() << TFileEdits{{"outflow_EU.txt", QByteArray()}} << 1 << 1
        << QByteArrayList{"./data/outflow_EU.txt: File not found"};
}

void TestDataCheck::findings()
{
    QFETCH(TLineEdits, lineEdits);
    QFETCH(TFileEdits, fileEdits);
    QFETCH(QByteArrayList, firstLines);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    WriteMaterial(folder.path(), lineEdits, fileEdits);
    const TRun run = RunTool({"check"}, folder.path());
    QTEST(run.ExitCode, "exitCode");
    QVERIFY2(run.Errors.isEmpty(), run.Errors.constData());
    const QByteArrayList lines = Lines(run.Output);
    QTEST(int(lines.size()), "lineCount");
    QCOMPARE(lines.mid(0, firstLines.size()), firstLines);
}

void TestDataCheck::mapThatDoesNotOpen_data()
{
    QTest::addColumn<QString>("linkTarget"); // where ./data/map.txt links to
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("lastLine");

    QTest::newRow("a link to itself") << "map.txt" << 1 << QByteArray("./data/map.txt: Too many levels of symbolic links");
    QTest::newRow("two links to each other")
        << "other.txt" << 1 << QByteArray("./data/map.txt: Too many levels of symbolic links");
    QTest::newRow("a folder") << "." << 1 << QByteArray("./data/map.txt: Is a directory");
    // A link to nothing is no map, as a missing file is: the quiz runs without one.
    QTest::newRow("a link to nothing") << "nowhere.txt" << 0 << QByteArray("every rule holds");
}

void TestDataCheck::mapThatDoesNotOpen()
{
    QFETCH(QString, linkTarget);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    WriteMaterial(folder.path(), TLineEdits(), TFileEdits());
    const QString data = folder.filePath("data/");
    QVERIFY(QFile::link(linkTarget, data + "map.txt"));
    if (linkTarget == "other.txt")
        QVERIFY(QFile::link("map.txt", data + "other.txt"));
    const TRun run = RunTool({"check"}, folder.path());
    QTEST(run.ExitCode, "exitCode");
    QVERIFY2(run.Errors.isEmpty(), run.Errors.constData());
    const QByteArrayList lines = Lines(run.Output);
    QCOMPARE(lines.size(), 1);
    QFETCH(QByteArray, lastLine);
    QVERIFY2(lines[0].endsWith(lastLine), lines[0].constData());
}

void TestDataCheck::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("outputHolds");

    QTest::newRow("check --help explains the rules")
        << QStringList{"check", "--help"} << 0 << QByteArray("the 25th river of Asia at position 57 at most");
    QTest::newRow("help check") << QStringList{"help", "check"} << 0 << QByteArray("Usage: orvana1-data check");
    QTest::newRow("--help lists check") << QStringList{"--help"} << 0 << QByteArray("  check ");
    QTest::newRow("argument after check") << QStringList{"check", "data"} << 2 << QByteArray();
}

void TestDataCheck::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, outputHolds);
    const TRun run = RunTool(arguments, QStringLiteral(ORVANA1_SOURCE_DIR));
    QTEST(run.ExitCode, "exitCode");
    QVERIFY2(run.Output.contains(outputHolds), run.Output.constData());
    if (run.ExitCode == 2)
        QVERIFY(run.Errors.contains("unexpected argument \"data\""));
}

QTEST_GUILESS_MAIN(TestDataCheck)
#include "test_data_check.moc"

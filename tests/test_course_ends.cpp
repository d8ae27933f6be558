#include "tools/map/course_ends.h"
#include "tools/map/tables.h"

#include "map_geometry/course_path.h"

#include "river_data/data_error.h"

#include "test_files.h"

#include <QtTest>

// The generator's scan at the free ends of a course: the Natural Earth lines that end where a
// course stops without reaching its mouth must each be taken or left out with a reason.

namespace {

// Near the equator, where 0.01 degree is about 1.1 km. The course runs west to east to its
// mouth at 1,0 in two lines that meet at 0,0; its only free end is at -1,0.
const std::vector<TNamedLine> Layer = {
    {'c', 1, "Main", 1, {{-1, 0}, {0, 0}}},
    {'c', 1, "Main", 2, {{0, 0}, {1, 0}}},
    {'c', 7, "Upper", 1, {{-2, 0}, {-1.05, 0}}},    // ends 6 km from the free end
    {'c', 7, "Upper", 2, {{-3, 1}, {-2.5, 1}}},     // the same group, far away
    {'c', 8, "", 1, {{-1, 1}, {-1, 0.1}}},          // unnamed, 11 km from it
    {'c', 9, "Far", 1, {{-2, 0}, {-1.2, 0}}},       // 22 km away: no continuation
    {'c', 10, "Delta arm", 1, {{1, 0}, {1.3, 0.2}}}, // at the mouth, which is no free end
};

std::vector<const TNamedLine *> Taken()
{
    return {&Layer[0], &Layer[1]};
}

std::vector<TGeoLine> CourseOf(const std::vector<const TNamedLine *> &taken)
{
    std::vector<TGeoLine> course;
    for (const TNamedLine *line : taken)
        course.push_back(line->Points);
    return course;
}

TCourseRow ReadRow(const QByteArray &row)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("river_courses.txt");
    WriteFile(path, row + "\n");
    return ReadCourseTable(path.toStdString()).at(0);
}

} // namespace

class TestCourseEnds : public QObject {
    Q_OBJECT

private slots:
    void freeEnds();
    void freeEndsAsThePathJoins_data();
    void freeEndsAsThePathJoins();
    void continuations();
    void decisions_data();
    void decisions();
};

void TestCourseEnds::freeEnds()
{
    const std::vector<TGeoLine> course = CourseOf(Taken());
    const std::vector<TGeoPoint> atMouth = FreeEnds(course, TGeoPoint{1.05, 0});
    QCOMPARE(atMouth.size(), std::size_t(1));
    QCOMPARE(atMouth[0].Lon, -1.0);
    // Without a mouth both outer ends are free; where the lines meet is never.
    const std::vector<TGeoPoint> noMouth = FreeEnds(course, std::nullopt);
    QCOMPARE(noMouth.size(), std::size_t(2));
    QCOMPARE(noMouth[0].Lon, -1.0);
    QCOMPARE(noMouth[1].Lon, 1.0);
}

void TestCourseEnds::freeEndsAsThePathJoins_data()
{
    QTest::addColumn<double>("km"); // from the start of a tributary line to the main line's middle
    QTest::addColumn<bool>("joined");
    QTest::newRow("just within the join") << 0.9 * JoinKm << true;
    QTest::newRow("just beyond it") << 1.1 * JoinKm << false;
}

// An end the check's one path joins to another line is no free end for the generator either,
// and one the path leaves free is one.
void TestCourseEnds::freeEndsAsThePathJoins()
{
    QFETCH(double, km);
    QFETCH(bool, joined);
    const double degree = GreatCircleKm({0, 0}, {0, 1});
    const std::vector<TGeoLine> course = {{{0, 0}, {0.5, 0}, {1, 0}}, {{0.5, km / degree}, {0.5, 1}}};
    QCOMPARE(FreeEnds(course, std::nullopt).size(), std::size_t(joined ? 3 : 4));
    // Joined, the path runs half the main line and the tributary; else it crosses a gap to an
    // end of the main line and runs it whole.
    const TCoursePath path = FindCoursePath(course, {}, nullptr);
    QCOMPARE(path.Km < 1.75 * degree, joined);
}

void TestCourseEnds::continuations()
{
    const std::vector<TContinuation> found =
        Continuations(FreeEnds(CourseOf(Taken()), TGeoPoint{1, 0}), Layer, Taken());
    QStringList names;
    for (const TContinuation &continuation : found)
        names << QString::fromStdString(continuation.Line->Name) + " " + QString::number(continuation.Line->Number);
    QCOMPARE(names, QStringList({"Upper 1", " 1"}));
    // A line of the course is none of its continuations, however near its end.
    const std::vector<const TNamedLine *> one = {&Layer[1]};
    for (const TContinuation &continuation : Continuations(FreeEnds(CourseOf(one), TGeoPoint{1, 0}), Layer, one))
        QVERIFY(continuation.Line != &Layer[1]);
}

void TestCourseEnds::decisions_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QStringList>("errors");
    const QString upper = "the course of \"Main\" has a free end at -1.00,0.00 where line 1 of \"c 7 Upper\" ends; "
                          "take it into the course or leave it out with \"left: c 7 Upper: REASON\"";
    const QString unnamed = "the course of \"Main\" has a free end at -1.00,0.00 where line 1 of \"c 8 \"\"\" ends; "
                            "take it into the course or leave it out with \"left: c 8 \"\": REASON\"";
    QTest::newRow("both undecided") << QByteArray("Main | c 1 Main") << QStringList({upper, unnamed});
    QTest::newRow("both left out")
        << QByteArray("Main | c 1 Main; left: c 7 Upper: a tributary; left: c 8 \"\": a canal")
                                   << QStringList();
    QTest::newRow("the other line of the group left out")
        << QByteArray("Main | c 1 Main; left: c 7 Upper (line 2): a tributary; left: c 8 \"\": a canal")
        << QStringList({upper, "the course of \"Main\" leaves out \"c 7 Upper\", but no line of it ends at a free "
                               "end of the course, nor near a missing reach"});
    QTest::newRow("a line left out that ends elsewhere")
        << QByteArray("Main | c 1 Main; left: c 7 Upper: a; left: c 8 \"\": b; left: c 9 Far: another river")
        << QStringList({"the course of \"Main\" leaves out \"c 9 Far\", but no line of it ends at a free end of the "
                        "course, nor near a missing reach"});
}

void TestCourseEnds::decisions()
{
    QFETCH(QByteArray, row);
    const TCourseRow course = ReadRow(row);
    const std::vector<TContinuation> found =
        Continuations(FreeEnds(CourseOf(Taken()), TGeoPoint{1, 0}), Layer, Taken());
    QStringList errors;
    for (const TDataError &error : UndecidedContinuations(course, found, {}, "river_courses.txt")) {
        errors << QString::fromStdString(error.Message());
        QCOMPARE(error.Place().Line, 1);
    }
    QTEST(errors, "errors");
}

QTEST_APPLESS_MAIN(TestCourseEnds)
#include "test_course_ends.moc"

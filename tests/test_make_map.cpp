#include "program_run.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The map generator run on a tiny Natural Earth (tests/data/make_map): land and one country over
// 0-30° E, 40-50° N, and four river lines, Main to its mouth at 20,45, Upper ending 4 km from
// Main's start, Far ending 40 km from it, and Spur from Main's middle 111 km north. Main rises at
// Upper's start. Each row writes the course table.

namespace {

const QString Fixture = QStringLiteral(ORVANA1_TEST_DATA "/make_map");

/// Runs the generator in the folder, with the fixture's tables but this course table row.
TRun RunGenerator(const QTemporaryDir &folder, const QByteArray &row, const QString &output)
{
    QDir(folder.path()).mkpath("tables");
    for (const char *name : {"river_sources.txt", "country_aliases.txt"})
        QFile::copy(Fixture + "/tables/" + name, folder.filePath(QStringLiteral("tables/") + name));
    WriteFile(folder.filePath("tables/river_courses.txt"), row + "\n");
    return RunProgram(QStringLiteral(ORVANA1_MAKE_MAP),
                      {Fixture + "/natural_earth", "tables", Fixture + "/rivers.txt", output}, folder.path());
}

} // namespace

class TestMakeMap : public QObject {
    Q_OBJECT

private slots:
    void freeEnds_data();
    void freeEnds();
    void writeError();
};

void TestMakeMap::freeEnds_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArrayList>("errors");
    QTest::addColumn<QByteArrayList>("courses");
    const QByteArray table = "orvana1-make-map: tables/river_courses.txt, line 1: ";
    const QByteArray undecided = "orvana1-make-map: the course table leaves 1 lines at free ends of courses undecided, "
                                 "leaves out lines that end at none, or takes lines off a river's way";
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
                                  "of the course",
                          undecided}
        << QByteArrayList();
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
    QFile map(folder.filePath("map.txt"));
    QVERIFY(map.open(QIODevice::ReadOnly));
    QByteArrayList written;
    for (const QByteArray &line : map.readAll().split('\n')) {
        if (line.startsWith("course ") || line.startsWith("arm "))
            written << line;
    }
    QCOMPARE(written, courses);
}

void TestMakeMap::writeError()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const TRun run = RunGenerator(folder, "Main | c 1 Main; c 2 Upper | 20,45", "no folder/map.txt");
    QCOMPARE(run.ExitCode, 1);
    QCOMPARE(run.Errors, QByteArray("orvana1-make-map: cannot write no folder/map.txt\n"));
}

QTEST_APPLESS_MAIN(TestMakeMap)
#include "test_make_map.moc"

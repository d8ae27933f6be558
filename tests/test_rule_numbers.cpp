#include "data_tool_run.h"
#include "source_texts.h"

#include "map_geometry/rule_numbers.h"

#include <QtTest>

// The numbers of the map rules as every text that states them says them: check's help and the
// map file's header are written from the constants, the course table's header, the material's
// documentation and its sources by hand.

namespace {

QString Number(double value)
{
    return QString::number(value, 'g', 6);
}

QString Km(double km)
{
    return Number(km) + " km";
}

QString Share(double share)
{
    return Number(share * 100) + "%";
}

QString Times(double times)
{
    return Number(times) + " times";
}

// The comment lines a data file starts with.
QByteArray HeaderOf(const QByteArray &text)
{
    QByteArray header;
    for (const QByteArray &line : text.split('\n')) {
        if (!line.startsWith('#'))
            break;
        header += line + '\n';
    }
    return header;
}

} // namespace

class TestRuleNumbers : public QObject {
    Q_OBJECT

private slots:
    void textsSayTheNumbers_data();
    void textsSayTheNumbers();
    void numbersInWords_data();
    void numbersInWords();
};

void TestRuleNumbers::textsSayTheNumbers_data()
{
    QTest::addColumn<QString>("text"); // "check --help", or a file of the source tree
    QTest::addColumn<QString>("phrase");

    const QString help = QStringLiteral("check --help");
    QTest::newRow("help: a course in its basin")
        << help << "At least " + Share(CourseInBasinShare) + " of a course's points lie inside the river's basin "
                   "countries, or within " + Km(BorderToleranceKm) + " of one";
    QTest::newRow("help: a gap") << help << "lines more than " + Km(CourseGapKm) + " apart";
    QTest::newRow("help: a course's ends")
        << help << "within " + Km(CourseEndKm) + " of both, or " + Share(CourseEndShare) + " of the listed length";
    QTest::newRow("help: the mouth mark")
        << help << "The mouth mark lies within " + Km(MouthOnCourseKm) + " of the course's end (or an arm's), or on the sea or a "
                   "lake (within " + Km(ShoreToleranceKm) + " of the shore)";
    QTest::newRow("help: the drawn length") << help << "A course drawing under " + Share(DrawnLengthShare);
    QTest::newRow("help: the one path")
        << help << "joined where an end lies within " + Km(JoinKm) + " of another line or two free ends lie within " +
                       Km(LakeShoreKm) + " of one lake's shore";
    QTest::newRow("help: a stray line") << help << "a line with more than " + Km(StrayKm) + " off it is a finding";
    QTest::newRow("help: a short record's reach")
        << help << "at most " + Times(ShortReachWinding) + " as far";

    const QString map = QStringLiteral("data/map.txt");
    QTest::newRow("map header: a course's ends")
        << map << "its ends lie within " + Km(CourseEndKm) + " of them, or " + Share(CourseEndShare);
    QTest::newRow("map header: the mouth mark") << map << "within " + Km(MouthOnCourseKm) + " of the course's end";
    QTest::newRow("map header: the drawn length") << map << "a course under " + Share(DrawnLengthShare);

    const QString table = QStringLiteral("tools/map/river_courses.txt");
    QTest::newRow("course table: a gap") << table << "more than " + Km(CourseGapKm) + " apart";
    QTest::newRow("course table: a free end")
        << table << "more than " + Km(MouthEndKm) + " from the mouth mark and more than " + Km(JoinKm) +
                        " from the course's other lines) within " + Km(ContinuationKm) + " of it";

    QTest::newRow("course table: a short record's proof")
        << table << "comes within " + Km(ShortfallNearKm) + " of the course's end there (or joins the course) and "
                    "reaches more than " + Km(ShortfallGainKm) + " nearer";

    const QString docs = QStringLiteral("docs/map-material.md");
    QTest::newRow("docs: a course in its basin")
        << docs << "at least " + Share(CourseInBasinShare) + " of each course lies in the river's basin countries "
                   "(within " + Km(BorderToleranceKm) + ", for border rivers)";
    QTest::newRow("docs: a gap") << docs << "a gap of more than " + Km(CourseGapKm);
    QTest::newRow("docs: a course's ends")
        << docs << "within " + Km(CourseEndKm) + " of them, or " + Share(CourseEndShare) + " of the listed length";
    QTest::newRow("docs: the mouth mark")
        << docs << "mouth mark lies within " + Km(MouthOnCourseKm) + " of the course's end (or an arm's), or on the "
                   "sea or a lake (within " + Km(ShoreToleranceKm) + " of the";
    QTest::newRow("docs: the drawn length") << docs << "less than " + Share(DrawnLengthShare) + " of the listed length";
    QTest::newRow("docs: a free end")
        << docs << "more than " + Km(MouthEndKm) + " from its mouth mark and " + Km(JoinKm) + " from its other lines";
    QTest::newRow("docs: a short record's reach")
        << docs << "between the straight distance from the course's end to that point and " + Times(ShortReachWinding) +
                       " it, within the same tolerance";
    QTest::newRow("docs: the one path")
        << docs << "joined where an end lies within " + Km(JoinKm) + " of another line or two free ends lie within " +
                       Km(LakeShoreKm) + " of one lake's shore";
    QTest::newRow("docs: a stray line") << docs << "every other line with a stretch of more than " + Km(StrayKm) + " off it";
    QTest::newRow("docs: a continuation") << docs << "end within " + Km(ContinuationKm);
    QTest::newRow("docs: a short record's proof")
        << docs << "comes within " + Km(ShortfallNearKm) + " of the course's end there, or joins the course, and "
                   "reaches more than " + Km(ShortfallGainKm) + " nearer";
    QTest::newRow("sources: a gap") << QStringLiteral("data/SOURCES.md") << "a gap of more than " + Km(CourseGapKm);
}

void TestRuleNumbers::textsSayTheNumbers()
{
    QFETCH(QString, text);
    QFETCH(QString, phrase);
    QByteArray content;
    if (text == QStringLiteral("check --help")) {
        const TRun run = RunTool({"check", "--help"}, QStringLiteral(ORVANA1_SOURCE_DIR));
        QCOMPARE(run.ExitCode, 0);
        content = run.Output;
    } else {
        content = FileText(text);
        if (text.endsWith(QStringLiteral(".txt")))
            content = HeaderOf(content);
    }
    QVERIFY2(!content.isEmpty(), qPrintable(text));
    QVERIFY2(Words(content).contains(phrase), qPrintable(text + ": no \"" + phrase + "\""));
}

// A number of a rule keeps its fraction in the texts: a winding of 2.5 is not "2 times".
void TestRuleNumbers::numbersInWords_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("expected");
    QTest::newRow("km, whole") << QString::fromStdString(KmWords(25)) << "25 km";
    QTest::newRow("km, a fraction") << QString::fromStdString(KmWords(1.5)) << "1.5 km";
    QTest::newRow("share, a fraction") << QString::fromStdString(ShareWords(0.015)) << "1.5%";
    QTest::newRow("times, whole") << QString::fromStdString(TimesWords(2)) << "2 times";
    QTest::newRow("times, a fraction") << QString::fromStdString(TimesWords(2.5)) << "2.5 times";
}

void TestRuleNumbers::numbersInWords()
{
    QFETCH(QString, words);
    QFETCH(QString, expected);
    QCOMPARE(words, expected);
}

QTEST_APPLESS_MAIN(TestRuleNumbers)
#include "test_rule_numbers.moc"

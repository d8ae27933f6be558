#include "data_tool_run.h"
#include "test_files.h"

#include <QtTest>

namespace {

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("cannot read " + path.toLocal8Bit());
}

} // namespace

class TestDataTool : public QObject {
    Q_OBJECT

private slots:
    void dump_data();
    void dump();
    void usage_data();
    void usage();
};

void TestDataTool::dump_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("errors");

    QTest::newRow("complete data") << "complete" << 0 << QByteArray();
    QTest::newRow("bad number: rivers up to the failing field")
        << "bad_number" << 1 << QByteArray("\" 1,800k\" is an invalid integer\nin ./data/rivers.txt, line 4, column 41\n");
    QTest::newRow("missing outflow list: continents up to the failing one")
        << "missing_outflow_eu" << 1 << QByteArray("File not found\nin ./data/outflow_EU.txt\n");
}

void TestDataTool::dump()
{
    QFETCH(QString, situation);
    const TRun run = RunTool({"dump"}, Fixture(situation));
    QTEST(run.ExitCode, "exitCode");
    QTEST(run.Errors, "errors");
    QCOMPARE(run.Output, ReadFile(Fixture(situation) + "/expected_dump.jsonl"));
}

void TestDataTool::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("outputHolds");
    QTest::addColumn<QByteArray>("errorsHold");

    QTest::newRow("--help explains dump and its escapes")
        << QStringList{"--help"} << 0 << QByteArray("\\udcXX of the code point U+DC00 + b") << QByteArray();
    QTest::newRow("help dump") << QStringList{"help", "dump"} << 0 << QByteArray("Usage: orvana1-data dump") << QByteArray();
    QTest::newRow("dump --help") << QStringList{"dump", "--help"} << 0 << QByteArray("exits with status 1") << QByteArray();
    QTest::newRow("no command") << QStringList() << 2 << QByteArray() << QByteArray("Usage: orvana1-data COMMAND");
    QTest::newRow("unknown command") << QStringList{"dunp"} << 2 << QByteArray()
                                     << QByteArray("unknown command \"dunp\"");
    QTest::newRow("argument after dump") << QStringList{"dump", "data"} << 2 << QByteArray()
                                         << QByteArray("unexpected argument \"data\"");
}

void TestDataTool::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, outputHolds);
    QFETCH(QByteArray, errorsHold);
    const TRun run = RunTool(arguments, Fixture("complete"));
    QTEST(run.ExitCode, "exitCode");
    QVERIFY2(run.Output.contains(outputHolds), run.Output.constData());
    QVERIFY2(run.Errors.contains(errorsHold), run.Errors.constData());
    if (run.ExitCode != 0)
        QVERIFY(run.Output.isEmpty());
}

QTEST_GUILESS_MAIN(TestDataTool)
#include "test_data_tool.moc"

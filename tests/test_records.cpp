#include "quiz_fixture.h"
#include "river_data/records.h"

#include <QtTest>

class TestRecords : public QObject {
    Q_OBJECT

private slots:
    void continentName_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("AF") << "AF" << "Africa";
        QTest::newRow("AS") << "AS" << "Asia";
        QTest::newRow("AU") << "AU" << "Australia";
        QTest::newRow("EU") << "EU" << "Europe";
        QTest::newRow("NA") << "NA" << "North America";
        QTest::newRow("SA") << "SA" << "South America";
        QTest::newRow("lower case is no code") << "af" << "";
        QTest::newRow("trailing blank is no code") << "EU " << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("unknown") << "XX" << "";
    }
    void continentName()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QCOMPARE(Q(ContinentNameOf(S(code))), name);
    }
};

QTEST_GUILESS_MAIN(TestRecords)
#include "test_records.moc"

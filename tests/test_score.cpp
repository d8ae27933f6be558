#include "quiz/score.h"
#include "quiz_fixture.h"

#include <QtTest>

class TestScore : public QObject {
    Q_OBJECT

private slots:
    void scoreCell_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("cell");
        QTest::newRow("0") << 0 << "" << "    0";
        QTest::newRow("7, four blanks") << 7 << "" << "    7";
        QTest::newRow("9, last one-digit") << 9 << "" << "    9";
        QTest::newRow("10, first two-digit") << 10 << "" << "   10";
        QTest::newRow("42, three blanks") << 42 << "" << "   42";
        QTest::newRow("99") << 99 << "" << "   99";
        QTest::newRow("100, two blanks") << 100 << "" << "  100";
        QTest::newRow("999") << 999 << "" << "  999";
        QTest::newRow("0%") << 0 << "%" << "   0%";
        QTest::newRow("7%, three blanks") << 7 << "%" << "   7%";
        QTest::newRow("42%, two blanks") << 42 << "%" << "  42%";
        QTest::newRow("100%, one blank") << 100 << "%" << " 100%";
    }
    void scoreCell()
    {
        QFETCH(int, value);
        QFETCH(QString, suffix);
        QFETCH(QString, cell);
        QCOMPARE(Q(FormatScoreCell(value, S(suffix))), cell);
    }

    void percentage_data()
    {
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("percent");
        QTest::newRow("1 of 8, 12.5 to even") << 1 << 8 << 12;
        QTest::newRow("3 of 8, 37.5 to even") << 3 << 8 << 38;
        QTest::newRow("5 of 8, 62.5 to even") << 5 << 8 << 62;
        QTest::newRow("7 of 8, 87.5 to even") << 7 << 8 << 88;
        QTest::newRow("2 of 3") << 2 << 3 << 67;
        QTest::newRow("1 of 3") << 1 << 3 << 33;
        QTest::newRow("23 of 40, product below the half") << 23 << 40 << 57;
        QTest::newRow("none right") << 0 << 1 << 0;
        QTest::newRow("all right") << 20 << 20 << 100;
        QTest::newRow("1 of 2") << 1 << 2 << 50;
    }
    void percentage()
    {
        QFETCH(int, correct);
        QFETCH(int, asked);
        QFETCH(int, percent);
        QCOMPARE(SuccessPercentage(correct, asked), percent);
    }
};

QTEST_GUILESS_MAIN(TestScore)
#include "test_score.moc"

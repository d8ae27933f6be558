#include "ui/contrast.h"

#include <QtTest>

// The contrast ratios against the figures WCAG's own examples and common checkers give.

class TestContrast : public QObject {
    Q_OBJECT

private slots:
    void ratio_data();
    void ratio();
    void readableText_data();
    void readableText();
};

void TestContrast::ratio_data()
{
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<double>("expected"); // as the checkers print it, to two decimals

    QTest::newRow("black on white") << QColor("#000000") << QColor("#FFFFFF") << 21.0;
    QTest::newRow("white on black, either order") << QColor("#FFFFFF") << QColor("#000000") << 21.0;
    QTest::newRow("the same colour") << QColor("#3A7BD5") << QColor("#3A7BD5") << 1.0;
    QTest::newRow("#767676 on white, the lightest AA grey") << QColor("#767676") << QColor("#FFFFFF") << 4.54;
    QTest::newRow("#777777 on white, just under AA") << QColor("#777777") << QColor("#FFFFFF") << 4.48;
    QTest::newRow("red on white") << QColor("#FF0000") << QColor("#FFFFFF") << 4.0;
    QTest::newRow("red on black") << QColor("#FF0000") << QColor("#000000") << 5.25;
    QTest::newRow("blue on white") << QColor("#0000FF") << QColor("#FFFFFF") << 8.59;
    QTest::newRow("light grey on yellow") << QColor("#F0F0F0") << QColor("#FFFF00") << 1.06;
}

void TestContrast::ratio()
{
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(double, expected);
    QCOMPARE(std::round(ContrastRatio(first, second) * 100) / 100, expected);
}

void TestContrast::readableText_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("green verdict") << QColor(0, 255, 0) << QColor(Qt::black);
    QTest::newRow("yellow verdict") << QColor(255, 255, 0) << QColor(Qt::black);
    QTest::newRow("red verdict: black 5.25, white 4.0") << QColor(255, 0, 0) << QColor(Qt::black);
    QTest::newRow("dark blue") << QColor(0, 0, 128) << QColor(Qt::white);
    QTest::newRow("dark grey") << QColor("#353535") << QColor(Qt::white);
}

void TestContrast::readableText()
{
    QFETCH(QColor, background);
    QFETCH(QColor, expected);
    const QColor text = ReadableTextOn(background);
    QCOMPARE(text, expected);
    QVERIFY(ContrastRatio(text, background) >= 4.5);
}

QTEST_APPLESS_MAIN(TestContrast)
#include "test_contrast.moc"

#include "ui/orvana1.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTest>

// The interval texts group their digits with the user's own thousands separator. The regional
// settings are read once per process, so this test sets them before the application starts.
class TestRegionalSeparator : public QObject {
    Q_OBJECT

private slots:
    void intervalsUseTheRegionalSeparator();
};

void TestRegionalSeparator::intervalsUseTheRegionalSeparator()
{
    QVERIFY(QDir::setCurrent(QStringLiteral(ORVANA1_TEST_DATA "/window")));
    TfOrvana1 window(7);
    const auto *length = window.findChild<QComboBox *>("cobLength");
    QVERIFY(length);
    QCOMPARE(length->itemText(0), QStringLiteral("between 1.000 and 1.500"));
    const auto *drainage = window.findChild<QComboBox *>("cobDrainage");
    QCOMPARE(drainage->itemText(10), QStringLiteral("between 1.000.000 and 2.000.000"));
}

int main(int argc, char *argv[])
{
    qputenv("LC_ALL", "de_DE.UTF-8");
    QApplication application(argc, argv);
    TestRegionalSeparator test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_regional_separator.moc"

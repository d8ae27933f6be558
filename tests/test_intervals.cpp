#include "quiz/intervals.h"
#include "quiz_fixture.h"

#include <QtTest>

#include <limits>

namespace {

enum Table { KmTable, MiTable, DrainageTable, DischargeTable };

TItemList ListOf(Table table, const std::string &separator)
{
    TItemList list;
    switch (table) {
    case KmTable:
        FillLengthList(list, "km", separator);
        break;
    case MiTable:
        FillLengthList(list, "mi", separator);
        break;
    case DrainageTable:
        FillIntervalList(list, DrainageBounds, separator);
        break;
    case DischargeTable:
        FillIntervalList(list, DischargeBounds, separator);
        break;
    }
    return list;
}

std::string IntervalOf(Table table, std::int32_t value, const std::string &separator)
{
    switch (table) {
    case KmTable:
        return LengthInterval(0, value, separator);
    case MiTable:
        return LengthInterval(1, value, separator);
    case DrainageTable:
        return DrainageInterval(value, separator);
    case DischargeTable:
        return DischargeInterval(value, separator);
    }
    return {};
}

const char *TableName(Table table)
{
    static const char *names[] = {"km", "mi", "drainage", "discharge"};
    return names[table];
}

// The last bound of a table, which closes its "over" item and is never shown.
std::int32_t CapOf(Table table)
{
    switch (table) {
    case KmTable:
        return LengthBounds[0].back();
    case MiTable:
        return LengthBounds[1].back();
    case DrainageTable:
        return DrainageBounds.back();
    case DischargeTable:
        break;
    }
    return DischargeBounds.back();
}

// The values an item's text names, read from the text alone: "less than B" from below, "between
// A and B" from A up to B, "over A" from A up to the cap; each excludes its upper end.
struct TRange {
    std::int64_t Low = 0;
    std::int64_t High = 0;
};

TRange RangeNamed(const std::string &text, const std::string &separator, std::int32_t cap)
{
    QString plain = Q(text);
    plain.remove(Q(separator));
    const QStringList words = plain.split(u' ');
    if (words.size() == 3 && words[0] == "less" && words[1] == "than")
        return {std::numeric_limits<std::int64_t>::min(), words[2].toLongLong()};
    if (words.size() == 4 && words[0] == "between" && words[2] == "and")
        return {words[1].toLongLong(), words[3].toLongLong()};
    if (words.size() == 2 && words[0] == "over")
        return {words[1].toLongLong(), cap};
    return {0, 0};
}

// The items (1-based) whose texts name a range holding the value.
QList<int> ItemsHolding(const TItemList &list, std::int32_t value, const std::string &separator, std::int32_t cap)
{
    QList<int> items;
    for (int i = 0; i < list.Count(); ++i) {
        const TRange range = RangeNamed(list.Item(i), separator, cap);
        if (range.Low <= value && value < range.High)
            items << i + 1;
    }
    return items;
}

} // namespace

class TestIntervals : public QObject {
    Q_OBJECT

private slots:
    void numberForm_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("text");
        QTest::newRow("600") << 600 << "," << "600";
        QTest::newRow("0") << 0 << "," << "0";
        QTest::newRow("1,000") << 1000 << "," << "1,000";
        QTest::newRow("999,999") << 999999 << "," << "999,999";
        QTest::newRow("10,000,000") << 10000000 << "," << "10,000,000";
        QTest::newRow("full stop") << 250000 << "." << "250.000";
        QTest::newRow("no-break space, two bytes") << 5000 << "\u00a0" << "5\u00a0000";
    }
    void numberForm()
    {
        QFETCH(int, value);
        QFETCH(QString, separator);
        QFETCH(QString, text);
        QCOMPARE(Q(FormatNumber(value, S(separator))), text);
    }

    void listItems_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("fifth");
        QTest::addColumn<QString>("last");
        QTest::newRow("km") << int(KmTable) << "," << 12 << "between 1,000 and 1,500" << "between 3,000 and 3,500"
                            << "over 6,500";
        QTest::newRow("mi, 1,800 to 2,200") << int(MiTable) << "," << 12 << "between 600 and 900"
                                            << "between 1,800 and 2,200" << "over 4,000";
        QTest::newRow("drainage") << int(DrainageTable) << "," << 14 << "less than 100,000"
                                  << "between 400,000 and 500,000" << "over 5,000,000";
        QTest::newRow("discharge") << int(DischargeTable) << "," << 14 << "less than 1,000"
                                   << "between 4,000 and 5,000" << "over 50,000";
        QTest::newRow("km with full stop") << int(KmTable) << "." << 12 << "between 1.000 and 1.500"
                                           << "between 3.000 and 3.500" << "over 6.500";
    }
    void listItems()
    {
        QFETCH(int, table);
        QFETCH(QString, separator);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, fifth);
        QFETCH(QString, last);
        const TItemList list = ListOf(Table(table), S(separator));
        QCOMPARE(list.Count(), count);
        QCOMPARE(list.Selected(), 0);
        QCOMPARE(Q(list.Item(0)), first);
        QCOMPARE(Q(list.Item(4)), fifth);
        QCOMPARE(Q(list.Item(count - 1)), last);
    }

    void lengthUnit_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("first");
        QTest::newRow("km") << "km" << "between 1,000 and 1,500";
        QTest::newRow("mi") << "mi" << "between 600 and 900";
        QTest::newRow("any other unit gives miles") << "KM" << "between 600 and 900";
        QTest::newRow("empty unit gives miles") << "" << "between 600 and 900";
    }
    void lengthUnit()
    {
        QFETCH(QString, unit);
        QFETCH(QString, first);
        TItemList list;
        FillLengthList(list, "mi", ",");
        FillLengthList(list, S(unit), ",");
        QCOMPARE(list.Count(), 12);
        QCOMPARE(Q(list.Item(0)), first);
        QCOMPARE(list.Selected(), 0);
    }

    // Each bound, one below it and the cap: the text is that of the one item whose own text
    // names a range holding the value, and empty where none does.
    void everyBoundary_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<int>("value");
        for (const char *separator : {",", "."}) {
            for (Table table : {KmTable, MiTable, DrainageTable, DischargeTable}) {
                std::vector<std::int32_t> bounds;
                if (table == KmTable || table == MiTable) {
                    const auto &row = LengthBounds[table == KmTable ? 0 : 1];
                    bounds.assign(row.begin(), row.end());
                } else {
                    const auto &row = table == DrainageTable ? DrainageBounds : DischargeBounds;
                    bounds.assign(row.begin(), row.end());
                }
                for (std::int32_t bound : bounds) {
                    for (std::int32_t value : {bound - 1, bound}) {
                        const QByteArray name = QByteArray(TableName(table)) + " " + QByteArray::number(value) +
                                                " sep '" + separator + "'";
                        QTest::newRow(name.constData()) << int(table) << separator << int(value);
                    }
                }
            }
        }
    }
    void everyBoundary()
    {
        QFETCH(int, table);
        QFETCH(QString, separator);
        QFETCH(int, value);
        const TItemList list = ListOf(Table(table), S(separator));
        const QList<int> items = ItemsHolding(list, value, S(separator), CapOf(Table(table)));
        QVERIFY2(items.size() <= 1, "the items' ranges overlap");
        const std::string text = IntervalOf(Table(table), value, S(separator));
        if (items.isEmpty())
            QCOMPARE(Q(text), QString());
        else
            QCOMPARE(Q(text), Q(list.Item(items[0] - 1)));
    }

    // The cases named for the lists, item numbers counted from the top.
    void namedValues_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("1,500 km is item 2") << int(KmTable) << 1500 << "between 1,500 and 2,000";
        QTest::newRow("1,499 km is item 1") << int(KmTable) << 1499 << "between 1,000 and 1,500";
        QTest::newRow("6,500 km is item 12") << int(KmTable) << 6500 << "over 6,500";
        QTest::newRow("7,999 km is item 12") << int(KmTable) << 7999 << "over 6,500";
        QTest::newRow("8,000 km is none") << int(KmTable) << 8000 << "";
        QTest::newRow("999 km is none") << int(KmTable) << 999 << "";
        QTest::newRow("4,000 mi is item 12") << int(MiTable) << 4000 << "over 4,000";
        QTest::newRow("4,999 mi is item 12") << int(MiTable) << 4999 << "over 4,000";
        QTest::newRow("2,199 mi is item 5") << int(MiTable) << 2199 << "between 1,800 and 2,200";
        QTest::newRow("599 mi is none") << int(MiTable) << 599 << "";
        QTest::newRow("5,000 mi is none") << int(MiTable) << 5000 << "";
        QTest::newRow("area 0 is item 1") << int(DrainageTable) << 0 << "less than 100,000";
        QTest::newRow("area -1 is item 1") << int(DrainageTable) << -1 << "less than 100,000";
        QTest::newRow("area 99,999 is item 1") << int(DrainageTable) << 99999 << "less than 100,000";
        QTest::newRow("area 100,000 is item 2") << int(DrainageTable) << 100000 << "between 100,000 and 200,000";
        QTest::newRow("area 4,999,999 is item 13") << int(DrainageTable) << 4999999
                                                  << "between 3,000,000 and 5,000,000";
        QTest::newRow("area 5,000,000 is item 14") << int(DrainageTable) << 5000000 << "over 5,000,000";
        QTest::newRow("area 9,999,999 is item 14") << int(DrainageTable) << 9999999 << "over 5,000,000";
        QTest::newRow("area 10,000,000 is none") << int(DrainageTable) << 10000000 << "";
        QTest::newRow("discharge 999 is item 1") << int(DischargeTable) << 999 << "less than 1,000";
        QTest::newRow("discharge 10,000 is item 11") << int(DischargeTable) << 10000 << "between 10,000 and 20,000";
        QTest::newRow("discharge 249,999 is item 14") << int(DischargeTable) << 249999 << "over 50,000";
        QTest::newRow("discharge 250,000 is none") << int(DischargeTable) << 250000 << "";
    }
    void namedValues()
    {
        QFETCH(int, table);
        QFETCH(int, value);
        QFETCH(QString, text);
        QCOMPARE(Q(IntervalOf(Table(table), value, ",")), text);
    }
};

QTEST_GUILESS_MAIN(TestIntervals)
#include "test_intervals.moc"

#include "quiz/item_list.h"
#include "quiz/outflows.h"
#include "quiz_fixture.h"

#include <QtTest>

#include <algorithm>
#include <set>

namespace {

// European outflows: the river's own name, the correct outflow and duplicates among them.
TAllContinentData EuropeWithPool(const QStringList &pool)
{
    TAllContinentData continents = EmptyContinents();
    continents[3].Outflows = Texts(pool);
    return continents;
}

const QStringList TwelveOutflows = {"Baltic Sea", "Black Sea", "Caspian Sea", "Danube", "Elbe", "North Sea",
                                    "Rhine", "Volga", "Oder", "Weser", "Atlantic", "Mediterranean"};

bool IsSorted(const std::vector<std::string> &items)
{
    return std::is_sorted(items.begin(), items.end());
}

} // namespace

class TestOutflows : public QObject {
    Q_OBJECT

private slots:
    void itemListSkipsEmpty()
    {
        TItemList list;
        list.Add("");
        QCOMPARE(list.Count(), 0);
        list.SelectFirst();
        QCOMPARE(list.Selected(), -1);
        list.Add("Rhine");
        list.Add("");
        list.SelectFirst();
        QCOMPARE(list.Count(), 1);
        QCOMPARE(list.Selected(), 0);
        list.Clear();
        QCOMPARE(list.Count(), 0);
        QCOMPARE(list.Selected(), -1);
    }

    void byteOrder_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("upper-case Z before lower-case l") << QStringList{"lake", "Zambezi"}
                                                          << QStringList{"Zambezi", "lake"};
        QTest::newRow("N with tilde after Z") << QStringList{"Ñuble", "Zambezi", "Amur"}
                                              << QStringList{"Amur", "Zambezi", "Ñuble"};
        QTest::newRow("prefix first") << QStringList{"Nile River", "Nile", "Nil"}
                                      << QStringList{"Nil", "Nile", "Nile River"};
        QTest::newRow("ten in reverse") << QStringList{"j", "i", "h", "g", "f", "e", "d", "c", "b", "a"}
                                        << QStringList{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
    }
    void byteOrder()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, sorted);
        std::vector<std::string> items = Texts(texts);
        ExchangeSort(items);
        QCOMPARE(QTexts(items), sorted);
    }

    void fold_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("Paraná") << "Paraná" << "Parana";
        QTest::newRow("Göta älv, umlauts give two letters") << "Göta älv" << "Goeta aelv";
        QTest::newRow("São Francisco") << "São Francisco" << "Sao Francisco";
        QTest::newRow("ñ, pair 21") << "ñ" << "n";
        QTest::newRow("all 21 pairs in order") << "áàâäãéèêëíîïóôöúùûüçñ" << "aaaaeaeeeeiiioooeuuuuecn";
        QTest::newRow("upper-case Ñ unchanged") << "Ñ" << "Ñ";
        QTest::newRow("upper-case É unchanged") << "É" << "É";
        QTest::newRow("ò not in the table") << "ò" << "ò";
        QTest::newRow("å ì õ not in the table") << "åìõ" << "åìõ";
        QTest::newRow("combining accent not folded") << "Parana\u0301" << "Parana\u0301";
        QTest::newRow("case and blanks kept") << " Río Bravo " << " Rio Bravo ";
        QTest::newRow("empty") << "" << "";
    }
    void fold()
    {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(Q(FoldAccents(S(text))), folded);
    }

    void foldKeepsMalformedBytes()
    {
        const std::string text = std::string("a\xC3") + "\xFF" + "é";
        QCOMPARE(FoldAccents(text), std::string("a\xC3") + "\xFF" + "e");
    }

    // Sufficient pools: ten distinct names with the correct one, never the river's own name,
    // sorted, the first selected; for many seeds.
    void tenNames_data()
    {
        QTest::addColumn<QStringList>("pool");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("outflow");
        QTest::newRow("twelve, outflow among them") << TwelveOutflows << "Main" << "Rhine";
        QTest::newRow("own name in the pool") << (TwelveOutflows + QStringList{"Main", "Main"}) << "Main" << "Elbe";
        QTest::newRow("duplicates in the pool") << (TwelveOutflows + TwelveOutflows) << "Main" << "Rhine";
        QTest::newRow("outflow not in the pool") << TwelveOutflows << "Main" << "Zuiderzee";
        QTest::newRow("exactly nine besides outflow and name")
            << QStringList{"A", "B", "Main", "C", "D", "Rhine", "E", "F", "G", "H", "I", "A", "Main"} << "Main"
            << "Rhine";
    }
    void tenNames()
    {
        QFETCH(QStringList, pool);
        QFETCH(QString, name);
        QFETCH(QString, outflow);
        const TAllContinentData continents = EuropeWithPool(pool);
        for (std::uint32_t seed = 0; seed < 50; ++seed) {
            TRandom random(seed);
            TItemList list;
            FillOutflowList(continents, list, "EU", S(name), S(outflow), random);
            const std::vector<std::string> &items = list.All();
            QCOMPARE(list.Count(), 10);
            QCOMPARE(std::set<std::string>(items.begin(), items.end()).size(), std::size_t(10));
            QVERIFY(std::count(items.begin(), items.end(), S(outflow)) == 1);
            QVERIFY(std::count(items.begin(), items.end(), S(name)) == 0);
            QVERIFY(IsSorted(items));
            QCOMPARE(list.Selected(), 0);
            for (const std::string &item : items)
                QVERIFY(item == S(outflow) || pool.contains(Q(item)));
        }
    }

    void exactlyNineGivesThemAll()
    {
        const QStringList pool{"I", "H", "Main", "G", "F", "Rhine", "E", "D", "C", "B", "A", "A", "Main"};
        TRandom random(7);
        TItemList list;
        FillOutflowList(EuropeWithPool(pool), list, "EU", "Main", "Rhine", random);
        QCOMPARE(QTexts(list.All()), (QStringList{"A", "B", "C", "D", "E", "F", "G", "H", "I", "Rhine"}));
    }

    // With nine decoys at hand the draws are the usual ones, so an empty pool entry that is
    // drawn takes its turn and the list comes out shorter.
    void emptyEntryTakesATurn()
    {
        QStringList pool = TwelveOutflows;
        for (int i = 0; i < 200; ++i)
            pool << "";
        TRandom random(1);
        TItemList list;
        FillOutflowList(EuropeWithPool(pool), list, "EU", "Main", "Rhine", random);
        const std::vector<std::string> &items = list.All();
        QVERIFY(list.Count() < 10);
        QCOMPARE(std::count(items.begin(), items.end(), "Rhine"), 1);
        QCOMPARE(std::set<std::string>(items.begin(), items.end()).size(), items.size());
        QVERIFY(IsSorted(items));
    }

    void emptyOutflowAddsNothing()
    {
        TRandom random(3);
        TItemList list;
        FillOutflowList(EuropeWithPool(TwelveOutflows), list, "EU", "Main", "", random);
        QCOMPARE(list.Count(), 9);
        QVERIFY(IsSorted(list.All()));
    }

    // Pools that cannot give nine decoys, and unknown codes: every distinct decoy, sorted,
    // with the correct outflow; no draw that could loop.
    void shortPool_data()
    {
        QTest::addColumn<QStringList>("pool");
        QTest::addColumn<QString>("continent");
        QTest::addColumn<QString>("outflow");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("five decoys") << QStringList{"Volga", "Elbe", "Main", "Rhine", "Oder", "Elbe", "Don", "Ural"}
                                     << "EU" << "Rhine" << QStringList{"Don", "Elbe", "Oder", "Rhine", "Ural", "Volga"};
        QTest::newRow("eight decoys and empty entries")
            << QStringList{"", "A", "B", "C", "D", "E", "F", "G", "H", ""} << "EU" << "Rhine"
            << QStringList{"A", "B", "C", "D", "E", "F", "G", "H", "Rhine"};
        QTest::newRow("only the name and the outflow") << QStringList{"Main", "Rhine", "Main"} << "EU" << "Rhine"
                                                       << QStringList{"Rhine"};
        QTest::newRow("empty pool") << QStringList{} << "EU" << "Rhine" << QStringList{"Rhine"};
        QTest::newRow("empty pool, empty outflow") << QStringList{} << "EU" << "" << QStringList{};
        QTest::newRow("unknown code") << TwelveOutflows << "XX" << "Rhine" << QStringList{"Rhine"};
        QTest::newRow("code is case-sensitive") << TwelveOutflows << "eu" << "Volga" << QStringList{"Volga"};
    }
    void shortPool()
    {
        QFETCH(QStringList, pool);
        QFETCH(QString, continent);
        QFETCH(QString, outflow);
        QFETCH(QStringList, items);
        TRandom random(11);
        TItemList list;
        FillOutflowList(EuropeWithPool(pool), list, S(continent), "Main", S(outflow), random);
        QCOMPARE(QTexts(list.All()), items);
        QCOMPARE(list.Selected(), items.isEmpty() ? -1 : 0);
    }
};

QTEST_GUILESS_MAIN(TestOutflows)
#include "test_outflows.moc"

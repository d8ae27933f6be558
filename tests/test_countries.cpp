#include "quiz/countries.h"
#include "quiz_fixture.h"

#include <QtTest>

#include <algorithm>
#include <set>

namespace {

// Each continent's countries carry its code, so a caption shows where it was drawn from.
TAllContinentData World()
{
    TAllContinentData continents = EmptyContinents();
    for (int i = 0; i < ContinentCount; ++i) {
        for (int n = 1; n <= 6; ++n)
            continents[i].Countries.push_back(std::string(ContinentCodes[i]) + " land " + std::to_string(n));
    }
    return continents;
}

QStringList Names(const TCountryCaptions &boxes)
{
    QStringList names;
    for (const std::string &caption : boxes)
        names << Q(caption).mid(1);
    return names;
}

QStringList Captions(const TCountryCaptions &boxes)
{
    QStringList captions;
    for (const std::string &caption : boxes)
        captions << Q(caption);
    return captions;
}

} // namespace

class TestCountries : public QObject {
    Q_OBJECT

private slots:
    void checked_data()
    {
        QTest::addColumn<QList<bool>>("marks");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("boxes 2 and 5") << QList<bool>{false, true, false, false, true} << "01001";
        QTest::newRow("none") << QList<bool>{false, false, false, false, false} << "00000";
        QTest::newRow("all") << QList<bool>{true, true, true, true, true} << "11111";
        QTest::newRow("box 1 only") << QList<bool>{true, false, false, false, false} << "10000";
    }
    void checked()
    {
        QFETCH(QList<bool>, marks);
        QFETCH(QString, pattern);
        TCountryChecks checks{};
        for (int i = 0; i < 5; ++i)
            checks[i] = marks[i];
        QCOMPARE(Q(CheckedPattern(checks)), pattern);
    }

    void pattern_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("countries");
        QTest::addColumn<QString>("pattern");
        const QStringList five{" Bolivia", " Brazil", " Chile", " Ecuador", " Peru"};
        QTest::newRow("two of five") << five << QStringList{"Brazil", "Peru"} << "01001";
        QTest::newRow("none") << five << QStringList{"Argentina"} << "00000";
        QTest::newRow("all") << five << QStringList{"Peru", "Ecuador", "Chile", "Brazil", "Bolivia"} << "11111";
        QTest::newRow("case counts") << five << QStringList{"brazil"} << "00000";
        QTest::newRow("other spelling is another country")
            << QStringList{" Congo", " Congo (DRC)", " Gabon", " Kenya", " Togo"} << QStringList{"Congo (DRC)"}
            << "01000";
        QTest::newRow("box without caption is 0, also for an empty country")
            << QStringList{" Chile", " Peru", "", "", ""} << QStringList{"", "Peru"} << "01000";
    }
    void pattern()
    {
        QFETCH(QStringList, captions);
        QFETCH(QStringList, countries);
        QFETCH(QString, pattern);
        TCountryCaptions boxes;
        for (int i = 0; i < 5; ++i)
            boxes[i] = S(captions[i]);
        QCOMPARE(Q(CountriesPattern(boxes, Texts(countries))), pattern);
    }

    // Sufficient sources, many seeds: five distinct names, one blank each, ascending, and
    // only from the lists the continent allows.
    void fiveCandidates_data()
    {
        QTest::addColumn<QString>("continent");
        QTest::addColumn<QStringList>("own");
        QTest::addColumn<QStringList>("allowedCodes");
        QTest::newRow("Africa") << "AF" << QStringList{"Egypt", "Sudan"} << QStringList{"AF"};
        QTest::newRow("Europe, own also in the list") << "EU" << QStringList{"EU land 2", "Austria"}
                                                      << QStringList{"EU"};
        QTest::newRow("Australia draws North America too") << "AU" << QStringList{"Australia"}
                                                           << QStringList{"AU", "NA"};
        QTest::newRow("North America draws Australia too") << "NA" << QStringList{"Canada", "USA"}
                                                           << QStringList{"NA", "AU"};
        QTest::newRow("own list holds empty entries") << "SA" << QStringList{"", "Peru", ""} << QStringList{"SA"};
    }
    void fiveCandidates()
    {
        QFETCH(QString, continent);
        QFETCH(QStringList, own);
        QFETCH(QStringList, allowedCodes);
        const TAllContinentData continents = World();
        bool otherSeen = false;
        for (std::uint32_t seed = 0; seed < 200; ++seed) {
            TRandom random(seed);
            TCountryCaptions boxes;
            boxes.fill("stale");
            FillCountryBoxes(continents, boxes, S(continent), Texts(own), random);
            const QStringList names = Names(boxes);
            QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 5);
            for (int i = 0; i < 5; ++i) {
                QVERIFY(boxes[i].size() > 1 && boxes[i][0] == ' ' && boxes[i][1] != ' ');
                if (i > 0)
                    QVERIFY(boxes[i - 1] < boxes[i]);
                const QString &name = names[i];
                QVERIFY2(!name.isEmpty(), "no empty country is drawn");
                QVERIFY2(own.contains(name) || allowedCodes.contains(name.left(2)), qPrintable(name));
                if (allowedCodes.size() > 1 && name.startsWith(allowedCodes[1]))
                    otherSeen = true;
            }
        }
        if (allowedCodes.size() > 1)
            QVERIFY2(otherSeen, "the other continent's list is drawn from");
    }

    // Too few names, empty lists, unknown codes: the boxes read every distinct name there is,
    // sorted from box 1, the rest without caption; empty lists are never drawn from.
    void shortSources_data()
    {
        QTest::addColumn<QString>("continent");
        QTest::addColumn<QStringList>("own");
        QTest::addColumn<QStringList>("continentList");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("three distinct names") << "EU" << QStringList{"Spain"}
                                              << QStringList{"Portugal", "Spain", "France", "Spain"}
                                              << QStringList{" France", " Portugal", " Spain", "", ""} << "00100";
        QTest::newRow("empty own entry, four names") << "AF" << QStringList{""}
                                                     << QStringList{"Mali", "Chad", "Niger", "Benin", ""}
                                                     << QStringList{" Benin", " Chad", " Mali", " Niger", ""}
                                                     << "00000";
        QTest::newRow("all lists empty") << "SA" << QStringList{""} << QStringList{}
                                         << QStringList{"", "", "", "", ""} << "00000";
        QTest::newRow("unknown code, two own") << "XX" << QStringList{"Laos", "Burma"} << QStringList{"Laos", "a", "b", "c"}
                                               << QStringList{" Burma", " Laos", "", "", ""} << "11000";
    }
    void shortSources()
    {
        QFETCH(QString, continent);
        QFETCH(QStringList, own);
        QFETCH(QStringList, continentList);
        QFETCH(QStringList, captions);
        QFETCH(QString, pattern);
        TAllContinentData continents = EmptyContinents();
        for (int i = 0; i < ContinentCount; ++i)
            continents[i].Countries = Texts(continentList);
        TRandom random(5);
        TCountryCaptions boxes;
        boxes.fill("stale");
        FillCountryBoxes(continents, boxes, S(continent), Texts(own), random);
        QCOMPARE(Captions(boxes), captions);
        QCOMPARE(Q(CountriesPattern(boxes, Texts(own))), pattern);
    }

    // Enough names but some list empty: a branch of an empty list is drawn again, so the boxes
    // come from the other lists only.
    void emptyListIsSkipped_data()
    {
        QTest::addColumn<QString>("continent");
        QTest::addColumn<QStringList>("own");
        QTest::addColumn<QList<int>>("emptied");
        QTest::addColumn<QString>("sourceCode");
        const QStringList six{"a", "b", "c", "d", "e", "f"};
        QTest::newRow("river without countries") << "EU" << QStringList{} << QList<int>{} << "EU";
        QTest::newRow("continent list empty") << "EU" << six << QList<int>{3} << "";
        QTest::newRow("unknown code draws its own only") << "XX" << six << QList<int>{} << "";
        QTest::newRow("Australia, own and North America empty") << "AU" << QStringList{} << QList<int>{4} << "AU";
        QTest::newRow("North America, own and its list empty") << "NA" << QStringList{} << QList<int>{4} << "AU";
    }
    void emptyListIsSkipped()
    {
        QFETCH(QString, continent);
        QFETCH(QStringList, own);
        QFETCH(QList<int>, emptied);
        QFETCH(QString, sourceCode);
        TAllContinentData continents = World();
        for (int index : emptied)
            continents[index].Countries.clear();
        for (std::uint32_t seed = 0; seed < 30; ++seed) {
            TRandom random(seed);
            TCountryCaptions boxes;
            FillCountryBoxes(continents, boxes, S(continent), Texts(own), random);
            const QStringList names = Names(boxes);
            QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 5);
            for (const QString &name : names) {
                const bool fromSource = sourceCode.isEmpty() ? own.contains(name) : name.startsWith(sourceCode);
                QVERIFY2(fromSource, qPrintable(name));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestCountries)
#include "test_countries.moc"

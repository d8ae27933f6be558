#include "quiz/selection.h"
#include "quiz_fixture.h"

#include <QtTest>

Q_DECLARE_METATYPE(TQuizKind)
Q_DECLARE_METATYPE(TRiverList)
Q_DECLARE_METATYPE(TRivers)

namespace {

// 200 rivers: positions 0-99 cycle through the six continents, 100-199 are all Asian, so the
// Asian limits 57 and 136 and the North and South American limits 155 and 109 can be probed
// with rivers of the list's own continent.
TRivers ManyRivers()
{
    TRivers rivers;
    for (int i = 0; i < 200; ++i)
        rivers.push_back(MakeRiver("River " + std::to_string(i), i < 100 ? ContinentCodes[i % 6] : "AS"));
    return rivers;
}

} // namespace

class TestSelection : public QObject {
    Q_OBJECT

private slots:
    void title_data()
    {
        QTest::addColumn<TQuizKind>("kind");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("title");
        QTest::newRow("start title") << TQuizKind::Length << "--" << "Orvana quiz: World rivers - River length.";
        QTest::newRow("drainage") << TQuizKind::DrainageArea << "--" << "Orvana quiz: World rivers - Drainage area.";
        QTest::newRow("discharge") << TQuizKind::Discharge << "--" << "Orvana quiz: World rivers - Average discharge.";
        QTest::newRow("outflow") << TQuizKind::Outflow << "--" << "Orvana quiz: World rivers - River outflow.";
        QTest::newRow("continent") << TQuizKind::Continent << "--" << "Orvana quiz: World rivers - Continent.";
        QTest::newRow("countries, Africa") << TQuizKind::Countries << "AF" << "Orvana quiz: African rivers - Drainage countries.";
        QTest::newRow("Asia") << TQuizKind::Length << "AS" << "Orvana quiz: Asian rivers - River length.";
        QTest::newRow("Australia") << TQuizKind::Length << "AU" << "Orvana quiz: Australian rivers - River length.";
        QTest::newRow("Europe, not Europen") << TQuizKind::Length << "EU" << "Orvana quiz: European rivers - River length.";
        QTest::newRow("North America") << TQuizKind::Discharge << "NA" << "Orvana quiz: North American rivers - Average discharge.";
        QTest::newRow("South America") << TQuizKind::Outflow << "SA" << "Orvana quiz: South American rivers - River outflow.";
    }
    void title()
    {
        QFETCH(TQuizKind, kind);
        QFETCH(QString, filter);
        QFETCH(QString, title);
        QCOMPARE(Q(TitleText(kind, S(filter))), title);
    }

    void filter_data()
    {
        QTest::addColumn<TRiverList>("list");
        QTest::addColumn<QString>("filter");
        QTest::newRow("25") << TRiverList::List25 << "--";
        QTest::newRow("50") << TRiverList::List50 << "--";
        QTest::newRow("100") << TRiverList::List100 << "--";
        QTest::newRow("full") << TRiverList::Full << "--";
        QTest::newRow("Africa") << TRiverList::AF << "AF";
        QTest::newRow("Asia 25") << TRiverList::AS25 << "AS";
        QTest::newRow("Asia 50, same filter") << TRiverList::AS50 << "AS";
        QTest::newRow("Europe") << TRiverList::EU << "EU";
        QTest::newRow("North America") << TRiverList::NA << "NA";
        QTest::newRow("South America") << TRiverList::SA << "SA";
    }
    void filter()
    {
        QFETCH(TRiverList, list);
        QFETCH(QString, filter);
        QCOMPARE(Q(ContinentFilterOf(list)), filter);
    }

    void excluded_data()
    {
        QTest::addColumn<TRiverList>("list");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("continent");
        QTest::addColumn<bool>("excluded");
        QTest::newRow("25: 24 inside") << TRiverList::List25 << 24 << "EU" << false;
        QTest::newRow("25: 25 outside") << TRiverList::List25 << 25 << "EU" << true;
        QTest::newRow("50: 49 inside") << TRiverList::List50 << 49 << "AF" << false;
        QTest::newRow("50: 50 outside") << TRiverList::List50 << 50 << "AF" << true;
        QTest::newRow("100: 99 inside") << TRiverList::List100 << 99 << "SA" << false;
        QTest::newRow("100: 100 outside") << TRiverList::List100 << 100 << "SA" << true;
        QTest::newRow("full: far position, unknown code") << TRiverList::Full << 5000 << "XX" << false;
        QTest::newRow("Africa: African far down") << TRiverList::AF << 180 << "AF" << false;
        QTest::newRow("Africa: European") << TRiverList::AF << 0 << "EU" << true;
        QTest::newRow("Africa: code compared exactly") << TRiverList::AF << 0 << "af" << true;
        QTest::newRow("Asia 25: 57 inside") << TRiverList::AS25 << 57 << "AS" << false;
        QTest::newRow("Asia 25: 58 outside") << TRiverList::AS25 << 58 << "AS" << true;
        QTest::newRow("Asia 25: not Asian") << TRiverList::AS25 << 3 << "EU" << true;
        QTest::newRow("Asia 50: 136 inside") << TRiverList::AS50 << 136 << "AS" << false;
        QTest::newRow("Asia 50: 137 outside") << TRiverList::AS50 << 137 << "AS" << true;
        QTest::newRow("Europe: European far down") << TRiverList::EU << 170 << "EU" << false;
        QTest::newRow("Europe: Asian") << TRiverList::EU << 1 << "AS" << true;
        QTest::newRow("North America: 155 inside") << TRiverList::NA << 155 << "NA" << false;
        QTest::newRow("North America: 156 outside") << TRiverList::NA << 156 << "NA" << true;
        QTest::newRow("South America: 109 inside") << TRiverList::SA << 109 << "SA" << false;
        QTest::newRow("South America: 110 outside") << TRiverList::SA << 110 << "SA" << true;
    }
    void excluded()
    {
        QFETCH(TRiverList, list);
        QFETCH(int, position);
        QFETCH(QString, continent);
        QFETCH(bool, excluded);
        QCOMPARE(IsRiverExcluded(position, S(continent), ContinentFilterOf(list), list), excluded);
    }

    void available_data()
    {
        QTest::addColumn<TRivers>("rivers");
        QTest::addColumn<TQuizKind>("kind");
        QTest::addColumn<TRiverList>("list");
        QTest::addColumn<int>("available");

        const TRivers many = ManyRivers();
        QTest::newRow("length, 25") << many << TQuizKind::Length << TRiverList::List25 << 25;
        QTest::newRow("continent, 50") << many << TQuizKind::Continent << TRiverList::List50 << 50;
        QTest::newRow("outflow, 100") << many << TQuizKind::Outflow << TRiverList::List100 << 100;
        QTest::newRow("countries, full") << many << TQuizKind::Countries << TRiverList::Full << 200;
        QTest::newRow("length, Africa") << many << TQuizKind::Length << TRiverList::AF << 23;
        QTest::newRow("length, Asia 25") << many << TQuizKind::Length << TRiverList::AS25 << 25;
        QTest::newRow("length, Asia 50") << many << TQuizKind::Length << TRiverList::AS50 << 50;
        QTest::newRow("length, Europe") << many << TQuizKind::Length << TRiverList::EU << 22;
        QTest::newRow("length, North America") << many << TQuizKind::Length << TRiverList::NA << 25;
        QTest::newRow("length, South America") << many << TQuizKind::Length << TRiverList::SA << 25;
        QTest::newRow("full, no rivers") << TRivers() << TQuizKind::Length << TRiverList::Full << 0;
        QTest::newRow("drainage, full, no rivers") << TRivers() << TQuizKind::DrainageArea << TRiverList::Full << 0;
        QTest::newRow("drainage, 25, no rivers keeps the fixed count") << TRivers() << TQuizKind::DrainageArea << TRiverList::List25 << 25;

        // Missing values count only among the list's first fixed-count rivers of the selection.
        TRivers world = many;
        world[0].DrainageArea = MissingValue;
        world[24].DrainageArea = MissingValue;
        world[25].DrainageArea = MissingValue;
        world[3].Discharge = MissingValue;
        world[4].DrainageArea = 0;
        QTest::newRow("drainage, 25: positions 0 and 24 missing, 25 not counted") << world << TQuizKind::DrainageArea << TRiverList::List25
                                                                                  << 23;
        QTest::newRow("discharge, 25: one missing") << world << TQuizKind::Discharge << TRiverList::List25 << 24;
        QTest::newRow("length, 25: missing values do not count") << world << TQuizKind::Length << TRiverList::List25 << 25;
        QTest::newRow("drainage, 50") << world << TQuizKind::DrainageArea << TRiverList::List50 << 47;

        // Africans stand at 0, 6, ..., 96 (17 of them) then none; make the 2nd and the 17th miss.
        TRivers africa = many;
        africa[6].DrainageArea = MissingValue;
        africa[96].DrainageArea = MissingValue;
        africa[1].DrainageArea = MissingValue; // Asian, not in the selection
        QTest::newRow("drainage, Africa: 23 less the Africans without area") << africa << TQuizKind::DrainageArea << TRiverList::AF << 21;
        QTest::newRow("length, Africa: 23") << africa << TQuizKind::Length << TRiverList::AF << 23;

        // 30 Europeans; the 23rd one misses its discharge but lies beyond the first 22.
        TRivers europe;
        for (int i = 0; i < 30; ++i)
            europe.push_back(MakeRiver("E" + std::to_string(i), "EU"));
        europe[21].Discharge = MissingValue;
        europe[22].Discharge = MissingValue;
        QTest::newRow("discharge, Europe: only the first 22 count") << europe << TQuizKind::Discharge << TRiverList::EU << 21;
    }
    void available()
    {
        QFETCH(TRivers, rivers);
        QFETCH(TQuizKind, kind);
        QFETCH(TRiverList, list);
        QFETCH(int, available);
        QCOMPARE(CountAvailableRivers(rivers, kind, ContinentFilterOf(list), list), available);
    }
};

QTEST_GUILESS_MAIN(TestSelection)
#include "test_selection.moc"

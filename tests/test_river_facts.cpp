#include "quiz/flows_into.h"
#include "quiz/review.h"
#include "quiz/route_words.h"

#include <QTest>

#include <string>
#include <vector>

Q_DECLARE_METATYPE(TRiver)
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(TMissingReaches)
using TNames = std::vector<std::string>;
Q_DECLARE_METATYPE(TNames)
Q_DECLARE_METATYPE(TRiverRoute)

namespace QTest {
template <>
char *toString(const std::string &text)
{
    return qstrdup(text.c_str());
}
} // namespace QTest

namespace {

TRiver Danube()
{
    return TRiver{"Danube", 2850, 1771, 817000, 6500, "Black Sea", "EU", {"Germany", "Austria", "Romania"}};
}

/// A route of these stretches ("A; B" for a border), cities, end and tributaries.
TRiverRoute Route(const TNames &stretches, const TNames &cities, std::optional<TRouteEnd> into = std::nullopt,
                  const TNames &tributaries = {})
{
    TRiverRoute route;
    for (const std::string &stretch : stretches) {
        const std::optional<TRouteStretch> border = ParseBorder(stretch);
        route.Stretches.push_back(border ? *border : TRouteStretch{stretch, "", 0});
    }
    for (const std::string &city : cities)
        route.Cities.push_back({city, 0, 0, 0});
    route.Into = into;
    for (const std::string &tributary : tributaries)
        route.Tributaries.push_back({tributary, 0});
    return route;
}

TRouteEnd Into(TRouteEnd::TKind kind, const std::string &name)
{
    return {kind, name, 0};
}

} // namespace

class TestRiverFacts : public QObject {
    Q_OBJECT

private slots:
    void riverFacts_data();
    void riverFacts();
    void countryAnswer_data();
    void countryAnswer();
    void riverFlowedInto_data();
    void riverFlowedInto();
    void routeWords_data();
    void routeWords();
};

void TestRiverFacts::riverFacts_data()
{
    QTest::addColumn<TRiver>("river");
    QTest::addColumn<std::string>("unit");
    QTest::addColumn<std::string>("separator");
    QTest::addColumn<bool>("courseMissing");
    QTest::addColumn<std::string>("expected");
    QTest::addColumn<TMissingReaches>("missing");

    const std::string countries = "\nBasin countries: Germany, Austria, Romania.";
    QTest::newRow("kilometres") << Danube() << std::string("km") << std::string(",") << false
                                << "Danube\nLength 2,850\u00A0km, drainage area 817,000\u00A0km², discharge "
                                   "6,500\u00A0m³/s, outflow Black Sea, continent Europe." + countries
        << TMissingReaches();
    QTest::newRow("miles, another separator")
        << Danube() << std::string("mi") << std::string(".") << false
        << "Danube\nLength 1.771\u00A0mi, drainage area 817.000\u00A0km², discharge 6.500\u00A0m³/s, outflow "
           "Black Sea, continent Europe." + countries
        << TMissingReaches();
    TRiver blank = Danube();
    blank.Discharge = MissingValue;
    blank.DrainageArea = MissingValue;
    blank.Outflow.clear();
    QTest::newRow("blank figures and outflow")
        << blank << std::string("km") << std::string(",") << false
        << "Danube\nLength 2,850\u00A0km, drainage area unknown, discharge unknown, outflow unknown, continent "
           "Europe." + countries
        << TMissingReaches();
    QTest::newRow("no course in the map")
        << Danube() << std::string("km") << std::string(",") << true
        << "Danube (course not in the map data)\nLength 2,850\u00A0km, drainage area 817,000\u00A0km², discharge "
           "6,500\u00A0m³/s, outflow Black Sea, continent Europe." + countries
        << TMissingReaches();
    TRiver oddContinent = Danube();
    oddContinent.Continent = "XX";
    oddContinent.Countries.clear();
    QTest::newRow("an unknown continent code, no countries")
        << oddContinent << std::string("km") << std::string(",") << false
        << std::string("Danube\nLength 2,850\u00A0km, drainage area 817,000\u00A0km², discharge 6,500\u00A0m³/s, "
                       "outflow Black Sea, continent XX.\nBasin countries: unknown.")
        << TMissingReaches();
    TRiver small = Danube();
    small.LengthKm = 999;
    small.Discharge = 0;
    QTest::newRow("figures below a thousand, a zero discharge")
        << small << std::string("km") << std::string(",") << false
        << "Danube\nLength 999\u00A0km, drainage area 817,000\u00A0km², discharge 0\u00A0m³/s, outflow Black "
           "Sea, continent Europe." + countries
        << TMissingReaches();
    const std::string facts = "Danube\nLength 2,850\u00A0km, drainage area 817,000\u00A0km², discharge "
                              "6,500\u00A0m³/s, outflow Black Sea, continent Europe." +
                              countries + "\nThe map's line ";
    QTest::newRow("an upper reach missing")
        << Danube() << std::string("km") << std::string(",") << false << facts + "misses the upper 1,180\u00A0km."
        << TMissingReaches{1180, 0, false};
    QTest::newRow("both ends missing, in miles")
        << Danube() << std::string("mi") << std::string(",") << false
        << "Danube\nLength 1,771\u00A0mi, drainage area 817,000\u00A0km², discharge 6,500\u00A0m³/s, outflow Black "
           "Sea, continent Europe." +
               countries + "\nThe map's line misses the upper 112\u00A0mi and the lower 43\u00A0mi."
        << TMissingReaches{180, 70, false};
    QTest::newRow("a lower reach and a gap")
        << Danube() << std::string("km") << std::string(",") << false
        << facts + "misses the lower 900\u00A0km and has a gap." << TMissingReaches{0, 900, true};
    QTest::newRow("a gap alone") << Danube() << std::string("km") << std::string(",") << false << facts + "has a gap."
                                 << TMissingReaches{0, 0, true};
}

void TestRiverFacts::riverFacts()
{
    QFETCH(TRiver, river);
    QFETCH(std::string, unit);
    QFETCH(std::string, separator);
    QFETCH(bool, courseMissing);
    QFETCH(std::string, expected);
    QFETCH(TMissingReaches, missing);
    QCOMPARE(RiverFacts(river, unit, separator, courseMissing, missing), expected);
}

void TestRiverFacts::countryAnswer_data()
{
    // The Danube's basin is Germany, Austria, Romania; the boxes held some of them.
    QTest::addColumn<TQuizKind>("kind");
    QTest::addColumn<std::string>("given");
    QTest::addColumn<std::string>("correct");
    QTest::addColumn<TNames>("wrong");
    QTest::addColumn<TNames>("missed");
    QTest::addColumn<std::string>("text");
    QTest::newRow("a wrong tick and a missed country")
        << TQuizKind::Countries << std::string("Germany, Chad") << std::string("Germany, Romania") << TNames{"Chad"}
        << TNames{"Romania"} << std::string("You ticked Chad, which is not in the basin; you missed Romania.");
    QTest::newRow("two wrong ticks, nothing missed")
        << TQuizKind::Countries << std::string("Chad, Niger, Austria") << std::string("Austria") << TNames{"Chad", "Niger"}
        << TNames{} << std::string("You ticked Chad and Niger, which are not in the basin.");
    QTest::newRow("three missed, none ticked")
        << TQuizKind::Countries << std::string() << std::string("Germany, Austria, Romania") << TNames{}
        << TNames{"Germany", "Austria", "Romania"} << std::string("You missed Germany, Austria and Romania.");
    QTest::newRow("right") << TQuizKind::Countries << std::string("Austria, Romania") << std::string("Austria, Romania")
                           << TNames{} << TNames{} << std::string();
    QTest::newRow("a basin country not among the boxes is not missed")
        << TQuizKind::Countries << std::string("Austria") << std::string("Austria") << TNames{} << TNames{} << std::string();
    QTest::newRow("another quiz kind says nothing")
        << TQuizKind::Outflow << std::string("Chad") << std::string("Black Sea") << TNames{} << TNames{} << std::string();
}

void TestRiverFacts::countryAnswer()
{
    QFETCH(TQuizKind, kind);
    QFETCH(std::string, given);
    QFETCH(std::string, correct);
    QFETCH(TNames, wrong);
    QFETCH(TNames, missed);
    QFETCH(std::string, text);
    TJudgedQuestion question;
    question.RiverName = "Danube";
    question.QuizKind = kind;
    question.Given = given;
    question.Correct = correct;
    const TCountryAnswer answer = CountryAnswerOf(question, Danube());
    QVERIFY(answer.WronglyTicked == wrong);
    QVERIFY(answer.Missed == missed);
    QCOMPARE(CountryAnswerText(answer), text);
}

void TestRiverFacts::riverFlowedInto_data()
{
    QTest::addColumn<std::string>("outflow");
    QTest::addColumn<std::string>("expected");
    QTest::newRow("a river named as it is") << std::string("Amazon") << std::string("Amazon");
    QTest::newRow("the first river of a system") << std::string("Ob") << std::string("Ob-Irtysh");
    QTest::newRow("the last river of a system") << std::string("Missouri") << std::string("Mississippi-Missouri");
    QTest::newRow("a river of two systems is neither") << std::string("Parana") << std::string();
    QTest::newRow("part of a name is no river") << std::string("Mississippi-M") << std::string();
    QTest::newRow("a sea") << std::string("Black Sea") << std::string();
    QTest::newRow("no outflow") << std::string() << std::string();
}

void TestRiverFacts::riverFlowedInto()
{
    QFETCH(std::string, outflow);
    QFETCH(std::string, expected);
    const TNames names{"Amazon", "Ob-Irtysh", "Mississippi-Missouri", "Parana-Paraguay", "Rio de la Plata-Parana"};
    QCOMPARE(RiverFlowedInto(outflow, names), expected);
}

void TestRiverFacts::routeWords_data()
{
    QTest::addColumn<std::string>("river");
    QTest::addColumn<TRiverRoute>("route");
    QTest::addColumn<TNames>("shown");
    QTest::addColumn<std::string>("expected");
    using TKind = TRouteEnd::TKind;
    const auto sea = Into(TKind::Sea, "Black Sea");
    QTest::newRow("countries in a row named together, a border between")
        << std::string("Danube")
        << Route({"Germany", "Austria", "Slovakia", "Hungary; Slovakia", "Hungary"}, {"Ulm", "Vienna", "Budapest"}, sea)
        << TNames() << std::string("From its source in Germany the Danube flows through Austria and Slovakia, along the "
                                   "border of Hungary and Slovakia, through Hungary, past Ulm, Vienna and Budapest into "
                                   "the Black Sea.");
    QTest::newRow("a source on a border, countries with their article")
        << std::string("Nile") << Route({"Burundi; Tanzania", "United States", "Netherlands", "Czech Republic"}, {})
        << TNames() << std::string("From its source on the border of Burundi and Tanzania the Nile flows through the "
                                   "United States, the Netherlands and the Czech Republic.");
    QTest::newRow("one country only") << std::string("Kolyma") << Route({"Russia"}, {}) << TNames()
                                      << std::string("The Kolyma rises in Russia.");
    QTest::newRow("no course: what it flows into")
        << std::string("Ural") << Route({}, {}, Into(TKind::Sea, "Caspian Sea")) << TNames()
        << std::string("The Ural flows into the Caspian Sea.");
    QTest::newRow("a lake named Lake") << std::string("Kagera") << Route({}, {}, Into(TKind::Lake, "Lake Victoria"))
                                       << TNames() << std::string("The Kagera flows into Lake Victoria.");
    QTest::newRow("a lake named after its name")
        << std::string("Kherlen") << Route({}, {}, Into(TKind::Lake, "Hulun Lake")) << TNames()
        << std::string("The Kherlen flows into Hulun Lake.");
    QTest::newRow("a wetland") << std::string("Okavango") << Route({}, {}, Into(TKind::Wetland, "Okavango Delta"))
                               << TNames() << std::string("The Okavango flows into the Okavango Delta.");
    QTest::newRow("a river of the list not shown")
        << std::string("Irtysh") << Route({"China", "Kazakhstan"}, {"Omsk"}, Into(TKind::River, "Ob-Irtysh"))
        << TNames{"Irtysh"}
        << std::string("From its source in China the Irtysh flows through Kazakhstan, past Omsk into another river "
                       "of the list.");
    QTest::newRow("a river of the list shown")
        << std::string("Irtysh") << Route({}, {}, Into(TKind::River, "Ob-Irtysh")) << TNames{"Irtysh", "Ob-Irtysh"}
        << std::string("The Irtysh flows into the Ob-Irtysh.");
    QTest::newRow("a river that is not of the list")
        << std::string("Tigris") << Route({}, {}, Into(TKind::River, "Shatt al-Arab")) << TNames()
        << std::string("The Tigris flows into the Shatt al-Arab.");
    QTest::newRow("tributaries: only those shown, one said as one")
        << std::string("Volga") << Route({"Russia"}, {}, Into(TKind::Sea, "Caspian Sea"), {"Oka", "Kama"})
        << TNames{"Volga", "Kama"}
        << std::string("From its source in Russia the Volga flows into the Caspian Sea. River of the list flowing into "
                       "it: Kama.");
    QTest::newRow("tributaries shown, in their order")
        << std::string("Amazon") << Route({}, {}, std::nullopt, {"Negro", "Madeira", "Xingu"})
        << TNames{"Xingu", "Negro", "Madeira"}
        << std::string("Rivers of the list flowing into it: Negro, Madeira and Xingu.");
    QTest::newRow("a town named after a river not shown left out, a longer word kept")
        << std::string("Lena") << Route({"Russia"}, {"Ust-Kut", "Vitim", "Vitimsky", "Ust-Vitim", "Yakutsk"}) << TNames()
        << std::string("From its source in Russia the Lena flows past Ust-Kut, Vitimsky and Yakutsk.");
    QTest::newRow("a town named after a river shown")
        << std::string("Lena") << Route({"Russia"}, {"Vitim"}) << TNames{"Vitim"}
        << std::string("From its source in Russia the Lena flows past Vitim.");
    QTest::newRow("nothing known") << std::string("Beni") << TRiverRoute() << TNames() << std::string();
}

void TestRiverFacts::routeWords()
{
    QFETCH(std::string, river);
    QFETCH(TRiverRoute, route);
    QFETCH(TNames, shown);
    TSayable sayable;
    sayable.Shown = shown;
    sayable.Listed = {"Danube", "Nile", "Kolyma", "Ural", "Irtysh", "Ob-Irtysh", "Volga", "Oka", "Kama", "Amazon",
                      "Negro", "Madeira", "Xingu", "Lena", "Vitim", "Tigris", "Kagera", "Kherlen", "Okavango", "Beni"};
    QTEST(RouteWords(river, route, sayable), "expected");
}

QTEST_APPLESS_MAIN(TestRiverFacts)
#include "test_river_facts.moc"

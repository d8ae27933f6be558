#include "load_in_folder.h"
#include "quiz/intervals.h"
#include "quiz/outflows.h"
#include "quiz/quiz_cycle.h"
#include "quiz_view/quiz_test_view.h"
#include "quiz/review.h"
#include "quiz_fixture.h"
#include "river_data/data_error.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <variant>

Q_DECLARE_METATYPE(TAnswerRow)
Q_DECLARE_METATYPE(TQuizKind)
Q_DECLARE_METATYPE(TRiverList)
Q_DECLARE_METATYPE(TRivers)
Q_DECLARE_METATYPE(TQuizStep)
Q_DECLARE_METATYPE(TVerdictKind)
Q_DECLARE_METATYPE(std::vector<std::size_t>)

namespace {

using namespace std::string_literals;

// The continent answer of a river, by its code.
const std::map<std::string, std::string> NameOfContinent = {
    {"AF", "Africa"}, {"AS", "Asia"},          {"AU", "Australia"},
    {"EU", "Europe"}, {"NA", "North America"}, {"SA", "South America"}};

std::string OutflowOf(int continent, int k)
{
    const std::string code = ContinentCodes[continent];
    if (k == 0)
        return "Paraná " + code;
    if (k == 1)
        return "Göta älv " + code;
    return code + " sea " + std::to_string(k);
}

// 40 rivers cycling through the six continents, some without drainage area (i % 7 == 3) or
// discharge (i % 5 == 1); two of every twelve outflows carry foldable accents.
TRivers FortyRivers()
{
    TRivers rivers;
    for (int i = 0; i < 40; ++i) {
        const int continent = i % 6;
        const std::string code = ContinentCodes[continent];
        rivers.push_back(MakeRiver("River " + std::to_string(i), code, 1000 + i * 170, 600 + i * 105,
                                   i % 7 == 3 ? MissingValue : 40000 + i * 110000,
                                   i % 5 == 1 ? MissingValue : 300 + i * 1100, OutflowOf(continent, i % 12),
                                   {code + " land " + std::to_string(i % 8), "Own land " + std::to_string(i)}));
    }
    return rivers;
}

TAllContinentData FixtureContinents()
{
    TAllContinentData continents = EmptyContinents();
    for (int c = 0; c < ContinentCount; ++c) {
        for (int n = 0; n < 8; ++n)
            continents[c].Countries.push_back(std::string(ContinentCodes[c]) + " land " + std::to_string(n));
        for (int k = 0; k < 12; ++k)
            continents[c].Outflows.push_back(OutflowOf(c, k));
    }
    return continents;
}

// A quiz over the records, as the window builds it, its generator seeded with the seed.
TQuiz QuizOf(TRivers rivers, TAllContinentData continents = FixtureContinents(), std::uint32_t seed = 1)
{
    TQuiz quiz(",");
    quiz.Prepare(std::move(rivers), std::move(continents), seed);
    return quiz;
}

// The settings of the Options menu a test chooses.
struct TOptions {
    TRiverList RiverList = TRiverList::List25;
    bool OutflowManual = false;
    bool Miles = false;
};

// The window's start-up: the options, then the kind.
void StartUp(TQuiz &quiz, TQuizKind kind, const TOptions &options)
{
    if (options.Miles)
        quiz.ChangeLengthUnit(true);
    quiz.SelectRiverList(options.RiverList);
    quiz.SelectOutflowEntry(options.OutflowManual);
    quiz.SelectKind(kind);
}

int PositionOf(const TQuiz &quiz, const std::string &name)
{
    for (std::size_t i = 0; i < Inspect(quiz).Rivers().size(); ++i) {
        if (Inspect(quiz).Rivers()[i].Name == name)
            return static_cast<int>(i);
    }
    return -1;
}

int AskedCount(const TQuiz &quiz)
{
    return static_cast<int>(std::count(Inspect(quiz).RiverDone().begin(), Inspect(quiz).RiverDone().end(), true));
}

bool Holds(const TItemList &list, const std::string &text)
{
    return std::find(list.All().begin(), list.All().end(), text) != list.All().end();
}

std::string OtherItem(const TItemList &list, const std::string &text)
{
    for (const std::string &item : list.All()) {
        if (item != text)
            return item;
    }
    return "none";
}

TCountryChecks ChecksOf(const std::string &pattern)
{
    TCountryChecks checks{};
    for (std::size_t i = 0; i < checks.size(); ++i)
        checks[i] = pattern[i] == '1';
    return checks;
}

QStringList Cells(const TQuiz &quiz)
{
    QStringList cells;
    for (const std::string &cell : quiz.ScoreCells())
        cells << Q(cell);
    return cells;
}

// The step a click gave, or null when it gave another. Not for a temporary result: the pointer
// would outlive it.
template <typename TResult>
const TResult *As(const TStepResult &result)
{
    return std::get_if<TResult>(&result);
}
template <typename TResult>
const TResult *As(TStepResult &&result) = delete;

// Whether a click gave this step.
template <typename TResult>
bool Is(const TStepResult &result)
{
    return std::holds_alternative<TResult>(result);
}

// A quiz over a single river.
TQuiz OneRiverQuiz(TRiver river, TAllContinentData continents = FixtureContinents())
{
    return QuizOf({std::move(river)}, std::move(continents));
}

enum Strategy { AllRight, AllWrong, Alternate };

} // namespace

class TestQuizCycle : public QObject {
    Q_OBJECT

private slots:
    void startUp()
    {
        TQuiz quiz = QuizOf(FortyRivers());
        StartUp(quiz, TQuizKind::Length, TOptions{});
        QCOMPARE(quiz.Title(), "Orvana quiz: World rivers - River length."s);
        QVERIFY(quiz.Step() == TQuizStep::Start);
        QVERIFY(!quiz.Running());
        QVERIFY(Inspect(quiz).QuizKind() == TQuizKind::Length);
        QCOMPARE(Inspect(quiz).RiversAvailable(), 25);
        QCOMPARE(Inspect(quiz).QuestionsOption(), 20);
        QCOMPARE(Inspect(quiz).QuestionsTotal(), 20);
        QCOMPARE(Inspect(quiz).QuestionNumber(), 0);
        QCOMPARE(quiz.LengthUnit(), "km"s);
        QCOMPARE(Inspect(quiz).ContinentFilter(), "--"s);
        QCOMPARE(quiz.LengthList().Count(), 12);
        QCOMPARE(quiz.LengthList().Item(0), "between 1,000 and 1,500"s);
        QCOMPARE(quiz.LengthList().Selected(), 0);
        QCOMPARE(quiz.DrainageList().Count(), 14);
        QCOMPARE(quiz.DischargeList().Count(), 14);
        QCOMPARE(quiz.EvalLabel(), "Evaluation:"s);
        QCOMPARE(Cells(quiz), (QStringList{"", "", "", ""}));
    }

    void stepCaption_data()
    {
        QTest::addColumn<TQuizStep>("step");
        QTest::addColumn<QString>("caption");
        QTest::newRow("start") << TQuizStep::Start << "Start";
        QTest::newRow("answer") << TQuizStep::Answer << "Answer";
        QTest::newRow("question") << TQuizStep::Question << "Question";
    }
    void stepCaption()
    {
        QFETCH(TQuizStep, step);
        QFETCH(QString, caption);
        QCOMPARE(Q(StepCaption(step)), caption);
    }

    // The records the window loads reach the engine through Prepare, which sizes the asked
    // flags; without them no quiz starts.
    void recordsHandedOver_data()
    {
        QTest::addColumn<bool>("present");
        QTest::newRow("records handed over") << true;
        QTest::newRow("no records") << false;
    }
    void recordsHandedOver()
    {
        QFETCH(bool, present);
        TQuiz quiz(",");
        if (present) {
            TRivers rivers;
            TAllContinentData continents;
            LoadRiverDataIn(ORVANA1_TEST_DATA "/engine_loaded", rivers, continents);
            if (QTest::currentTestFailed())
                return;
            quiz.Prepare(std::move(rivers), std::move(continents), 1);
        }
        QCOMPARE(quiz.DataLoaded(), present);
        QCOMPARE(Inspect(quiz).RiverDone(), std::vector<bool>(present ? 2 : 0, false));
        TOptions options;
        options.RiverList = TRiverList::EU;
        StartUp(quiz, TQuizKind::Length, options);
        const TStepResult result = quiz.QuestionClick(TAnswer{});
        if (!present) {
            QVERIFY(As<TRefusal>(result));
            QCOMPARE(As<TRefusal>(result)->Message, "The quiz data could not be loaded, so no quiz can start. Put the "
                                                    "data files in place and start Orvana quiz again."s);
            return;
        }
        QCOMPARE(int(Inspect(quiz).Rivers().size()), 2);
        QCOMPARE(Inspect(quiz).QuestionsTotal(), 2);
        const TQuestion *question = As<TQuestion>(result);
        QVERIFY(question);
        QVERIFY(question->RiverName == "Rhine" || question->RiverName == "Loire");
        QCOMPARE(AskedCount(quiz), 1);
    }

    // A Quiz menu item prepares a new quiz, also in the middle of one.
    // The control a quiz is answered with: one per kind, the outflow's by its entry, and none
    // without the data or before a kind is chosen.
    void answerRow_data()
    {
        QTest::addColumn<TQuizKind>("kind");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<TAnswerRow>("row");
        QTest::newRow("length") << TQuizKind::Length << false << true << TAnswerRow::Length;
        QTest::newRow("drainage area") << TQuizKind::DrainageArea << false << true << TAnswerRow::DrainageArea;
        QTest::newRow("discharge") << TQuizKind::Discharge << false << true << TAnswerRow::Discharge;
        QTest::newRow("outflow, selection list") << TQuizKind::Outflow << false << true << TAnswerRow::OutflowList;
        QTest::newRow("outflow, manual entry") << TQuizKind::Outflow << true << true << TAnswerRow::TypedOutflow;
        QTest::newRow("continent") << TQuizKind::Continent << false << true << TAnswerRow::Continent;
        QTest::newRow("countries") << TQuizKind::Countries << false << true << TAnswerRow::CountryBoxes;
        QTest::newRow("manual entry is for outflows only") << TQuizKind::Length << true << true << TAnswerRow::Length;
        QTest::newRow("no data: no row") << TQuizKind::Countries << false << false << TAnswerRow::None;
        QTest::newRow("no data, manual outflow: no row") << TQuizKind::Outflow << true << false << TAnswerRow::None;
    }
    void answerRow()
    {
        QFETCH(TQuizKind, kind);
        QFETCH(bool, manual);
        QFETCH(bool, loaded);
        QFETCH(TAnswerRow, row);
        TQuiz quiz(",");
        if (loaded)
            quiz.Prepare(FortyRivers(), FixtureContinents(), 1);
        quiz.SelectOutflowEntry(manual);
        QVERIFY(quiz.AnswerRow() == TAnswerRow::None);
        // Nor is there anything to ask before a kind is chosen.
        if (loaded) {
            QVERIFY(Is<TNothingToAsk>(quiz.QuestionClick(TAnswer{})));
            QVERIFY(quiz.Step() == TQuizStep::Start && !quiz.Running());
        }
        quiz.SelectKind(kind);
        QVERIFY(quiz.AnswerRow() == row);
    }

    // An answer of the other form than the row reads counts as no answer: a text for the
    // country boxes as nothing checked, check marks for a list as no selection.
    void answerOfTheOtherForm()
    {
        TQuiz countries = OneRiverQuiz(MakeRiver("Amazon", "SA", 6400, 4000, 1, 1, "Atlantic", {"Nowhere"}));
        StartUp(countries, TQuizKind::Countries, TOptions{});
        QVERIFY(Is<TQuestion>(countries.QuestionClick(TAnswer{})));
        // The river's own country is always one of the candidates.
        QCOMPARE(std::count(Inspect(countries).CorrectAnswer().begin(), Inspect(countries).CorrectAnswer().end(), '1'), 1);
        const TStepResult text = countries.QuestionClick(TAnswer("11111"s));
        QVERIFY(As<TVerdict>(text));
        QVERIFY(As<TVerdict>(text)->Kind == TVerdictKind::False);
        QCOMPARE(countries.Review().back().Given, ""s);
        QCOMPARE(countries.Review().back().Correct, "Nowhere"s);

        TQuiz continent = OneRiverQuiz(MakeRiver("Nile", "AF"));
        StartUp(continent, TQuizKind::Continent, TOptions{});
        QVERIFY(Is<TQuestion>(continent.QuestionClick(TAnswer{})));
        const TStepResult marks = continent.QuestionClick(TAnswer(TCountryChecks{true, true, true, true, true}));
        QVERIFY(As<TVerdict>(marks));
        QCOMPARE(As<TVerdict>(marks)->Text, "False! Correct answer = Africa"s);
        QCOMPARE(continent.Review().back().Given, ""s);
    }

    void newQuiz_data()
    {
        QTest::addColumn<TQuizKind>("kind");
        QTest::addColumn<bool>("manual");
        QTest::newRow("length") << TQuizKind::Length << false;
        QTest::newRow("continent") << TQuizKind::Continent << false;
        QTest::newRow("outflow, selection list") << TQuizKind::Outflow << false;
        QTest::newRow("outflow, manual") << TQuizKind::Outflow << true;
        QTest::newRow("countries") << TQuizKind::Countries << false;
    }
    void newQuiz()
    {
        QFETCH(TQuizKind, kind);
        QFETCH(bool, manual);
        TQuiz quiz = QuizOf(FortyRivers());
        TOptions options;
        options.OutflowManual = manual;
        StartUp(quiz, TQuizKind::Countries, options);
        QVERIFY(Is<TQuestion>(quiz.QuestionClick(TAnswer{})));
        QVERIFY(Is<TVerdict>(quiz.QuestionClick(TAnswer{})));
        quiz.SetQuestionsOption("30");

        quiz.SelectKind(kind);
        QVERIFY(Inspect(quiz).QuizKind() == kind);
        QVERIFY(quiz.Step() == TQuizStep::Start);
        QVERIFY(!quiz.Running());
        QCOMPARE(Inspect(quiz).QuestionsTotal(), 30);
        QCOMPARE(Inspect(quiz).QuestionNumber(), 0);
        QCOMPARE(Inspect(quiz).CorrectCount(), 0);
        QCOMPARE(quiz.EvalLabel(), "Evaluation:"s);
        QCOMPARE(Cells(quiz), (QStringList{"", "", "", ""}));
        if (kind == TQuizKind::Countries) {
            const TCountryCaptions expected{"Country 1", "Country 2", "Country 3", "Country 4", "Country 5"};
            QVERIFY(quiz.CountryCaptions() == expected);
        }
        // The asked flags stay until Start.
        QCOMPARE(AskedCount(quiz), 1);
    }

    void startRefusal_data()
    {
        QTest::addColumn<TQuizKind>("kind");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("message");
        const QString continent = "You can't do a continent quiz with actual selections!";
        const QString country = "You can't do a country quiz with actual selections!";
        QTest::newRow("continent quiz, world") << TQuizKind::Continent << "--" << "";
        QTest::newRow("continent quiz, Africa") << TQuizKind::Continent << "AF" << continent;
        QTest::newRow("continent quiz, Europe") << TQuizKind::Continent << "EU" << continent;
        QTest::newRow("country quiz, North America") << TQuizKind::Countries << "NA" << country;
        QTest::newRow("country quiz, Australia") << TQuizKind::Countries << "AU" << country;
        QTest::newRow("country quiz, South America") << TQuizKind::Countries << "SA" << "";
        QTest::newRow("country quiz, world") << TQuizKind::Countries << "--" << "";
        QTest::newRow("length quiz, North America") << TQuizKind::Length << "NA" << "";
    }
    void startRefusal()
    {
        QFETCH(TQuizKind, kind);
        QFETCH(QString, filter);
        QFETCH(QString, message);
        QCOMPARE(Q(StartRefusal(kind, S(filter))), message);
    }

    // A refused Start changes nothing: the asked flags of the quiz before stay too.
    void refusedStart_data()
    {
        QTest::addColumn<TQuizKind>("kind");
        QTest::addColumn<TRiverList>("list");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("message");
        const QString continent = "You can't do a continent quiz with actual selections!";
        const QString country = "You can't do a country quiz with actual selections!";
        QTest::newRow("continent quiz, Africa") << TQuizKind::Continent << TRiverList::AF << true << continent;
        QTest::newRow("continent quiz, Asia 50") << TQuizKind::Continent << TRiverList::AS50 << true << continent;
        QTest::newRow("continent quiz, Europe") << TQuizKind::Continent << TRiverList::EU << true << continent;
        QTest::newRow("country quiz, North America") << TQuizKind::Countries << TRiverList::NA << true << country;
        QTest::newRow("data not loaded") << TQuizKind::Length << TRiverList::List25 << false
                                         << "The quiz data could not be loaded, so no quiz can start. Put the data "
                                            "files in place and start Orvana quiz again.";
    }
    void refusedStart()
    {
        QFETCH(TQuizKind, kind);
        QFETCH(TRiverList, list);
        QFETCH(bool, loaded);
        QFETCH(QString, message);
        TQuiz quiz = loaded ? QuizOf(FortyRivers()) : TQuiz(",");
        TOptions options;
        StartUp(quiz, TQuizKind::Length, options);
        if (loaded)
            QVERIFY(Is<TQuestion>(quiz.QuestionClick(TAnswer{})));
        options.RiverList = list;
        quiz.SelectRiverList(options.RiverList);
        quiz.SetQuestionsOption("40");
        quiz.SelectKind(kind);

        const TStepResult result = quiz.QuestionClick(TAnswer{});
        QVERIFY(As<TRefusal>(result));
        QCOMPARE(Q(As<TRefusal>(result)->Message), message);
        QVERIFY(quiz.Step() == TQuizStep::Start);
        QVERIFY(!quiz.Running());
        QCOMPARE(Inspect(quiz).QuestionsTotal(), 40);
        QCOMPARE(Inspect(quiz).QuestionNumber(), 0);
        QCOMPARE(quiz.EvalLabel(), "Evaluation:"s);
        QCOMPARE(AskedCount(quiz), loaded ? 1 : 0);
    }

    void acceptedStart_data()
    {
        QTest::addColumn<TQuizKind>("kind");
        QTest::addColumn<TRiverList>("list");
        QTest::newRow("continent quiz, 25 longest") << TQuizKind::Continent << TRiverList::List25;
        QTest::newRow("continent quiz, full list") << TQuizKind::Continent << TRiverList::Full;
        QTest::newRow("country quiz, South America") << TQuizKind::Countries << TRiverList::SA;
        QTest::newRow("country quiz, Asia 25") << TQuizKind::Countries << TRiverList::AS25;
    }
    void acceptedStart()
    {
        QFETCH(TQuizKind, kind);
        QFETCH(TRiverList, list);
        TQuiz quiz = QuizOf(FortyRivers());
        TOptions options;
        options.RiverList = list;
        StartUp(quiz, kind, options);
        QVERIFY(Is<TQuestion>(quiz.QuestionClick(TAnswer{})));
        QVERIFY(quiz.Step() == TQuizStep::Answer);
        QVERIFY(quiz.Running());
        QCOMPARE(Inspect(quiz).QuestionNumber(), 1);
    }

    void questionsOption_data()
    {
        QTest::addColumn<QString>("confirmed");
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("fails");
        QTest::newRow("30") << "30" << 30 << false;
        QTest::newRow("10") << "10" << 10 << false;
        QTest::newRow("5 becomes 10") << "5" << 10 << false;
        QTest::newRow("0 becomes 10") << "0" << 10 << false;
        QTest::newRow("negative becomes 10") << "-4" << 10 << false;
        QTest::newRow("no upper bound") << "500" << 500 << false;
        QTest::newRow("leading blanks") << "  12" << 12 << false;
        QTest::newRow("empty text changes nothing") << "" << 20 << false;
        QTest::newRow("not a number") << "ten" << 20 << true;
        QTest::newRow("blank after the digits") << "12 " << 20 << true;
    }
    void questionsOption()
    {
        QFETCH(QString, confirmed);
        QFETCH(int, option);
        QFETCH(bool, fails);
        TQuiz quiz = QuizOf(TRivers{});
        bool failed = false;
        try {
            quiz.SetQuestionsOption(S(confirmed));
        } catch (const TConversionError &error) {
            failed = true;
            QCOMPARE(QString(error.what()), "\"" + confirmed + "\" is an invalid integer");
        }
        QCOMPARE(failed, fails);
        QCOMPARE(Inspect(quiz).QuestionsOption(), option);
    }

    // The box proposes the number of the current quiz, which Start may have lowered.
    void proposedQuestions()
    {
        TQuiz quiz = QuizOf(FortyRivers());
        TOptions options;
        options.RiverList = TRiverList::EU;
        StartUp(quiz, TQuizKind::Length, options);
        QCOMPARE(quiz.ProposedQuestions(), "20"s);
        QVERIFY(Is<TQuestion>(quiz.QuestionClick(TAnswer{})));
        QCOMPARE(quiz.ProposedQuestions(), "7"s);
        quiz.SetQuestionsOption(quiz.ProposedQuestions());
        QCOMPARE(Inspect(quiz).QuestionsOption(), 10);
    }

    void riverList_data()
    {
        QTest::addColumn<TQuizKind>("kind");
        QTest::addColumn<TRiverList>("list");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("available");
        QTest::addColumn<QString>("title");
        QTest::newRow("Asia 50") << TQuizKind::Length << TRiverList::AS50 << "AS" << 50 << "Orvana quiz: Asian rivers - River length.";
        QTest::newRow("Asia 25") << TQuizKind::Length << TRiverList::AS25 << "AS" << 25 << "Orvana quiz: Asian rivers - River length.";
        QTest::newRow("Europe") << TQuizKind::Outflow << TRiverList::EU << "EU" << 22 << "Orvana quiz: European rivers - River outflow.";
        QTest::newRow("full") << TQuizKind::Continent << TRiverList::Full << "--" << 40 << "Orvana quiz: World rivers - Continent.";
        // Africans at 0, 6, 12, 18, 24, 30, 36; 24 lacks its area.
        QTest::newRow("drainage, Africa") << TQuizKind::DrainageArea << TRiverList::AF << "AF" << 22
                                          << "Orvana quiz: African rivers - Drainage area.";
    }
    void riverList()
    {
        QFETCH(TQuizKind, kind);
        QFETCH(TRiverList, list);
        QFETCH(QString, filter);
        QFETCH(int, available);
        QFETCH(QString, title);
        TQuiz quiz = QuizOf(FortyRivers());
        StartUp(quiz, kind, TOptions{});
        TOptions options;
        options.RiverList = list;
        quiz.SelectRiverList(options.RiverList);
        QCOMPARE(Q(Inspect(quiz).ContinentFilter()), filter);
        QCOMPARE(Inspect(quiz).RiversAvailable(), available);
        QCOMPARE(Q(quiz.Title()), title);
        QCOMPARE(Inspect(quiz).QuestionsTotal(), 20);
    }

    void lengthUnitToggles()
    {
        TQuiz quiz(".");
        quiz.Prepare(TRivers{}, EmptyContinents(), 1);
        quiz.ChangeLengthUnit(true);
        QCOMPARE(quiz.LengthUnit(), "mi"s);
        QCOMPARE(quiz.LengthList().Item(0), "between 600 and 900"s);
        quiz.ChangeLengthUnit(false);
        QCOMPARE(quiz.LengthUnit(), "km"s);
        QCOMPARE(quiz.LengthList().Item(0), "between 1.000 and 1.500"s);
        QCOMPARE(quiz.LengthList().Selected(), 0);
    }

    // Whole quizzes through the button, every kind: the asked river is acceptable and new, the
    // correct answer is the text the shown list holds, the verdicts and cells follow, and the
    // last verdict ends the quiz, with the step back at Start.
    void wholeQuiz_data()
    {
        QTest::addColumn<TQuizKind>("kind");
        QTest::addColumn<TRiverList>("list");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<bool>("miles");
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("strategy");
        QTest::addColumn<int>("total");
        QTest::newRow("length km, 25, right") << TQuizKind::Length << TRiverList::List25 << false << false << 20 << int(AllRight)
                                              << 20;
        QTest::newRow("length mi, full, every river") << TQuizKind::Length << TRiverList::Full << false << true << 45
                                                      << int(Alternate) << 40;
        QTest::newRow("length, Asia 25 with 7 Asian rivers") << TQuizKind::Length << TRiverList::AS25 << false << false << 20
                                                             << int(AllRight) << 7;
        QTest::newRow("length, Europe with 7 European rivers") << TQuizKind::Length << TRiverList::EU << false << false << 10
                                                               << int(AllWrong) << 7;
        QTest::newRow("drainage, 25, four missing") << TQuizKind::DrainageArea << TRiverList::List25 << false << false << 30
                                                    << int(AllWrong) << 21;
        QTest::newRow("discharge, Africa: 5 of 7 with a value") << TQuizKind::Discharge << TRiverList::AF << false << false << 20
                                                                << int(Alternate) << 5;
        QTest::newRow("outflow list, 50") << TQuizKind::Outflow << TRiverList::List50 << false << false << 10 << int(Alternate)
                                          << 10;
        QTest::newRow("outflow typed, right") << TQuizKind::Outflow << TRiverList::List25 << true << false << 12 << int(AllRight)
                                              << 12;
        QTest::newRow("outflow typed, wrong") << TQuizKind::Outflow << TRiverList::List25 << true << false << 12 << int(AllWrong)
                                              << 12;
        QTest::newRow("continent, 100") << TQuizKind::Continent << TRiverList::List100 << false << false << 10 << int(Alternate)
                                        << 10;
        QTest::newRow("countries, 25") << TQuizKind::Countries << TRiverList::List25 << false << false << 25 << int(Alternate) << 25;
        QTest::newRow("countries, South America") << TQuizKind::Countries << TRiverList::SA << false << false << 10 << int(AllWrong)
                                                  << 6;
    }
    void wholeQuiz()
    {
        QFETCH(TQuizKind, kind);
        QFETCH(TRiverList, list);
        QFETCH(bool, manual);
        QFETCH(bool, miles);
        QFETCH(int, option);
        QFETCH(int, strategy);
        QFETCH(int, total);

        for (std::uint32_t seed : {1u, 2u, 977u}) {
            TQuiz quiz = QuizOf(FortyRivers(), FixtureContinents(), seed);
            TOptions options;
            options.RiverList = list;
            options.OutflowManual = manual;
            options.Miles = miles;
            StartUp(quiz, kind, options);
            quiz.SetQuestionsOption(std::to_string(option));
            quiz.SelectKind(kind);
            const TItemList lengths = quiz.LengthList();
            const TItemList drainages = quiz.DrainageList();
            const TItemList discharges = quiz.DischargeList();

            std::set<int> asked;
            int right = 0;
            bool ended = false;
            for (int number = 1; number <= total && !ended; ++number) {
                // Ask.
                const TStepResult asking = quiz.QuestionClick(TAnswer{});
                const TQuestion *question = As<TQuestion>(asking);
                QVERIFY(question);
                QVERIFY(quiz.Step() == TQuizStep::Answer);
                QVERIFY(quiz.Running());
                QCOMPARE(Inspect(quiz).QuestionsTotal(), total);
                QCOMPARE(Q(quiz.EvalLabel()), QString("Evaluation (%1/%2):").arg(number).arg(total));
                QCOMPARE(question->Outflows.has_value(), kind == TQuizKind::Outflow && !manual);
                QCOMPARE(question->Countries.has_value(), kind == TQuizKind::Countries);
                const int position = PositionOf(quiz, question->RiverName);
                QVERIFY2(position >= 0, question->RiverName.c_str());
                QVERIFY2(asked.insert(position).second, "a river is asked twice");
                const TRiver &river = Inspect(quiz).Rivers()[position];
                QVERIFY(!IsRiverExcluded(position, river.Continent, Inspect(quiz).ContinentFilter(), list));
                QVERIFY(kind != TQuizKind::DrainageArea || river.DrainageArea != MissingValue);
                QVERIFY(kind != TQuizKind::Discharge || river.Discharge != MissingValue);

                std::string expected;
                TAnswer answer;
                const bool answerRight = strategy == AllRight || (strategy == Alternate && number % 2 == 1);
                switch (kind) {
                case TQuizKind::Length:
                    expected = miles ? LengthInterval(1, river.LengthMi, ",") : LengthInterval(0, river.LengthKm, ",");
                    QVERIFY(Holds(lengths, expected));
                    answer = answerRight ? expected : OtherItem(lengths, expected);
                    break;
                case TQuizKind::DrainageArea:
                    expected = DrainageInterval(river.DrainageArea, ",");
                    QVERIFY(Holds(drainages, expected));
                    answer = answerRight ? expected : OtherItem(drainages, expected);
                    break;
                case TQuizKind::Discharge:
                    expected = DischargeInterval(river.Discharge, ",");
                    QVERIFY(Holds(discharges, expected));
                    answer = answerRight ? expected : OtherItem(discharges, expected);
                    break;
                case TQuizKind::Outflow:
                    expected = river.Outflow;
                    if (manual) {
                        // Typed without accents on odd questions, as written on even ones.
                        answer = !answerRight       ? "Nowhere"
                                              : number % 2 == 1 ? FoldAccents(expected)
                                                                : expected;
                    } else {
                        const TItemList &outflows = *question->Outflows;
                        const std::vector<std::string> &items = outflows.All();
                        QCOMPARE(outflows.Count(), 10);
                        QCOMPARE(outflows.Selected(), 0);
                        QVERIFY(Holds(outflows, expected));
                        QVERIFY(!Holds(outflows, river.Name));
                        QVERIFY(std::is_sorted(items.begin(), items.end()));
                        QCOMPARE(std::set<std::string>(items.begin(), items.end()).size(), std::size_t(10));
                        answer = answerRight ? expected : OtherItem(outflows, expected);
                    }
                    break;
                case TQuizKind::Continent:
                    expected = NameOfContinent.at(river.Continent);
                    QVERIFY(!expected.empty());
                    answer = answerRight ? expected : "Europe/Asia";
                    break;
                case TQuizKind::Countries: {
                    QVERIFY(*question->Countries == quiz.CountryCaptions());
                    for (const std::string &caption : *question->Countries) {
                        const std::string name = caption.substr(1);
                        const bool belongs =
                            std::find(river.Countries.begin(), river.Countries.end(), name) != river.Countries.end();
                        expected += belongs ? '1' : '0';
                    }
                    std::string pattern = expected;
                    if (!answerRight)
                        pattern[0] = pattern[0] == '1' ? '0' : '1';
                    answer = ChecksOf(pattern);
                    break;
                }
                }
                QCOMPARE(Inspect(quiz).CorrectAnswer(), expected);

                // Judge.
                const TStepResult judging = quiz.QuestionClick(answer);
                const TVerdict *verdict = As<TVerdict>(judging);
                QVERIFY(verdict);
                if (answerRight) {
                    ++right;
                    if (kind == TQuizKind::Outflow && manual && FoldAccents(expected) != expected) {
                        QCOMPARE(verdict->Text, "Correctly spelled answer = " + expected);
                        QVERIFY(verdict->Kind == TVerdictKind::CorrectAfterFolding);
                    } else {
                        QCOMPARE(verdict->Text, "This is correct!"s);
                        QVERIFY(verdict->Kind == TVerdictKind::Correct);
                    }
                } else {
                    QVERIFY(verdict->Kind == TVerdictKind::False);
                    if (kind != TQuizKind::Countries)
                        QCOMPARE(verdict->Text, "False! Correct answer = " + expected);
                    else
                        QVERIFY(Q(verdict->Text).startsWith("False! Correct answer = "));
                }
                QVERIFY(0 <= Inspect(quiz).CorrectCount() && Inspect(quiz).CorrectCount() <= Inspect(quiz).QuestionNumber() &&
                        Inspect(quiz).QuestionNumber() <= Inspect(quiz).QuestionsTotal() &&
                        Inspect(quiz).QuestionsTotal() <= Inspect(quiz).RiversAvailable());
                QCOMPARE(Inspect(quiz).CorrectCount(), right);
                const QStringList cells = Cells(quiz);
                for (const QString &cell : cells)
                    QCOMPARE(cell.size(), 5);
                QCOMPARE(cells[0].trimmed(), QString::number(number));
                QCOMPARE(cells[1].trimmed(), QString::number(right));
                QCOMPARE(cells[2].trimmed(), QString::number(number - right));
                QVERIFY(cells[3].endsWith('%'));

                QCOMPARE(verdict->QuizOver, number == total);
                if (number < total) {
                    QVERIFY(quiz.Step() == TQuizStep::Question);
                    QVERIFY(quiz.Running());
                } else {
                    QCOMPARE(QuizOverText, "All questions have been done. Quiz over.");
                    QVERIFY(quiz.Step() == TQuizStep::Start);
                    QVERIFY(!quiz.Running());
                    ended = true;
                }
            }
            QVERIFY(ended);
            QCOMPARE(AskedCount(quiz), total);

            // The next Start clears the asked flags, so the same rivers can come again.
            QVERIFY(Is<TQuestion>(quiz.QuestionClick(TAnswer{})));
            QVERIFY(quiz.Step() == TQuizStep::Answer);
            QCOMPARE(Inspect(quiz).QuestionNumber(), 1);
            QCOMPARE(AskedCount(quiz), 1);
        }
    }

    void typedOutflow_data()
    {
        QTest::addColumn<QString>("outflow");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<TVerdictKind>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("accent left out: yellow") << "Paraná" << "Parana" << TVerdictKind::CorrectAfterFolding
                                                 << "Correctly spelled answer = Paraná";
        QTest::newRow("accent typed: yellow too") << "Paraná" << "Paraná" << TVerdictKind::CorrectAfterFolding
                                                  << "Correctly spelled answer = Paraná";
        QTest::newRow("umlaut as two letters") << "Göta älv" << "Goeta aelv" << TVerdictKind::CorrectAfterFolding
                                               << "Correctly spelled answer = Göta älv";
        QTest::newRow("other case: wrong") << "Paraná" << "parana" << TVerdictKind::False
                                           << "False! Correct answer = Paraná";
        QTest::newRow("plain name typed exactly: green") << "Rhine" << "Rhine" << TVerdictKind::Correct
                                                         << "This is correct!";
        QTest::newRow("plain name in other case: wrong") << "Rhine" << "rhine" << TVerdictKind::False
                                                         << "False! Correct answer = Rhine";
        QTest::newRow("blank after the name counts") << "Rhine" << "Rhine " << TVerdictKind::False
                                                     << "False! Correct answer = Rhine";
        QTest::newRow("upper-case accent not folded") << "Érd" << "Erd" << TVerdictKind::False
                                                      << "False! Correct answer = Érd";
    }
    void typedOutflow()
    {
        QFETCH(QString, outflow);
        QFETCH(QString, typed);
        QFETCH(TVerdictKind, kind);
        QFETCH(QString, text);
        TQuiz quiz = OneRiverQuiz(MakeRiver("Main", "EU", 3000, 1900, 1, 1, S(outflow)));
        TOptions options;
        options.OutflowManual = true;
        StartUp(quiz, TQuizKind::Outflow, options);
        const TStepResult asked = quiz.QuestionClick(TAnswer{});
        QVERIFY(As<TQuestion>(asked));
        QCOMPARE(As<TQuestion>(asked)->RiverName, "Main"s);
        QCOMPARE(Inspect(quiz).QuestionsTotal(), 1);
        const TStepResult judged = quiz.QuestionClick(TAnswer(S(typed)));
        const TVerdict *verdict = As<TVerdict>(judged);
        QVERIFY(verdict);
        QCOMPARE(Q(verdict->Text), text);
        QVERIFY(verdict->Kind == kind);
        QVERIFY(verdict->QuizOver);
    }

    void countriesVerdict_data()
    {
        QTest::addColumn<QStringList>("own");
        QTest::addColumn<QStringList>("continentList");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<TVerdictKind>("kind");
        QTest::addColumn<QString>("text");
        const QStringList brazilPeru{"Brazil", "Peru"};
        const QStringList southAmerica{"Peru", "Chile", "Bolivia", "Ecuador", "Brazil", "Chile"};
        const QStringList five{" Bolivia", " Brazil", " Chile", " Ecuador", " Peru"};
        QTest::newRow("none checked: two spaces after = and after the comma")
            << brazilPeru << southAmerica << five << "00000" << "01001" << TVerdictKind::False
            << "False! Correct answer =  Brazil,  Peru";
        QTest::newRow("all checked") << brazilPeru << southAmerica << five << "11111" << "01001"
                                     << TVerdictKind::False << "False! Correct answer =  Brazil,  Peru";
        QTest::newRow("right boxes") << brazilPeru << southAmerica << five << "01001" << "01001"
                                     << TVerdictKind::Correct << "This is correct!";
        QTest::newRow("none belongs, one checked") << QStringList{""} << southAmerica << five << "10000" << "00000"
                                                   << TVerdictKind::False << "False! Correct answer = none...";
        QTest::newRow("none belongs, none checked") << QStringList{""} << southAmerica << five << "00000" << "00000"
                                                    << TVerdictKind::Correct << "This is correct!";
        QTest::newRow("two names only: the other boxes stay empty")
            << QStringList{"Brazil"} << QStringList{"Peru", ""} << QStringList{" Brazil", " Peru", "", "", ""}
            << "00000" << "10000" << TVerdictKind::False << "False! Correct answer =  Brazil";
    }
    void countriesVerdict()
    {
        QFETCH(QStringList, own);
        QFETCH(QStringList, continentList);
        QFETCH(QStringList, captions);
        QFETCH(QString, checked);
        QFETCH(QString, pattern);
        QFETCH(TVerdictKind, kind);
        QFETCH(QString, text);
        TAllContinentData continents = FixtureContinents();
        continents[5].Countries = Texts(continentList);
        TQuiz quiz = OneRiverQuiz(MakeRiver("Amazon", "SA", 6400, 4000, 1, 1, "Atlantic", Texts(own)), continents);
        TOptions options;
        StartUp(quiz, TQuizKind::Countries, options);
        const TStepResult asked = quiz.QuestionClick(TAnswer{});
        const TQuestion *question = As<TQuestion>(asked);
        QVERIFY(question && question->Countries);
        QStringList shown;
        for (const std::string &caption : *question->Countries)
            shown << Q(caption);
        QCOMPARE(shown, captions);
        QCOMPARE(Q(Inspect(quiz).CorrectAnswer()), pattern);
        const TStepResult judged = quiz.QuestionClick(TAnswer(ChecksOf(S(checked))));
        const TVerdict *verdict = As<TVerdict>(judged);
        QVERIFY(verdict);
        QCOMPARE(Q(verdict->Text), text);
        QVERIFY(verdict->Kind == kind);
    }

    void continentVerdict_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("given");
        QTest::addColumn<TVerdictKind>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("right") << "NA" << "North America" << TVerdictKind::Correct << "This is correct!";
        QTest::newRow("Europe/Asia is always wrong") << "EU" << "Europe/Asia" << TVerdictKind::False
                                                     << "False! Correct answer = Europe";
        QTest::newRow("unknown code: empty correct answer") << "XX" << "Africa" << TVerdictKind::False
                                                            << "False! Correct answer = ";
    }
    void continentVerdict()
    {
        QFETCH(QString, code);
        QFETCH(QString, given);
        QFETCH(TVerdictKind, kind);
        QFETCH(QString, text);
        TQuiz quiz = OneRiverQuiz(MakeRiver("Any", S(code)));
        TOptions options;
        StartUp(quiz, TQuizKind::Continent, options);
        QVERIFY(Is<TQuestion>(quiz.QuestionClick(TAnswer{})));
        const TStepResult judged = quiz.QuestionClick(TAnswer(S(given)));
        const TVerdict *verdict = As<TVerdict>(judged);
        QVERIFY(verdict);
        QCOMPARE(Q(verdict->Text), text);
        QVERIFY(verdict->Kind == kind);
    }

    // The score after the last answer of quizzes of a given length; '1' marks a right answer.
    void finalScore_data()
    {
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("first answer wrong") << "0" << QStringList{"    1", "    0", "    1", "   0%"};
        QTest::newRow("first answer right") << "1" << QStringList{"    1", "    1", "    0", " 100%"};
        QTest::newRow("1 of 8") << "10000000" << QStringList{"    8", "    1", "    7", "  12%"};
        QTest::newRow("3 of 8") << "01010100" << QStringList{"    8", "    3", "    5", "  38%"};
        QTest::newRow("5 of 8") << "11111000" << QStringList{"    8", "    5", "    3", "  62%"};
        QTest::newRow("2 of 3") << "110" << QStringList{"    3", "    2", "    1", "  67%"};
        QTest::newRow("23 of 40") << "1111111111111111111111100000000000000000"
                                  << QStringList{"   40", "   23", "   17", "  57%"};
    }
    void finalScore()
    {
        QFETCH(QString, answers);
        QFETCH(QStringList, cells);
        TRivers rivers = FortyRivers();
        rivers.resize(answers.size());
        TQuiz quiz = QuizOf(rivers);
        TOptions options;
        options.RiverList = TRiverList::Full;
        StartUp(quiz, TQuizKind::Continent, options);
        quiz.SetQuestionsOption("40");
        quiz.SelectKind(TQuizKind::Continent);
        bool over = false;
        for (const QChar mark : answers) {
            QVERIFY(Is<TQuestion>(quiz.QuestionClick(TAnswer{})));
            const TStepResult judged = quiz.QuestionClick(TAnswer(mark == '1' ? Inspect(quiz).CorrectAnswer() : "Europe/Asia"s));
            QVERIFY(As<TVerdict>(judged));
            over = As<TVerdict>(judged)->QuizOver;
        }
        QCOMPARE(Cells(quiz), cells);
        QVERIFY(over);
        QVERIFY(quiz.Step() == TQuizStep::Start);
        // The score stays until the next Start.
        quiz.SelectRiverList(options.RiverList);
        QCOMPARE(Cells(quiz), cells);
    }

    // Lists that promise more rivers than the picking accepts: the quiz is as long as there are
    // acceptable rivers, and with none it does not start asking.
    void shortRiverList_data()
    {
        QTest::addColumn<TRivers>("rivers");
        QTest::addColumn<TQuizKind>("kind");
        QTest::addColumn<TRiverList>("list");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("lowest");
        QTest::addColumn<int>("highest");
        TRivers twelve = FortyRivers();
        twelve.resize(12);
        QTest::newRow("12 rivers, 25 list") << twelve << TQuizKind::Length << TRiverList::List25 << 12 << 0 << 11;
        TRivers asian;
        for (int i = 0; i < 71; ++i)
            asian.push_back(MakeRiver("R" + std::to_string(i), i < 50 ? "EU" : "AS"));
        QTest::newRow("Asian limit 57 covers 8 rivers") << asian << TQuizKind::Length << TRiverList::AS25 << 8 << 50 << 57;
        TRivers noArea = twelve;
        for (int i = 0; i < 12; ++i)
            noArea[i].DrainageArea = i % 2 == 0 ? MissingValue : 500000;
        QTest::newRow("drainage, 6 of 12 with an area") << noArea << TQuizKind::DrainageArea << TRiverList::Full << 6 << 1 << 11;
        QTest::newRow("no rivers, 25 list") << TRivers() << TQuizKind::Length << TRiverList::List25 << 0 << 0 << 0;
        QTest::newRow("no rivers, full list") << TRivers() << TQuizKind::Countries << TRiverList::Full << 0 << 0 << 0;
        TRivers noneWithValue = twelve;
        for (TRiver &river : noneWithValue)
            river.Discharge = MissingValue;
        QTest::newRow("discharge, none with a value") << noneWithValue << TQuizKind::Discharge << TRiverList::List25 << 0 << 0 << 0;
    }
    void shortRiverList()
    {
        QFETCH(TRivers, rivers);
        QFETCH(TQuizKind, kind);
        QFETCH(TRiverList, list);
        QFETCH(int, total);
        QFETCH(int, lowest);
        QFETCH(int, highest);
        TQuiz quiz = QuizOf(rivers);
        TOptions options;
        options.RiverList = list;
        StartUp(quiz, kind, options);
        TStepResult result = quiz.QuestionClick(TAnswer{});
        QCOMPARE(Inspect(quiz).QuestionsTotal(), total);
        if (total == 0) {
            QVERIFY(As<TNothingToAsk>(result));
            QVERIFY(quiz.Step() == TQuizStep::Start);
            QCOMPARE(quiz.EvalLabel(), "Evaluation:"s);
            QVERIFY(quiz.Running());
            QCOMPARE(Inspect(quiz).QuestionNumber(), 0);
            return;
        }
        std::set<int> asked;
        for (int number = 1; number <= total; ++number) {
            if (number > 1)
                result = quiz.QuestionClick(TAnswer{});
            const TQuestion *question = As<TQuestion>(result);
            QVERIFY(question);
            const int position = PositionOf(quiz, question->RiverName);
            QVERIFY(position >= lowest && position <= highest);
            QVERIFY(asked.insert(position).second);
            result = quiz.QuestionClick(TAnswer{});
            QVERIFY(As<TVerdict>(result));
        }
        QVERIFY(As<TVerdict>(result)->QuizOver);
    }

    // The review of a whole quiz: one line per question in the order asked, with the answer as
    // given, the correct answer and the verdict; a row's rivers are asked in a random order.
    void review_data()
    {
        QTest::addColumn<TQuizKind>("kind");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<TRivers>("rivers");
        QTest::addColumn<QStringList>("answers"); // per river: the text given, or the checked boxes
        QTest::addColumn<QStringList>("lines");   // per river: its line, less the number
        // The review shows what was typed, not what was compared.
        QTest::newRow("typed outflows: right, folded, accent typed, wrong case, nothing typed")
            << TQuizKind::Outflow << true
            << TRivers{MakeRiver("Main", "EU", 500, 300, 1, 1, "Rhine"),
                       MakeRiver("Iguazu", "SA", 1320, 820, 1, 1, "Paraná"),
                       MakeRiver("Tietê", "SA", 1150, 710, 1, 1, "Paraná"),
                       MakeRiver("Volga", "EU", 3530, 2190, 1, 1, "Caspian Sea"),
                       MakeRiver("Ural", "EU", 2430, 1510, 1, 1, "Caspian Sea")}
            << QStringList{"Rhine", "Parana", "Paraná", "caspian sea", ""}
            << QStringList{"Main: answered \"Rhine\"; correct answer \"Rhine\" - right",
                           "Iguazu: answered \"Parana\"; correct answer \"Paraná\" - right apart from the spelling",
                           "Tietê: answered \"Paraná\"; correct answer \"Paraná\" - right apart from the spelling",
                           "Volga: answered \"caspian sea\"; correct answer \"Caspian Sea\" - false",
                           "Ural: answered \"\"; correct answer \"Caspian Sea\" - false"};
        QTest::newRow("outflow list: the entry chosen")
            << TQuizKind::Outflow << false
            << TRivers{MakeRiver("Main", "EU", 500, 300, 1, 1, "Rhine"),
                       MakeRiver("Volga", "EU", 3530, 2190, 1, 1, "Caspian Sea")}
            << QStringList{"Rhine", "EU sea 4"}
            << QStringList{"Main: answered \"Rhine\"; correct answer \"Rhine\" - right",
                           "Volga: answered \"EU sea 4\"; correct answer \"Caspian Sea\" - false"};
        QTest::newRow("lengths: right and wrong interval")
            << TQuizKind::Length << false << TRivers{MakeRiver("Nile", "AF", 6650, 4130), MakeRiver("Rhine", "EU", 1230, 760)}
            << QStringList{"over 6,500", "over 6,500"}
            << QStringList{"Nile: answered \"over 6,500\"; correct answer \"over 6,500\" - right",
                           "Rhine: answered \"over 6,500\"; correct answer \"between 1,000 and 1,500\" - false"};
        QTest::newRow("continents: right and Europe/Asia")
            << TQuizKind::Continent << false << TRivers{MakeRiver("Nile", "AF"), MakeRiver("Ob", "AS")}
            << QStringList{"Africa", "Europe/Asia"}
            << QStringList{"Nile: answered \"Africa\"; correct answer \"Africa\" - right",
                           "Ob: answered \"Europe/Asia\"; correct answer \"Asia\" - false"};
        // The five South American names of the fixture are always the five candidates:
        // " Bolivia", " Brazil", " Chile", " Ecuador", " Peru".
        QTest::newRow("countries: right, one too many, none checked, none belongs")
            << TQuizKind::Countries << false
            << TRivers{MakeRiver("Amazon", "SA", 6400, 3980, 1, 1, "Atlantic", {"Brazil", "Peru"}),
                       MakeRiver("Madeira", "SA", 3250, 2020, 1, 1, "Amazon", {"Bolivia", "Brazil"}),
                       MakeRiver("Loa", "SA", 440, 270, 1, 1, "Pacific", {"Chile"}),
                       MakeRiver("Dry", "SA", 300, 190, 1, 1, "Pacific", {""})}
            << QStringList{"01001", "11100", "00000", "00000"}
            << QStringList{"Amazon: checked Brazil, Peru; correct countries Brazil, Peru - right",
                           "Madeira: checked Bolivia, Brazil, Chile; correct countries Bolivia, Brazil - false",
                           "Loa: checked none; correct countries Chile - false",
                           "Dry: checked none; correct countries none - right"};
    }
    void review()
    {
        QFETCH(TQuizKind, kind);
        QFETCH(bool, manual);
        QFETCH(TRivers, rivers);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, lines);
        TAllContinentData continents = FixtureContinents();
        continents[5].Countries = {"Peru", "Chile", "Bolivia", "Ecuador", "Brazil"};
        TQuiz quiz = QuizOf(rivers, continents);
        TOptions options;
        options.OutflowManual = manual;
        StartUp(quiz, kind, options);
        QVERIFY(quiz.Review().empty());

        QStringList expected;
        for (int number = 1; number <= int(rivers.size()); ++number) {
            const TStepResult asked = quiz.QuestionClick(TAnswer{});
            const TQuestion *question = As<TQuestion>(asked);
            QVERIFY(question);
            const int position = PositionOf(quiz, question->RiverName);
            const std::string given = S(answers[position]);
            const TAnswer answer = kind == TQuizKind::Countries ? TAnswer(ChecksOf(given)) : TAnswer(given);
            const TStepResult judged = quiz.QuestionClick(answer);
            const TVerdict *verdict = As<TVerdict>(judged);
            QVERIFY(verdict);
            QCOMPARE(int(quiz.Review().size()), number);
            QVERIFY(quiz.Review().back().Verdict == verdict->Kind);
            expected << QString("%1. %2").arg(number).arg(lines[position]);
        }
        QVERIFY(quiz.Step() == TQuizStep::Start);
        QCOMPARE(Q(ReviewText(quiz.Review())), expected.join('\n'));

        // The next Start begins a new review; a new quiz leaves none.
        QVERIFY(Is<TQuestion>(quiz.QuestionClick(TAnswer{})));
        QVERIFY(quiz.Review().empty());
        QVERIFY(Is<TVerdict>(quiz.QuestionClick(TAnswer{})));
        QCOMPARE(int(quiz.Review().size()), 1);
        QVERIFY(Q(ReviewLine(1, quiz.Review()[0])).startsWith("1. "));
        quiz.SelectKind(kind);
        QVERIFY(quiz.Review().empty());
        QCOMPARE(ReviewText(quiz.Review()), ""s);
    }

    // One generator, seeded once: the same seed asks the same rivers with the same boxes.
    void seedFixesTheQuiz()
    {
        auto run = [](std::uint32_t seed) {
            TQuiz quiz = QuizOf(FortyRivers(), FixtureContinents(), seed);
            TOptions options;
            StartUp(quiz, TQuizKind::Countries, options);
            QStringList shown;
            for (int number = 0; number < 20; ++number) {
                const TStepResult result = quiz.QuestionClick(TAnswer{});
                if (const TQuestion *question = As<TQuestion>(result))
                    shown << Q(question->RiverName) << Q(Inspect(quiz).CorrectAnswer()) << Q((*question->Countries)[0]);
                quiz.QuestionClick(TAnswer{});
            }
            return shown;
        };
        QCOMPARE(run(42).size(), 60);
        QCOMPARE(run(42), run(42));
        QVERIFY(run(42) != run(43));
    }

    // The rivers of the false answers, in the order judged; right apart from the spelling is right.
    void missedRivers()
    {
        const auto judged = [](std::size_t position, TVerdictKind verdict) {
            TJudgedQuestion question;
            question.RiverPosition = position;
            question.Verdict = verdict;
            return question;
        };
        QCOMPARE(MissedRivers(TQuizReview{}), std::vector<std::size_t>{});
        const TQuizReview review = {judged(7, TVerdictKind::False), judged(2, TVerdictKind::Correct),
                                    judged(5, TVerdictKind::CorrectAfterFolding), judged(0, TVerdictKind::False)};
        QCOMPARE(MissedRivers(review), (std::vector<std::size_t>{7, 0}));
    }

    void practiseMissed_data()
    {
        QTest::addColumn<TQuizKind>("kind");
        QTest::addColumn<TRiverList>("list");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<bool>("miles");
        QTest::newRow("length in miles, full list") << TQuizKind::Length << TRiverList::Full << false << true;
        QTest::newRow("drainage area, Africa") << TQuizKind::DrainageArea << TRiverList::AF << false << false;
        QTest::newRow("discharge, 25 longest") << TQuizKind::Discharge << TRiverList::List25 << false << false;
        QTest::newRow("outflow list, full list") << TQuizKind::Outflow << TRiverList::Full << false << false;
        QTest::newRow("outflow typed, Europe") << TQuizKind::Outflow << TRiverList::EU << true << false;
        QTest::newRow("continent, 25 longest") << TQuizKind::Continent << TRiverList::List25 << false << false;
        QTest::newRow("countries, South America") << TQuizKind::Countries << TRiverList::SA << false << false;
    }
    // A quiz with every third answer right, then the round over its false answers: each missed
    // river once, asked as the quiz asked it, counted alone; then the round's own missed river.
    void practiseMissed()
    {
        QFETCH(TQuizKind, kind);
        QFETCH(TRiverList, list);
        QFETCH(bool, manual);
        QFETCH(bool, miles);
        TQuiz quiz = QuizOf(FortyRivers());
        TOptions options;
        options.RiverList = list;
        options.OutflowManual = manual;
        options.Miles = miles;
        StartUp(quiz, kind, options);
        quiz.SetQuestionsOption("12");
        quiz.SelectKind(kind);

        const auto answer = [&](bool right) {
            std::string correct = Inspect(quiz).CorrectAnswer();
            if (kind == TQuizKind::Countries) {
                if (!right)
                    correct[0] = correct[0] == '1' ? '0' : '1';
                return quiz.QuestionClick(TAnswer(ChecksOf(correct)));
            }
            return quiz.QuestionClick(TAnswer(right ? correct : "no such answer"s));
        };
        std::vector<std::size_t> missed;
        std::map<std::string, std::string> correctOf;
        int number = 0;
        bool over = false;
        while (!over) {
            const TStepResult asked = quiz.QuestionClick(TAnswer{});
            const TQuestion *question = As<TQuestion>(asked);
            QVERIFY(question);
            correctOf[question->RiverName] = Inspect(quiz).CorrectAnswer();
            const bool right = ++number % 3 == 0;
            if (!right)
                missed.push_back(static_cast<std::size_t>(PositionOf(quiz, question->RiverName)));
            const TStepResult judged = answer(right);
            QVERIFY(As<TVerdict>(judged));
            over = As<TVerdict>(judged)->QuizOver;
        }
        const std::string proposed = quiz.ProposedQuestions();
        const std::int32_t quizTotal = Inspect(quiz).QuestionsTotal();
        QCOMPARE(MissedRivers(quiz.Review()), missed);
        QVERIFY(missed.size() >= 2);

        const auto round = static_cast<int>(missed.size());
        std::set<std::size_t> asked;
        std::size_t missedInRound = 0;
        for (int question = 1; question <= round; ++question) {
            // The first question comes with the round's start.
            const TStepResult result = question == 1 ? quiz.StartOver(missed) : quiz.QuestionClick(TAnswer{});
            const TQuestion *shown = As<TQuestion>(result);
            QVERIFY(shown);
            QVERIFY(quiz.Running());
            QVERIFY(quiz.Step() == TQuizStep::Answer);
            QCOMPARE(quiz.EvalLabel(), "Evaluation (" + std::to_string(question) + "/" + std::to_string(round) + "):");
            QCOMPARE(int(quiz.Review().size()), question - 1);
            const auto position = static_cast<std::size_t>(PositionOf(quiz, shown->RiverName));
            QVERIFY2(std::count(missed.begin(), missed.end(), position) == 1, shown->RiverName.c_str());
            QVERIFY2(asked.insert(position).second, shown->RiverName.c_str());
            QCOMPARE(shown->Outflows.has_value(), kind == TQuizKind::Outflow && !manual);
            QCOMPARE(shown->Countries.has_value(), kind == TQuizKind::Countries);
            // The candidate boxes are drawn again; every other answer is what the quiz asked.
            if (kind != TQuizKind::Countries)
                QCOMPARE(Inspect(quiz).CorrectAnswer(), correctOf.at(shown->RiverName));
            if (question == 1) {
                QCOMPARE(Cells(quiz), (QStringList{"", "", "", ""}));
                missedInRound = position;
            }
            const TStepResult judged = answer(question != 1);
            QVERIFY(As<TVerdict>(judged));
            QCOMPARE(As<TVerdict>(judged)->QuizOver, question == round);
        }
        QVERIFY(quiz.Step() == TQuizStep::Start);
        QVERIFY(!quiz.Running());
        const QStringList cells = Cells(quiz);
        const auto percent = static_cast<int>(std::nearbyint(100.0 * (round - 1) / round));
        QCOMPARE(cells, (QStringList{QString("%1").arg(round, 5), QString("%1").arg(round - 1, 5), "    1",
                                     QString("%1%").arg(percent, 4)}));
        QCOMPARE(int(quiz.Review().size()), round);
        QCOMPARE(MissedRivers(quiz.Review()), std::vector<std::size_t>{missedInRound});
        QCOMPARE(quiz.ProposedQuestions(), proposed);
        QCOMPARE(Inspect(quiz).QuestionsOption(), 12);

        // The round's own missed river, alone.
        const TStepResult again = quiz.StartOver(MissedRivers(quiz.Review()));
        QVERIFY(As<TQuestion>(again));
        QCOMPARE(PositionOf(quiz, As<TQuestion>(again)->RiverName), int(missedInRound));
        QCOMPARE(quiz.EvalLabel(), "Evaluation (1/1):"s);
        const TStepResult last = answer(true);
        QVERIFY(As<TVerdict>(last) && As<TVerdict>(last)->QuizOver);

        // Start asks a whole quiz again.
        QVERIFY(Is<TQuestion>(quiz.QuestionClick(TAnswer{})));
        QCOMPARE(quiz.EvalLabel(), "Evaluation (1/" + std::to_string(quizTotal) + "):");
    }

    void startOverLeavesOut_data()
    {
        QTest::addColumn<TQuizKind>("kind");
        QTest::addColumn<std::vector<std::size_t>>("given");
        QTest::addColumn<std::vector<std::size_t>>("asked");
        using TPositions = std::vector<std::size_t>;
        QTest::newRow("all given") << TQuizKind::Length << TPositions{4, 0, 9} << TPositions{0, 4, 9};
        QTest::newRow("repeated") << TQuizKind::Length << TPositions{3, 5, 3} << TPositions{3, 5};
        QTest::newRow("beyond the records") << TQuizKind::Length << TPositions{2, 40, 4000} << TPositions{2};
        QTest::newRow("beyond the 25 longest") << TQuizKind::Length << TPositions{24, 25, 39} << TPositions{24};
        // River 3 has no drainage area, river 1 no discharge.
        QTest::newRow("no drainage area") << TQuizKind::DrainageArea << TPositions{3, 1} << TPositions{1};
        QTest::newRow("no discharge") << TQuizKind::Discharge << TPositions{3, 1} << TPositions{3};
        QTest::newRow("none") << TQuizKind::Length << TPositions{} << TPositions{};
        QTest::newRow("none askable") << TQuizKind::Discharge << TPositions{1, 6, 40} << TPositions{};
    }
    void startOverLeavesOut()
    {
        QFETCH(TQuizKind, kind);
        QFETCH(std::vector<std::size_t>, given);
        QFETCH(std::vector<std::size_t>, asked);
        TQuiz quiz = QuizOf(FortyRivers());
        StartUp(quiz, kind, TOptions{});
        std::vector<std::size_t> seen;
        TStepResult result = quiz.StartOver(given);
        while (const TQuestion *question = As<TQuestion>(result)) {
            QCOMPARE(quiz.EvalLabel(),
                     "Evaluation (" + std::to_string(seen.size() + 1) + "/" + std::to_string(asked.size()) + "):");
            seen.push_back(static_cast<std::size_t>(PositionOf(quiz, question->RiverName)));
            if (quiz.QuestionClick(TAnswer{}), quiz.Step() == TQuizStep::Start)
                break;
            result = quiz.QuestionClick(TAnswer{});
        }
        if (asked.empty())
            QVERIFY(Is<TNothingToAsk>(result));
        QVERIFY(quiz.Step() == TQuizStep::Start);
        std::sort(seen.begin(), seen.end());
        QCOMPARE(seen, asked);
    }

    void startOverRefused_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<TQuizKind>("kind");
        QTest::addColumn<TRiverList>("list");
        QTest::newRow("continent, Africa") << true << TQuizKind::Continent << TRiverList::AF;
        QTest::newRow("countries, North America") << true << TQuizKind::Countries << TRiverList::NA;
        QTest::newRow("no data") << false << TQuizKind::Length << TRiverList::List25;
    }
    // Refused as Start is refused, with its message, and nothing asked.
    void startOverRefused()
    {
        QFETCH(bool, loaded);
        QFETCH(TQuizKind, kind);
        QFETCH(TRiverList, list);
        TQuiz quiz = loaded ? QuizOf(FortyRivers()) : TQuiz(",");
        TOptions options;
        options.RiverList = list;
        StartUp(quiz, kind, options);
        const TStepResult refused = quiz.StartOver({0, 6, 12});
        QVERIFY(As<TRefusal>(refused));
        const TStepResult start = quiz.QuestionClick(TAnswer{});
        QVERIFY(As<TRefusal>(start));
        QCOMPARE(As<TRefusal>(refused)->Message, As<TRefusal>(start)->Message);
        QVERIFY(quiz.Step() == TQuizStep::Start);
        QVERIFY(!quiz.Running());
        QCOMPARE(quiz.EvalLabel(), "Evaluation:"s);
        QCOMPARE(AskedCount(quiz), 0);
    }

    // The round's order comes from the quiz's one generator: the same seed gives the same order,
    // another seed another.
    void practiceOrderIsDrawn()
    {
        const auto order = [](std::uint32_t seed) {
            TQuiz quiz = QuizOf(FortyRivers(), FixtureContinents(), seed);
            StartUp(quiz, TQuizKind::Length, TOptions{});
            QStringList names;
            TStepResult result = quiz.StartOver({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
            while (const TQuestion *question = As<TQuestion>(result)) {
                names << Q(question->RiverName);
                const TStepResult judged = quiz.QuestionClick(TAnswer{});
                // Once the round is over the button would start a quiz over every river.
                if (!As<TVerdict>(judged) || As<TVerdict>(judged)->QuizOver)
                    break;
                result = quiz.QuestionClick(TAnswer{});
            }
            return names;
        };
        QCOMPARE(order(5).size(), 10);
        QCOMPARE(order(5), order(5));
        QVERIFY(order(5) != order(6));
    }

    // A Quiz menu item during a quiz abandons it.
    void abandonQuiz()
    {
        TQuiz quiz = QuizOf(FortyRivers());
        TOptions options;
        StartUp(quiz, TQuizKind::Length, options);
        quiz.QuestionClick(TAnswer{});
        quiz.QuestionClick(TAnswer{});
        quiz.QuestionClick(TAnswer{});
        QCOMPARE(Inspect(quiz).QuestionNumber(), 2);
        quiz.SelectKind(TQuizKind::Discharge);
        QVERIFY(quiz.Step() == TQuizStep::Start);
        QVERIFY(!quiz.Running());
        QCOMPARE(Inspect(quiz).QuestionNumber(), 0);
        QCOMPARE(Inspect(quiz).CorrectCount(), 0);
        QCOMPARE(Cells(quiz), (QStringList{"", "", "", ""}));
        QCOMPARE(quiz.Title(), "Orvana quiz: World rivers - Average discharge."s);
        QVERIFY(Is<TQuestion>(quiz.QuestionClick(TAnswer{})));
        QCOMPARE(Inspect(quiz).QuestionNumber(), 1);
        QCOMPARE(quiz.EvalLabel(), "Evaluation (1/20):"s);
    }
};

QTEST_GUILESS_MAIN(TestQuizCycle)
#include "test_quiz_cycle.moc"

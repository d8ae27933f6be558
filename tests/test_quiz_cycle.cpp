#include "quiz/intervals.h"
#include "quiz/outflows.h"
#include "quiz/quiz_cycle.h"
#include "quiz/score.h"
#include "quiz_fixture.h"
#include "river_data/data_error.h"

#include <QtTest>

#include <algorithm>
#include <set>

Q_DECLARE_METATYPE(TRiverList)
Q_DECLARE_METATYPE(TRivers)

namespace {

// What the window shows, kept by applying every update as the window does.
struct TScreen {
    std::string Title, RiverName, EvalLabel, ButtonCaption = "Start", OutflowText;
    TEvaluation Evaluation;
    TItemList LengthItems, DrainageItems, DischargeItems, OutflowItems;
    TCountryCaptions CountryCaptions{};
    std::array<std::string, 4> ScoreCells{};
    bool OptionsEnabled = true;
    std::optional<TMessage> LastMessage;

    void Apply(const TScreenUpdate &update)
    {
        if (update.Title)
            Title = *update.Title;
        if (update.LengthItems)
            LengthItems = *update.LengthItems;
        if (update.DrainageItems)
            DrainageItems = *update.DrainageItems;
        if (update.DischargeItems)
            DischargeItems = *update.DischargeItems;
        if (update.OutflowItems)
            OutflowItems = *update.OutflowItems;
        if (update.OutflowText)
            OutflowText = *update.OutflowText;
        if (update.CountryCaptions)
            CountryCaptions = *update.CountryCaptions;
        if (update.RiverName)
            RiverName = *update.RiverName;
        if (update.Evaluation)
            Evaluation = *update.Evaluation;
        if (update.EvalLabel)
            EvalLabel = *update.EvalLabel;
        if (update.ScoreCells)
            ScoreCells = *update.ScoreCells;
        if (update.ButtonCaption)
            ButtonCaption = *update.ButtonCaption;
        if (update.OptionsEnabled)
            OptionsEnabled = *update.OptionsEnabled;
        LastMessage = update.Message;
    }
};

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

void LoadFixture(TQuiz &quiz, TRivers rivers, TAllContinentData continents = FixtureContinents())
{
    quiz.Rivers = std::move(rivers);
    quiz.RiverDone.assign(quiz.Rivers.size(), false);
    quiz.Continents = std::move(continents);
    quiz.DataLoaded = true;
}

// The window's start-up with a loaded quiz: start values, the options, then the kind.
void StartUp(TQuiz &quiz, TScreen &screen, std::int32_t kind, const TQuizOptions &options, std::uint32_t seed = 1)
{
    quiz.SeedRandom(seed);
    screen.Apply(quiz.SetStartValues());
    if (options.Miles)
        screen.Apply(quiz.ChangeLengthUnit(options));
    screen.Apply(quiz.SelectRiverList(options));
    screen.Apply(quiz.SelectKind(kind, options));
}

int PositionOf(const TQuiz &quiz, const std::string &name)
{
    for (std::size_t i = 0; i < quiz.Rivers.size(); ++i) {
        if (quiz.Rivers[i].Name == name)
            return static_cast<int>(i);
    }
    return -1;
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

QStringList Cells(const TScreen &screen)
{
    QStringList cells;
    for (const std::string &cell : screen.ScoreCells)
        cells << Q(cell);
    return cells;
}

// A loaded quiz over a single river.
TQuiz OneRiverQuiz(TRiver river, TAllContinentData continents = FixtureContinents())
{
    TQuiz quiz(",");
    LoadFixture(quiz, {std::move(river)}, std::move(continents));
    return quiz;
}

enum Strategy { AllRight, AllWrong, Alternate };

} // namespace

class TestQuizCycle : public QObject {
    Q_OBJECT

private slots:
    void startUp()
    {
        TQuiz quiz(",");
        LoadFixture(quiz, FortyRivers());
        TScreen screen;
        StartUp(quiz, screen, KindLength, TQuizOptions{});
        QCOMPARE(Q(screen.Title), QString("Orvana quiz: World rivers - River length."));
        QCOMPARE(Q(screen.ButtonCaption), QString("Start"));
        QCOMPARE(Q(quiz.Caption), QString("Start"));
        QCOMPARE(quiz.QuizKind, 1);
        QCOMPARE(quiz.RiversAvailable, 25);
        QCOMPARE(quiz.QuestionsOption, 20);
        QCOMPARE(quiz.QuestionsTotal, 20);
        QCOMPARE(quiz.QuestionNumber, 0);
        QCOMPARE(Q(quiz.LengthUnit), QString("km"));
        QCOMPARE(Q(quiz.ContinentFilter), QString("--"));
        QCOMPARE(screen.LengthItems.Count(), 12);
        QCOMPARE(Q(screen.LengthItems.Item(0)), QString("between 1,000 and 1,500"));
        QCOMPARE(screen.DrainageItems.Count(), 14);
        QCOMPARE(screen.DischargeItems.Count(), 14);
        QCOMPARE(screen.LengthItems.Selected(), 0);
        QCOMPARE(Q(screen.EvalLabel), QString("Evaluation:"));
        QCOMPARE(Cells(screen), (QStringList{"", "", "", ""}));
        QVERIFY(screen.OptionsEnabled);
    }

    // The load below the working directory; a failed load leaves the quiz unable to start.
    void loadData_data()
    {
        QTest::addColumn<bool>("present");
        QTest::newRow("data folder in place") << true;
        QTest::newRow("no data folder") << false;
    }
    void loadData()
    {
        QFETCH(bool, present);
        QTemporaryDir empty;
        const QString folder = present ? QString(ORVANA1_TEST_DATA "/engine_loaded") : empty.path();
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder));
        TQuiz quiz(",");
        bool failed = false;
        try {
            quiz.LoadData();
        } catch (const TDataError &) {
            failed = true;
        }
        QDir::setCurrent(previous);
        QCOMPARE(failed, !present);
        QCOMPARE(quiz.DataLoaded, present);
        TScreen screen;
        TQuizOptions options;
        options.RiverList = TRiverList::EU;
        StartUp(quiz, screen, KindLength, options);
        const TScreenUpdate update = quiz.QuestionClick(options, TAnswer{});
        QCOMPARE(update.Message.has_value(), !present);
        if (!present)
            return;
        QCOMPARE(int(quiz.Rivers.size()), 2);
        QCOMPARE(int(quiz.RiverDone.size()), 2);
        QCOMPARE(quiz.QuestionsTotal, 2);
        QVERIFY(*update.RiverName == "Rhine" || *update.RiverName == "Loire");
    }

    void setupQuizControls_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<bool>("selectsFirst");
        QTest::addColumn<bool>("countryCaptions");
        QTest::addColumn<bool>("outflowText");
        QTest::addColumn<bool>("outflowItems");
        QTest::newRow("length") << 1 << false << true << false << false << false;
        QTest::newRow("continent") << 5 << false << true << false << false << false;
        QTest::newRow("outflow, selection list emptied") << 4 << false << true << false << false << true;
        QTest::newRow("outflow, manual text emptied") << 4 << true << true << false << true << false;
        QTest::newRow("countries") << 6 << false << false << true << false << false;
    }
    void setupQuizControls()
    {
        QFETCH(int, kind);
        QFETCH(bool, manual);
        QFETCH(bool, selectsFirst);
        QFETCH(bool, countryCaptions);
        QFETCH(bool, outflowText);
        QFETCH(bool, outflowItems);
        TQuiz quiz(",");
        LoadFixture(quiz, FortyRivers());
        quiz.SetStartValues();
        TQuizOptions options;
        options.OutflowManual = manual;
        const TScreenUpdate update = quiz.SelectKind(kind, options);
        QCOMPARE(update.Layout->Kind, kind);
        QCOMPARE(update.Layout->OutflowManual, manual);
        QCOMPARE(update.SelectFirstAnswers, selectsFirst);
        QCOMPARE(update.CountryCaptions.has_value(), countryCaptions);
        if (countryCaptions) {
            const TCountryCaptions expected{"Country 1", "Country 2", "Country 3", "Country 4", "Country 5"};
            QVERIFY(*update.CountryCaptions == expected);
            QVERIFY(quiz.CountryBoxes == expected);
        }
        QCOMPARE(update.OutflowText.has_value(), outflowText);
        if (outflowText)
            QCOMPARE(Q(*update.OutflowText), QString());
        QCOMPARE(update.OutflowItems.has_value(), outflowItems);
        if (outflowItems)
            QCOMPARE(update.OutflowItems->Count(), 0);
        QCOMPARE(Q(*update.RiverName), QString());
        QCOMPARE(Q(update.Evaluation->Text), QString());
        QVERIFY(update.Evaluation->Colour == TEvalColour::Default);
        QCOMPARE(Q(*update.ButtonCaption), QString("Start"));
        QCOMPARE(*update.OptionsEnabled, true);
    }

    void refusedStart_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<TRiverList>("list");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("message");
        const QString continent = "You can't do a continent quiz with actual selections!";
        const QString country = "You can't do a country quiz with actual selections!";
        QTest::newRow("continent quiz, Africa") << 5 << TRiverList::AF << "" << true << continent;
        QTest::newRow("continent quiz, Asia 50") << 5 << TRiverList::AS50 << "" << true << continent;
        QTest::newRow("continent quiz, Europe") << 5 << TRiverList::EU << "" << true << continent;
        QTest::newRow("country quiz, North America") << 6 << TRiverList::NA << "" << true << country;
        QTest::newRow("country quiz, filter AU") << 6 << TRiverList::List25 << "AU" << true << country;
        QTest::newRow("data not loaded") << 1 << TRiverList::List25 << "" << false
                                         << "The quiz data could not be loaded, so no quiz can start. Put the data "
                                            "files in place and start Orvana quiz again.";
    }
    void refusedStart()
    {
        QFETCH(int, kind);
        QFETCH(TRiverList, list);
        QFETCH(QString, filter);
        QFETCH(bool, loaded);
        QFETCH(QString, message);
        TQuiz quiz(",");
        LoadFixture(quiz, FortyRivers());
        quiz.DataLoaded = loaded;
        TScreen screen;
        TQuizOptions options;
        options.RiverList = list;
        StartUp(quiz, screen, kind, options);
        if (!filter.isEmpty())
            quiz.ContinentFilter = S(filter);
        quiz.SetQuestionsOption("40");
        screen.Apply(quiz.SelectKind(kind, options));
        quiz.RiverDone[0] = true;

        const TScreenUpdate update = quiz.QuestionClick(options, TAnswer{});
        QVERIFY(update.Message.has_value());
        QVERIFY(update.Message->Kind == TMessageKind::Error);
        QCOMPARE(Q(update.Message->Text), message);
        QVERIFY(!update.EndsQuiz);
        QVERIFY(!update.ButtonCaption && !update.OptionsEnabled && !update.RiverName && !update.EvalLabel &&
                !update.ScoreCells);
        QCOMPARE(Q(quiz.Caption), QString("Start"));
        QCOMPARE(quiz.QuestionsTotal, 40);
        QCOMPARE(quiz.QuestionNumber, 0);
        QVERIFY(quiz.RiverDone[0]);
    }

    void acceptedStart_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<TRiverList>("list");
        QTest::newRow("continent quiz, 25 longest") << 5 << TRiverList::List25;
        QTest::newRow("continent quiz, full list") << 5 << TRiverList::Full;
        QTest::newRow("country quiz, South America") << 6 << TRiverList::SA;
        QTest::newRow("country quiz, Asia 25") << 6 << TRiverList::AS25;
    }
    void acceptedStart()
    {
        QFETCH(int, kind);
        QFETCH(TRiverList, list);
        TQuiz quiz(",");
        LoadFixture(quiz, FortyRivers());
        TScreen screen;
        TQuizOptions options;
        options.RiverList = list;
        StartUp(quiz, screen, kind, options);
        const TScreenUpdate update = quiz.QuestionClick(options, TAnswer{});
        QVERIFY(!update.Message);
        QCOMPARE(Q(*update.ButtonCaption), QString("Answer"));
        QCOMPARE(*update.OptionsEnabled, false);
        QCOMPARE(quiz.QuestionNumber, 1);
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
        TQuiz quiz(",");
        quiz.SetStartValues();
        bool failed = false;
        try {
            quiz.SetQuestionsOption(S(confirmed));
        } catch (const TConversionError &error) {
            failed = true;
            QCOMPARE(QString(error.what()), "\"" + confirmed + "\" is an invalid integer");
        }
        QCOMPARE(failed, fails);
        QCOMPARE(quiz.QuestionsOption, option);
    }

    // The box proposes the number of the current quiz, which Start may have lowered.
    void proposedQuestions()
    {
        TQuiz quiz(",");
        LoadFixture(quiz, FortyRivers());
        TScreen screen;
        TQuizOptions options;
        options.RiverList = TRiverList::EU;
        StartUp(quiz, screen, KindLength, options);
        QCOMPARE(Q(quiz.ProposedQuestions()), QString("20"));
        screen.Apply(quiz.QuestionClick(options, TAnswer{}));
        QCOMPARE(Q(quiz.ProposedQuestions()), QString("7"));
        quiz.SetQuestionsOption(quiz.ProposedQuestions());
        QCOMPARE(quiz.QuestionsOption, 10);
    }

    void riverList_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<TRiverList>("list");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("available");
        QTest::addColumn<QString>("title");
        QTest::newRow("Asia 50") << 1 << TRiverList::AS50 << "AS" << 50 << "Orvana quiz: Asian rivers - River length.";
        QTest::newRow("Asia 25") << 1 << TRiverList::AS25 << "AS" << 25 << "Orvana quiz: Asian rivers - River length.";
        QTest::newRow("Europe") << 4 << TRiverList::EU << "EU" << 22 << "Orvana quiz: European rivers - River outflow.";
        QTest::newRow("full") << 5 << TRiverList::Full << "--" << 40 << "Orvana quiz: World rivers - Continent.";
        // Africans at 0, 6, 12, 18, 24, 30, 36; 24 lacks its area.
        QTest::newRow("drainage, Africa") << 2 << TRiverList::AF << "AF" << 22
                                          << "Orvana quiz: African rivers - Drainage area.";
    }
    void riverList()
    {
        QFETCH(int, kind);
        QFETCH(TRiverList, list);
        QFETCH(QString, filter);
        QFETCH(int, available);
        QFETCH(QString, title);
        TQuiz quiz(",");
        LoadFixture(quiz, FortyRivers());
        TScreen screen;
        StartUp(quiz, screen, kind, TQuizOptions{});
        TQuizOptions options;
        options.RiverList = list;
        screen.Apply(quiz.SelectRiverList(options));
        QCOMPARE(Q(quiz.ContinentFilter), filter);
        QCOMPARE(quiz.RiversAvailable, available);
        QCOMPARE(Q(screen.Title), title);
        QCOMPARE(quiz.QuestionsTotal, 20);
    }

    void lengthUnitToggles()
    {
        TQuiz quiz(".");
        TScreen screen;
        screen.Apply(quiz.SetStartValues());
        TQuizOptions options;
        options.Miles = true;
        TScreenUpdate update = quiz.ChangeLengthUnit(options);
        screen.Apply(update);
        QCOMPARE(Q(quiz.LengthUnit), QString("mi"));
        QCOMPARE(Q(*update.LengthUnitCaption), QString("mi"));
        QCOMPARE(Q(screen.LengthItems.Item(0)), QString("between 600 and 900"));
        options.Miles = false;
        update = quiz.ChangeLengthUnit(options);
        screen.Apply(update);
        QCOMPARE(Q(*update.LengthUnitCaption), QString("km"));
        QCOMPARE(Q(screen.LengthItems.Item(0)), QString("between 1.000 and 1.500"));
        QCOMPARE(screen.LengthItems.Selected(), 0);
    }

    void outflowEntry_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<bool>("layout");
        QTest::addColumn<bool>("emptiedList");
        QTest::newRow("outflow quiz to manual") << 4 << true << true << false;
        QTest::newRow("outflow quiz to selection") << 4 << false << true << true;
        QTest::newRow("other quiz: only the menu checks change") << 2 << true << false << false;
    }
    void outflowEntry()
    {
        QFETCH(int, kind);
        QFETCH(bool, manual);
        QFETCH(bool, layout);
        QFETCH(bool, emptiedList);
        TQuiz quiz(",");
        quiz.SetStartValues();
        quiz.SelectKind(kind, TQuizOptions{});
        TQuizOptions options;
        options.OutflowManual = manual;
        const TScreenUpdate update = quiz.SelectOutflowEntry(options);
        QCOMPARE(update.Layout.has_value(), layout);
        if (layout)
            QCOMPARE(update.Layout->OutflowManual, manual);
        QCOMPARE(update.OutflowItems.has_value(), emptiedList);
    }

    // Whole quizzes through the button, every kind: the asked river is acceptable and new, the
    // correct answer is the text the shown list holds, the verdicts and cells follow, and the
    // quiz ends with its message and "Start" after EndQuiz.
    void wholeQuiz_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<TRiverList>("list");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<bool>("miles");
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("strategy");
        QTest::addColumn<int>("total");
        QTest::newRow("length km, 25, right") << 1 << TRiverList::List25 << false << false << 20 << int(AllRight)
                                              << 20;
        QTest::newRow("length mi, full, every river") << 1 << TRiverList::Full << false << true << 45
                                                      << int(Alternate) << 40;
        QTest::newRow("length, Asia 25 with 7 Asian rivers") << 1 << TRiverList::AS25 << false << false << 20
                                                             << int(AllRight) << 7;
        QTest::newRow("length, Europe with 7 European rivers") << 1 << TRiverList::EU << false << false << 10
                                                               << int(AllWrong) << 7;
        QTest::newRow("drainage, 25, four missing") << 2 << TRiverList::List25 << false << false << 30
                                                    << int(AllWrong) << 21;
        QTest::newRow("discharge, Africa: 5 of 7 with a value") << 3 << TRiverList::AF << false << false << 20
                                                                << int(Alternate) << 5;
        QTest::newRow("outflow list, 50") << 4 << TRiverList::List50 << false << false << 10 << int(Alternate)
                                          << 10;
        QTest::newRow("outflow typed, right") << 4 << TRiverList::List25 << true << false << 12 << int(AllRight)
                                              << 12;
        QTest::newRow("outflow typed, wrong") << 4 << TRiverList::List25 << true << false << 12 << int(AllWrong)
                                              << 12;
        QTest::newRow("continent, 100") << 5 << TRiverList::List100 << false << false << 10 << int(Alternate)
                                        << 10;
        QTest::newRow("countries, 25") << 6 << TRiverList::List25 << false << false << 25 << int(Alternate) << 25;
        QTest::newRow("countries, South America") << 6 << TRiverList::SA << false << false << 10 << int(AllWrong)
                                                  << 6;
    }
    void wholeQuiz()
    {
        QFETCH(int, kind);
        QFETCH(TRiverList, list);
        QFETCH(bool, manual);
        QFETCH(bool, miles);
        QFETCH(int, option);
        QFETCH(int, strategy);
        QFETCH(int, total);

        for (std::uint32_t seed : {1u, 2u, 977u}) {
            TQuiz quiz(",");
            LoadFixture(quiz, FortyRivers());
            TScreen screen;
            TQuizOptions options;
            options.RiverList = list;
            options.OutflowManual = manual;
            options.Miles = miles;
            StartUp(quiz, screen, kind, options, seed);
            quiz.SetQuestionsOption(std::to_string(option));
            screen.Apply(quiz.SelectKind(kind, options));

            std::set<int> asked;
            int right = 0;
            bool ended = false;
            for (int question = 1; question <= total && !ended; ++question) {
                // Ask.
                screen.Apply(quiz.QuestionClick(options, TAnswer{}));
                QVERIFY(!screen.LastMessage);
                QCOMPARE(Q(screen.ButtonCaption), QString("Answer"));
                QVERIFY(!screen.OptionsEnabled);
                QCOMPARE(quiz.QuestionsTotal, total);
                QCOMPARE(Q(screen.EvalLabel), QString("Evaluation (%1/%2):").arg(question).arg(total));
                QCOMPARE(Q(screen.Evaluation.Text), QString());
                QVERIFY(screen.Evaluation.Colour == TEvalColour::Default);
                const int position = PositionOf(quiz, screen.RiverName);
                QVERIFY2(position >= 0, screen.RiverName.c_str());
                QVERIFY2(asked.insert(position).second, "a river is asked twice");
                const TRiver &river = quiz.Rivers[position];
                QVERIFY(!IsRiverExcluded(position, river.Continent, quiz.ContinentFilter, list));
                QVERIFY(kind != 2 || river.DrainageArea != MissingValue);
                QVERIFY(kind != 3 || river.Discharge != MissingValue);

                std::string expected;
                TAnswer answer;
                const bool answerRight = strategy == AllRight || (strategy == Alternate && question % 2 == 1);
                switch (kind) {
                case 1:
                    expected = miles ? LengthInterval(1, river.LengthMi, ",") : LengthInterval(0, river.LengthKm, ",");
                    QVERIFY(Holds(screen.LengthItems, expected));
                    answer.Length = answerRight ? expected : OtherItem(screen.LengthItems, expected);
                    break;
                case 2:
                    expected = DrainageInterval(river.DrainageArea, ",");
                    QVERIFY(Holds(screen.DrainageItems, expected));
                    answer.Drainage = answerRight ? expected : OtherItem(screen.DrainageItems, expected);
                    break;
                case 3:
                    expected = DischargeInterval(river.Discharge, ",");
                    QVERIFY(Holds(screen.DischargeItems, expected));
                    answer.Discharge = answerRight ? expected : OtherItem(screen.DischargeItems, expected);
                    break;
                case 4:
                    expected = river.Outflow;
                    if (manual) {
                        // Typed without accents on odd questions, as written on even ones.
                        answer.TypedOutflow = !answerRight       ? "Nowhere"
                                              : question % 2 == 1 ? FoldAccents(expected)
                                                                  : expected;
                    } else {
                        const std::vector<std::string> &items = screen.OutflowItems.All();
                        QCOMPARE(screen.OutflowItems.Count(), 10);
                        QVERIFY(Holds(screen.OutflowItems, expected));
                        QVERIFY(!Holds(screen.OutflowItems, river.Name));
                        QVERIFY(std::is_sorted(items.begin(), items.end()));
                        QCOMPARE(std::set<std::string>(items.begin(), items.end()).size(), std::size_t(10));
                        answer.Outflow = answerRight ? expected : OtherItem(screen.OutflowItems, expected);
                    }
                    break;
                case 5:
                    expected = ContinentNameOf(river.Continent);
                    QVERIFY(!expected.empty());
                    answer.Continent = answerRight ? expected : "Europe/Asia";
                    break;
                case 6: {
                    for (const std::string &caption : screen.CountryCaptions) {
                        const std::string name = caption.substr(1);
                        const bool belongs =
                            std::find(river.Countries.begin(), river.Countries.end(), name) != river.Countries.end();
                        expected += belongs ? '1' : '0';
                    }
                    std::string pattern = expected;
                    if (!answerRight)
                        pattern[0] = pattern[0] == '1' ? '0' : '1';
                    answer.Checked = ChecksOf(pattern);
                    break;
                }
                }
                QCOMPARE(Q(quiz.CorrectAnswer), Q(expected));

                // Judge.
                const TScreenUpdate judged = quiz.QuestionClick(options, answer);
                screen.Apply(judged);
                if (answerRight) {
                    ++right;
                    if (kind == 4 && manual && FoldAccents(expected) != expected) {
                        QCOMPARE(Q(screen.Evaluation.Text), "Correctly spelled answer = " + Q(expected));
                        QVERIFY(screen.Evaluation.Colour == TEvalColour::Yellow);
                    } else {
                        QCOMPARE(Q(screen.Evaluation.Text), QString("This is correct!"));
                        QVERIFY(screen.Evaluation.Colour == TEvalColour::Green);
                    }
                } else {
                    QVERIFY(screen.Evaluation.Colour == TEvalColour::Red);
                    if (kind != 6)
                        QCOMPARE(Q(screen.Evaluation.Text), "False! Correct answer = " + Q(expected));
                    else
                        QVERIFY(Q(screen.Evaluation.Text).startsWith("False! Correct answer = "));
                }
                QVERIFY(0 <= quiz.CorrectCount && quiz.CorrectCount <= quiz.QuestionNumber &&
                        quiz.QuestionNumber <= quiz.QuestionsTotal && quiz.QuestionsTotal <= quiz.RiversAvailable);
                QCOMPARE(quiz.CorrectCount, right);
                const QStringList cells = Cells(screen);
                for (const QString &cell : cells)
                    QCOMPARE(cell.size(), 5);
                QCOMPARE(cells[0].trimmed(), QString::number(question));
                QCOMPARE(cells[1].trimmed(), QString::number(right));
                QCOMPARE(cells[2].trimmed(), QString::number(question - right));
                QVERIFY(cells[3].endsWith('%'));

                if (question < total) {
                    QCOMPARE(Q(screen.ButtonCaption), QString("Question"));
                    QVERIFY(!judged.EndsQuiz);
                } else {
                    QVERIFY(judged.EndsQuiz);
                    QVERIFY(screen.LastMessage && screen.LastMessage->Kind == TMessageKind::Information);
                    QCOMPARE(Q(screen.LastMessage->Text), QString("All questions have been done. Quiz over."));
                    QCOMPARE(Q(screen.ButtonCaption), QString("Answer"));
                    screen.Apply(quiz.EndQuiz());
                    QCOMPARE(Q(screen.ButtonCaption), QString("Start"));
                    QVERIFY(screen.OptionsEnabled);
                    ended = true;
                }
            }
            QVERIFY(ended);
            QCOMPARE(int(std::count(quiz.RiverDone.begin(), quiz.RiverDone.end(), true)), total);

            // The next Start clears the asked flags, so the same rivers can come again.
            screen.Apply(quiz.QuestionClick(options, TAnswer{}));
            QCOMPARE(Q(screen.ButtonCaption), QString("Answer"));
            QCOMPARE(quiz.QuestionNumber, 1);
            QCOMPARE(int(std::count(quiz.RiverDone.begin(), quiz.RiverDone.end(), true)), 1);
        }
    }

    void typedOutflow_data()
    {
        QTest::addColumn<QString>("outflow");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("colour");
        QTest::addColumn<QString>("text");
        QTest::newRow("accent left out: yellow") << "Paraná" << "Parana" << int(TEvalColour::Yellow)
                                                 << "Correctly spelled answer = Paraná";
        QTest::newRow("accent typed: yellow too") << "Paraná" << "Paraná" << int(TEvalColour::Yellow)
                                                  << "Correctly spelled answer = Paraná";
        QTest::newRow("umlaut as two letters") << "Göta älv" << "Goeta aelv" << int(TEvalColour::Yellow)
                                               << "Correctly spelled answer = Göta älv";
        QTest::newRow("other case: wrong") << "Paraná" << "parana" << int(TEvalColour::Red)
                                           << "False! Correct answer = Paraná";
        QTest::newRow("plain name typed exactly: green") << "Rhine" << "Rhine" << int(TEvalColour::Green)
                                                         << "This is correct!";
        QTest::newRow("plain name in other case: wrong") << "Rhine" << "rhine" << int(TEvalColour::Red)
                                                         << "False! Correct answer = Rhine";
        QTest::newRow("blank after the name counts") << "Rhine" << "Rhine " << int(TEvalColour::Red)
                                                     << "False! Correct answer = Rhine";
        QTest::newRow("upper-case accent not folded") << "Érd" << "Erd" << int(TEvalColour::Red)
                                                      << "False! Correct answer = Érd";
    }
    void typedOutflow()
    {
        QFETCH(QString, outflow);
        QFETCH(QString, typed);
        QFETCH(int, colour);
        QFETCH(QString, text);
        TQuiz quiz = OneRiverQuiz(MakeRiver("Main", "EU", 3000, 1900, 1, 1, S(outflow)));
        TScreen screen;
        TQuizOptions options;
        options.OutflowManual = true;
        StartUp(quiz, screen, KindOutflow, options);
        screen.Apply(quiz.QuestionClick(options, TAnswer{}));
        QCOMPARE(Q(screen.RiverName), QString("Main"));
        QCOMPARE(quiz.QuestionsTotal, 1);
        TAnswer answer;
        answer.TypedOutflow = S(typed);
        screen.Apply(quiz.QuestionClick(options, answer));
        QCOMPARE(Q(screen.Evaluation.Text), text);
        QCOMPARE(int(screen.Evaluation.Colour), colour);
        QVERIFY(screen.LastMessage.has_value());
    }

    void countriesVerdict_data()
    {
        QTest::addColumn<QStringList>("own");
        QTest::addColumn<QStringList>("continentList");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("colour");
        QTest::addColumn<QString>("text");
        const QStringList brazilPeru{"Brazil", "Peru"};
        const QStringList southAmerica{"Peru", "Chile", "Bolivia", "Ecuador", "Brazil", "Chile"};
        const QStringList five{" Bolivia", " Brazil", " Chile", " Ecuador", " Peru"};
        QTest::newRow("none checked: two spaces after = and after the comma")
            << brazilPeru << southAmerica << five << "00000" << "01001" << int(TEvalColour::Red)
            << "False! Correct answer =  Brazil,  Peru";
        QTest::newRow("all checked") << brazilPeru << southAmerica << five << "11111" << "01001"
                                     << int(TEvalColour::Red) << "False! Correct answer =  Brazil,  Peru";
        QTest::newRow("right boxes") << brazilPeru << southAmerica << five << "01001" << "01001"
                                     << int(TEvalColour::Green) << "This is correct!";
        QTest::newRow("none belongs, one checked") << QStringList{""} << southAmerica << five << "10000" << "00000"
                                                   << int(TEvalColour::Red) << "False! Correct answer = none...";
        QTest::newRow("none belongs, none checked") << QStringList{""} << southAmerica << five << "00000" << "00000"
                                                    << int(TEvalColour::Green) << "This is correct!";
        QTest::newRow("two names only: the other boxes stay empty")
            << QStringList{"Brazil"} << QStringList{"Peru", ""} << QStringList{" Brazil", " Peru", "", "", ""}
            << "00000" << "10000" << int(TEvalColour::Red) << "False! Correct answer =  Brazil";
    }
    void countriesVerdict()
    {
        QFETCH(QStringList, own);
        QFETCH(QStringList, continentList);
        QFETCH(QStringList, captions);
        QFETCH(QString, checked);
        QFETCH(QString, pattern);
        QFETCH(int, colour);
        QFETCH(QString, text);
        TAllContinentData continents = FixtureContinents();
        continents[5].Countries = Texts(continentList);
        TQuiz quiz = OneRiverQuiz(MakeRiver("Amazon", "SA", 6400, 4000, 1, 1, "Atlantic", Texts(own)), continents);
        TScreen screen;
        TQuizOptions options;
        StartUp(quiz, screen, KindCountries, options);
        const TScreenUpdate asked = quiz.QuestionClick(options, TAnswer{});
        screen.Apply(asked);
        QVERIFY(asked.UncheckCountries);
        QStringList shown;
        for (const std::string &caption : screen.CountryCaptions)
            shown << Q(caption);
        QCOMPARE(shown, captions);
        QCOMPARE(Q(quiz.CorrectAnswer), pattern);
        TAnswer answer;
        answer.Checked = ChecksOf(S(checked));
        screen.Apply(quiz.QuestionClick(options, answer));
        QCOMPARE(Q(screen.Evaluation.Text), text);
        QCOMPARE(int(screen.Evaluation.Colour), colour);
    }

    void continentVerdict_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("given");
        QTest::addColumn<int>("colour");
        QTest::addColumn<QString>("text");
        QTest::newRow("right") << "NA" << "North America" << int(TEvalColour::Green) << "This is correct!";
        QTest::newRow("Europe/Asia is always wrong") << "EU" << "Europe/Asia" << int(TEvalColour::Red)
                                                     << "False! Correct answer = Europe";
        QTest::newRow("unknown code: empty correct answer") << "XX" << "Africa" << int(TEvalColour::Red)
                                                            << "False! Correct answer = ";
    }
    void continentVerdict()
    {
        QFETCH(QString, code);
        QFETCH(QString, given);
        QFETCH(int, colour);
        QFETCH(QString, text);
        TQuiz quiz = OneRiverQuiz(MakeRiver("Any", S(code)));
        TScreen screen;
        TQuizOptions options;
        StartUp(quiz, screen, KindContinent, options);
        screen.Apply(quiz.QuestionClick(options, TAnswer{}));
        TAnswer answer;
        answer.Continent = S(given);
        screen.Apply(quiz.QuestionClick(options, answer));
        QCOMPARE(Q(screen.Evaluation.Text), text);
        QCOMPARE(int(screen.Evaluation.Colour), colour);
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
        TQuiz quiz(",");
        LoadFixture(quiz, rivers);
        TScreen screen;
        TQuizOptions options;
        options.RiverList = TRiverList::Full;
        StartUp(quiz, screen, KindContinent, options);
        quiz.SetQuestionsOption("40");
        screen.Apply(quiz.SelectKind(KindContinent, options));
        for (const QChar mark : answers) {
            screen.Apply(quiz.QuestionClick(options, TAnswer{}));
            TAnswer answer;
            answer.Continent = mark == '1' ? quiz.CorrectAnswer : "Europe/Asia";
            screen.Apply(quiz.QuestionClick(options, answer));
        }
        QCOMPARE(Cells(screen), cells);
        QVERIFY(screen.LastMessage && screen.LastMessage->Kind == TMessageKind::Information);
        screen.Apply(quiz.EndQuiz());
        QCOMPARE(Q(screen.ButtonCaption), QString("Start"));
    }

    // Lists that promise more rivers than the picking accepts: the quiz is as long as there are
    // acceptable rivers, and with none it does not start asking.
    void shortRiverList_data()
    {
        QTest::addColumn<TRivers>("rivers");
        QTest::addColumn<int>("kind");
        QTest::addColumn<TRiverList>("list");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("lowest");
        QTest::addColumn<int>("highest");
        TRivers twelve = FortyRivers();
        twelve.resize(12);
        QTest::newRow("12 rivers, 25 list") << twelve << 1 << TRiverList::List25 << 12 << 0 << 11;
        TRivers asian;
        for (int i = 0; i < 71; ++i)
            asian.push_back(MakeRiver("R" + std::to_string(i), i < 50 ? "EU" : "AS"));
        QTest::newRow("Asian limit 57 covers 8 rivers") << asian << 1 << TRiverList::AS25 << 8 << 50 << 57;
        TRivers noArea = twelve;
        for (int i = 0; i < 12; ++i)
            noArea[i].DrainageArea = i % 2 == 0 ? MissingValue : 500000;
        QTest::newRow("drainage, 6 of 12 with an area") << noArea << 2 << TRiverList::Full << 6 << 1 << 11;
        QTest::newRow("no rivers, 25 list") << TRivers() << 1 << TRiverList::List25 << 0 << 0 << 0;
        QTest::newRow("no rivers, full list") << TRivers() << 6 << TRiverList::Full << 0 << 0 << 0;
        TRivers noneWithValue = twelve;
        for (TRiver &river : noneWithValue)
            river.Discharge = MissingValue;
        QTest::newRow("discharge, none with a value") << noneWithValue << 3 << TRiverList::List25 << 0 << 0 << 0;
    }
    void shortRiverList()
    {
        QFETCH(TRivers, rivers);
        QFETCH(int, kind);
        QFETCH(TRiverList, list);
        QFETCH(int, total);
        QFETCH(int, lowest);
        QFETCH(int, highest);
        TQuiz quiz(",");
        LoadFixture(quiz, rivers);
        TScreen screen;
        TQuizOptions options;
        options.RiverList = list;
        StartUp(quiz, screen, kind, options);
        TScreenUpdate update = quiz.QuestionClick(options, TAnswer{});
        screen.Apply(update);
        QCOMPARE(quiz.QuestionsTotal, total);
        if (total == 0) {
            QVERIFY(!update.Message && !update.RiverName && !update.ButtonCaption);
            QCOMPARE(Q(quiz.Caption), QString("Start"));
            QCOMPARE(Q(screen.EvalLabel), QString("Evaluation:"));
            QVERIFY(!screen.OptionsEnabled);
            QCOMPARE(quiz.QuestionNumber, 0);
            return;
        }
        std::set<int> asked;
        for (int question = 1; question <= total; ++question) {
            if (question > 1)
                screen.Apply(quiz.QuestionClick(options, TAnswer{}));
            const int position = PositionOf(quiz, screen.RiverName);
            QVERIFY(position >= lowest && position <= highest);
            QVERIFY(asked.insert(position).second);
            update = quiz.QuestionClick(options, TAnswer{});
            screen.Apply(update);
        }
        QVERIFY(update.EndsQuiz);
    }

    // One generator, seeded once: the same seed asks the same rivers with the same boxes.
    void seedFixesTheQuiz()
    {
        auto run = [](std::uint32_t seed) {
            TQuiz quiz(",");
            LoadFixture(quiz, FortyRivers());
            TScreen screen;
            TQuizOptions options;
            StartUp(quiz, screen, KindCountries, options, seed);
            QStringList shown;
            for (int question = 0; question < 20; ++question) {
                screen.Apply(quiz.QuestionClick(options, TAnswer{}));
                shown << Q(screen.RiverName) << Q(quiz.CorrectAnswer) << Q(screen.CountryCaptions[0]);
                screen.Apply(quiz.QuestionClick(options, TAnswer{}));
            }
            return shown;
        };
        QCOMPARE(run(42), run(42));
        QVERIFY(run(42) != run(43));
    }

    // A Quiz menu item during a quiz abandons it.
    void abandonQuiz()
    {
        TQuiz quiz(",");
        LoadFixture(quiz, FortyRivers());
        TScreen screen;
        TQuizOptions options;
        StartUp(quiz, screen, KindLength, options);
        screen.Apply(quiz.QuestionClick(options, TAnswer{}));
        screen.Apply(quiz.QuestionClick(options, TAnswer{}));
        screen.Apply(quiz.QuestionClick(options, TAnswer{}));
        QCOMPARE(quiz.QuestionNumber, 2);
        screen.Apply(quiz.SelectKind(KindDischarge, options));
        QCOMPARE(Q(screen.ButtonCaption), QString("Start"));
        QVERIFY(screen.OptionsEnabled);
        QCOMPARE(quiz.QuestionNumber, 0);
        QCOMPARE(quiz.CorrectCount, 0);
        QCOMPARE(Cells(screen), (QStringList{"", "", "", ""}));
        QCOMPARE(Q(screen.Title), QString("Orvana quiz: World rivers - Average discharge."));
        screen.Apply(quiz.QuestionClick(options, TAnswer{}));
        QCOMPARE(quiz.QuestionNumber, 1);
        QCOMPARE(Q(screen.EvalLabel), QString("Evaluation (1/20):"));
    }
};

QTEST_GUILESS_MAIN(TestQuizCycle)
#include "test_quiz_cycle.moc"

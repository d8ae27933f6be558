// Thousands of whole quizzes with random answers through the engine, every invariant of the
// quiz cycle checked after every step.

#include "load_in_folder.h"
#include "quiz/outflows.h"
#include "quiz/quiz_cycle.h"
#include "quiz/selection.h"
#include "river_data/text.h"

#include <QDir>
#include <QtTest>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

constexpr std::array<TRiverList, 10> AllRiverLists = {
    TRiverList::List25, TRiverList::List50, TRiverList::List100, TRiverList::Full, TRiverList::AF,
    TRiverList::AS25,   TRiverList::AS50,   TRiverList::EU,      TRiverList::NA,   TRiverList::SA,
};

constexpr std::array<TQuizKind, 6> AllKinds = {TQuizKind::Length,  TQuizKind::DrainageArea, TQuizKind::Discharge,
                                               TQuizKind::Outflow, TQuizKind::Continent,    TQuizKind::Countries};

// The fixed items of the continent answer list.
const std::vector<std::string> ContinentItems = {"Africa", "Asia", "Australia", "Europe",
                                                 "Europe/Asia", "North America", "South America"};

bool Contains(const std::vector<std::string> &texts, const std::string &text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

bool AllDistinct(std::vector<std::string> texts)
{
    std::sort(texts.begin(), texts.end());
    return std::adjacent_find(texts.begin(), texts.end()) == texts.end();
}

// One data folder soaked with quizzes; Check() collects the first broken invariant.
class TSoak {
public:
    TSoak(TQuiz &quiz, bool shippedData, std::uint32_t seed) : Quiz(quiz), Shipped(shippedData), Random(seed)
    {
        for (std::size_t i = 0; i < Quiz.Rivers().size(); ++i)
            PositionsByName[Quiz.Rivers()[i].Name].push_back(static_cast<int>(i));
        NamesUnique = PositionsByName.size() == Quiz.Rivers().size();
        Quiz.SetStartValues();
        Drainages = Quiz.DrainageList();
        Discharges = Quiz.DischargeList();
        Lengths = Quiz.LengthList();
    }

    /// Runs one whole quiz; false when an invariant broke (Failure says which).
    bool RunQuiz(TQuizKind kind, TRiverList list, bool miles, bool manual)
    {
        Context = "kind " + std::to_string(static_cast<int>(kind)) + ", list " + std::to_string(static_cast<int>(list)) +
                  (miles ? ", miles" : ", km") + (manual ? ", manual" : ", selection");
        ChooseOptions(list, miles, manual);
        Quiz.SelectKind(kind, Options);
        if (!Check(Quiz.Step() == TQuizStep::Start && Quiz.QuestionNumber() == 0 && Quiz.CorrectCount() == 0,
                   "a new quiz starts from nothing asked"))
            return false;

        const bool refused =
            (kind == TQuizKind::Continent && Quiz.ContinentFilter() != "--") ||
            (kind == TQuizKind::Countries && (Quiz.ContinentFilter() == "AU" || Quiz.ContinentFilter() == "NA"));
        TStepResult result = Quiz.QuestionClick(Options, TAnswer{});
        if (refused) {
            return Check(std::holds_alternative<TRefusal>(result), "the unsuited Start is refused") &&
                   Check(Quiz.Step() == TQuizStep::Start && Quiz.QuestionNumber() == 0, "a refused Start asks nothing");
        }
        AskedPositions.clear();
        AskedNames.clear();
        if (Quiz.QuestionsTotal() == 0) {
            return Check(Quiz.Step() == TQuizStep::Start && std::holds_alternative<TNothingToAsk>(result),
                         "no river, no question") &&
                   CheckCounters();
        }
        // Start shortens a quiz below the list's count only when the data lacks rivers.
        if (!Check(!Shipped || Quiz.QuestionsTotal() == std::min(Quiz.QuestionsOption(), Quiz.RiversAvailable()),
                   "the shipped data holds every river its list promises"))
            return false;
        if (!CheckQuestion(result))
            return false;
        for (;;) {
            const TVerdict verdict = Judge();
            if (Failed())
                return false;
            if (verdict.QuizOver) {
                if (!Check(Quiz.QuestionNumber() == Quiz.QuestionsTotal(), "the quiz ends after its last question") ||
                    !CheckFlags())
                    return false;
                ++Quizzes;
                return Check(Quiz.Step() == TQuizStep::Start && !Quiz.Running(), "back to Start");
            }
            if (!Check(Quiz.Step() == TQuizStep::Question, "Question after a judged answer"))
                return false;
            result = Quiz.QuestionClick(Options, TAnswer{});
            if (!CheckQuestion(result))
                return false;
        }
    }

    std::string Failure;
    int Quizzes = 0;
    int Questions = 0;

private:
    bool Failed() const { return !Failure.empty(); }

    bool Check(bool holds, const char *what)
    {
        if (!holds && Failure.empty()) {
            std::ostringstream text;
            text << what << " (" << Context << ", question " << Quiz.QuestionNumber() << "/" << Quiz.QuestionsTotal()
                 << ", correct " << Quiz.CorrectCount() << ", available " << Quiz.RiversAvailable() << ")";
            Failure = text.str();
        }
        return holds;
    }

    bool CheckCounters()
    {
        return Check(0 <= Quiz.CorrectCount() && Quiz.CorrectCount() <= Quiz.QuestionNumber() &&
                         Quiz.QuestionNumber() <= Quiz.QuestionsTotal() &&
                         Quiz.QuestionsTotal() <= Quiz.RiversAvailable(),
                     "0 <= CorrectCount <= QuestionNumber <= QuestionsTotal <= RiversAvailable");
    }

    void ChooseOptions(TRiverList list, bool miles, bool manual)
    {
        if (Options.Miles != miles) {
            Options.Miles = miles;
            Quiz.ChangeLengthUnit(Options);
            Lengths = Quiz.LengthList();
        }
        Options.RiverList = list;
        Quiz.SelectRiverList(Options);
        Options.OutflowManual = manual;
        // Now and then more questions than any list holds.
        Quiz.SetQuestionsOption(std::to_string(Draw(8) == 0 ? 200 : 5 + Draw(30)));
    }

    int Draw(int n) { return std::uniform_int_distribution<int>(0, n - 1)(Random); }

    // After the last question: the flags set are exactly the rivers asked.
    bool CheckFlags()
    {
        std::set<int> flagged;
        for (std::size_t i = 0; i < Quiz.RiverDone().size(); ++i) {
            if (Quiz.RiverDone()[i])
                flagged.insert(static_cast<int>(i));
        }
        return Check(flagged == AskedPositions, "RiverDone flags exactly the rivers asked");
    }

    // The question just asked: the river shown, newly flagged, and what its kind needs.
    bool CheckQuestion(const TStepResult &result)
    {
        const TQuestion *question = std::get_if<TQuestion>(&result);
        if (!CheckCounters() || !Check(Quiz.Step() == TQuizStep::Answer, "a question waits for its answer") ||
            !Check(Quiz.RiverDone().size() == Quiz.Rivers().size(), "RiverDone is as long as Rivers") ||
            !Check(question != nullptr, "a question shows a river"))
            return false;
        int position = -1;
        for (int candidate : PositionsByName[question->RiverName]) {
            if (Quiz.RiverDone()[candidate] && AskedPositions.count(candidate) == 0) {
                position = candidate;
                break;
            }
        }
        ++Questions;
        if (!Check(position >= 0, "the river shown is flagged and was not asked before") ||
            !Check(!NamesUnique || AskedNames.insert(question->RiverName).second, "no river name is asked twice"))
            return false;
        AskedPositions.insert(position);
        const TRiver &river = Quiz.Rivers()[position];
        if (!Check(question->Outflows.has_value() == (Quiz.QuizKind() == TQuizKind::Outflow && !Options.OutflowManual),
                   "an outflow question with the selection list, and only that, offers outflows") ||
            !Check(question->Countries.has_value() == (Quiz.QuizKind() == TQuizKind::Countries),
                   "a drainage-countries question, and only that, offers countries"))
            return false;
        if (question->Outflows)
            Outflows = *question->Outflows;
        if (question->Countries)
            Captions = *question->Countries;
        if (!Check(!IsRiverExcluded(position, river.Continent, Quiz.ContinentFilter(), Options.RiverList),
                   "the river belongs to the chosen list"))
            return false;

        switch (*Quiz.QuizKind()) {
        case TQuizKind::Length:
            return Check(!Shipped || Contains(Lengths.All(), Quiz.CorrectAnswer()),
                         "the length interval is an item of the length list");
        case TQuizKind::DrainageArea:
            return Check(river.DrainageArea != MissingValue, "a drainage question has a drainage area") &&
                   Check(!Shipped || Contains(Drainages.All(), Quiz.CorrectAnswer()),
                         "the drainage interval is an item of the drainage list");
        case TQuizKind::Discharge:
            return Check(river.Discharge != MissingValue, "a discharge question has a discharge") &&
                   Check(!Shipped || Contains(Discharges.All(), Quiz.CorrectAnswer()),
                         "the discharge interval is an item of the discharge list");
        case TQuizKind::Outflow:
            return Check(Quiz.CorrectAnswer() == river.Outflow, "the correct outflow is the river's") &&
                   (Options.OutflowManual || CheckOutflowList(river));
        case TQuizKind::Continent:
            return Check(!Shipped || Contains(ContinentItems, Quiz.CorrectAnswer()),
                         "the continent is an item of the continent list");
        case TQuizKind::Countries:
            return CheckCountryBoxes(river);
        }
        return Check(false, "a known quiz kind");
    }

    bool CheckOutflowList(const TRiver &river)
    {
        const std::vector<std::string> &items = Outflows.All();
        return Check(river.Outflow.empty() || Contains(items, river.Outflow), "the list holds the correct outflow") &&
               Check(AllDistinct(items), "the outflow names are distinct") &&
               Check(!Contains(items, river.Name) || river.Name == river.Outflow, "the list never holds the river") &&
               Check(std::is_sorted(items.begin(), items.end()), "the outflow list is sorted by bytes") &&
               Check(Outflows.Selected() == (items.empty() ? -1 : 0), "the first outflow is selected") &&
               Check(!Shipped || items.size() == 10, "ten outflows with the shipped data");
    }

    bool CheckCountryBoxes(const TRiver &river)
    {
        std::vector<std::string> names;
        std::string pattern;
        for (const std::string &caption : Captions) {
            if (caption.empty()) {
                pattern += '0';
                continue;
            }
            if (!Check(caption[0] == ' ', "a caption is a blank and a country"))
                return false;
            names.push_back(TrimText(caption));
            pattern += Contains(river.Countries, names.back()) ? '1' : '0';
        }
        std::vector<std::string> captions(Captions.begin(), Captions.begin() + names.size());
        return Check(std::all_of(Captions.begin() + names.size(), Captions.end(),
                                 [](const std::string &c) { return c.empty(); }),
                     "empty boxes come last") &&
               Check(AllDistinct(names), "the country boxes are distinct") &&
               Check(std::is_sorted(captions.begin(), captions.end()), "the country boxes are sorted") &&
               Check(Quiz.CorrectAnswer() == pattern, "the pattern matches the boxes") &&
               Check(!Shipped || names.size() == 5, "five countries with the shipped data");
    }

    // A random answer, now and then the right one on purpose; checks the verdict and the count.
    TVerdict Judge()
    {
        TAnswer answer;
        const bool aimRight = Draw(3) == 0;
        auto pick = [&](const TItemList &list) {
            if (aimRight || list.Count() == 0)
                return aimRight ? Quiz.CorrectAnswer() : std::string();
            return list.Item(Draw(list.Count()));
        };
        std::string given;
        switch (*Quiz.QuizKind()) {
        case TQuizKind::Length:
            given = answer.Length = pick(Lengths);
            break;
        case TQuizKind::DrainageArea:
            given = answer.Drainage = pick(Drainages);
            break;
        case TQuizKind::Discharge:
            given = answer.Discharge = pick(Discharges);
            break;
        case TQuizKind::Outflow:
            if (Options.OutflowManual) {
                const std::string typed[] = {Quiz.CorrectAnswer(), FoldAccents(Quiz.CorrectAnswer()),
                                             Quiz.CorrectAnswer() + " ", Upper(Quiz.CorrectAnswer()), ""};
                answer.TypedOutflow = aimRight ? Quiz.CorrectAnswer() : typed[Draw(5)];
                given = FoldAccents(answer.TypedOutflow);
            } else {
                given = answer.Outflow = pick(Outflows);
            }
            break;
        case TQuizKind::Continent:
            given = answer.Continent =
                aimRight ? Quiz.CorrectAnswer() : ContinentItems[Draw(static_cast<int>(ContinentItems.size()))];
            break;
        case TQuizKind::Countries:
            for (std::size_t box = 0; box < answer.Checked.size(); ++box)
                answer.Checked[box] = aimRight ? Quiz.CorrectAnswer()[box] == '1' : Draw(2) == 0;
            for (bool mark : answer.Checked)
                given += mark ? '1' : '0';
            break;
        }
        const bool manual = Quiz.QuizKind() == TQuizKind::Outflow && Options.OutflowManual;
        const std::string expected = manual ? FoldAccents(Quiz.CorrectAnswer()) : Quiz.CorrectAnswer();
        const bool right = given == expected;
        const std::int32_t correctBefore = Quiz.CorrectCount();
        const std::string correctAnswer = Quiz.CorrectAnswer();

        const TStepResult result = Quiz.QuestionClick(Options, answer);
        const TVerdict *verdict = std::get_if<TVerdict>(&result);
        if (!CheckCounters() || !Check(Quiz.CorrectCount() == correctBefore + (right ? 1 : 0), "the verdict counts") ||
            !Check(verdict != nullptr, "a judged answer has a verdict"))
            return TVerdict{};
        if (!right) {
            Check(verdict->Kind == TVerdictKind::False && verdict->Text.rfind("False! Correct answer = ", 0) == 0,
                  "a wrong answer gets the False verdict and its text");
        } else if (expected == correctAnswer) {
            Check(verdict->Kind == TVerdictKind::Correct && verdict->Text == "This is correct!",
                  "a right answer gets the Correct verdict and its text");
        } else {
            Check(verdict->Kind == TVerdictKind::CorrectAfterFolding &&
                      verdict->Text == "Correctly spelled answer = " + correctAnswer,
                  "a right answer spelled otherwise gets the folded verdict and the data's spelling");
        }
        return *verdict;
    }

    static std::string Upper(std::string text)
    {
        for (char &c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    }

    TQuiz &Quiz;
    bool Shipped;
    std::mt19937 Random;
    TQuizOptions Options;
    // The answer lists as the window got them, and the candidates of the last question.
    TItemList Lengths;
    TItemList Drainages;
    TItemList Discharges;
    TItemList Outflows;
    TCountryCaptions Captions{};
    std::map<std::string, std::vector<int>> PositionsByName;
    bool NamesUnique = true;
    std::string Context;
    std::set<int> AskedPositions;
    std::set<std::string> AskedNames;
};

} // namespace

class TestSoak : public QObject {
    Q_OBJECT

private slots:
    void wholeQuizzes_data();
    void wholeQuizzes();
};

void TestSoak::wholeQuizzes_data()
{
    QTest::addColumn<QString>("folder"); // holds data/
    QTest::addColumn<bool>("shipped");
    QTest::addColumn<QString>("separator"); // the regional thousands separator
    QTest::addColumn<int>("rounds");

    const QString shipped = QStringLiteral(ORVANA1_SOURCE_DIR);
    QTest::newRow("shipped data") << shipped << true << "," << 6;
    QTest::newRow("shipped data, a separator of three bytes") << shipped << true << QString(QChar(0x202F)) << 2;
    QTest::newRow("fourteen rivers, small pools, odd values")
        << QString(ORVANA1_TEST_DATA "/soak_small") << false << "." << 10;
    QTest::newRow("no river at all") << QString(ORVANA1_TEST_DATA "/soak_no_rivers") << false << "" << 1;
}

void TestSoak::wholeQuizzes()
{
    QFETCH(QString, folder);
    QFETCH(bool, shipped);
    QFETCH(QString, separator);
    QFETCH(int, rounds);

    TRivers rivers;
    TAllContinentData continents;
    LoadRiverDataIn(folder, rivers, continents);
    if (QTest::currentTestFailed())
        return;
    TQuiz quiz(separator.toStdString());
    quiz.SetRecords(std::move(rivers), std::move(continents));

    int quizzes = 0;
    int questions = 0;
    for (int round = 0; round < rounds; ++round) {
        quiz.SeedRandom(static_cast<std::uint32_t>(round) + 1);
        TSoak soak(quiz, shipped, static_cast<std::uint32_t>(round) * 7919u + 17u);
        for (TQuizKind kind : AllKinds) {
            for (TRiverList list : AllRiverLists) {
                for (bool miles : {false, true}) {
                    for (bool manual : {false, true}) {
                        const bool whole = soak.RunQuiz(kind, list, miles, manual);
                        QVERIFY2(whole, qPrintable(QString::fromStdString(soak.Failure)));
                    }
                }
            }
        }
        quizzes += soak.Quizzes;
        questions += soak.Questions;
    }
    if (shipped)
        QVERIFY(quizzes > 400);
    qInfo("%d whole quizzes, %d questions", quizzes, questions);
}

QTEST_GUILESS_MAIN(TestSoak)
#include "test_soak.moc"

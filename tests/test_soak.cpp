// Thousands of whole quizzes with random answers through the engine, every invariant of the
// quiz cycle checked after every step.

#include "load_in_folder.h"
#include "quiz/outflows.h"
#include "quiz/quiz_cycle.h"
#include "quiz_view/quiz_test_view.h"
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
    TSoak(TQuiz &quiz, bool shippedData, std::uint32_t seed)
        : Quiz(quiz), Seen(quiz), Shipped(shippedData), Random(seed)
    {
        for (std::size_t i = 0; i < Seen.Rivers().size(); ++i)
            PositionsByName[Seen.Rivers()[i].Name].push_back(static_cast<int>(i));
        NamesUnique = PositionsByName.size() == Seen.Rivers().size();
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
        Quiz.SelectKind(kind);
        if (!Check(Quiz.Step() == TQuizStep::Start && Seen.QuestionNumber() == 0 && Seen.CorrectCount() == 0,
                   "a new quiz starts from nothing asked"))
            return false;

        const bool refused =
            (kind == TQuizKind::Continent && Seen.ContinentFilter() != "--") ||
            (kind == TQuizKind::Countries && (Seen.ContinentFilter() == "AU" || Seen.ContinentFilter() == "NA"));
        TStepResult result = Quiz.QuestionClick(TAnswer{});
        if (refused) {
            return Check(std::holds_alternative<TRefusal>(result), "the unsuited Start is refused") &&
                   Check(Quiz.Step() == TQuizStep::Start && Seen.QuestionNumber() == 0, "a refused Start asks nothing");
        }
        AskedPositions.clear();
        AskedNames.clear();
        if (Seen.QuestionsTotal() == 0) {
            return Check(Quiz.Step() == TQuizStep::Start && std::holds_alternative<TNothingToAsk>(result),
                         "no river, no question") &&
                   CheckCounters();
        }
        // Start shortens a quiz below the list's count only when the data lacks rivers.
        if (!Check(!Shipped || Seen.QuestionsTotal() == std::min(Seen.QuestionsOption(), Seen.RiversAvailable()),
                   "the shipped data holds every river its list promises"))
            return false;
        if (!CheckQuestion(result))
            return false;
        for (;;) {
            const TVerdict verdict = Judge();
            if (Failed())
                return false;
            if (verdict.QuizOver) {
                if (!Check(Seen.QuestionNumber() == Seen.QuestionsTotal(), "the quiz ends after its last question") ||
                    !CheckFlags())
                    return false;
                ++Quizzes;
                return Check(Quiz.Step() == TQuizStep::Start && !Quiz.Running(), "back to Start");
            }
            if (!Check(Quiz.Step() == TQuizStep::Question, "Question after a judged answer"))
                return false;
            result = Quiz.QuestionClick(TAnswer{});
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
            text << what << " (" << Context << ", question " << Seen.QuestionNumber() << "/" << Seen.QuestionsTotal()
                 << ", correct " << Seen.CorrectCount() << ", available " << Seen.RiversAvailable() << ")";
            Failure = text.str();
        }
        return holds;
    }

    bool CheckCounters()
    {
        return Check(0 <= Seen.CorrectCount() && Seen.CorrectCount() <= Seen.QuestionNumber() &&
                         Seen.QuestionNumber() <= Seen.QuestionsTotal() &&
                         Seen.QuestionsTotal() <= Seen.RiversAvailable(),
                     "0 <= CorrectCount <= QuestionNumber <= QuestionsTotal <= RiversAvailable");
    }

    void ChooseOptions(TRiverList list, bool miles, bool manual)
    {
        if (Options.Miles != miles) {
            Options.Miles = miles;
            Quiz.ChangeLengthUnit(miles);
            Lengths = Quiz.LengthList();
        }
        Options.RiverList = list;
        Quiz.SelectRiverList(list);
        Options.OutflowManual = manual;
        Quiz.SelectOutflowEntry(manual);
        // Now and then more questions than any list holds.
        Quiz.SetQuestionsOption(std::to_string(Draw(8) == 0 ? 200 : 5 + Draw(30)));
    }

    int Draw(int n) { return std::uniform_int_distribution<int>(0, n - 1)(Random); }

    // After the last question: the flags set are exactly the rivers asked.
    bool CheckFlags()
    {
        std::set<int> flagged;
        for (std::size_t i = 0; i < Seen.RiverDone().size(); ++i) {
            if (Seen.RiverDone()[i])
                flagged.insert(static_cast<int>(i));
        }
        return Check(flagged == AskedPositions, "RiverDone flags exactly the rivers asked");
    }

    // The question just asked: the river shown, newly flagged, and what its kind needs.
    bool CheckQuestion(const TStepResult &result)
    {
        const TQuestion *question = std::get_if<TQuestion>(&result);
        if (!CheckCounters() || !Check(Quiz.Step() == TQuizStep::Answer, "a question waits for its answer") ||
            !Check(Seen.RiverDone().size() == Seen.Rivers().size(), "RiverDone is as long as Rivers") ||
            !Check(question != nullptr, "a question shows a river"))
            return false;
        int position = -1;
        for (int candidate : PositionsByName[question->RiverName]) {
            if (Seen.RiverDone()[candidate] && AskedPositions.count(candidate) == 0) {
                position = candidate;
                break;
            }
        }
        ++Questions;
        if (!Check(position >= 0, "the river shown is flagged and was not asked before") ||
            !Check(!NamesUnique || AskedNames.insert(question->RiverName).second, "no river name is asked twice"))
            return false;
        AskedPositions.insert(position);
        const TRiver &river = Seen.Rivers()[position];
        Asked = &river;
        if (!Check(question->Outflows.has_value() == (Seen.QuizKind() == TQuizKind::Outflow && !Options.OutflowManual),
                   "an outflow question with the selection list, and only that, offers outflows") ||
            !Check(question->Countries.has_value() == (Seen.QuizKind() == TQuizKind::Countries),
                   "a drainage-countries question, and only that, offers countries"))
            return false;
        if (question->Outflows)
            Outflows = *question->Outflows;
        if (question->Countries)
            Captions = *question->Countries;
        if (!Check(!IsRiverExcluded(position, river.Continent, Seen.ContinentFilter(), Options.RiverList),
                   "the river belongs to the chosen list"))
            return false;

        switch (*Seen.QuizKind()) {
        case TQuizKind::Length:
            return Check(!Shipped || Contains(Lengths.All(), Seen.CorrectAnswer()),
                         "the length interval is an item of the length list");
        case TQuizKind::DrainageArea:
            return Check(river.DrainageArea != MissingValue, "a drainage question has a drainage area") &&
                   Check(!Shipped || Contains(Drainages.All(), Seen.CorrectAnswer()),
                         "the drainage interval is an item of the drainage list");
        case TQuizKind::Discharge:
            return Check(river.Discharge != MissingValue, "a discharge question has a discharge") &&
                   Check(!Shipped || Contains(Discharges.All(), Seen.CorrectAnswer()),
                         "the discharge interval is an item of the discharge list");
        case TQuizKind::Outflow:
            return Check(Seen.CorrectAnswer() == river.Outflow, "the correct outflow is the river's") &&
                   (Options.OutflowManual || CheckOutflowList(river));
        case TQuizKind::Continent:
            return Check(!Shipped || Contains(ContinentItems, Seen.CorrectAnswer()),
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
               Check(Seen.CorrectAnswer() == pattern, "the pattern matches the boxes") &&
               Check(!Shipped || names.size() == 5, "five countries with the shipped data");
    }

    // A random answer, now and then the right one on purpose; checks the verdict and the count
    // against the verdict the answer was chosen to get.
    TVerdict Judge()
    {
        const bool aimRight = Draw(3) == 0;
        const std::string correct = Seen.CorrectAnswer();
        TAnswer answer;
        TVerdictKind deserved = TVerdictKind::False;
        // An entry of the list shown: right exactly when it is the correct answer's text.
        auto pick = [&](const std::vector<std::string> &items) {
            const std::string item =
                aimRight ? correct : items.empty() ? std::string() : items[Draw(static_cast<int>(items.size()))];
            deserved = item == correct ? TVerdictKind::Correct : TVerdictKind::False;
            answer = item;
        };
        switch (*Seen.QuizKind()) {
        case TQuizKind::Length:
            pick(Lengths.All());
            break;
        case TQuizKind::DrainageArea:
            pick(Drainages.All());
            break;
        case TQuizKind::Discharge:
            pick(Discharges.All());
            break;
        case TQuizKind::Outflow:
            if (Options.OutflowManual)
                TypeOutflow(aimRight ? 0 : Draw(5), correct, answer, deserved);
            else
                pick(Outflows.All());
            break;
        case TQuizKind::Continent:
            pick(ContinentItems);
            break;
        case TQuizKind::Countries:
            deserved = CheckCountries(aimRight, answer);
            break;
        }
        const bool right = deserved != TVerdictKind::False;
        const std::int32_t correctBefore = Seen.CorrectCount();

        const TStepResult result = Quiz.QuestionClick(answer);
        const TVerdict *verdict = std::get_if<TVerdict>(&result);
        if (!CheckCounters() || !Check(Seen.CorrectCount() == correctBefore + (right ? 1 : 0), "the verdict counts") ||
            !Check(verdict != nullptr, "a judged answer has a verdict"))
            return TVerdict{};
        switch (deserved) {
        case TVerdictKind::False:
            Check(verdict->Kind == TVerdictKind::False && verdict->Text.rfind("False! Correct answer = ", 0) == 0,
                  "a wrong answer gets the False verdict and its text");
            break;
        case TVerdictKind::Correct:
            Check(verdict->Kind == TVerdictKind::Correct && verdict->Text == "This is correct!",
                  "a right answer gets the Correct verdict and its text");
            break;
        case TVerdictKind::CorrectAfterFolding:
            Check(verdict->Kind == TVerdictKind::CorrectAfterFolding &&
                      verdict->Text == "Correctly spelled answer = " + correct,
                  "a right answer spelled otherwise gets the folded verdict and the data's spelling");
            break;
        }
        return *verdict;
    }

    // One of five ways to type the outflow, with the verdict each deserves: as the data spell
    // it or without its accents (both right, and right apart from the spelling when the name
    // has accents), with a blank after it, in capitals, or nothing; letter case and blanks
    // count.
    static void TypeOutflow(int way, const std::string &correct, TAnswer &answer, TVerdictKind &deserved)
    {
        const std::string plain = FoldAccents(correct);
        const TVerdictKind right = plain == correct ? TVerdictKind::Correct : TVerdictKind::CorrectAfterFolding;
        const auto rightWhen = [right](bool same) { return same ? right : TVerdictKind::False; };
        switch (way) {
        case 0:
            answer = correct;
            deserved = right;
            return;
        case 1:
            answer = plain;
            deserved = right;
            return;
        case 2:
            answer = correct + " ";
            deserved = TVerdictKind::False;
            return;
        case 3:
            answer = Upper(correct);
            deserved = rightWhen(Upper(correct) == correct);
            return;
        default:
            answer = std::string();
            deserved = rightWhen(correct.empty());
            return;
        }
    }

    // Check marks on the boxes, the right ones or at random; right exactly when the marked
    // boxes are those that name one of the river's countries.
    TVerdictKind CheckCountries(bool aimRight, TAnswer &answer)
    {
        TCountryChecks checked{};
        bool right = true;
        for (std::size_t box = 0; box < checked.size(); ++box) {
            const bool belongs = !Captions[box].empty() && Contains(Asked->Countries, TrimText(Captions[box]));
            checked[box] = aimRight ? belongs : Draw(2) == 0;
            right = right && checked[box] == belongs;
        }
        answer = checked;
        return right ? TVerdictKind::Correct : TVerdictKind::False;
    }

    static std::string Upper(std::string text)
    {
        for (char &c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    }

    TQuiz &Quiz;
    TQuizTestView Seen;
    bool Shipped;
    std::mt19937 Random;
    // The settings of the Options menu the current quiz runs with.
    struct {
        TRiverList RiverList = TRiverList::List25;
        bool OutflowManual = false;
        bool Miles = false;
    } Options;
    // The answer lists as the window got them, and the candidates of the last question.
    TItemList Lengths;
    TItemList Drainages;
    TItemList Discharges;
    TItemList Outflows;
    TCountryCaptions Captions{};
    const TRiver *Asked = nullptr; ///< the river of the question being asked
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

    int quizzes = 0;
    int questions = 0;
    for (int round = 0; round < rounds; ++round) {
        // Each round starts from the start values, as a new run of the program does.
        TQuiz quiz(separator.toStdString());
        quiz.Prepare(rivers, continents, static_cast<std::uint32_t>(round) + 1);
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

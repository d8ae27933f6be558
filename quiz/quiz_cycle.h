#pragma once

#include "quiz/countries.h"
#include "quiz/item_list.h"
#include "quiz/random.h"
#include "quiz/review.h"
#include "quiz/selection.h"
#include "river_data/records.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

/// The options the window reads from its menu check marks before every engine call.
struct TQuizOptions {
    TRiverList RiverList = TRiverList::List25;
    bool OutflowManual = false;
    bool Miles = false;
};

/// The user's answer as read from the answer controls: the selected item texts ("" when a list
/// has no selection), the typed outflow and the check marks.
struct TAnswer {
    std::string Length;
    std::string Drainage;
    std::string Discharge;
    std::string Outflow;
    std::string Continent;
    std::string TypedOutflow;
    TCountryChecks Checked{};
};

/// The step the question button performs next; its caption names it.
enum class TQuizStep { Start, Answer, Question };

/// "Start", "Answer" or "Question".
std::string StepCaption(TQuizStep step);

/// Start was refused: the quiz kind does not suit the river list, or there is no data.
struct TRefusal {
    std::string Message;
};

/// A quiz started but has no river to ask.
struct TNothingToAsk {};

/// A question was asked: the river, and the candidates when the kind offers them.
struct TQuestion {
    std::string RiverName;
    std::optional<TItemList> Outflows;            ///< the selection list of an outflow question
    std::optional<TCountryCaptions> Countries;    ///< the captions of a drainage-countries question
};

/// An answer was judged.
struct TVerdict {
    TVerdictKind Kind = TVerdictKind::False;
    std::string Text;      ///< "This is correct!", "Correctly spelled answer = …" or "False! …"
    bool QuizOver = false; ///< the last question of the quiz; QuizOverText is then shown
};

/// What a click of the question button did.
using TStepResult = std::variant<TRefusal, TNothingToAsk, TQuestion, TVerdict>;

/// The four score texts: questions, correct, false, success; all empty before a quiz's first
/// answer.
using TScoreCells = std::array<std::string, 4>;

/// The message shown after the last answer of a quiz.
extern const char *const QuizOverText;
/// What the evaluation field says while the quiz data are not loaded.
extern const char *const DataNotLoadedText;

/// The refusal of a Start for the kind with the continent filter, or the empty text when the
/// quiz can start: a continent quiz needs the world lists, a country quiz any but AU and NA.
std::string StartRefusal(TQuizKind kind, const std::string &filter);

/// The quiz: its data, its state, and every step of the quiz cycle. Takes plain values and
/// returns what happened; the window reads the rest through the getters.
class TQuiz {
public:
    explicit TQuiz(std::string thousandsSeparator);

    /// Takes the loaded records and sizes RiverDone to them; a quiz can start only after this.
    void SetRecords(TRivers rivers, TAllContinentData continents);
    /// Start values of the options.
    void SetStartValues();
    /// Seeds the generator; the window does it once, tests with their own seed.
    void SeedRandom(std::uint32_t seed);

    /// A Quiz menu item: sets the kind and prepares a new quiz of it.
    void SelectKind(TQuizKind kind, const TQuizOptions &options);
    /// After the window checked a river list item: filter and available rivers.
    void SelectRiverList(const TQuizOptions &options);
    /// The text the number-of-questions box proposes.
    std::string ProposedQuestions() const;
    /// The text the number-of-questions box gave back; throws TConversionError when it is no
    /// integer (QuestionsOption then keeps its value).
    void SetQuestionsOption(const std::string &confirmed);
    /// After the window toggled the miles option.
    void ChangeLengthUnit(const TQuizOptions &options);

    /// The question button: Start and Ask, Ask, or Judge, as Step() says.
    TStepResult QuestionClick(const TQuizOptions &options, const TAnswer &answer);

    // The data.
    const TRivers &Rivers() const { return State.Rivers; }
    const std::vector<bool> &RiverDone() const { return State.RiverDone; }
    const TAllContinentData &Continents() const { return State.Continents; }
    /// True once records were handed over.
    bool DataLoaded() const { return State.DataLoaded; }

    // The quiz state.
    /// The kind chosen last; none before the first choice.
    std::optional<TQuizKind> QuizKind() const { return State.QuizKind; }
    std::int32_t RiversAvailable() const { return State.RiversAvailable; }
    std::int32_t QuestionsOption() const { return State.QuestionsOption; }
    std::int32_t QuestionsTotal() const { return State.QuestionsTotal; }
    std::int32_t QuestionNumber() const { return State.QuestionNumber; }
    std::int32_t CorrectCount() const { return State.CorrectCount; }
    const std::string &LengthUnit() const { return State.LengthUnit; }
    const std::string &ContinentFilter() const { return State.ContinentFilter; }
    const std::string &CorrectAnswer() const { return State.CorrectAnswer; }
    /// The captions of the five country candidates ("Country 1" … before the first question).
    const TCountryCaptions &CountryCaptions() const { return State.CountryCaptions; }
    TQuizStep Step() const { return State.Step; }
    /// True from a Start that was not refused until the quiz ends; the options stay fixed then.
    bool Running() const { return State.Running; }
    const TScoreCells &ScoreCells() const { return State.ScoreCells; }
    /// The questions judged since Start, in order; emptied by Start and by a new quiz, kept
    /// after the last answer until then.
    const TQuizReview &Review() const { return State.Review; }

    /// The title line for the kind and the river list.
    std::string Title() const;
    /// "Evaluation:" before the first question, then "Evaluation (n/total):".
    std::string EvalLabel() const;
    /// The answer lists: lengths in LengthUnit, drainage areas, discharges; first item selected.
    TItemList LengthList() const;
    TItemList DrainageList() const;
    TItemList DischargeList() const;

private:
    struct TState {
        TRivers Rivers;
        std::vector<bool> RiverDone;
        TAllContinentData Continents;
        bool DataLoaded = false;

        std::optional<TQuizKind> QuizKind;
        std::int32_t RiversAvailable = 0;
        std::int32_t QuestionsOption = 0;
        std::int32_t QuestionsTotal = 0;
        std::int32_t QuestionNumber = 0;
        std::int32_t CorrectCount = 0;
        std::string LengthUnit;
        std::string ContinentFilter = NoContinent;
        std::string CorrectAnswer;
        std::string RiverName; ///< the river of the question being asked
        TCountryCaptions CountryCaptions{};
        TQuizStep Step = TQuizStep::Start;
        bool Running = false;
        TScoreCells ScoreCells{};
        TQuizReview Review;
        TRiverList QuizList = TRiverList::List25; ///< the river list checked at Start
    };

    TStepResult Start(const TQuizOptions &options);
    TStepResult Ask(const TQuizOptions &options);
    TVerdict Judge(const TQuizOptions &options, const TAnswer &answer);
    /// Adds the question just judged to the review; given is the answer as the user gave it
    /// (the checked-box pattern for the countries quiz).
    void RecordJudged(const std::string &given, TVerdictKind verdict);
    /// The picking's test: not asked yet, inside the quiz's river list, and with the value the
    /// kind needs. Start counts with it too.
    bool IsRiverAcceptable(std::size_t position) const;

    std::string ThousandsSeparator;
    TRandom Random;
    TState State;
};

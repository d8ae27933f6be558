#pragma once

#include "quiz/countries.h"
#include "quiz/item_list.h"
#include "quiz/map_round.h"
#include "quiz/quiz_kind.h"
#include "quiz/random.h"
#include "quiz/review.h"
#include "quiz/score.h"
#include "quiz/selection.h"
#include "river_data/records.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct TAtlas;

/// The answer control the current quiz is answered with: one of the five lists, the typed
/// outflow or the country boxes; None while there is nothing to answer.
enum class TAnswerRow { None, Length, DrainageArea, Discharge, OutflowList, TypedOutflow, Continent, CountryBoxes };

/// The user's answer as read from the answer row: the selected item's text ("" when the list has
/// no selection) or the typed outflow, or the check marks of the country boxes.
using TAnswer = std::variant<std::string, TCountryChecks>;

/// The step the question button performs next; its caption names it.
enum class TQuizStep { Start, Answer, Question };

/// "Start", "Answer" or "Question".
std::string StepCaption(TQuizStep step);

/// Start was refused: the quiz kind does not suit the river list, or there is no data.
struct TRefusal {
    std::string Message;
};

/// Start found nothing to ask: no river for the quiz, or no kind chosen yet.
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

    /// Takes the loaded records, sets the options to their start values and seeds the
    /// generator; a quiz can start only after this.
    void Prepare(TRivers rivers, TAllContinentData continents, std::uint32_t seed);

    /// A Quiz menu item: sets the kind and prepares a new quiz of it.
    void SelectKind(TQuizKind kind);
    /// A river list item: filter and available rivers.
    void SelectRiverList(TRiverList list);
    /// An outflow entry item: typed (manual) or picked from the selection list.
    void SelectOutflowEntry(bool manual);
    /// The miles option: lengths in miles or in kilometres.
    void ChangeLengthUnit(bool miles);
    /// The text the number-of-questions box proposes.
    std::string ProposedQuestions() const;
    /// The text the number-of-questions box gave back; throws TConversionError when it is no
    /// integer (the option then keeps its value).
    void SetQuestionsOption(const std::string &confirmed);

    /// The question button: Start and Ask, Ask, or Judge the answer, as Step() says.
    TStepResult QuestionClick(const TAnswer &answer);
    /// Starts a round over the rivers at the given positions of the river list, as Start does
    /// (refused as Start is, with the same kind and options), and asks its first question: each
    /// of them once, in random order. Rivers the quiz could not ask (outside the river list,
    /// without the kind's value) and repeated positions are left out. The number of questions
    /// a Start asks is not touched.
    TStepResult StartOver(const std::vector<std::size_t> &riverPositions);

    /// The questions of a map round over the rivers of the checked river list that the courses
    /// hold: as many as the number of questions option, each river once, in random order from
    /// the quiz's generator; none while a quiz runs or before the data are loaded.
    std::vector<TMapQuestion> MapRoundQuestions(const TCourses &courses);
    /// The questions of the review answered false again, in a new order from the quiz's generator.
    std::vector<TMapQuestion> MapPracticeQuestions(const TMapReview &review);

    /// True once records were handed over.
    bool DataLoaded() const { return State.DataLoaded; }
    /// The river list as loaded, each river with its line.
    const TRivers &Rivers() const { return State.Rivers; }
    /// The answer control of the current quiz, which QuestionClick reads the answer from.
    TAnswerRow AnswerRow() const;
    /// The captions of the five country candidates ("Country 1" … before the first question).
    const TCountryCaptions &CountryCaptions() const { return State.CountryCaptions; }
    /// "km" or "mi".
    const std::string &LengthUnit() const { return State.LengthUnit; }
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
    // Reads the state that only tests look at (tests/quiz_view/quiz_test_view.h).
    friend class TQuizTestView;
    // Decides what the map may show, from the review and the material.
    friend TAtlas AtlasOf(const TQuiz &quiz);

    /// The record of a river of Review(); none for a question of no river of the list.
    const TRiver *RiverOf(const TJudgedQuestion &question) const
    {
        return question.RiverPosition < State.Rivers.size() ? &State.Rivers[question.RiverPosition] : nullptr;
    }

    struct TState {
        TRivers Rivers;
        std::vector<bool> RiverDone;
        std::vector<bool> InRound; ///< the rivers the quiz may ask: all after Start, the given ones after StartOver
        TAllContinentData Continents;
        bool DataLoaded = false;

        std::optional<TQuizKind> QuizKind; ///< none before the first choice
        TRiverList RiverList = TRiverList::List25;
        bool OutflowManual = false;
        std::int32_t RiversAvailable = 0;
        std::int32_t QuestionsOption = 0;
        std::int32_t QuestionsTotal = 0;
        std::optional<std::int32_t> RoundTotal; ///< the questions of a round from StartOver
        std::int32_t QuestionNumber = 0;
        std::int32_t CorrectCount = 0;
        std::string LengthUnit;
        std::string ContinentFilter = NoContinent;
        std::string CorrectAnswer;
        std::size_t RiverPosition = 0; ///< where the river of the question being asked stands in Rivers
        TCountryCaptions CountryCaptions{};
        TQuizStep Step = TQuizStep::Start;
        bool Running = false;
        TScoreCells ScoreCells{};
        TQuizReview Review;
        TRiverList QuizList = TRiverList::List25; ///< the river list checked at Start
    };

    /// The answer and the correct answer as they are compared, and the answer as the review
    /// shows it.
    struct TComparedTexts {
        std::string Given;
        std::string Expected;
        std::string Shown;
    };

    TStepResult Start();
    /// Start over every river, or over the given ones only.
    TStepResult StartRound(const std::vector<std::size_t> *givenRivers);
    /// The questions of the quiz or round running or just ended.
    std::int32_t RoundQuestions() const;
    TStepResult Ask();
    TVerdict Judge(const TAnswer &answer);
    TComparedTexts CompareTexts(const TAnswer &answer) const;
    TVerdict VerdictOf(const TComparedTexts &texts) const;
    /// Counts the verdict into the score and moves on; true after the last question.
    bool Score(TVerdictKind verdict);
    /// Adds the question just judged to the review; given is the answer as the user gave it
    /// (the checked-box pattern for the countries quiz).
    void RecordJudged(const std::string &given, TVerdictKind verdict);
    /// Nothing asked, nothing counted, nothing to review.
    void ResetProgress();
    /// The picking's test: in the round, not asked yet, inside the quiz's river list, and with
    /// the value the kind needs. Start counts with it too.
    bool IsRiverAcceptable(std::size_t position) const;
    /// The correct answer of the river for the quiz kind, as the answer is compared with it; for
    /// the countries quiz the pattern of the candidates just put on the boxes.
    std::string CorrectAnswerFor(const TRiver &river) const;

    std::string ThousandsSeparator;
    TRandom Random;
    TState State;
};

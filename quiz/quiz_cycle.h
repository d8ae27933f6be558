#pragma once

#include "quiz/countries.h"
#include "quiz/item_list.h"
#include "quiz/random.h"
#include "quiz/selection.h"
#include "river_data/records.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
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

enum class TEvalColour { Default, Green, Yellow, Red };

/// The text and colour of the evaluation field.
struct TEvaluation {
    std::string Text;
    TEvalColour Colour = TEvalColour::Default;
};

enum class TMessageKind { Error, Information };

/// A modal message box captioned "Orvana quiz".
struct TMessage {
    TMessageKind Kind = TMessageKind::Information;
    std::string Text;
};

/// Which answer row is shown: the one of the kind (kind 6: the country boxes); for kind 4 the
/// outflow edit box instead of the list when OutflowManual.
struct TAnswerLayout {
    std::int32_t Kind = 0;
    bool OutflowManual = false;
};

/// What the window must change after an engine step; fields left empty stay as they are.
struct TScreenUpdate {
    std::optional<std::string> Title;                 ///< stTitle
    std::optional<TAnswerLayout> Layout;              ///< visible answer controls
    bool SelectFirstAnswers = false;                  ///< select item 0 of each answer list
    std::optional<TCountryCaptions> CountryCaptions;  ///< cbCountry1..5 captions
    bool UncheckCountries = false;                    ///< clear the five check marks
    std::optional<TItemList> LengthItems;             ///< cobLength
    std::optional<TItemList> DrainageItems;           ///< cobDrainage
    std::optional<TItemList> DischargeItems;          ///< cobDischarge
    std::optional<TItemList> OutflowItems;            ///< cobOutflow
    std::optional<std::string> OutflowText;           ///< edOutflow
    std::optional<std::string> LengthUnitCaption;     ///< laULength
    std::optional<std::string> RiverName;             ///< edName
    std::optional<TEvaluation> Evaluation;            ///< edEval
    std::optional<std::string> EvalLabel;             ///< laEval
    std::optional<std::array<std::string, 4>> ScoreCells; ///< sgEval column 1, rows 0 to 3
    std::optional<std::string> ButtonCaption;         ///< btQuestion
    std::optional<bool> OptionsEnabled;               ///< the Options menu
    std::optional<TMessage> Message;                  ///< shown last, modally
    bool EndsQuiz = false; ///< after the message is closed the window calls EndQuiz()
};

/// The quiz: its data, its state under the names the window's fields have, and every step of
/// the quiz cycle. Takes plain values, returns what the window must show.
class TQuiz {
public:
    explicit TQuiz(std::string thousandsSeparator);

    // The data, loaded once, then read in place (only RiverDone changes).
    TRivers Rivers;
    std::vector<bool> RiverDone;
    TAllContinentData Continents;
    bool DataLoaded = false; ///< true only after a completed load

    // The quiz state.
    std::int32_t QuizKind = 0;
    std::int32_t RiversAvailable = 0;
    std::int32_t QuestionsOption = 0;
    std::int32_t QuestionsTotal = 0;
    std::int32_t QuestionNumber = 0;
    std::int32_t CorrectCount = 0;
    std::string LengthUnit;
    std::string ContinentFilter;
    std::string CorrectAnswer;
    std::string Caption;             ///< the question button's caption: the state of the cycle (already
                                     ///< "Start" while the final message is open)
    TCountryCaptions CountryBoxes{}; ///< the captions on the five country boxes

    /// The load sequence below the working directory; sets DataLoaded when it completes.
    /// Errors propagate (TDataError).
    void LoadData();
    /// Start values and the three fixed answer lists.
    TScreenUpdate SetStartValues();
    /// Seeds the generator; the window does it once, tests with their own seed.
    void SeedRandom(std::uint32_t seed);

    /// A Quiz menu item: sets the kind and prepares that quiz.
    TScreenUpdate SelectKind(std::int32_t kind, const TQuizOptions &options);
    /// Puts the window back to a new quiz of the current kind.
    TScreenUpdate SetupQuiz(const TQuizOptions &options);
    /// After the window checked a river list item: filter, available rivers and title.
    TScreenUpdate SelectRiverList(const TQuizOptions &options);
    /// The text the number-of-questions box proposes.
    std::string ProposedQuestions() const;
    /// The text the number-of-questions box gave back; throws TConversionError when it is no
    /// integer (QuestionsOption then keeps its value).
    void SetQuestionsOption(const std::string &confirmed);
    /// After the window switched the outflow entry mode.
    TScreenUpdate SelectOutflowEntry(const TQuizOptions &options);
    /// After the window toggled the miles option.
    TScreenUpdate ChangeLengthUnit(const TQuizOptions &options);

    /// The question button: Start and Ask, Ask, or Judge, as the caption says.
    TScreenUpdate QuestionClick(const TQuizOptions &options, const TAnswer &answer);
    /// After the final message is closed: back to "Start", Options enabled.
    TScreenUpdate EndQuiz();

private:
    TScreenUpdate Start(const TQuizOptions &options);
    void Ask(const TQuizOptions &options, TScreenUpdate &update);
    TScreenUpdate Judge(const TQuizOptions &options, const TAnswer &answer);
    /// The picking's test: not asked yet, inside the quiz's river list, and with the value the
    /// kind needs. Start counts with it too.
    bool IsRiverAcceptable(std::size_t position) const;

    std::string ThousandsSeparator;
    TRandom Random;
    TRiverList QuizList = TRiverList::List25; ///< the river list checked at Start
};

#include "quiz/quiz_cycle.h"

#include "quiz/intervals.h"
#include "quiz/outflows.h"
#include "river_data/rivers_file.h"
#include "river_data/text.h"

#include <algorithm>
#include <utility>

const char *const QuizOverText = "All questions have been done. Quiz over.";
const char *const DataNotLoadedText = "The quiz data could not be loaded.";

namespace {

const std::string NotLoadedText =
    "The quiz data could not be loaded, so no quiz can start. Put the data files in place and start "
    "Orvana quiz again.";

constexpr std::int32_t FewestQuestions = 10;

// The captions of the boxes whose character in the pattern is "1", in box order.
std::vector<std::string> MarkedCaptions(const TCountryCaptions &captions, const std::string &pattern)
{
    std::vector<std::string> marked;
    for (std::size_t box = 0; box < captions.size() && box < pattern.size(); ++box) {
        if (pattern[box] == '1')
            marked.push_back(captions[box]);
    }
    return marked;
}

// The names on the marked boxes, without the captions' leading blank.
std::string CountryNames(const TCountryCaptions &captions, const std::string &pattern)
{
    std::vector<std::string> names;
    for (const std::string &caption : MarkedCaptions(captions, pattern)) {
        if (std::string name = TrimText(caption); !name.empty())
            names.push_back(std::move(name));
    }
    return JoinCountries(names);
}

} // namespace

std::string StepCaption(TQuizStep step)
{
    switch (step) {
    case TQuizStep::Start:
        break;
    case TQuizStep::Answer:
        return "Answer";
    case TQuizStep::Question:
        return "Question";
    }
    return "Start";
}

std::string StartRefusal(TQuizKind kind, const std::string &filter)
{
    if (kind == TQuizKind::Continent && filter != NoContinent)
        return "You can't do a continent quiz with actual selections!";
    if (kind == TQuizKind::Countries && (filter == "AU" || filter == "NA"))
        return "You can't do a country quiz with actual selections!";
    return std::string();
}

TQuiz::TQuiz(std::string thousandsSeparator) : ThousandsSeparator(std::move(thousandsSeparator)), Random(0) {}

void TQuiz::Prepare(TRivers rivers, TAllContinentData continents, std::uint32_t seed)
{
    State.Rivers = std::move(rivers);
    State.RiverDone.assign(State.Rivers.size(), false);
    State.InRound.assign(State.Rivers.size(), true);
    State.Continents = std::move(continents);
    State.DataLoaded = true;

    State.ContinentFilter = NoContinent;
    State.RiversAvailable = 25;
    State.QuestionsOption = 20;
    State.LengthUnit = "km";
    Random = TRandom(seed);
}

void TQuiz::SelectKind(TQuizKind kind)
{
    State.QuizKind = kind;
    if (kind == TQuizKind::Countries) {
        for (std::size_t i = 0; i < State.CountryCaptions.size(); ++i)
            State.CountryCaptions[i] = "Country " + std::to_string(i + 1);
    }
    State.RiversAvailable = CountAvailableRivers(State.Rivers, kind, State.ContinentFilter, State.RiverList);
    State.QuestionsTotal = State.QuestionsOption;
    State.RoundTotal.reset();
    ResetProgress();
    State.Step = TQuizStep::Start;
    State.Running = false;
}

void TQuiz::SelectRiverList(TRiverList list)
{
    State.RiverList = list;
    State.ContinentFilter = ContinentFilterOf(list);
    State.RiversAvailable = CountAvailableRivers(State.Rivers, State.QuizKind, State.ContinentFilter, list);
}

void TQuiz::SelectOutflowEntry(bool manual)
{
    State.OutflowManual = manual;
}

void TQuiz::ChangeLengthUnit(bool miles)
{
    State.LengthUnit = miles ? "mi" : "km";
}

std::string TQuiz::ProposedQuestions() const
{
    return std::to_string(State.QuestionsTotal);
}

void TQuiz::SetQuestionsOption(const std::string &confirmed)
{
    if (confirmed.empty())
        return;
    State.QuestionsOption = std::max(TextToInt(confirmed), FewestQuestions);
}

TStepResult TQuiz::StartOver(const std::vector<std::size_t> &riverPositions)
{
    return StartRound(&riverPositions);
}

std::vector<TMapQuestion> TQuiz::MapRoundQuestions(const TCourses &courses)
{
    if (!State.DataLoaded || State.Running)
        return {};
    return DrawMapQuestions(MapCandidates(State.Rivers, courses, State.ContinentFilter, State.RiverList),
                            static_cast<std::size_t>(State.QuestionsOption), Random);
}

std::vector<TMapQuestion> TQuiz::MapPracticeQuestions(const TMapReview &review)
{
    return Shuffled(MissedQuestions(review), Random);
}

TStepResult TQuiz::QuestionClick(const TAnswer &answer)
{
    switch (State.Step) {
    case TQuizStep::Start:
        return Start();
    case TQuizStep::Question:
        return Ask();
    case TQuizStep::Answer:
        break;
    }
    return Judge(answer);
}

TAnswerRow TQuiz::AnswerRow() const
{
    // Without the data there is nothing to answer with.
    if (!State.DataLoaded || !State.QuizKind)
        return TAnswerRow::None;
    switch (*State.QuizKind) {
    case TQuizKind::Length:
        return TAnswerRow::Length;
    case TQuizKind::DrainageArea:
        return TAnswerRow::DrainageArea;
    case TQuizKind::Discharge:
        return TAnswerRow::Discharge;
    case TQuizKind::Outflow:
        return State.OutflowManual ? TAnswerRow::TypedOutflow : TAnswerRow::OutflowList;
    case TQuizKind::Continent:
        return TAnswerRow::Continent;
    case TQuizKind::Countries:
        return TAnswerRow::CountryBoxes;
    }
    return TAnswerRow::None;
}

std::string TQuiz::Title() const
{
    return TitleText(State.QuizKind, State.ContinentFilter);
}

std::string TQuiz::EvalLabel() const
{
    // Start and every new quiz set the number back to 0; each question counts it up.
    if (State.QuestionNumber == 0)
        return "Evaluation:";
    return "Evaluation (" + std::to_string(State.QuestionNumber) + "/" + std::to_string(RoundQuestions()) + "):";
}

TItemList TQuiz::LengthList() const
{
    TItemList items;
    FillLengthList(items, State.LengthUnit, ThousandsSeparator);
    return items;
}

TItemList TQuiz::DrainageList() const
{
    TItemList items;
    FillIntervalList(items, DrainageBounds, ThousandsSeparator);
    return items;
}

TItemList TQuiz::DischargeList() const
{
    TItemList items;
    FillIntervalList(items, DischargeBounds, ThousandsSeparator);
    return items;
}

void TQuiz::ResetProgress()
{
    State.QuestionNumber = 0;
    State.CorrectCount = 0;
    State.ScoreCells = TScoreCells{};
    State.Review.clear();
}

bool TQuiz::IsRiverAcceptable(std::size_t position) const
{
    const TRiver &river = State.Rivers[position];
    if (!State.InRound[position] || State.RiverDone[position] ||
        IsRiverExcluded(static_cast<int>(position), river.Continent, State.ContinentFilter, State.QuizList))
        return false;
    if (State.QuizKind == TQuizKind::DrainageArea)
        return river.DrainageArea != MissingValue;
    if (State.QuizKind == TQuizKind::Discharge)
        return river.Discharge != MissingValue;
    return true;
}

TStepResult TQuiz::Start()
{
    return StartRound(nullptr);
}

TStepResult TQuiz::StartRound(const std::vector<std::size_t> *givenRivers)
{
    if (!State.DataLoaded)
        return TRefusal{NotLoadedText};
    if (!State.QuizKind)
        return TNothingToAsk{};
    if (std::string refusal = StartRefusal(*State.QuizKind, State.ContinentFilter); !refusal.empty())
        return TRefusal{std::move(refusal)};
    // The river list stays as it was at Start: the options are fixed while the quiz runs.
    State.QuizList = State.RiverList;
    State.RiverDone.assign(State.Rivers.size(), false);
    State.InRound.assign(State.Rivers.size(), givenRivers == nullptr);
    if (givenRivers) {
        for (std::size_t position : *givenRivers) {
            if (position < State.Rivers.size())
                State.InRound[position] = true;
        }
    }
    // A data file that disagrees with the list's fixed count must not leave a question without
    // a river to pick, so count what the picking accepts, with the same test.
    std::int32_t acceptable = 0;
    for (std::size_t position = 0; position < State.Rivers.size(); ++position) {
        if (IsRiverAcceptable(position))
            ++acceptable;
    }
    if (givenRivers) {
        State.RoundTotal = acceptable;
    } else {
        State.RoundTotal.reset();
        State.QuestionsTotal = std::min(State.QuestionsTotal, State.RiversAvailable);
        State.QuestionsTotal = std::max<std::int32_t>(0, std::min(State.QuestionsTotal, acceptable));
    }
    ResetProgress();
    State.Running = true;
    return Ask();
}

std::int32_t TQuiz::RoundQuestions() const
{
    return State.RoundTotal.value_or(State.QuestionsTotal);
}

TStepResult TQuiz::Ask()
{
    if (State.QuestionNumber >= RoundQuestions())
        return TNothingToAsk{};
    ++State.QuestionNumber;

    std::size_t position = 0;
    do {
        position = static_cast<std::size_t>(Random.Draw(static_cast<int>(State.Rivers.size())));
    } while (!IsRiverAcceptable(position));
    State.RiverDone[position] = true;
    const TRiver &river = State.Rivers[position];
    State.RiverPosition = position;

    TQuestion question;
    question.RiverName = river.Name;
    const TAnswerRow row = AnswerRow();
    if (row == TAnswerRow::OutflowList) {
        question.Outflows.emplace();
        FillOutflowList(State.Continents, *question.Outflows, river.Continent, river.Name, river.Outflow, Random);
    }
    if (row == TAnswerRow::CountryBoxes) {
        FillCountryBoxes(State.Continents, State.CountryCaptions, river.Continent, river.Countries, Random);
        question.Countries = State.CountryCaptions;
    }

    State.CorrectAnswer = CorrectAnswerFor(river);
    State.Step = TQuizStep::Answer;
    return question;
}

std::string TQuiz::CorrectAnswerFor(const TRiver &river) const
{
    switch (*State.QuizKind) {
    case TQuizKind::Length: {
        const int lengthRow = LengthRow(State.LengthUnit);
        return LengthInterval(lengthRow, lengthRow == KilometreRow ? river.LengthKm : river.LengthMi,
                              ThousandsSeparator);
    }
    case TQuizKind::DrainageArea:
        return DrainageInterval(river.DrainageArea, ThousandsSeparator);
    case TQuizKind::Discharge:
        return DischargeInterval(river.Discharge, ThousandsSeparator);
    case TQuizKind::Outflow:
        return river.Outflow;
    case TQuizKind::Continent:
        return ContinentNameOf(river.Continent);
    case TQuizKind::Countries:
        return CountriesPattern(State.CountryCaptions, river.Countries);
    }
    return std::string();
}

void TQuiz::RecordJudged(const std::string &given, TVerdictKind verdict)
{
    TJudgedQuestion judged{State.Rivers[State.RiverPosition].Name, *State.QuizKind, given, State.CorrectAnswer,
                           verdict, State.RiverPosition};
    if (State.QuizKind == TQuizKind::Countries) {
        judged.Given = CountryNames(State.CountryCaptions, given);
        judged.Correct = CountryNames(State.CountryCaptions, State.CorrectAnswer);
    }
    State.Review.push_back(std::move(judged));
}

TVerdict TQuiz::Judge(const TAnswer &answer)
{
    const TComparedTexts texts = CompareTexts(answer);
    TVerdict verdict = VerdictOf(texts);
    RecordJudged(texts.Shown, verdict.Kind);
    verdict.QuizOver = Score(verdict.Kind);
    return verdict;
}

TQuiz::TComparedTexts TQuiz::CompareTexts(const TAnswer &answer) const
{
    const std::string &correct = State.CorrectAnswer;
    if (AnswerRow() == TAnswerRow::CountryBoxes) {
        const TCountryChecks *checked = std::get_if<TCountryChecks>(&answer);
        const std::string pattern = CheckedPattern(checked ? *checked : TCountryChecks{});
        return {pattern, correct, pattern};
    }
    const std::string *text = std::get_if<std::string>(&answer);
    const std::string given = text ? *text : std::string();
    // A typed outflow is compared without its accents; the review shows it as typed.
    if (AnswerRow() == TAnswerRow::TypedOutflow)
        return {FoldAccents(given), FoldAccents(correct), given};
    return {given, correct, given};
}

TVerdict TQuiz::VerdictOf(const TComparedTexts &texts) const
{
    const std::string &correct = State.CorrectAnswer;
    TVerdict verdict;
    if (texts.Given == texts.Expected) {
        if (texts.Expected == correct) {
            verdict.Kind = TVerdictKind::Correct;
            verdict.Text = "This is correct!";
        } else {
            verdict.Kind = TVerdictKind::CorrectAfterFolding;
            verdict.Text = "Correctly spelled answer = " + correct;
        }
        return verdict;
    }
    std::string shown = correct;
    if (State.QuizKind == TQuizKind::Countries) {
        // The captions keep their leading blank: two spaces after "=" and after each comma.
        shown = JoinCountries(MarkedCaptions(State.CountryCaptions, correct));
        if (shown.empty())
            shown = "none...";
    }
    verdict.Kind = TVerdictKind::False;
    verdict.Text = "False! Correct answer = " + shown;
    return verdict;
}

bool TQuiz::Score(TVerdictKind verdict)
{
    if (verdict != TVerdictKind::False)
        ++State.CorrectCount;
    const std::int32_t asked = State.QuestionNumber;
    State.ScoreCells = ScoreCellsOf(asked, State.CorrectCount);

    const bool over = asked == RoundQuestions();
    State.Step = over ? TQuizStep::Start : TQuizStep::Question;
    State.Running = !over;
    return over;
}

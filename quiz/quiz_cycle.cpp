#include "quiz/quiz_cycle.h"

#include "quiz/intervals.h"
#include "quiz/outflows.h"
#include "quiz/score.h"
#include "river_data/load_data.h"
#include "river_data/text.h"

#include <algorithm>
#include <utility>

namespace {

const std::string StartCaption = "Start";
const std::string AnswerCaption = "Answer";
const std::string QuestionCaption = "Question";
const std::string FirstEvalLabel = "Evaluation:";

const std::string NotLoadedText =
    "The quiz data could not be loaded, so no quiz can start. Put the data files in place and start "
    "Orvana quiz again.";
const std::string ContinentRefusal = "You can't do a continent quiz with actual selections!";
const std::string CountryRefusal = "You can't do a country quiz with actual selections!";
const std::string QuizOverText = "All questions have been done. Quiz over.";

constexpr std::int32_t FewestQuestions = 10;

TItemList LengthItems(const std::string &unit, const std::string &separator)
{
    TItemList items;
    FillLengthList(items, unit, separator);
    return items;
}

TItemList IntervalItems(const TIntervalBounds &bounds, const std::string &separator)
{
    TItemList items;
    FillIntervalList(items, bounds, separator);
    return items;
}

TMessage ErrorMessage(const std::string &text)
{
    return TMessage{TMessageKind::Error, text};
}

} // namespace

TQuiz::TQuiz(std::string thousandsSeparator) : ThousandsSeparator(std::move(thousandsSeparator)), Random(0)
{
    // The button's stored caption.
    Caption = StartCaption;
}

void TQuiz::LoadData()
{
    DataLoaded = false;
    LoadRiverData(Rivers, RiverDone, Continents);
    DataLoaded = true;
}

TScreenUpdate TQuiz::SetStartValues()
{
    ContinentFilter = "--";
    RiversAvailable = 25;
    QuestionsOption = 20;
    LengthUnit = "km";
    TScreenUpdate update;
    update.DrainageItems = IntervalItems(DrainageBounds, ThousandsSeparator);
    update.DischargeItems = IntervalItems(DischargeBounds, ThousandsSeparator);
    update.LengthItems = LengthItems(LengthUnit, ThousandsSeparator);
    return update;
}

void TQuiz::SeedRandom(std::uint32_t seed)
{
    Random = TRandom(seed);
}

TScreenUpdate TQuiz::SelectKind(std::int32_t kind, const TQuizOptions &options)
{
    QuizKind = kind;
    return SetupQuiz(options);
}

TScreenUpdate TQuiz::SetupQuiz(const TQuizOptions &options)
{
    TScreenUpdate update;
    update.Title = TitleText(QuizKind, ContinentFilter);
    update.Layout = TAnswerLayout{QuizKind, options.OutflowManual};
    if (QuizKind == KindCountries) {
        for (std::size_t i = 0; i < CountryBoxes.size(); ++i)
            CountryBoxes[i] = "Country " + std::to_string(i + 1);
        update.CountryCaptions = CountryBoxes;
    } else {
        update.SelectFirstAnswers = true;
    }
    if (QuizKind == KindOutflow) {
        if (options.OutflowManual)
            update.OutflowText = std::string();
        else
            update.OutflowItems = TItemList();
    }
    RiversAvailable = CountAvailableRivers(Rivers, QuizKind, ContinentFilter, options.RiverList);
    QuestionsTotal = QuestionsOption;
    QuestionNumber = 0;
    CorrectCount = 0;
    update.RiverName = std::string();
    update.Evaluation = TEvaluation{};
    update.EvalLabel = FirstEvalLabel;
    update.ScoreCells = std::array<std::string, 4>{};
    update.OptionsEnabled = true;
    update.ButtonCaption = StartCaption;
    Caption = StartCaption;
    return update;
}

TScreenUpdate TQuiz::SelectRiverList(const TQuizOptions &options)
{
    ContinentFilter = ContinentFilterOf(options.RiverList);
    RiversAvailable = CountAvailableRivers(Rivers, QuizKind, ContinentFilter, options.RiverList);
    TScreenUpdate update;
    update.Title = TitleText(QuizKind, ContinentFilter);
    return update;
}

std::string TQuiz::ProposedQuestions() const
{
    return std::to_string(QuestionsTotal);
}

void TQuiz::SetQuestionsOption(const std::string &confirmed)
{
    if (confirmed.empty())
        return;
    QuestionsOption = std::max(TextToInt(confirmed), FewestQuestions);
}

TScreenUpdate TQuiz::SelectOutflowEntry(const TQuizOptions &options)
{
    TScreenUpdate update;
    if (QuizKind == KindOutflow) {
        update.Layout = TAnswerLayout{QuizKind, options.OutflowManual};
        if (!options.OutflowManual)
            update.OutflowItems = TItemList();
    }
    return update;
}

TScreenUpdate TQuiz::ChangeLengthUnit(const TQuizOptions &options)
{
    LengthUnit = options.Miles ? "mi" : "km";
    TScreenUpdate update;
    update.LengthUnitCaption = LengthUnit;
    update.LengthItems = LengthItems(LengthUnit, ThousandsSeparator);
    return update;
}

TScreenUpdate TQuiz::QuestionClick(const TQuizOptions &options, const TAnswer &answer)
{
    if (Caption == StartCaption) {
        TScreenUpdate update = Start(options);
        if (!update.Message)
            Ask(options, update);
        return update;
    }
    if (Caption == QuestionCaption) {
        TScreenUpdate update;
        Ask(options, update);
        return update;
    }
    return Judge(options, answer);
}

TScreenUpdate TQuiz::EndQuiz()
{
    Caption = StartCaption;
    TScreenUpdate update;
    update.ButtonCaption = StartCaption;
    update.OptionsEnabled = true;
    return update;
}

bool TQuiz::IsRiverAcceptable(std::size_t position) const
{
    const TRiver &river = Rivers[position];
    if (RiverDone[position] || IsRiverExcluded(static_cast<int>(position), river.Continent, ContinentFilter, QuizList))
        return false;
    if (QuizKind == KindDrainage)
        return river.DrainageArea != MissingValue;
    if (QuizKind == KindDischarge)
        return river.Discharge != MissingValue;
    return true;
}

TScreenUpdate TQuiz::Start(const TQuizOptions &options)
{
    TScreenUpdate update;
    if (!DataLoaded) {
        update.Message = ErrorMessage(NotLoadedText);
        return update;
    }
    if (QuizKind == KindContinent && ContinentFilter != "--") {
        update.Message = ErrorMessage(ContinentRefusal);
        return update;
    }
    if (QuizKind == KindCountries && (ContinentFilter == "AU" || ContinentFilter == "NA")) {
        update.Message = ErrorMessage(CountryRefusal);
        return update;
    }
    // The river list stays as it was at Start: the Options menu is disabled while the quiz runs.
    QuizList = options.RiverList;
    RiverDone.assign(Rivers.size(), false);
    QuestionsTotal = std::min(QuestionsTotal, RiversAvailable);
    // A data file that disagrees with the list's fixed count must not leave a question without
    // a river to pick, so count what the picking accepts, with the same test.
    std::int32_t acceptable = 0;
    for (std::size_t position = 0; position < Rivers.size(); ++position) {
        if (IsRiverAcceptable(position))
            ++acceptable;
    }
    QuestionsTotal = std::max<std::int32_t>(0, std::min(QuestionsTotal, acceptable));
    QuestionNumber = 0;
    CorrectCount = 0;
    update.EvalLabel = FirstEvalLabel;
    update.ScoreCells = std::array<std::string, 4>{};
    update.OptionsEnabled = false;
    return update;
}

void TQuiz::Ask(const TQuizOptions &options, TScreenUpdate &update)
{
    if (QuestionNumber >= QuestionsTotal)
        return;
    ++QuestionNumber;
    update.EvalLabel = "Evaluation (" + std::to_string(QuestionNumber) + "/" + std::to_string(QuestionsTotal) + "):";
    update.Evaluation = TEvaluation{};
    update.OutflowText = std::string();
    update.UncheckCountries = true;

    std::size_t position = 0;
    do {
        position = static_cast<std::size_t>(Random.Draw(static_cast<int>(Rivers.size())));
    } while (!IsRiverAcceptable(position));
    RiverDone[position] = true;
    const TRiver &river = Rivers[position];
    update.RiverName = river.Name;

    if (QuizKind == KindOutflow && !options.OutflowManual) {
        TItemList items;
        FillOutflowList(Continents, items, river.Continent, river.Name, river.Outflow, Random);
        update.OutflowItems = items;
    }
    if (QuizKind == KindCountries) {
        FillCountryBoxes(Continents, CountryBoxes, river.Continent, river.Countries, Random);
        update.CountryCaptions = CountryBoxes;
    }

    switch (QuizKind) {
    case KindLength:
        CorrectAnswer = options.Miles ? LengthInterval(1, river.LengthMi, ThousandsSeparator)
                                      : LengthInterval(0, river.LengthKm, ThousandsSeparator);
        break;
    case KindDrainage:
        CorrectAnswer = DrainageInterval(river.DrainageArea, ThousandsSeparator);
        break;
    case KindDischarge:
        CorrectAnswer = DischargeInterval(river.Discharge, ThousandsSeparator);
        break;
    case KindOutflow:
        CorrectAnswer = river.Outflow;
        break;
    case KindContinent:
        CorrectAnswer = ContinentNameOf(river.Continent);
        break;
    case KindCountries:
        CorrectAnswer = CountriesPattern(CountryBoxes, river.Countries);
        break;
    default:
        CorrectAnswer.clear();
        break;
    }
    update.ButtonCaption = AnswerCaption;
    Caption = AnswerCaption;
}

TScreenUpdate TQuiz::Judge(const TQuizOptions &options, const TAnswer &answer)
{
    std::string expected = CorrectAnswer;
    std::string given;
    switch (QuizKind) {
    case KindLength:
        given = answer.Length;
        break;
    case KindDrainage:
        given = answer.Drainage;
        break;
    case KindDischarge:
        given = answer.Discharge;
        break;
    case KindOutflow:
        if (options.OutflowManual) {
            expected = FoldAccents(CorrectAnswer);
            given = FoldAccents(answer.TypedOutflow);
        } else {
            given = answer.Outflow;
        }
        break;
    case KindContinent:
        given = answer.Continent;
        break;
    case KindCountries:
        given = CheckedPattern(answer.Checked);
        break;
    default:
        break;
    }

    TScreenUpdate update;
    if (given == expected) {
        if (expected == CorrectAnswer)
            update.Evaluation = TEvaluation{"This is correct!", TEvalColour::Green};
        else
            update.Evaluation = TEvaluation{"Correctly spelled answer = " + CorrectAnswer, TEvalColour::Yellow};
        ++CorrectCount;
    } else {
        std::string shown = CorrectAnswer;
        if (QuizKind == KindCountries) {
            shown.clear();
            for (std::size_t box = 0; box < CountryBoxes.size() && box < CorrectAnswer.size(); ++box) {
                if (CorrectAnswer[box] != '1')
                    continue;
                if (!shown.empty())
                    shown += ", ";
                // The caption keeps its leading blank: two spaces after "=" and after each comma.
                shown += CountryBoxes[box];
            }
            if (shown.empty())
                shown = "none...";
        }
        update.Evaluation = TEvaluation{"False! Correct answer = " + shown, TEvalColour::Red};
    }

    update.ScoreCells = std::array<std::string, 4>{
        FormatScoreCell(QuestionNumber, ""), FormatScoreCell(CorrectCount, ""),
        FormatScoreCell(QuestionNumber - CorrectCount, ""),
        FormatScoreCell(SuccessPercentage(CorrectCount, QuestionNumber), "%")};

    if (QuestionNumber == QuestionsTotal) {
        update.Message = TMessage{TMessageKind::Information, QuizOverText};
        update.EndsQuiz = true;
        // No second judging while the final message is open; the button follows in EndQuiz.
        Caption = StartCaption;
    } else {
        update.ButtonCaption = QuestionCaption;
        Caption = QuestionCaption;
    }
    return update;
}

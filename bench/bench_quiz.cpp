// The engine's side of one question: Ask and Judge through TQuiz, as the window calls them.
#include "river_files.h"

#include "quiz/quiz_cycle.h"
#include "river_data/data_error.h"
#include "river_data/load_data.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace {

// The answer a user would give: the correct one every other question, so that both verdicts
// and their texts are built.
TAnswer AnswerFor(const TQuiz &quiz, bool correct)
{
    const std::string &right = quiz.CorrectAnswer();
    TAnswer answer;
    const std::string given = correct ? right : std::string("wrong");
    answer.Length = answer.Drainage = answer.Discharge = answer.Outflow = answer.Continent = given;
    answer.TypedOutflow = given;
    for (std::size_t i = 0; i < answer.Checked.size(); ++i)
        answer.Checked[i] = correct && i < right.size() ? right[i] == '1' : i == 0;
    return answer;
}

void BM_QuizStep(benchmark::State &state)
{
    const auto kind = static_cast<TQuizKind>(state.range(0));
    TQuiz quiz(",");
    try {
        TRivers rivers;
        TAllContinentData continents;
        LoadRiverData(rivers, continents);
        quiz.SetRecords(std::move(rivers), std::move(continents));
    } catch (const TDataError &error) {
        state.SkipWithError(error.what());
        return;
    }
    quiz.SetStartValues();
    quiz.SeedRandom(7);
    const TQuizOptions options;
    quiz.SelectKind(kind, options);
    if (quiz.QuestionsTotal() <= 0) {
        state.SkipWithError("the quiz has no questions");
        return;
    }
    bool correct = false;
    for (auto _ : state) {
        // Ask (after Start at the first question of every quiz), then Judge.
        benchmark::DoNotOptimize(quiz.QuestionClick(options, TAnswer()));
        if (quiz.Step() != TQuizStep::Answer) {
            state.SkipWithError("no question was asked");
            return;
        }
        benchmark::DoNotOptimize(quiz.QuestionClick(options, AnswerFor(quiz, correct)));
        correct = !correct;
    }
    state.counters["questions_per_quiz"] = quiz.QuestionsTotal();
}
BENCHMARK(BM_QuizStep)->DenseRange(1, 6)->Unit(benchmark::kMicrosecond);

// The slowest pick there is: the last question of a quiz on the 25-river list when the file
// holds a million rivers, so that the draws must hit the one river left out of a million. Only
// two of the 25 have a drainage area, so the drainage quiz has two questions, and the second
// is the one measured.
void BM_PickWorstCase(benchmark::State &state)
{
    constexpr int RiverCount = 1000000;
    constexpr int ListSize = 25;
    std::mt19937 random(11);
    TRivers rivers;
    rivers.reserve(RiverCount);
    for (int i = 0; i < RiverCount; ++i) {
        rivers.push_back(MakeRiver(random));
        if (i < ListSize)
            rivers.back().DrainageArea = i % 12 == 5 ? 500000 : MissingValue;
    }
    TQuiz quiz(",");
    quiz.SetRecords(std::move(rivers), TAllContinentData{});
    quiz.SetStartValues();
    quiz.SeedRandom(13);
    const TQuizOptions options; // the 25 longest rivers
    quiz.SelectKind(TQuizKind::DrainageArea, options);
    for (auto _ : state) {
        state.PauseTiming();
        quiz.QuestionClick(options, TAnswer()); // Start and the first question
        quiz.QuestionClick(options, TAnswer()); // its answer
        if (quiz.QuestionsTotal() != 2 || quiz.Step() != TQuizStep::Question) {
            state.SkipWithError("the drainage quiz on the 25-river list does not have two questions");
            return;
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(quiz.QuestionClick(options, TAnswer()));
        state.PauseTiming();
        if (quiz.Step() != TQuizStep::Answer || std::count(quiz.RiverDone().begin(), quiz.RiverDone().end(), true) != 2) {
            state.SkipWithError("the last question did not pick the one river left");
            return;
        }
        quiz.QuestionClick(options, TAnswer()); // the last answer ends the quiz
        state.ResumeTiming();
    }
    state.counters["rivers"] = RiverCount;
}
BENCHMARK(BM_PickWorstCase)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

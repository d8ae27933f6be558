// The engine's side of one question: Ask and Judge through TQuiz, as the window calls them.
#include "river_files.h"

#include "quiz/quiz_cycle.h"
#include "river_data/data_error.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// The answer a user would give: the correct one every other question, so that both verdicts
// and their texts are built.
TAnswer AnswerFor(const TQuiz &quiz, bool correct)
{
    TAnswer answer;
    const std::string given = correct ? quiz.CorrectAnswer : std::string("wrong");
    answer.Length = answer.Drainage = answer.Discharge = answer.Outflow = answer.Continent = given;
    answer.TypedOutflow = given;
    for (std::size_t i = 0; i < answer.Checked.size(); ++i)
        answer.Checked[i] = correct && i < quiz.CorrectAnswer.size() ? quiz.CorrectAnswer[i] == '1' : i == 0;
    return answer;
}

// One click of the question button, and the window's closing of the final message.
void Click(TQuiz &quiz, const TQuizOptions &options, const TAnswer &answer)
{
    const TScreenUpdate update = quiz.QuestionClick(options, answer);
    if (update.EndsQuiz)
        benchmark::DoNotOptimize(quiz.EndQuiz());
    benchmark::DoNotOptimize(update);
}

void BM_QuizStep(benchmark::State &state)
{
    const auto kind = static_cast<std::int32_t>(state.range(0));
    TQuiz quiz(",");
    try {
        quiz.LoadData();
    } catch (const TDataError &error) {
        state.SkipWithError(error.what());
        return;
    }
    quiz.SetStartValues();
    quiz.SeedRandom(7);
    const TQuizOptions options;
    quiz.SelectKind(kind, options);
    if (quiz.QuestionsTotal <= 0) {
        state.SkipWithError("the quiz has no questions");
        return;
    }
    bool correct = false;
    for (auto _ : state) {
        // Ask (after Start at the first question of every quiz), then Judge.
        Click(quiz, options, TAnswer());
        if (quiz.Caption != "Answer") {
            state.SkipWithError("no question was asked");
            return;
        }
        Click(quiz, options, AnswerFor(quiz, correct));
        correct = !correct;
    }
    state.counters["questions_per_quiz"] = quiz.QuestionsTotal;
}
BENCHMARK(BM_QuizStep)->DenseRange(1, 6)->Unit(benchmark::kMicrosecond);

// The slowest pick there is: the last question of the 25-river list when the file holds a
// million rivers, so that the draws must hit the one river left out of a million.
void BM_PickWorstCase(benchmark::State &state)
{
    constexpr int RiverCount = 1000000;
    constexpr int ListSize = 25;
    TQuiz quiz(",");
    std::mt19937 random(11);
    quiz.Rivers.reserve(RiverCount);
    for (int i = 0; i < RiverCount; ++i)
        quiz.Rivers.push_back(MakeRiver(random));
    quiz.RiverDone.assign(RiverCount, false);
    quiz.DataLoaded = true;
    quiz.SetStartValues();
    quiz.SeedRandom(13);
    const TQuizOptions options; // the 25 longest rivers
    quiz.SetQuestionsOption(std::to_string(ListSize));
    quiz.SelectKind(KindLength, options);
    if (quiz.QuestionsTotal != ListSize) {
        state.SkipWithError("the 25-river list does not give 25 questions");
        return;
    }
    int left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        quiz.RiverDone.assign(RiverCount, false);
        for (int i = 0; i < ListSize; ++i)
            quiz.RiverDone[i] = i != left;
        quiz.QuestionNumber = ListSize - 1;
        quiz.Caption = "Question";
        state.ResumeTiming();
        benchmark::DoNotOptimize(quiz.QuestionClick(options, TAnswer()));
        if (!quiz.RiverDone[left] || quiz.Caption != "Answer") {
            state.SkipWithError("the last question did not pick the one river left");
            return;
        }
        left = (left + 1) % ListSize;
    }
    state.counters["rivers"] = RiverCount;
}
BENCHMARK(BM_PickWorstCase)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

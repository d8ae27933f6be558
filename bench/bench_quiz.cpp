// The engine's side of one question: Ask and Judge through TQuiz, as the window calls them.
#include "river_files.h"

#include "quiz/quiz_cycle.h"
#include "quiz_view/quiz_test_view.h"
#include "river_data/data_error.h"
#include "river_data/load_data.h"
#include "river_data/map_material.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

// The answer a user would give: the correct one every other question, so that both verdicts
// and their texts are built.
TAnswer AnswerFor(const TQuiz &quiz, bool correct)
{
    const std::string &right = Inspect(quiz).CorrectAnswer();
    if (quiz.AnswerRow() != TAnswerRow::CountryBoxes)
        return correct ? right : std::string("wrong");
    TCountryChecks checked{};
    for (std::size_t i = 0; i < checked.size(); ++i)
        checked[i] = correct && i < right.size() ? right[i] == '1' : i == 0;
    return checked;
}

void BM_QuizStep(benchmark::State &state)
{
    const auto kind = static_cast<TQuizKind>(state.range(0));
    TQuiz quiz(",");
    try {
        TRivers rivers;
        TAllContinentData continents;
        LoadRiverData(rivers, continents);
        quiz.Prepare(std::move(rivers), std::move(continents), 7);
    } catch (const TDataError &error) {
        state.SkipWithError(error.what());
        return;
    }
    quiz.SelectKind(kind);
    if (Inspect(quiz).QuestionsTotal() <= 0) {
        state.SkipWithError("the quiz has no questions");
        return;
    }
    bool correct = false;
    for (auto _ : state) {
        // Ask (after Start at the first question of every quiz), then Judge.
        benchmark::DoNotOptimize(quiz.QuestionClick(TAnswer()));
        if (quiz.Step() != TQuizStep::Answer) {
            state.SkipWithError("no question was asked");
            return;
        }
        benchmark::DoNotOptimize(quiz.QuestionClick(AnswerFor(quiz, correct)));
        correct = !correct;
    }
    state.counters["questions_per_quiz"] = Inspect(quiz).QuestionsTotal();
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
    quiz.Prepare(std::move(rivers), TAllContinentData{}, 13); // on the 25 longest rivers
    quiz.SelectKind(TQuizKind::DrainageArea);
    for (auto _ : state) {
        state.PauseTiming();
        quiz.QuestionClick(TAnswer()); // Start and the first question
        quiz.QuestionClick(TAnswer()); // its answer
        if (Inspect(quiz).QuestionsTotal() != 2 || quiz.Step() != TQuizStep::Question) {
            state.SkipWithError("the drainage quiz on the 25-river list does not have two questions");
            return;
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(quiz.QuestionClick(TAnswer()));
        state.PauseTiming();
        const std::vector<bool> &asked = Inspect(quiz).RiverDone();
        if (quiz.Step() != TQuizStep::Answer || std::count(asked.begin(), asked.end(), true) != 2) {
            state.SkipWithError("the last question did not pick the one river left");
            return;
        }
        quiz.QuestionClick(TAnswer()); // the last answer ends the quiz
        state.ResumeTiming();
    }
    state.counters["rivers"] = RiverCount;
}
BENCHMARK(BM_PickWorstCase)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A map round's click judged on the shipped courses: every click near a point of one river's
// course, asked about the next river, so that the nearest other line is searched too. The
// argument is the view's pixels per degree in tenths: 35 the whole world in 1280 pixels, where
// the naming reach takes in the most lines, 150 a continent.
void BM_MapClickJudged(benchmark::State &state)
{
    std::shared_ptr<const TCourses> courses;
    try {
        courses = std::make_shared<const TCourses>(ReadMapMaterial());
    } catch (const TDataError &error) {
        state.SkipWithError(error.what());
        return;
    }
    const std::vector<TRiverCourse> &all = courses->All();
    if (all.size() < 2) {
        state.SkipWithError("the map holds fewer than two courses");
        return;
    }
    std::vector<TPlanePoint> clicks;
    for (const TRiverCourse &course : all) {
        const std::vector<TPlanePoint> &points = course.Lines.front().Points;
        const TPlanePoint &on = points[points.size() / 2];
        clicks.push_back({on.X + 0.3, on.Y + 0.2});
    }
    const TViewScale scale{static_cast<double>(state.range(0)) / 10, 0.8};
    std::size_t next = 0;
    for (auto _ : state) {
        const std::size_t at = next++ % all.size();
        TMapRound round({{TMapQuestionKind::PointAt, all[(at + 1) % all.size()].Name, 0}}, courses);
        benchmark::DoNotOptimize(round.AnswerClick(clicks[at], scale));
    }
    state.counters["courses"] = static_cast<double>(all.size());
}
BENCHMARK(BM_MapClickJudged)->Arg(35)->Arg(150)->Unit(benchmark::kMicrosecond);

} // namespace

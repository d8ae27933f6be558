#pragma once

#include "quiz/quiz_cycle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// The quiz state that only tests and benchmarks read; the window needs none of it.
class TQuizTestView {
public:
    explicit TQuizTestView(const TQuiz &quiz) : Quiz(quiz) {}

    const TRivers &Rivers() const { return Quiz.State.Rivers; }
    /// One flag per river: asked in the current quiz.
    const std::vector<bool> &RiverDone() const { return Quiz.State.RiverDone; }
    const TAllContinentData &Continents() const { return Quiz.State.Continents; }
    /// None before the first choice.
    std::optional<TQuizKind> QuizKind() const { return Quiz.State.QuizKind; }
    std::int32_t RiversAvailable() const { return Quiz.State.RiversAvailable; }
    std::int32_t QuestionsOption() const { return Quiz.State.QuestionsOption; }
    std::int32_t QuestionsTotal() const { return Quiz.State.QuestionsTotal; }
    std::int32_t QuestionNumber() const { return Quiz.State.QuestionNumber; }
    std::int32_t CorrectCount() const { return Quiz.State.CorrectCount; }
    const std::string &ContinentFilter() const { return Quiz.State.ContinentFilter; }
    /// The correct answer of the question being asked, as the engine compares it.
    const std::string &CorrectAnswer() const { return Quiz.State.CorrectAnswer; }

private:
    const TQuiz &Quiz;
};

/// The test view of a quiz.
inline TQuizTestView Inspect(const TQuiz &quiz)
{
    return TQuizTestView(quiz);
}

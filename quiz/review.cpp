#include "quiz/review.h"

#include "quiz/selection.h"

namespace {

std::string CountriesOrNone(const std::string &countries)
{
    return countries.empty() ? std::string("none") : countries;
}

const char *VerdictWord(TVerdictKind verdict)
{
    switch (verdict) {
    case TVerdictKind::Correct:
        return "right";
    case TVerdictKind::CorrectAfterFolding:
        return "right apart from the spelling";
    case TVerdictKind::False:
        break;
    }
    return "false";
}

} // namespace

std::string ReviewLine(int number, const TJudgedQuestion &question)
{
    std::string line = std::to_string(number) + ". " + question.RiverName + ": ";
    if (question.QuizKind == TQuizKind::Countries)
        line += "checked " + CountriesOrNone(question.Given) + "; correct countries " + CountriesOrNone(question.Correct);
    else
        // Quoted, so that an empty typed answer and a blank at its end can be seen.
        line += "answered \"" + question.Given + "\"; correct answer \"" + question.Correct + "\"";
    return line + " - " + VerdictWord(question.Verdict);
}

std::string ReviewText(const TQuizReview &review)
{
    std::string text;
    for (std::size_t i = 0; i < review.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += ReviewLine(static_cast<int>(i) + 1, review[i]);
    }
    return text;
}

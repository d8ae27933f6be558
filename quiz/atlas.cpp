#include "quiz/atlas.h"

#include "quiz/quiz_cycle.h"

bool TAtlasEntry::operator==(const TAtlasEntry &other) const
{
    return River == other.River && Judged == other.Judged && Answer.WronglyTicked == other.Answer.WronglyTicked &&
           Answer.Missed == other.Answer.Missed;
}

std::vector<std::string> TAtlas::Names() const
{
    std::vector<std::string> names;
    names.reserve(Entries.size());
    for (const TAtlasEntry &entry : Entries)
        names.push_back(entry.River.Name);
    return names;
}

std::optional<std::size_t> TAtlas::LastJudged() const
{
    // The judged come first.
    std::optional<std::size_t> last;
    for (std::size_t row = 0; row < Entries.size() && Entries[row].Judged; ++row)
        last = row;
    return last;
}

TAtlas AtlasOf(const TQuiz &quiz)
{
    TAtlas atlas;
    atlas.QuizRunning = quiz.Running();
    atlas.LengthUnit = quiz.LengthUnit();
    std::vector<bool> judged(quiz.State.Rivers.size(), false);
    for (const TJudgedQuestion &question : quiz.Review()) {
        const TRiver *river = quiz.RiverOf(question);
        if (!river)
            continue;
        atlas.Entries.push_back({*river, question, CountryAnswerOf(question, *river)});
        judged[question.RiverPosition] = true;
    }
    // Outside a quiz the rest of the material may be explored.
    if (!atlas.QuizRunning) {
        for (std::size_t position = 0; position < judged.size(); ++position) {
            if (!judged[position])
                atlas.Entries.push_back({quiz.State.Rivers[position], std::nullopt, {}});
        }
    }
    return atlas;
}

std::string AtlasLabel(const TAtlasEntry &entry)
{
    if (!entry.Judged)
        return entry.River.Name;
    return entry.River.Name + (entry.Judged->Verdict == TVerdictKind::False ? " - false" : " - right");
}

#include "quiz/map_round.h"

#include "quiz/intervals.h"
#include "quiz/outflows.h"
#include "river_data/text.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Takes one element at random out of the vector, which must not be empty.
template <typename T>
T TakeRandom(std::vector<T> &from, TRandom &random)
{
    const auto at = from.begin() + random.Draw(static_cast<int>(from.size()));
    T taken = std::move(*at);
    from.erase(at);
    return taken;
}

// The Latin-1 capitals, U+00C0 to U+00DE but U+00D7, are their small letters less 0x20; in
// UTF-8 both follow the byte 0xC3.
bool IsLatinCapital(const std::string &character)
{
    if (character.size() != 2 || static_cast<unsigned char>(character[0]) != 0xC3)
        return false;
    const auto second = static_cast<unsigned char>(character[1]);
    return second >= 0x80 && second <= 0x9E && second != 0x97;
}

std::string LowerCase(const std::string &text)
{
    std::string lower;
    for (std::size_t pos = 0; pos < text.size();) {
        std::string character = text.substr(pos, CharByteLength(text, pos));
        pos += character.size();
        if (character.size() == 1 && character[0] >= 'A' && character[0] <= 'Z')
            character[0] = static_cast<char>(character[0] - 'A' + 'a');
        else if (IsLatinCapital(character))
            character[1] = static_cast<char>(character[1] + 0x20);
        // A keyboard without the Turkish letters types the Kızılırmak with a plain i.
        else if (character == "\u0131" || character == "\u0130")
            character = "i";
        lower += character;
    }
    return lower;
}

std::string TheRiver(const TMapQuestion &question)
{
    return "the " + question.RiverName;
}

std::string Capitalised(std::string text)
{
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// What a question is called in the review; "Which river is drawn?" names its river there.
std::string ReviewTitle(const TMapQuestion &question)
{
    switch (question.Kind) {
    case TMapQuestionKind::PointAt:
        return "Point at " + TheRiver(question);
    case TMapQuestionKind::PointAtEnd:
        return "Point where " + TheRiver(question) + " ends";
    case TMapQuestionKind::NameDrawn:
        break;
    }
    return "Which river is drawn (" + TheRiver(question) + ")";
}

std::string Kilometres(double km, const std::string &separator)
{
    // A no-break space keeps the figure and its unit on one line, as the river facts do.
    return FormatNumber(static_cast<std::int32_t>(std::lround(km)), separator) + "\u00A0km";
}

} // namespace

std::string QuestionText(const TMapQuestion &question)
{
    switch (question.Kind) {
    case TMapQuestionKind::PointAt:
        return "Point at " + TheRiver(question) + ".";
    case TMapQuestionKind::PointAtEnd:
        return "Point where " + TheRiver(question) + " ends.";
    case TMapQuestionKind::NameDrawn:
        break;
    }
    return "Which river is drawn?";
}

bool NameAskable(const TRiver &river)
{
    const std::string name = FoldedName(river.Name);
    return std::none_of(river.Countries.begin(), river.Countries.end(),
                        [&](const std::string &country) { return FoldedName(country) == name; });
}

std::vector<TMapCandidate> MapCandidates(const TRivers &rivers, const TCourses &courses, const std::string &filter,
                                         TRiverList checked)
{
    std::vector<TMapCandidate> candidates;
    for (std::size_t position = 0; position < rivers.size(); ++position) {
        const TRiver &river = rivers[position];
        if (!IsRiverExcluded(static_cast<int>(position), river.Continent, filter, checked) && courses.Find(river.Name))
            candidates.push_back({position, river.Name, NameAskable(river)});
    }
    return candidates;
}

std::vector<TMapQuestion> DrawMapQuestions(std::vector<TMapCandidate> candidates, std::size_t count,
                                           TRandom &random)
{
    std::vector<TMapQuestion> questions;
    while (questions.size() < count && !candidates.empty()) {
        const TMapCandidate river = TakeRandom(candidates, random);
        const auto kind = static_cast<TMapQuestionKind>(random.Draw(river.NameAskable ? 3 : 2));
        questions.push_back({kind, river.Name, river.RiverPosition});
    }
    return questions;
}

std::vector<TMapQuestion> Shuffled(std::vector<TMapQuestion> questions, TRandom &random)
{
    std::vector<TMapQuestion> shuffled;
    while (!questions.empty())
        shuffled.push_back(TakeRandom(questions, random));
    return shuffled;
}

std::string FoldedName(const std::string &name)
{
    return FoldAccents(LowerCase(TrimText(name)));
}

TPlaneTolerance ToleranceOf(double pixels, const TViewScale &scale)
{
    return {pixels / scale.PixelsPerDegree, scale.EastWest};
}

std::string MapReviewLine(int number, const TMapJudged &judged)
{
    return std::to_string(number) + ". " + ReviewTitle(judged.Question) + ": " + judged.Given + " - " +
           VerdictWord(judged.Verdict);
}

std::string MapReviewText(const TMapReview &review)
{
    std::string text;
    for (std::size_t i = 0; i < review.size(); ++i)
        text += (i == 0 ? "" : "\n") + MapReviewLine(static_cast<int>(i) + 1, review[i]);
    return text;
}

std::vector<TMapQuestion> MissedQuestions(const TMapReview &review)
{
    std::vector<TMapQuestion> missed;
    for (const TMapJudged &judged : review) {
        if (judged.Verdict == TVerdictKind::False)
            missed.push_back(judged.Question);
    }
    return missed;
}

TMapRound::TMapRound(std::vector<TMapQuestion> questions, std::shared_ptr<const TCourses> courses,
                     std::string thousandsSeparator)
    : Questions(std::move(questions)), Courses(std::move(courses)), Separator(std::move(thousandsSeparator)),
      CurrentStep(Questions.empty() ? TMapRoundStep::Over : TMapRoundStep::Question)
{
}

const TMapQuestion *TMapRound::Question() const
{
    if (Questions.empty())
        return nullptr;
    return &Questions[CurrentStep == TMapRoundStep::Question ? Next : Next - 1];
}

std::optional<TMapVerdict> TMapRound::AnswerClick(const TPlanePoint &point, const TViewScale &scale)
{
    if (CurrentStep != TMapRoundStep::Question || Questions[Next].Kind == TMapQuestionKind::NameDrawn)
        return std::nullopt;
    const TMapQuestion &question = Questions[Next];
    const TRiverCourse *course = Courses ? Courses->Find(question.RiverName) : nullptr;
    const std::string river = Capitalised(TheRiver(question));
    TMapVerdict verdict;
    std::string given;
    if (question.Kind == TMapQuestionKind::PointAt) {
        const bool on = course && OnCourse(*course, point, ToleranceOf(PointingTolerancePixels, scale));
        verdict.Kind = on ? TVerdictKind::Correct : TVerdictKind::False;
        verdict.Text = on ? "Right. That is " + TheRiver(question) + "." : "False. " + river + " is drawn now.";
        given = "clicked on its course";
    } else {
        // A delta ends at each of its arms' mouths too.
        const TPlanePoint end = course ? NearestEnd(*course, point) : point;
        const double km = GroundKm(point, end);
        const bool atEnd = course && (PlaneDistance(point, end, scale.EastWest) <=
                                          ToleranceOf(MouthTolerancePixels, scale).Radius ||
                                      km <= MouthToleranceKm);
        verdict.Kind = atEnd ? TVerdictKind::Correct : TVerdictKind::False;
        verdict.Text = atEnd ? "Right. " + river + " ends there."
                             : "False. " + river + " ends where it is drawn now, " + Kilometres(km, Separator) +
                                   " from where you pointed.";
        given = "clicked " + Kilometres(km, Separator) + " from its end";
    }
    if (verdict.Kind == TVerdictKind::False && Courses) {
        // Another river is named only where its line passes no further than the asked river's.
        TPlaneTolerance reach = ToleranceOf(NamingReachPixels, scale);
        if (course)
            reach.Radius = std::min(reach.Radius, DistanceToLines(*course, point, scale.EastWest));
        verdict.PointedRiver = Courses->NearestRiver(point, reach, question.RiverName);
        if (const TRiverCourse *pointed = Courses->Find(verdict.PointedRiver)) {
            verdict.PointedNear = NearestPointOn(*pointed, point, scale.EastWest);
            verdict.Text += " That is the " + pointed->Name + ", where you pointed.";
        }
        if (question.Kind == TMapQuestionKind::PointAt)
            given = verdict.PointedRiver.empty() ? "clicked on no river" : "clicked on the " + verdict.PointedRiver;
    }
    return Record(std::move(verdict), std::move(given));
}

std::optional<TMapVerdict> TMapRound::AnswerName(const std::string &name)
{
    if (CurrentStep != TMapRoundStep::Question || Questions[Next].Kind != TMapQuestionKind::NameDrawn)
        return std::nullopt;
    const std::string &asked = Questions[Next].RiverName;
    const std::string typed = TrimText(name);
    TMapVerdict verdict;
    if (typed == asked) {
        verdict.Kind = TVerdictKind::Correct;
        verdict.Text = "Right. That is the " + asked + ".";
    } else if (FoldedName(typed) == FoldedName(asked)) {
        verdict.Kind = TVerdictKind::CorrectAfterFolding;
        verdict.Text = "Right. That is the " + asked + ", so spelled.";
    } else {
        verdict.Text = "False. That is the " + asked + (typed.empty() ? "." : ", not " + typed + ".");
    }
    return Record(std::move(verdict), "answered \"" + name + "\"");
}

bool TMapRound::AskNext()
{
    if (CurrentStep != TMapRoundStep::Answered)
        return false;
    CurrentStep = TMapRoundStep::Question;
    return true;
}

TMapVerdict TMapRound::Record(TMapVerdict verdict, std::string given)
{
    Judged.push_back({Questions[Next], std::move(given), verdict.Kind});
    if (verdict.Kind != TVerdictKind::False)
        ++Right;
    ++Next;
    Score = ScoreCellsOf(static_cast<std::int32_t>(Next), Right);
    CurrentStep = Next == Questions.size() ? TMapRoundStep::Over : TMapRoundStep::Answered;
    verdict.RoundOver = CurrentStep == TMapRoundStep::Over;
    return verdict;
}

#pragma once

#include "quiz/courses.h"
#include "quiz/random.h"
#include "quiz/review.h"
#include "quiz/score.h"
#include "quiz/selection.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// How near a click must be, in the view's pixels, to count as on the asked river's drawn
/// course or mouth mark: a line drawn one to three pixels wide is hit with an ordinary hand.
constexpr double PointingTolerancePixels = 8;
/// How near a click must be to the river's end: a point, not a line, needs more room.
constexpr double MouthTolerancePixels = 12;
/// Or on the ground, whichever is larger: zoomed in close, an estuary or a delta still counts.
constexpr double MouthToleranceKm = 40;
/// How near a wrong click must be to another river's line for the verdict to name that river.
constexpr double NamingReachPixels = 24;

/// The three kinds of question of the map round.
enum class TMapQuestionKind { PointAt, PointAtEnd, NameDrawn };

/// One question of the map round: its kind and its river.
struct TMapQuestion {
    TMapQuestionKind Kind = TMapQuestionKind::PointAt;
    std::string RiverName;
    std::size_t RiverPosition = 0; ///< where the river stands in the river list

    bool operator==(const TMapQuestion &other) const
    {
        return Kind == other.Kind && RiverName == other.RiverName && RiverPosition == other.RiverPosition;
    }
};

/// "Point at the Danube.", "Point where the Danube ends." or "Which river is drawn?": it never
/// names the river it draws.
std::string QuestionText(const TMapQuestion &question);

/// A river the round may ask: where it stands in the river list, its name, and whether it may be
/// asked by its drawn course alone (its name is no country of its basin).
struct TMapCandidate {
    std::size_t RiverPosition = 0;
    std::string Name;
    bool NameAskable = false;
};

/// The rivers of the river list checked (with its continent filter) that the courses hold, in
/// the list's order.
std::vector<TMapCandidate> MapCandidates(const TRivers &rivers, const TCourses &courses, const std::string &filter,
                                         TRiverList checked);

/// Whether a river may be asked by its drawn course alone: a name shared with a country of its
/// basin (the Niger, the Congo) would be found by reading the map's countries.
bool NameAskable(const TRiver &river);

/// At most count questions over the candidates, each river at most once, in random order; a
/// question's kind is drawn among the three, or among the two pointing kinds when the river's
/// name may not be asked.
std::vector<TMapQuestion> DrawMapQuestions(std::vector<TMapCandidate> candidates, std::size_t count,
                                           TRandom &random);

/// The questions again, each once, in a new random order.
std::vector<TMapQuestion> Shuffled(std::vector<TMapQuestion> questions, TRandom &random);

/// A typed or chosen name as it is compared: the accents folded as typed outflows are (and
/// a dotless i as a plain one), and the letter case ignored.
std::string FoldedName(const std::string &name);

/// How the view shows the plane where the learner pointed: pixels per degree north-south, and
/// how much shorter it draws a degree east-west.
struct TViewScale {
    double PixelsPerDegree = 1;
    double EastWest = 1;
};

/// The tolerance of so many of the view's pixels, on the plane.
TPlaneTolerance ToleranceOf(double pixels, const TViewScale &scale);

/// An answer of the map round judged.
struct TMapVerdict {
    TVerdictKind Kind = TVerdictKind::False;
    /// "Right. …" or "False. …": the asked river, and for a wrong click the river pointed at.
    std::string Text;
    /// The river whose line passed nearest a wrong click, within the naming reach; "" for none.
    std::string PointedRiver;
    TPlanePoint PointedNear; ///< the place of the pointed river's line nearest the click
    bool RoundOver = false; ///< the last question of the round
};

/// One judged question of the round.
struct TMapJudged {
    TMapQuestion Question;
    std::string Given; ///< what the learner did: "clicked on the Tisza", "answered \"Tisza\""
    TVerdictKind Verdict = TVerdictKind::False;
};

using TMapReview = std::vector<TMapJudged>;

/// `2. Point at the Danube: clicked on the Tisza - false`, for the question judged as the
/// number-th; "Which river is drawn?" names its river after the question.
std::string MapReviewLine(int number, const TMapJudged &judged);
/// Every line of the round's review, separated by line feeds.
std::string MapReviewText(const TMapReview &review);
/// The questions answered false, in the order judged.
std::vector<TMapQuestion> MissedQuestions(const TMapReview &review);

/// Where a map round's questions come from: the program's one generator, drawing over the
/// courses the map holds, or the missed questions of a review again in a new order.
struct TMapRoundDraws {
    std::function<std::vector<TMapQuestion>(const TCourses &)> Round;
    std::function<std::vector<TMapQuestion>(const TMapReview &)> Practice;
};

/// Where the round stands: a question open, its answer shown, or every question answered.
enum class TMapRoundStep { Question, Answered, Over };

/// A round of questions on the map: asks them in order, judges each answer, counts the score as
/// the quiz does and keeps the review.
class TMapRound {
public:
    /// The round over the questions, judged against the courses; over at once without questions.
    /// Distances in its texts are grouped by the separator.
    TMapRound(std::vector<TMapQuestion> questions, std::shared_ptr<const TCourses> courses,
              std::string thousandsSeparator = std::string());

    TMapRoundStep Step() const { return CurrentStep; }
    /// The map round's one rule, which keeps the map window from giving an answer away: while a
    /// question is open, the window says of its river only QuestionText(), shows no river but the
    /// course "Which river is drawn?" draws, and names none: its list marks nothing, its
    /// tooltips name countries only, its caption holds the question alone, and its accessible
    /// names and descriptions say only the question. Once answered, the verdict names what it
    /// names.
    bool QuestionOpen() const { return CurrentStep == TMapRoundStep::Question; }
    /// The question open or just answered; none once the round has no question.
    const TMapQuestion *Question() const;
    /// 1 for the first question; the number of questions once over.
    std::size_t QuestionNumber() const { return std::min(Next + (CurrentStep == TMapRoundStep::Question), Total()); }
    std::size_t Total() const { return Questions.size(); }

    /// Judges a click at the point of the plane, seen at the scale; none when no question is open.
    std::optional<TMapVerdict> AnswerClick(const TPlanePoint &point, const TViewScale &scale);
    /// Judges a name chosen or typed for "Which river is drawn?"; none when no such question is open.
    std::optional<TMapVerdict> AnswerName(const std::string &name);
    /// Opens the next question after an answer; false when there is none.
    bool AskNext();

    const TScoreCells &ScoreCells() const { return Score; }
    const TMapReview &Review() const { return Judged; }
    /// The questions answered false so far, in the order judged.
    std::vector<TMapQuestion> Missed() const { return MissedQuestions(Judged); }

private:
    /// Counts the verdict and keeps the question in the review with what was given.
    TMapVerdict Record(TMapVerdict verdict, std::string given);

    std::vector<TMapQuestion> Questions;
    std::shared_ptr<const TCourses> Courses;
    std::string Separator;
    std::size_t Next = 0; ///< the question asked next, or just answered plus one
    TMapRoundStep CurrentStep = TMapRoundStep::Over;
    std::int32_t Right = 0;
    TScoreCells Score{};
    TMapReview Judged;
};

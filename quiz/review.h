#pragma once

#include "quiz/quiz_kind.h"
#include "river_data/map_material.h"
#include "river_data/records.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/// How an answer was judged.
enum class TVerdictKind { Correct, CorrectAfterFolding, False };

/// How the review words a verdict: "right", "right apart from the spelling" or "false".
std::string VerdictWord(TVerdictKind verdict);

/// One judged question of a quiz, as the review at its end shows it.
struct TJudgedQuestion {
    std::string RiverName;
    TQuizKind QuizKind = TQuizKind::Length;
    /// The answer as the user gave it: the list entry or the typed outflow as typed; for the
    /// countries quiz the checked countries joined by ", " ("" when none was checked).
    std::string Given;
    /// The correct answer as the data spell it; for the countries quiz the river's countries
    /// among the five, joined by ", " ("" when there is none).
    std::string Correct;
    TVerdictKind Verdict = TVerdictKind::False;
    std::size_t RiverPosition = 0; ///< where the river stands in the river list

    bool operator==(const TJudgedQuestion &other) const
    {
        return RiverPosition == other.RiverPosition && QuizKind == other.QuizKind && Verdict == other.Verdict &&
               Given == other.Given && Correct == other.Correct && RiverName == other.RiverName;
    }
    bool operator!=(const TJudgedQuestion &other) const { return !(*this == other); }
};

/// The questions of a quiz in the order they were judged.
using TQuizReview = std::vector<TJudgedQuestion>;

/// Where the rivers of the questions answered false stand in the river list, in the order judged.
std::vector<std::size_t> MissedRivers(const TQuizReview &review);

/// One line of the review, for the question judged as the number-th:
/// `3. Danube: answered "Black Sea"; correct answer "Black Sea" - right`, or for the countries
/// quiz `5. Amazon: checked Brazil; correct countries Brazil, Peru - false` ("none" for no
/// country).
std::string ReviewLine(int number, const TJudgedQuestion &question);

/// Every line of the review, in order, separated by line feeds; empty for no question.
std::string ReviewText(const TQuizReview &review);

/// What the map says in place of a course the material does not have.
inline const std::string NoCourseText = "course not in the map data";

/// A river's facts as the river list has them, for the map: the name (with NoCourseText in
/// parentheses when the course is missing), then on one line the length in the unit ("km" or
/// "mi"), drainage area, discharge, outflow and continent, and on the next the basin countries.
/// Figures are grouped by the separator with a no-break space before the unit; a blank figure
/// or text reads "unknown". A last line says what the map's line lacks, when it misses a reach
/// or leaves a gap ("The map's line misses the upper 180 km and has a gap.").
std::string RiverFacts(const TRiver &river, const std::string &lengthUnit, const std::string &separator,
                       bool courseMissing, const TMissingReaches &missing = {});

/// The learner's own answer to a countries question against the river's basin.
struct TCountryAnswer {
    std::vector<std::string> WronglyTicked; ///< ticked, not in the basin
    std::vector<std::string> Missed;        ///< in the basin and among the five, not ticked
};

/// The countries ticked wrongly and missed in a countries question of the review, the river
/// being its river; nothing for the other quiz kinds.
TCountryAnswer CountryAnswerOf(const TJudgedQuestion &question, const TRiver &river);

/// The answer in words: "You ticked Chad, which is not in the basin; you missed Niger.", either
/// half alone when the other is empty, names joined as "A, B and C"; empty when both are.
std::string CountryAnswerText(const TCountryAnswer &answer);

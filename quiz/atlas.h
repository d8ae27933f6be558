#pragma once

#include "quiz/review.h"
#include "river_data/records.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class TQuiz;

/// One river the map window may show, with the question of the review that judged it, if one
/// did, and the learner's countries answer to that question.
struct TAtlasEntry {
    TRiver River;
    std::optional<TJudgedQuestion> Judged;
    /// The countries ticked wrongly and missed, for a countries question; empty else.
    TCountryAnswer Answer;

    bool operator==(const TAtlasEntry &other) const;
    bool operator!=(const TAtlasEntry &other) const { return !(*this == other); }
};

/// Everything the map window may know of the quiz, as one value. Every river the window shows,
/// lists, draws as the river flowed into, or names in its caption, a tooltip or an accessible
/// name comes from Entries; while a question is open they are only the rivers judged since
/// Start, never the open question's river.
struct TAtlas {
    /// During a quiz the review alone, in the order judged; outside one (before Start, after a
    /// new quiz kind, after the final message) the rivers judged first, then the rest of the
    /// material in the list's order.
    std::vector<TAtlasEntry> Entries;
    bool QuizRunning = false;
    std::string LengthUnit = "km"; ///< "km" or "mi", for the caption

    /// The rivers the window may name: those of Entries, in their order.
    std::vector<std::string> Names() const;
    /// The entry of the question judged last, which a new verdict shows; none before one.
    std::optional<std::size_t> LastJudged() const;
};

/// The atlas at this moment of the quiz: the one place that decides what the map may show.
TAtlas AtlasOf(const TQuiz &quiz);

/// The entry as the map's list shows it: the name, followed by " - right" or " - false" once
/// judged, so that typing a name's first letters finds it either way.
std::string AtlasLabel(const TAtlasEntry &entry);

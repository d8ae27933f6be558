#pragma once

#include "quiz/review.h"
#include "river_data/records.h"

#include <QString>

#include <string>

/// The map's caption for a river: its facts (RiverFacts) in the unit and with the separator, and
/// what its course misses.
QString RiverCaption(const TRiver &river, const std::string &lengthUnit, const std::string &separator,
                     bool courseMissing, const TMissingReaches &missing);

/// What the caption adds below the facts: that its delta's arms are drawn thinner, the river the
/// shown one flows into (drawn dashed) and the learner's answer in words, each as a paragraph of
/// its own when there is one.
QString CaptionNotes(bool deltaArms, const std::string &into, const std::string &answer);

/// The route in words as a paragraph of its own below the facts; nothing for no words.
QString RouteNote(const std::string &words);

/// The caption while the map shows the world.
QString WorldCaption();

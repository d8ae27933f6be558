#pragma once

#include <QString>

#include <cstddef>

class QWidget;

/// The most lines the final message's details show before they scroll.
inline constexpr int ReviewLinesShown = 12;

/// The object name of the final message's button that offers to practise the missed rivers.
inline constexpr char PractiseButtonName[] = "btPractise";

/// "Practise the missed (N)", or the empty text, which offers nothing, when none was missed.
QString PractiseCaption(std::size_t missed);

/// Shows the final message modally with OK: its text, and the review of the quiz as the box's
/// details, wide enough for the review's longest line (as far as the screen allows). With a
/// practise caption one more button beside the details' offers it; true when it was chosen.
bool ShowFinalMessage(QWidget *parent, const QString &caption, const QString &text, const QString &review,
                      const QString &practiseCaption = QString());

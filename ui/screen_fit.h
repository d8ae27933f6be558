#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

/// Where a window with this frame stands in the available area: where it is when it fits,
/// else moved just enough to fit; a frame larger than the area keeps its top-left corner in it.
QPoint FitOnScreen(const QRect &frame, const QRect &available);

/// How a window that reaches beyond the screen is brought onto it.
enum class TScreenFit { Move, ShortenThenMove };

/// Moves the window, when it is first shown, by FitOnScreen within the available area of the
/// screen its designed place lies on; with ShortenThenMove a window reaching below the screen is
/// first made shorter, down to its minimum height, so that it covers less of what lies above it.
void KeepOnScreen(QWidget *window, TScreenFit fit = TScreenFit::Move);

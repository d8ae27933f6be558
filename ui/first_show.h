#pragma once

#include <functional>

class QWidget;

/// Runs the action once, when the widget is first shown: after it is polished and laid out,
/// before it is painted or, for a window, mapped.
void OnFirstShow(QWidget *widget, std::function<void()> action);

/// Leaves a hidden window unpolished until it is first shown, rather than in the event loop's
/// first pass, before the main window's first paint.
void PolishWhenFirstShown(QWidget *window);

#pragma once

#include "ui/window_toggle.h"

class QMainWindow;
class QWidget;

/// True where the window system places every window itself and gives the keyboard to each new
/// one, whatever the program asks, and need not hand it back: on Wayland.
bool WindowsPlacedByCompositor();

/// Docks the map below the main window's content as a pane, hidden: there it can neither cover
/// the question nor take the keyboard from it. The main window's content stays as it was.
void DockMap(QMainWindow *main, QWidget *map);

/// Hides the map when the user sees it, else shows it: a window as ToggleShown does; a pane by
/// growing the main window by the pane's height, the keyboard moved to the map only with Take.
/// The main window shrinks by the pane when it closes, keeping any height the user gave it.
void ToggleMap(QWidget *map, TShowFocus focus);

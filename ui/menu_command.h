#pragma once

#include <functional>

class QAction;

/// Binds a menu item to its handler the way the quiz expects of a menu: a click runs the
/// handler only while the item and every menu above it are enabled, and a click never checks
/// or unchecks the item; only handlers set check marks.
void BindMenuCommand(QAction *item, std::function<void()> handler);

/// True when the item and every menu that holds it, up to the menu bar, are enabled.
bool IsMenuItemReachable(const QAction *item);

#include "ui/menu_command.h"

#include <QAction>
#include <QMenu>

#include <utility>

bool IsMenuItemReachable(const QAction *item)
{
    if (!item->isEnabled())
        return false;
    const QList<QObject *> holders = item->associatedObjects();
    for (QObject *holder : holders) {
        const auto *menu = qobject_cast<const QMenu *>(holder);
        if (menu && (!menu->isEnabled() || !IsMenuItemReachable(menu->menuAction())))
            return false;
    }
    return true;
}

void BindMenuCommand(QAction *item, std::function<void()> handler)
{
    QObject::connect(item, &QAction::triggered, item, [item, handler = std::move(handler)](bool checked) {
        // A checkable QAction has already toggled itself by the time triggered arrives.
        if (item->isCheckable())
            item->setChecked(!checked);
        // A disabled menu still lets trigger() through to its items; the menu bar would not.
        if (IsMenuItemReachable(item))
            handler();
    });
}

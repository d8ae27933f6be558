#include "ui/window_role.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

const char *const AnnouncedProperty = "orvana1AnnouncedAsWindow";

// A window docked into another as a pane is announced as one.
class TWindowInterface : public QAccessibleWidget {
public:
    explicit TWindowInterface(QWidget *window) : QAccessibleWidget(window, QAccessible::Window) {}

    QAccessible::Role role() const override
    {
        return widget()->isWindow() ? QAccessible::Window : QAccessible::Pane;
    }
};

// Qt gives a window made from a plain QWidget the role of a client area, which screen readers
// read as a filler; QMainWindow and QDialog have interfaces of their own.
QAccessibleInterface *WindowInterface(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType() || !object->property(AnnouncedProperty).toBool() ||
        className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    return new TWindowInterface(static_cast<QWidget *>(object));
}

} // namespace

void AnnounceAsWindow(QWidget *window)
{
    static const bool installed = [] {
        QAccessible::installFactory(WindowInterface);
        return true;
    }();
    (void)installed;
    window->setProperty(AnnouncedProperty, true);
}

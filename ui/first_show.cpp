#include "ui/first_show.h"

#include <QEvent>
#include <QWidget>

#include <utility>

namespace {

class TFirstShow : public QObject {
public:
    TFirstShow(QWidget *widget, std::function<void()> action)
        : QObject(widget), Widget(widget), Action(std::move(action))
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == Widget && event->type() == QEvent::Show) {
            Widget->removeEventFilter(this);
            Action();
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *Widget;
    std::function<void()> Action;
};

// Eats the polish request Qt posts for a new window, which would polish the hidden window and
// its controls in the event loop's first pass, before the main window is first painted.
// Showing the window polishes it.
class TPolishAtShow : public QObject {
public:
    explicit TPolishAtShow(QWidget *window) : QObject(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::PolishRequest) {
            watched->removeEventFilter(this);
            deleteLater();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void PolishWhenFirstShown(QWidget *window)
{
    new TPolishAtShow(window);
}

void OnFirstShow(QWidget *widget, std::function<void()> action)
{
    new TFirstShow(widget, std::move(action));
}

#include "ui/map_pane.h"

#include <QDockWidget>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QStyle>

namespace {

class TMapPane : public QDockWidget {
public:
    TMapPane(QMainWindow *main, QWidget *map) : QDockWidget(main), Main(main), Map(map)
    {
        setObjectName(QStringLiteral("dkMap"));
        setFeatures(QDockWidget::NoDockWidgetFeatures);
        // Part of the window, not a window of its own: no title bar to drag it out by.
        setTitleBarWidget(new QWidget(this));
        map->setWindowFlags(Qt::Widget);
        map->hide();
        setWidget(map);
        main->addDockWidget(Qt::BottomDockWidgetArea, this);
        hide();
        map->installEventFilter(this);
    }

    void Open(TShowFocus focus)
    {
        const int contentHeight = Main->height();
        Map->show();
        show();
        // The content keeps its height: the window grows by the pane and the line between them.
        Main->resize(Main->width(), contentHeight + Separator() + sizeHint().height());
        if (focus == TShowFocus::Take)
            Map->setFocus(Qt::OtherFocusReason);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The map's Close button and Escape hide the map itself; minimizing the window hides
        // it too, but only for the window system, and it comes back with the window.
        if (watched == Map && event->type() == QEvent::Hide && !event->spontaneous() && isVisible()) {
            // The window shrinks by the pane as it is now, keeping a height the user gave it.
            const int paneHeight = height() + Separator();
            hide();
            Main->resize(Main->width(), Main->height() - paneHeight);
        }
        return QDockWidget::eventFilter(watched, event);
    }

private:
    int Separator() const
    {
        return Main->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, Main);
    }

    QMainWindow *Main;
    QWidget *Map;
};

} // namespace

bool WindowsPlacedByCompositor()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void DockMap(QMainWindow *main, QWidget *map)
{
    new TMapPane(main, map);
}

void ToggleMap(QWidget *map, TShowFocus focus)
{
    auto *pane = dynamic_cast<TMapPane *>(map->parentWidget());
    if (!pane)
        return ToggleShown(map, focus);
    if (map->isVisible())
        map->close();
    else
        pane->Open(focus);
}

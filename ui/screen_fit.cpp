#include "ui/screen_fit.h"

#include "ui/first_show.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

int FitAxis(int start, int length, int availableStart, int availableLength)
{
    const int lastStart = availableStart + availableLength - length;
    return std::max(availableStart, std::min(start, lastStart));
}

// Before the window is first shown its position is the frame's, though the frame's margins may
// not be counted in frameGeometry yet.
void Fit(QWidget *window, TScreenFit fit)
{
    // Docked in another window, it stands where that window's layout puts it.
    if (!window->isWindow())
        return;
    QRect frame(window->pos(), window->frameGeometry().size());
    QScreen *screen = QGuiApplication::screenAt(frame.topLeft());
    if (!screen)
        screen = window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    if (fit == TScreenFit::ShortenThenMove && frame.bottom() > available.bottom()) {
        const int margins = frame.height() - window->height();
        const int height = std::max(window->minimumHeight(), available.bottom() + 1 - frame.top() - margins);
        if (height < window->height()) {
            window->resize(window->width(), height);
            frame.setHeight(height + margins);
        }
    }
    const QPoint place = FitOnScreen(frame, available);
    if (place != frame.topLeft())
        window->move(place);
}

} // namespace

QPoint FitOnScreen(const QRect &frame, const QRect &available)
{
    return {FitAxis(frame.x(), frame.width(), available.x(), available.width()),
            FitAxis(frame.y(), frame.height(), available.y(), available.height())};
}

void KeepOnScreen(QWidget *window, TScreenFit fit)
{
    // The show event comes before the window is mapped, so it never appears off screen.
    OnFirstShow(window, [window, fit] { Fit(window, fit); });
}

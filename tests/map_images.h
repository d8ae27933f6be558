#pragma once

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QPoint>
#include <QString>
#include <QTextDocument>
#include <QToolTip>

#include <utility>

// What the map window's tests look at in a picture of the map and in its tooltip.

/// A dark palette, as a dark desktop theme gives one.
inline QPalette DarkMapPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(45, 45, 48));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, QColor(30, 30, 30));
    palette.setColor(QPalette::Text, Qt::white);
    return palette;
}

/// The darkest and the lightest colour of the image within the reach around the point.
inline std::pair<QColor, QColor> DarkestAndLightest(const QImage &image, const QPoint &middle, int reachX, int reachY)
{
    QColor darkest = image.pixelColor(middle), lightest = darkest;
    for (int dx = -reachX; dx <= reachX; ++dx) {
        for (int dy = -reachY; dy <= reachY; ++dy) {
            const QColor colour = image.pixelColor(middle + QPoint(dx, dy));
            if (colour.lightness() < darkest.lightness())
                darkest = colour;
            if (colour.lightness() > lightest.lightness())
                lightest = colour;
        }
    }
    return {darkest, lightest};
}

/// What the tooltip shows, rendered: rich text as text, else the text as it stands; "" when none
/// is shown.
inline QString ShownToolTip()
{
    if (!QToolTip::isVisible())
        return QString();
    if (!Qt::mightBeRichText(QToolTip::text()))
        return QToolTip::text();
    QTextDocument shown;
    shown.setHtml(QToolTip::text());
    return shown.toPlainText();
}

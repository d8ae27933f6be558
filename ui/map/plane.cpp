#include "ui/map/plane.h"

#include <algorithm>
#include <utility>

double Area(const QRectF &rect)
{
    return rect.width() * rect.height();
}

QRectF Union(const QRectF &a, const QRectF &b)
{
    return QRectF(QPointF(std::min(a.left(), b.left()), std::min(a.top(), b.top())),
                  QPointF(std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom())));
}

std::optional<QRectF> Intersection(const QRectF &a, const QRectF &b)
{
    const QPointF topLeft(std::max(a.left(), b.left()), std::max(a.top(), b.top()));
    const QPointF bottomRight(std::min(a.right(), b.right()), std::min(a.bottom(), b.bottom()));
    if (topLeft.x() > bottomRight.x() || topLeft.y() > bottomRight.y())
        return std::nullopt;
    return QRectF(topLeft, bottomRight);
}

bool Holds(const QRectF &outer, const QRectF &inner)
{
    return outer.left() <= inner.left() && outer.right() >= inner.right() && outer.top() <= inner.top() &&
           outer.bottom() >= inner.bottom();
}

std::optional<QPointF> LegendCorner(const QSizeF &box, const QSizeF &area, const std::vector<QPointF> &river,
                                    const std::vector<QRectF> &basin, const std::vector<QRectF> &explained)
{
    const double right = area.width() - box.width() - 2, bottom = area.height() - box.height() - 2;
    const QPointF corners[] = {{2, 2}, {right, 2}, {2, bottom}, {right, bottom}};
    const auto covered = [&](const QRectF &placed, const std::vector<QRectF> &rects) {
        double sum = 0;
        for (const QRectF &rect : rects) {
            if (const auto common = Intersection(placed, rect))
                sum += Area(*common);
        }
        return sum;
    };
    std::optional<QPointF> best;
    std::pair<double, double> leastCovered;
    for (const QPointF &corner : corners) {
        const QRectF placed(corner, box);
        if (std::any_of(river.begin(), river.end(), [&](const QPointF &point) { return placed.contains(point); }))
            continue;
        const std::pair<double, double> cover{covered(placed, basin), covered(placed, explained)};
        if (!best || cover < leastCovered) {
            best = corner;
            leastCovered = cover;
        }
    }
    return best;
}

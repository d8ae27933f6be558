#include "ui/map/pointing.h"

#include "ui/map/plane.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

double SquaredDistance(const QPointF &point, const QPointF &from, const QPointF &to)
{
    const QPointF segment = to - from;
    const double length = QPointF::dotProduct(segment, segment);
    const double along =
        length > 0 ? std::clamp(QPointF::dotProduct(point - from, segment) / length, 0.0, 1.0) : 0.0;
    const QPointF nearest = from + segment * along;
    return QPointF::dotProduct(point - nearest, point - nearest);
}

// The distance in pixels from the point to the path's lines drawn with the transform.
double DistanceToLines(const QPainterPath &path, const QTransform &transform, const QPointF &point)
{
    double nearest = std::numeric_limits<double>::infinity();
    QPointF previous;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        const QPointF at = transform.map(QPointF(element.x, element.y));
        if (!element.isMoveTo())
            nearest = std::min(nearest, SquaredDistance(point, previous, at));
        previous = at;
    }
    return std::sqrt(nearest);
}

} // namespace

std::string RiverNear(const TNamedRivers &rivers, const QTransform &planeToWidget, const QPointF &point, double reach)
{
    const QRectF near = planeToWidget.inverted().mapRect(QRectF(point, point).adjusted(-reach, -reach, reach, reach));
    std::string nearest;
    double nearestDistance = reach;
    for (const auto &[name, river] : rivers) {
        if (!river.Anchor || !Intersection(*river.Anchor, near))
            continue;
        const double distance = DistanceToLines(river.Course, planeToWidget, point);
        if (distance <= nearestDistance) {
            nearest = name;
            nearestDistance = distance;
        }
    }
    return nearest;
}

std::string CountryAt(const TMapGround &ground, const QPointF &planePoint)
{
    for (const auto &[name, country] : ground.Countries) {
        if (!country.Bounds.contains(planePoint))
            continue;
        for (const TFilledShape &shape : country.Shapes) {
            if (shape.Bounds.contains(planePoint) && shape.Contains(planePoint))
                return name;
        }
    }
    return std::string();
}

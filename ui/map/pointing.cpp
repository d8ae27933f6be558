#include "ui/map/pointing.h"

#include "ui/map/plane.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// How much farther than the nearest line, in pixels, a line may pass and still be the same line.
constexpr double SharedLineTolerance = 0.1;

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

std::vector<std::string> RiversNear(const TNamedRivers &rivers, const QTransform &planeToWidget, const QPointF &point,
                                    double reach, const std::vector<std::string> &first)
{
    const QRectF near = planeToWidget.inverted().mapRect(QRectF(point, point).adjusted(-reach, -reach, reach, reach));
    std::vector<std::pair<double, std::string>> within;
    for (const auto &[name, river] : rivers) {
        if (!river.Anchor || !Intersection(*river.Anchor, near))
            continue;
        if (const double distance = DistanceToLines(river.Course, planeToWidget, point); distance <= reach)
            within.emplace_back(distance, name);
    }
    if (within.empty())
        return {};
    const double nearest = std::min_element(within.begin(), within.end())->first;
    std::vector<std::string> names;
    for (const auto &[distance, name] : within) {
        if (distance <= nearest + SharedLineTolerance)
            names.push_back(name);
    }
    // The map keeps the rivers in name order; those named first are moved to the front.
    auto front = names.begin();
    for (const std::string &name : first) {
        const auto found = std::find(front, names.end(), name);
        if (found != names.end())
            std::rotate(front++, found, found + 1);
    }
    return names;
}

std::string SharedLineName(const TNamedRivers &rivers, const std::vector<std::string> &names)
{
    if (names.empty())
        return std::string();
    const auto length = [&](const std::string &name) { return rivers.at(name).Course.length(); };
    std::string text = names.front();
    std::vector<std::string> systems, parts;
    for (auto name = names.begin() + 1; name != names.end(); ++name)
        (length(*name) > length(names.front()) ? systems : parts).push_back(*name);
    for (const auto &[words, others] : {std::pair{", part of the ", &systems}, std::pair{", with the ", &parts}}) {
        for (std::size_t i = 0; i < others->size(); ++i)
            text += (i == 0 ? words : i + 1 == others->size() ? " and the " : ", the ") + (*others)[i];
    }
    return text;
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

#include "ui/map/projection.h"

#include "quiz/courses.h"
#include "ui/map/plane.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Pi = 3.14159265358979323846;
// The span the view never goes below, east-west as shown and north-south, in degrees.
constexpr double MinimumShownWidth = 30;
constexpr double MinimumHeight = 20;
// The closest view, north-south in degrees: the smallest basin countries span a few tenths.
constexpr double ClosestHeight = 0.25;
const QRectF Globe(QPointF(-180, -90), QPointF(180, 90));
// How far around the anchor basin parts still count: half its size, at least this, in degrees.
constexpr double MinimumReach = 5;

double EastWestFactor(double middleY)
{
    // Near the poles the factor would blow the view up without bound.
    return std::max(0.2, std::cos(middleY * Pi / 180));
}

// Widens the span to at least the minimum around its middle, then moves it inside the limits.
void FitSpan(double &start, double &length, double minimum, double limitStart, double limitLength)
{
    if (length < minimum) {
        start -= (minimum - length) / 2;
        length = minimum;
    }
    length = std::min(length, limitLength);
    start = std::clamp(start, limitStart, limitStart + limitLength - length);
}

// Moves the span inside the limits, or centres it on them when it is longer.
double KeptStart(double start, double length, double limitStart, double limitLength)
{
    if (length >= limitLength)
        return limitStart + (limitLength - length) / 2;
    return std::clamp(start, limitStart, limitStart + limitLength - length);
}

QRectF KeptOnGlobe(const QRectF &view)
{
    return QRectF(KeptStart(view.left(), view.width(), Globe.left(), Globe.width()),
                  KeptStart(view.top(), view.height(), Globe.top(), Globe.height()), view.width(), view.height());
}

} // namespace

QPointF ProjectPoint(const TGeoPoint &point)
{
    const TPlanePoint plane = PlaneOf(point);
    return {plane.X, plane.Y};
}

QRectF GlobeOnPlane()
{
    return Globe;
}

QRectF WorldView()
{
    return QRectF(QPointF(-180, -84), QPointF(180, 58));
}

QTransform ViewTransform(const QRectF &view, const QSizeF &size)
{
    const double factor = EastWestFactor(view.center().y());
    const double scale = std::min(size.width() / (view.width() * factor), size.height() / view.height());
    QTransform transform;
    transform.translate(size.width() / 2, size.height() / 2);
    transform.scale(scale * factor, scale);
    transform.translate(-view.center().x(), -view.center().y());
    return transform;
}

QRectF CentredOnWorld(const QRectF &view, const QSizeF &size)
{
    if (size.isEmpty())
        return view;
    const QRectF world = WorldView();
    const auto shown = [&](const QRectF &rect) {
        return ViewTransform(rect, size).inverted().mapRect(QRectF(QPointF(0, 0), size));
    };
    QRectF centred = view;
    // North-south first: the east-west scale follows the middle latitude.
    if (shown(centred).height() >= world.height())
        centred.moveCenter(QPointF(centred.center().x(), world.center().y()));
    if (shown(centred).width() >= world.width())
        centred.moveCenter(QPointF(world.center().x(), centred.center().y()));
    return centred;
}

QRectF FrameView(std::optional<QRectF> anchor, const std::vector<QRectF> &basinParts)
{
    if (!anchor) {
        const auto largest = std::max_element(basinParts.begin(), basinParts.end(),
                                              [](const QRectF &a, const QRectF &b) { return Area(a) < Area(b); });
        if (largest == basinParts.end())
            return WorldView();
        anchor = *largest;
    }
    const double reach = std::max(std::max(anchor->width(), anchor->height()) / 2, MinimumReach);
    const QRectF near = anchor->adjusted(-reach, -reach, reach, reach);
    QRectF region = *anchor;
    for (const QRectF &part : basinParts) {
        if (const std::optional<QRectF> inside = Intersection(part, near))
            region = Union(region, *inside);
    }

    const double margin = 0.08 * std::max(region.width(), region.height()) + 1;
    region.adjust(-margin, -margin, margin, margin);

    double top = region.top();
    double height = region.height();
    FitSpan(top, height, MinimumHeight, Globe.top(), Globe.height());
    const double factor = EastWestFactor(top + height / 2);
    double left = region.left();
    double width = region.width();
    FitSpan(left, width, MinimumShownWidth / factor, Globe.left(), Globe.width());
    return QRectF(left, top, width, height);
}

QRectF ZoomView(const QRectF &view, double factor, const QPointF &about)
{
    const double furthest = std::min(Globe.width() / view.width(), Globe.height() / view.height());
    const double closest = view.height() / ClosestHeight;
    const double scale = 1 / std::clamp(factor, std::min(1.0, 1 / furthest), std::max(1.0, closest));
    const QPointF topLeft = about + (view.topLeft() - about) * scale;
    return KeptOnGlobe(QRectF(topLeft, view.size() * scale));
}

QRectF PanView(const QRectF &view, const QPointF &distance)
{
    return KeptOnGlobe(view.translated(distance));
}

QRectF ViewKeeping(const QRectF &view, const QPointF &planePoint, const QPointF &pixel, const QSizeF &size)
{
    // The east-west scale follows the view's middle latitude, so a move north or south changes
    // it: a few steps bring the point to well within a pixel.
    QRectF kept = view;
    for (int step = 0; step < 4; ++step)
        kept = PanView(kept, planePoint - ViewTransform(kept, size).inverted().map(pixel));
    return kept;
}

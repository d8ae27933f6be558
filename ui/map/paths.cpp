#include "ui/map/paths.h"

#include "ui/map/plane.h"
#include "ui/map/projection.h"
#include "ui/map/ring_owners.h"

#include <QPolygonF>

#include <algorithm>
#include <utility>

namespace {

// The bounds of points on the plane, which may have no width or height.
class TBounds {
public:
    void Add(const QPointF &point) { Rect = Rect ? Union(*Rect, QRectF(point, point)) : QRectF(point, point); }
    void Add(const TGeoLine &line)
    {
        for (const TGeoPoint &point : line)
            Add(ProjectPoint(point));
    }
    const std::optional<QRectF> &Get() const { return Rect; }

private:
    std::optional<QRectF> Rect;
};

QPolygonF Projected(const TGeoLine &line)
{
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(line.size()));
    for (const TGeoPoint &point : line)
        polygon << ProjectPoint(point);
    return polygon;
}

// A ring as a closed subpath of a path holds it: ending on its first point again.
QPolygonF Closed(QPolygonF ring)
{
    if (!ring.isEmpty() && !ring.isClosed())
        ring << ring.first();
    return ring;
}

TCountryPath CountryPath(const TMapCountry &country)
{
    TCountryPath path;
    path.Shapes = BuildFilledShapes(country.Rings);
    for (const TFilledShape &shape : path.Shapes)
        path.Bounds = path.Bounds.united(shape.Bounds);
    return path;
}

TRiverPath RiverPath(const TMapRiver &river)
{
    TRiverPath path;
    TBounds anchor;
    for (const TGeoLine &line : river.Course) {
        if (line.empty())
            continue;
        const QPolygonF course = Projected(line);
        path.Course.addPolygon(course);
        path.CoarseCourse.addPolygon(Coarsened(course, CoarseTolerance, false));
        anchor.Add(line);
    }
    for (const TGeoLine &arm : river.Arms) {
        path.Arms.addPolygon(Projected(arm));
        anchor.Add(arm);
    }
    // Without a course, the river is placed by where it rises and ends.
    const bool courseless = path.Course.isEmpty();
    if (const std::optional<TGeoPoint> mouth = river.Mouth ? river.Mouth : courseless ? river.Outlet : std::nullopt) {
        path.Mouth = ProjectPoint(*mouth);
        anchor.Add(*path.Mouth);
    }
    if (courseless && river.Source) {
        path.Source = ProjectPoint(*river.Source);
        anchor.Add(*path.Source);
    }
    path.Anchor = anchor.Get();
    path.Missing = MissingReachesOf(river);
    path.Route = river.Route;
    return path;
}

} // namespace

TFilledShapes BuildFilledShapes(const std::vector<TGeoLine> &rings)
{
    std::vector<QPolygonF> polygons;
    std::vector<QRectF> bounds;
    for (const TGeoLine &ring : rings) {
        if (ring.empty())
            continue;
        polygons.push_back(Projected(ring));
        bounds.push_back(polygons.back().boundingRect());
    }
    const std::vector<std::size_t> owner = OutermostOwners(polygons, bounds);
    std::vector<std::size_t> ringsOf(polygons.size(), 0);
    for (std::size_t ring = 0; ring < polygons.size(); ++ring)
        ++ringsOf[owner[ring]];
    TFilledShapes shapes;
    std::vector<std::size_t> shapeOf(polygons.size());
    for (std::size_t ring = 0; ring < polygons.size(); ++ring) {
        if (owner[ring] != ring)
            continue;
        shapeOf[ring] = shapes.size();
        TFilledShape shape;
        if (ringsOf[ring] == 1) {
            // Coarsened open, as a path's ring is: closing first would keep other points.
            shape.CoarseRing = Closed(Coarsened(polygons[ring], CoarseTolerance, true));
            shape.Ring = Closed(std::move(polygons[ring]));
        } else {
            shape.Path.setFillRule(Qt::OddEvenFill);
            shape.Coarse.setFillRule(Qt::OddEvenFill);
        }
        shape.Bounds = bounds[ring];
        shapes.push_back(std::move(shape));
    }
    for (std::size_t ring = 0; ring < polygons.size(); ++ring) {
        if (ringsOf[owner[ring]] == 1)
            continue;
        TFilledShape &shape = shapes[shapeOf[owner[ring]]];
        shape.Path.addPolygon(polygons[ring]);
        shape.Path.closeSubpath();
        if (const QPolygonF coarse = Coarsened(polygons[ring], CoarseTolerance, true); !coarse.isEmpty()) {
            shape.Coarse.addPolygon(coarse);
            shape.Coarse.closeSubpath();
        }
    }
    return shapes;
}

bool TFilledShape::Contains(const QPointF &point) const
{
    if (!Path.isEmpty())
        return Path.contains(point);
    return Ring.containsPoint(point, Qt::OddEvenFill);
}

QPolygonF Coarsened(const QPolygonF &line, double tolerance, bool ring)
{
    if (line.size() < 3)
        return line;
    const double squared = tolerance * tolerance;
    QPolygonF kept;
    kept << line.first();
    for (qsizetype i = 1; i + 1 < line.size(); ++i) {
        const QPointF step = line[i] - kept.last();
        if (QPointF::dotProduct(step, step) >= squared)
            kept << line[i];
    }
    kept << line.last();
    if (ring && kept.size() < 3)
        return QPolygonF();
    return kept;
}

TMapPaths BuildMapPaths(const TMapMaterial &material)
{
    const std::atomic<bool> never(false);
    return *BuildMapPathsUnless(material, never);
}

std::optional<TMapPaths> BuildMapPathsUnless(const TMapMaterial &material, const std::atomic<bool> &stopped)
{
    const auto stop = [&stopped] { return stopped.load(std::memory_order_relaxed); };
    TMapGround ground;
    ground.Land = BuildFilledShapes(material.Land);
    if (stop())
        return std::nullopt;
    ground.Lakes = BuildFilledShapes(material.Lakes);
    for (const TMapCountry &country : material.Countries) {
        if (stop())
            return std::nullopt;
        ground.Countries.emplace(country.Name, CountryPath(country));
    }
    TMapPaths paths;
    for (const TMapRiver &river : material.Rivers) {
        if (stop())
            return std::nullopt;
        paths.Rivers.emplace(river.Name, RiverPath(river));
    }
    for (const auto &[name, river] : paths.Rivers)
        ground.Network.push_back(river);
    paths.Ground = std::make_shared<const TMapGround>(std::move(ground));
    return paths;
}

TNamedRivers RiversNamed(const TMapPaths &paths, const std::vector<std::string> &names)
{
    TNamedRivers named;
    for (const std::string &name : names) {
        if (const auto river = paths.Rivers.find(name); river != paths.Rivers.end())
            named.emplace(name, river->second);
    }
    return named;
}

QPolygonF CutToRectangle(QPolygonF ring, const QRectF &rect)
{
    // Sutherland and Hodgman: cut by each side's line in turn.
    QPolygonF kept;
    for (int side = 0; side < 4 && !ring.isEmpty(); ++side) {
        const auto inside = [&](const QPointF &point) {
            switch (side) {
            case 0:
                return point.x() >= rect.left();
            case 1:
                return point.x() <= rect.right();
            case 2:
                return point.y() >= rect.top();
            default:
                return point.y() <= rect.bottom();
            }
        };
        const auto crossing = [&](const QPointF &from, const QPointF &to) {
            if (side < 2) {
                const double x = side == 0 ? rect.left() : rect.right();
                return QPointF(x, from.y() + (x - from.x()) / (to.x() - from.x()) * (to.y() - from.y()));
            }
            const double y = side == 2 ? rect.top() : rect.bottom();
            return QPointF(from.x() + (y - from.y()) / (to.y() - from.y()) * (to.x() - from.x()), y);
        };
        kept.clear();
        QPointF previous = ring.last();
        bool previousInside = inside(previous);
        for (const QPointF &point : ring) {
            const bool pointInside = inside(point);
            if (pointInside != previousInside)
                kept << crossing(previous, point);
            if (pointInside)
                kept << point;
            previous = point;
            previousInside = pointInside;
        }
        std::swap(ring, kept);
    }
    return ring.size() >= 3 ? ring : QPolygonF();
}

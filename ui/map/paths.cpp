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
    void Add(const QPolygonF &line)
    {
        for (const QPointF &point : line)
            Add(point);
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

// The whole turns of longitude Unwrapped adds to b (-1, 0 or 1): a step from a to b across the
// antimeridian, the short way, when that is shorter.
int TurnsAcross(const TGeoPoint &a, const TGeoPoint &b)
{
    return static_cast<int>(std::lround((Unwrapped(a, b).Lon - b.Lon) / 360));
}

// The line in pieces that each keep to one side of the antimeridian: a step across it, the
// short way, ends a piece at ±180 and starts the next on the other side, instead of a line
// drawn around the world.
std::vector<QPolygonF> LinePieces(const TGeoLine &line)
{
    std::vector<QPolygonF> pieces(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (i > 0) {
            if (const int turns = TurnsAcross(line[i - 1], line[i]); turns != 0) {
                const TGeoPoint &a = line[i - 1], &b = line[i];
                const double edge = turns > 0 ? 180 : -180;
                const double t = (edge - a.Lon) / (b.Lon + 360 * turns - a.Lon);
                const double lat = a.Lat + t * (b.Lat - a.Lat);
                pieces.back() << ProjectPoint({edge, lat});
                pieces.emplace_back() << ProjectPoint({-edge, lat});
            }
        }
        pieces.back() << ProjectPoint(line[i]);
    }
    return pieces;
}

// The ring as rings that each keep to one side of the antimeridian: one that crosses it the
// short way is cut at ±180 into its part on each side, instead of a band around the world. A
// ring around a pole crosses it once and stays as it is.
std::vector<QPolygonF> RingPieces(const TGeoLine &ring)
{
    QPolygonF unwrapped;
    int turns = 0;
    bool crosses = false;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        if (i > 0) {
            turns += TurnsAcross(ring[i - 1], ring[i]);
            crosses = crosses || turns != 0;
        }
        unwrapped << ProjectPoint({ring[i].Lon + 360 * turns, ring[i].Lat});
    }
    if (!crosses || turns + TurnsAcross(ring.back(), ring.front()) != 0)
        return {Projected(ring)};
    const QRectF world = GlobeOnPlane();
    std::vector<QPolygonF> pieces;
    for (const double shift : {-360.0, 0.0, 360.0}) {
        if (QPolygonF piece = CutToRectangle(unwrapped.translated(shift, 0), world); !piece.isEmpty())
            pieces.push_back(std::move(piece));
    }
    return pieces;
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
        for (const QPolygonF &piece : LinePieces(line)) {
            path.Course.addPolygon(piece);
            path.CoarseCourse.addPolygon(Simplified(piece, CoarseTolerance, false));
            anchor.Add(piece);
        }
    }
    for (const TGeoLine &arm : river.Arms) {
        for (const QPolygonF &piece : LinePieces(arm)) {
            path.Arms.addPolygon(piece);
            anchor.Add(piece);
        }
    }
    // Without a course, the river is placed by where it rises and ends.
    const bool courseless = path.Course.isEmpty();
    std::optional<TGeoPoint> mouth = river.Mouth;
    if (!mouth && courseless)
        mouth = river.Outlet;
    if (mouth) {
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
    const std::atomic<bool> never(false);
    return *BuildFilledShapesUnless(rings, never);
}

std::optional<TFilledShapes> BuildFilledShapesUnless(const std::vector<TGeoLine> &rings, const std::atomic<bool> &stopped)
{
    const auto stop = [&stopped] { return stopped.load(std::memory_order_relaxed); };
    std::vector<QPolygonF> polygons;
    std::vector<QRectF> bounds;
    for (const TGeoLine &ring : rings) {
        if (stop())
            return std::nullopt;
        if (ring.empty())
            continue;
        for (QPolygonF &piece : RingPieces(ring)) {
            bounds.push_back(piece.boundingRect());
            polygons.push_back(std::move(piece));
        }
    }
    const std::vector<std::size_t> owner = OutermostOwners(polygons, bounds);
    std::vector<std::size_t> ringsOf(polygons.size(), 0);
    for (std::size_t ring = 0; ring < polygons.size(); ++ring)
        ++ringsOf[owner[ring]];
    TFilledShapes shapes;
    std::vector<std::size_t> shapeOf(polygons.size());
    for (std::size_t ring = 0; ring < polygons.size(); ++ring) {
        if (stop())
            return std::nullopt;
        if (owner[ring] != ring)
            continue;
        shapeOf[ring] = shapes.size();
        TFilledShape shape;
        if (ringsOf[ring] == 1) {
            // Simplified open, as a path's ring is.
            shape.CoarseRing = Closed(Simplified(polygons[ring], CoarseTolerance, true));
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
        if (const QPolygonF coarse = Simplified(polygons[ring], CoarseTolerance, true); !coarse.isEmpty()) {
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

namespace {

// The square of the distance from the point to the segment between the two.
double SquaredSegmentDistance(const QPointF &point, const QPointF &from, const QPointF &to)
{
    const QPointF along = to - from;
    const double squared = QPointF::dotProduct(along, along);
    const double t = squared > 0 ? std::clamp(QPointF::dotProduct(point - from, along) / squared, 0.0, 1.0) : 0.0;
    const QPointF off = point - (from + t * along);
    return QPointF::dotProduct(off, off);
}

} // namespace

QPolygonF Simplified(const QPolygonF &line, double tolerance, bool ring)
{
    if (line.size() < 3)
        return line;
    std::vector<bool> keep(static_cast<std::size_t>(line.size()), false);
    keep.front() = keep.back() = true;
    // Stretches still to look at, by their end points; a stack, not recursion, for long rings.
    std::vector<std::pair<qsizetype, qsizetype>> stretches{{0, line.size() - 1}};
    while (!stretches.empty()) {
        const auto [first, last] = stretches.back();
        stretches.pop_back();
        qsizetype farthest = first;
        double distance = tolerance * tolerance;
        for (qsizetype i = first + 1; i < last; ++i) {
            if (const double d = SquaredSegmentDistance(line[i], line[first], line[last]); d > distance) {
                distance = d;
                farthest = i;
            }
        }
        if (farthest == first)
            continue;
        keep[static_cast<std::size_t>(farthest)] = true;
        stretches.emplace_back(first, farthest);
        stretches.emplace_back(farthest, last);
    }
    QPolygonF kept;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (keep[static_cast<std::size_t>(i)])
            kept << line[i];
    }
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
    std::optional<TFilledShapes> land = BuildFilledShapesUnless(material.Land, stopped);
    std::optional<TFilledShapes> lakes = land ? BuildFilledShapesUnless(material.Lakes, stopped) : std::nullopt;
    if (!lakes)
        return std::nullopt;
    TMapGround ground;
    ground.Land = std::move(*land);
    ground.Lakes = std::move(*lakes);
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

QRectF RegionOfRivers(const TMapPaths &paths, const std::vector<std::string> &names)
{
    TBounds region;
    for (const std::string &name : names) {
        const auto river = paths.Rivers.find(name);
        if (river != paths.Rivers.end() && river->second.Anchor) {
            region.Add(river->second.Anchor->topLeft());
            region.Add(river->second.Anchor->bottomRight());
        }
    }
    return region.Get() ? FrameView(region.Get(), {}) : WorldView();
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

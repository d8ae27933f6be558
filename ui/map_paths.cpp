#include "ui/map_paths.h"

#include "ui/map_projection.h"

#include <algorithm>

namespace {

// The bounds of points on the plane; unlike QRectF's union they may have no width or height.
class TBounds {
public:
    void Add(const QPointF &point)
    {
        if (!Rect) {
            Rect = QRectF(point, point);
            return;
        }
        Rect->setCoords(std::min(Rect->left(), point.x()), std::min(Rect->top(), point.y()),
                        std::max(Rect->right(), point.x()), std::max(Rect->bottom(), point.y()));
    }
    void Add(const TGeoLine &line)
    {
        for (const TGeoPoint &point : line)
            Add(ProjectPoint(point));
    }
    const std::optional<QRectF> &Get() const { return Rect; }

private:
    std::optional<QRectF> Rect;
};

void AddLine(QPainterPath &path, const TGeoLine &line, bool closed)
{
    if (line.empty())
        return;
    path.moveTo(ProjectPoint(line.front()));
    for (std::size_t i = 1; i < line.size(); ++i)
        path.lineTo(ProjectPoint(line[i]));
    if (closed)
        path.closeSubpath();
}

QPainterPath RingsPath(const std::vector<TGeoLine> &rings)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const TGeoLine &ring : rings)
        AddLine(path, ring, true);
    return path;
}

TCountryPath CountryPath(const TMapCountry &country)
{
    TCountryPath path;
    path.Shape = RingsPath(country.Rings);
    for (const TGeoLine &ring : country.Rings) {
        TBounds part;
        part.Add(ring);
        if (part.Get())
            path.Parts.push_back(*part.Get());
    }
    path.Bounds = path.Shape.boundingRect();
    return path;
}

TRiverPath RiverPath(const TMapRiver &river)
{
    TRiverPath path;
    TBounds anchor;
    for (const TGeoLine &line : river.Course) {
        AddLine(path.Course, line, false);
        anchor.Add(line);
    }
    if (river.Mouth) {
        path.Mouth = ProjectPoint(*river.Mouth);
        anchor.Add(*path.Mouth);
    }
    path.Anchor = anchor.Get();
    return path;
}

} // namespace

TMapPaths BuildMapPaths(const TMapMaterial &material)
{
    TMapPaths paths;
    paths.Land = RingsPath(material.Land);
    paths.Lakes = RingsPath(material.Lakes);
    for (const TMapCountry &country : material.Countries)
        paths.Countries.emplace(country.Name, CountryPath(country));
    for (const TMapRiver &river : material.Rivers)
        paths.Rivers.emplace(river.Name, RiverPath(river));
    return paths;
}

#include "ui/map/labels.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// How far from the course, in pixels, the river's name stands, and the blank a name keeps around
// it from every other.
constexpr double CourseGap = 4;
constexpr double Blank = 2;

// Where along the course, as a share of its points from the source, the name is tried first.
constexpr double Tries[] = {0.5, 0.4, 0.6, 0.3, 0.7, 0.2, 0.8};

// Where in a country's bounds its name is tried, as shares of their width and height.
constexpr QPointF PlaceShares[] = {{0.5, 0.5},   {0.25, 0.5},  {0.75, 0.5},  {0.5, 0.25}, {0.5, 0.75},
                                   {0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}};

// Whether the box, with its blank, reaches over the other.
bool Overlaps(const QRectF &box, const QRectF &other)
{
    return other.intersects(box.adjusted(-Blank, -Blank, Blank, Blank));
}

bool Free(const QRectF &box, const QRectF &area, const std::vector<QRectF> &taken)
{
    return area.contains(box) &&
           std::none_of(taken.begin(), taken.end(), [&](const QRectF &other) { return Overlaps(box, other); });
}

// Whether the box holds a point of the course: a name over the river's line hides it.
bool OverCourse(const QRectF &box, const std::vector<QPointF> &course)
{
    return std::any_of(course.begin(), course.end(), [&](const QPointF &point) { return box.contains(point); });
}

// Where a city's name stands about its mark: to the right, to the left, above, below, then at
// the corners, as a share of the name's size from the mark's middle, past the mark and a gap.
struct TBeside {
    double X; ///< -1 left of the mark, 0 centred on it, 1 right of it
    double Y; ///< -1 above, 0 centred, 1 below
};
constexpr TBeside BesideMark[] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}, {1, -1}, {1, 1}, {-1, -1}, {-1, 1}};

QRectF MarkBox(const QPointF &at)
{
    return QRectF(at.x() - CityMarkRadius, at.y() - CityMarkRadius, 2 * CityMarkRadius, 2 * CityMarkRadius);
}

// How far the point lies from the box: 0 inside it.
double Distance(const QPointF &point, const QRectF &box)
{
    const double dx = std::max({box.left() - point.x(), 0.0, point.x() - box.right()});
    const double dy = std::max({box.top() - point.y(), 0.0, point.y() - box.bottom()});
    return std::hypot(dx, dy);
}

// Whether the city's name stands nearer its own mark than the other mark, by a mark's radius at
// least: a name just past a neighbour's mark would seem to name it.
bool NearerItsMark(const QRectF &name, const QRectF &own, const QRectF &other)
{
    return Distance(other.center(), name) > Distance(own.center(), name) + CityMarkRadius;
}

QRectF NameBeside(const QRectF &mark, const QSizeF &size, const TBeside &beside)
{
    const double reachX = mark.width() / 2 + Blank + 1 + size.width() / 2;
    const double reachY = mark.height() / 2 + Blank + 1 + size.height() / 2;
    QRectF box(QPointF(), size);
    box.moveCenter(mark.center() + QPointF(beside.X * reachX, beside.Y * reachY));
    return box;
}

} // namespace

std::vector<TMapLabel> PlaceLabels(const QString &river, const std::vector<QPointF> &course,
                                   const std::vector<TLabelledCity> &cities,
                                   const std::vector<TLabelledCountry> &countries, const QFontMetricsF &riverMetrics,
                                   const QFontMetricsF &countryMetrics, const QRectF &area,
                                   const std::vector<QRectF> &keepClear)
{
    std::vector<TMapLabel> labels;
    std::vector<QRectF> taken = keepClear;
    if (!river.isEmpty() && !course.empty()) {
        const QSizeF size(riverMetrics.horizontalAdvance(river), riverMetrics.height());
        bool placed = false;
        for (const double share : Tries) {
            const QPointF at = course[static_cast<std::size_t>(share * static_cast<double>(course.size() - 1))];
            // Above the line, below it, then to either side.
            const QPointF corners[] = {{at.x() - size.width() / 2, at.y() - CourseGap - size.height()},
                                       {at.x() - size.width() / 2, at.y() + CourseGap},
                                       {at.x() + CourseGap * 2, at.y() - size.height() / 2},
                                       {at.x() - CourseGap * 2 - size.width(), at.y() - size.height() / 2}};
            for (const QPointF &corner : corners) {
                const QRectF box(corner, size);
                if (Free(box, area, taken) && !OverCourse(box, course)) {
                    labels.push_back({river, box, TLabelKind::River, {}});
                    taken.push_back(box);
                    placed = true;
                    break;
                }
            }
            if (placed)
                break;
        }
    }
    // The cities' marks first, where no other mark or name stands, so that a name keeps off a
    // neighbour's mark where it can; then their names in the route's order, the upper first. A
    // name that finds no place but over a later city's mark takes it, and that city is left out.
    std::vector<std::optional<QRectF>> marks;
    std::vector<QRectF> takenWithMarks = taken;
    for (const TLabelledCity &city : cities) {
        const QRectF mark = MarkBox(city.At);
        const bool free = Free(mark, area, takenWithMarks);
        marks.push_back(free ? std::optional<QRectF>(mark) : std::nullopt);
        if (free)
            takenWithMarks.push_back(mark);
    }
    // The marks still standing but the city's: those before it, and those after it too.
    const auto marksBut = [&](std::size_t city, bool later) {
        std::vector<QRectF> others;
        for (std::size_t other = 0; other < marks.size(); ++other) {
            if (marks[other] && other != city && (other < city || later))
                others.push_back(*marks[other]);
        }
        return others;
    };
    for (std::size_t i = 0; i < cities.size(); ++i) {
        if (!marks[i])
            continue;
        const QRectF mark = *marks[i];
        const QSizeF size(countryMetrics.horizontalAdvance(cities[i].Name), countryMetrics.height());
        std::optional<QRectF> name;
        for (const bool keepOffLater : {true, false}) {
            const std::vector<QRectF> others = marksBut(i, keepOffLater);
            for (const TBeside &place : BesideMark) {
                const QRectF box = NameBeside(mark, size, place);
                if (Free(box, area, taken) && Free(box, area, others) && !OverCourse(box, course) &&
                    std::all_of(others.begin(), others.end(),
                                [&](const QRectF &other) { return NearerItsMark(box, mark, other); })) {
                    name = box;
                    break;
                }
            }
            if (name)
                break;
        }
        if (!name) {
            marks[i].reset();
            continue;
        }
        labels.push_back({cities[i].Name, *name, TLabelKind::City, mark});
        taken.push_back(mark);
        taken.push_back(*name);
        for (std::size_t later = i + 1; later < marks.size(); ++later) {
            if (marks[later] && (Overlaps(*name, *marks[later]) || !NearerItsMark(*name, mark, *marks[later])))
                marks[later].reset();
        }
    }
    for (const TLabelledCountry &country : countries) {
        const QSizeF size(countryMetrics.horizontalAdvance(country.Name), countryMetrics.height());
        if (size.width() > country.Bounds.width() || size.height() > country.Bounds.height())
            continue;
        // The middle of its bounds first; a shape that is not there (a bay, a bend) at a
        // quarter of the way in from its sides.
        for (const QPointF &share : PlaceShares) {
            QRectF box(QPointF(), size);
            box.moveCenter(country.Bounds.topLeft() +
                           QPointF(country.Bounds.width() * share.x(), country.Bounds.height() * share.y()));
            // Inside the shape: its middle and its corners.
            const QPointF points[] = {box.center(), box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()};
            if (!std::all_of(std::begin(points), std::end(points), country.Holds) || !Free(box, area, taken) ||
                OverCourse(box, course))
                continue;
            labels.push_back({country.Name, box, TLabelKind::Country, {}});
            taken.push_back(box);
            break;
        }
    }
    return labels;
}

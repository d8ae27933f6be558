#include "ui/map/labels.h"

#include <algorithm>
#include <cmath>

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

bool Free(const QRectF &box, const QRectF &area, const std::vector<QRectF> &taken)
{
    if (!area.contains(box))
        return false;
    const QRectF blanked = box.adjusted(-Blank, -Blank, Blank, Blank);
    return std::none_of(taken.begin(), taken.end(), [&](const QRectF &other) { return other.intersects(blanked); });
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
    // The cities' marks first, so that a name does not take the place of a neighbour's mark; a
    // mark whose name finds no place is taken away again.
    std::vector<std::pair<const TLabelledCity *, QRectF>> marked;
    for (const TLabelledCity &city : cities) {
        const QRectF mark = MarkBox(city.At);
        if (Free(mark, area, taken)) {
            marked.emplace_back(&city, mark);
            taken.push_back(mark);
        }
    }
    for (const auto &[city, mark] : marked) {
        const QSizeF size(countryMetrics.horizontalAdvance(city->Name), countryMetrics.height());
        const auto beside = std::find_if(std::begin(BesideMark), std::end(BesideMark), [&](const TBeside &place) {
            const QRectF box = NameBeside(mark, size, place);
            return Free(box, area, taken) && !OverCourse(box, course);
        });
        if (beside == std::end(BesideMark)) {
            taken.erase(std::find(taken.begin(), taken.end(), mark));
            continue;
        }
        const QRectF box = NameBeside(mark, size, *beside);
        labels.push_back({city->Name, box, TLabelKind::City, mark});
        taken.push_back(box);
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

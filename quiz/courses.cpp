#include "quiz/courses.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double EarthRadiusKm = 6371.0;

void Include(TPlaneBox &box, const TPlanePoint &point)
{
    box.Left = std::min(box.Left, point.X);
    box.Right = std::max(box.Right, point.X);
    box.Top = std::min(box.Top, point.Y);
    box.Bottom = std::max(box.Bottom, point.Y);
}

TPlaneBox BoxOf(const TPlanePoint &point)
{
    return {point.X, point.Y, point.X, point.Y};
}

// Whether the point lies within the tolerance of the box: nothing in a box further away can be.
bool Near(const TPlaneBox &box, const TPlanePoint &point, const TPlaneTolerance &tolerance)
{
    const double across = tolerance.Radius / tolerance.EastWest;
    return point.X >= box.Left - across && point.X <= box.Right + across && point.Y >= box.Top - tolerance.Radius &&
           point.Y <= box.Bottom + tolerance.Radius;
}

// The point of the segment nearest the point, measured where east-west differences are shrunk
// as the view shrinks them.
TPlanePoint NearestOnSegment(const TPlanePoint &point, const TPlanePoint &from, const TPlanePoint &to,
                             double eastWest)
{
    const double px = (point.X - from.X) * eastWest, py = point.Y - from.Y;
    const double sx = (to.X - from.X) * eastWest, sy = to.Y - from.Y;
    const double length = sx * sx + sy * sy;
    const double along = length > 0 ? std::clamp((px * sx + py * sy) / length, 0.0, 1.0) : 0.0;
    return {from.X + (to.X - from.X) * along, from.Y + (to.Y - from.Y) * along};
}

double Squared(const TPlanePoint &a, const TPlanePoint &b, double eastWest)
{
    const double dx = (a.X - b.X) * eastWest, dy = a.Y - b.Y;
    return dx * dx + dy * dy;
}

// The point of the line nearest the point, and its squared distance.
std::pair<TPlanePoint, double> NearestOnLine(const TCourseLine &line, const TPlanePoint &point, double eastWest)
{
    std::pair<TPlanePoint, double> nearest{line.Points.front(), Squared(point, line.Points.front(), eastWest)};
    for (std::size_t i = 1; i < line.Points.size(); ++i) {
        const TPlanePoint on = NearestOnSegment(point, line.Points[i - 1], line.Points[i], eastWest);
        if (const double squared = Squared(point, on, eastWest); squared < nearest.second)
            nearest = {on, squared};
    }
    return nearest;
}

double SquaredToLine(const TCourseLine &line, const TPlanePoint &point, double eastWest)
{
    return NearestOnLine(line, point, eastWest).second;
}

// The line's distance, or infinity when the line lies beyond the tolerance.
double DistanceWithin(const TRiverCourse &course, const TPlanePoint &point, const TPlaneTolerance &tolerance)
{
    double nearest = std::numeric_limits<double>::infinity();
    if (!Near(course.Box, point, tolerance))
        return nearest;
    for (const TCourseLine &line : course.Lines) {
        if (Near(line.Box, point, tolerance))
            nearest = std::min(nearest, SquaredToLine(line, point, tolerance.EastWest));
    }
    return std::sqrt(nearest);
}

// The end of the lines nearest the place.
TPlanePoint EndNearest(const std::vector<TCourseLine> &lines, const TPlanePoint &place)
{
    TPlanePoint nearest = lines.front().Points.front();
    for (const TCourseLine &line : lines) {
        for (const TPlanePoint &end : {line.Points.front(), line.Points.back()}) {
            if (GroundKm(end, place) < GroundKm(nearest, place))
                nearest = end;
        }
    }
    return nearest;
}

TCourseLine LineOf(const TGeoLine &geoLine)
{
    TCourseLine line;
    line.Box = BoxOf(PlaneOf(geoLine.front()));
    for (const TGeoPoint &point : geoLine) {
        line.Points.push_back(PlaneOf(point));
        Include(line.Box, line.Points.back());
    }
    return line;
}

TRiverCourse CourseOf(const TMapRiver &river)
{
    TRiverCourse course;
    course.Name = river.Name;
    for (const TGeoLine &geoLine : river.Course) {
        if (!geoLine.empty())
            course.Lines.push_back(LineOf(geoLine));
    }
    if (course.Lines.empty())
        return course;
    course.EndIsMouth = river.Mouth.has_value();
    if (river.Mouth)
        course.End = PlaneOf(*river.Mouth);
    else if (river.Outlet)
        course.End = EndNearest(course.Lines, PlaneOf(*river.Outlet));
    else
        course.End = course.Lines.back().Points.back();
    for (const TGeoLine &arm : river.Arms) {
        if (arm.empty())
            continue;
        TCourseLine line = LineOf(arm);
        // An arm leaves the course, or an arm before it, at one end and reaches the sea at the other.
        const TPlanePoint &first = line.Points.front(), &last = line.Points.back();
        course.ArmEnds.push_back(DistanceToLines(course, first, 1) > DistanceToLines(course, last, 1) ? first : last);
        course.Lines.push_back(std::move(line));
    }
    course.Box = BoxOf(course.End);
    for (const TCourseLine &line : course.Lines) {
        Include(course.Box, {line.Box.Left, line.Box.Top});
        Include(course.Box, {line.Box.Right, line.Box.Bottom});
    }
    return course;
}

} // namespace

TPlanePoint PlaneOf(const TGeoPoint &point)
{
    return {point.Lon, -point.Lat};
}

double DistanceToLines(const TRiverCourse &course, const TPlanePoint &point, double eastWest)
{
    double nearest = std::numeric_limits<double>::infinity();
    for (const TCourseLine &line : course.Lines)
        nearest = std::min(nearest, SquaredToLine(line, point, eastWest));
    return std::sqrt(nearest);
}

TPlanePoint NearestPointOn(const TRiverCourse &course, const TPlanePoint &point, double eastWest)
{
    std::pair<TPlanePoint, double> nearest{course.End, std::numeric_limits<double>::infinity()};
    for (const TCourseLine &line : course.Lines) {
        if (const auto on = NearestOnLine(line, point, eastWest); on.second < nearest.second)
            nearest = on;
    }
    return nearest.first;
}

TPlanePoint NearestEnd(const TRiverCourse &course, const TPlanePoint &point)
{
    TPlanePoint nearest = course.End;
    for (const TPlanePoint &end : course.ArmEnds) {
        if (GroundKm(point, end) < GroundKm(point, nearest))
            nearest = end;
    }
    return nearest;
}

double PlaneDistance(const TPlanePoint &a, const TPlanePoint &b, double eastWest)
{
    return std::hypot((a.X - b.X) * eastWest, a.Y - b.Y);
}

double GroundKm(const TPlanePoint &a, const TPlanePoint &b)
{
    const double middleLatitude = -(a.Y + b.Y) / 2 * Pi / 180;
    return EarthRadiusKm * Pi / 180 * PlaneDistance(a, b, std::cos(middleLatitude));
}

bool OnCourse(const TRiverCourse &course, const TPlanePoint &point, const TPlaneTolerance &tolerance)
{
    return PlaneDistance(point, course.End, tolerance.EastWest) <= tolerance.Radius ||
           DistanceWithin(course, point, tolerance) <= tolerance.Radius;
}

TCourses::TCourses(const TMapMaterial &material)
{
    for (const TMapRiver &river : material.Rivers) {
        TRiverCourse course = CourseOf(river);
        if (course.Lines.empty())
            continue;
        ByName.emplace(course.Name, Courses.size());
        Courses.push_back(std::move(course));
    }
}

const TRiverCourse *TCourses::Find(const std::string &name) const
{
    const auto found = ByName.find(name);
    return found == ByName.end() ? nullptr : &Courses[found->second];
}

std::string TCourses::NearestRiver(const TPlanePoint &point, const TPlaneTolerance &tolerance,
                                   const std::string &except) const
{
    const TRiverCourse *nearest = nullptr;
    double nearestDistance = tolerance.Radius;
    for (const TRiverCourse &course : Courses) {
        if (course.Name == except)
            continue;
        const double distance = DistanceWithin(course, point, tolerance);
        if (distance <= nearestDistance) {
            nearest = &course;
            nearestDistance = distance;
        }
    }
    return nearest ? nearest->Name : std::string();
}

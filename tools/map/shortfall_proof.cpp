#include "shortfall_proof.h"

#include "map_geometry/box_tree.h"
#include "map_geometry/course_joins.h"
#include "map_geometry/map_geometry.h"

#include <algorithm>
#include <cmath>

namespace {

double NearestPointKm(const TGeoLine &line, const TGeoPoint &point)
{
    double nearest = INFINITY;
    for (const TGeoPoint &p : line)
        nearest = std::min(nearest, GreatCircleKm(p, point));
    return nearest;
}

} // namespace

std::vector<TShortfallLine> ShortfallLines(const std::vector<TGeoLine> &course, const TCoursePath &path,
                                           const TCourseRow &row, const TSourceRow &source,
                                           const std::vector<TNamedLine> &lines,
                                           const std::vector<const TNamedLine *> &taken)
{
    std::vector<TShortfallLine> found;
    if (!source.UnsourcedReason.empty() || path.Stretches.empty())
        return found;
    const std::vector<TCourseSegment> segments = CourseSegments(course);
    const TBoxTree tree(SegmentBoxes(segments));
    const auto joinsCourse = [&](const TGeoPoint &end) {
        return tree.Nearest(end, JoinKm, [](std::size_t) { return false; }, [&](std::size_t s) {
                   return UnwrappedSegmentKm(end, segments[s].A, segments[s].B);
               }).Item != SIZE_MAX;
    };
    for (const std::string &text : row.Shortfalls) {
        const TShortfall shortfall = *ParseShortfall(text);
        const bool upper = shortfall.End == TShortfall::TEnd::Upper;
        const TPathStretch &stretch = upper ? path.Stretches.front() : path.Stretches.back();
        const TGeoPoint &end = course[stretch.Line][upper ? stretch.From : stretch.To];
        const TGeoPoint &target = upper ? source.Source : source.Outlet;
        const double endKm = GreatCircleKm(end, target);
        for (const TNamedLine &line : lines) {
            if (line.Points.empty() || std::find(taken.begin(), taken.end(), &line) != taken.end())
                continue;
            const double reachKm = NearestPointKm(line.Points, target);
            if (reachKm >= endKm - ShortfallGainKm)
                continue;
            if (LineDistanceKm(end, line.Points) <= ShortfallNearKm || joinsCourse(line.Points.front()) ||
                joinsCourse(line.Points.back()))
                found.push_back({&line, shortfall.End, endKm, reachKm});
        }
    }
    return found;
}

bool AnswersShortfall(const std::string &reason)
{
    const auto startsWith = [&](const std::string &start) { return reason.compare(0, start.size(), start) == 0; };
    const std::string anotherRiver = "another river, ";
    return (startsWith(anotherRiver) && reason.size() > anotherRiver.size()) || startsWith("a distributary") ||
           startsWith("a canal");
}

std::vector<TDataError> UnprovedShortfalls(const TCourseRow &row, const std::vector<TShortfallLine> &found,
                                           const std::string &tablePath)
{
    std::vector<TDataError> errors;
    for (const TShortfallLine &candidate : found) {
        const TNamedLine &line = *candidate.Line;
        const bool answered = std::any_of(row.LeftOut.begin(), row.LeftOut.end(), [&](const TLeftOut &left) {
            return Covers(left.Feature, line) && AnswersShortfall(left.Reason);
        });
        if (answered)
            continue;
        const std::string feature = FeatureText(line.Layer, line.RiverNum, line.Name);
        const bool upper = candidate.End == TShortfall::TEnd::Upper;
        errors.emplace_back("the short " + std::string(upper ? "upper" : "lower") + " record of \"" + row.River +
                                "\" is not proved: line " + std::to_string(line.Number) + " of \"" + feature +
                                "\" reaches " + KmText(candidate.ReachKm, 0) + " km from its " +
                                (upper ? "source" : "outlet") + ", the course's end " +
                                KmText(candidate.EndKm, 0) + " km; take it into the course, or leave it out as "
                                "another river, a distributary or a canal (\"left: " + feature +
                                ": another river, the NAME\")",
                            TErrorPlace{tablePath, row.Line, 0});
    }
    return errors;
}

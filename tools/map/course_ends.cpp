#include "course_ends.h"

#include "map_geometry/map_geometry.h"

#include "river_data/data_error.h"

#include <algorithm>
#include <cstdio>

std::string TablePointText(const TGeoPoint &point)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f,%.2f", point.Lon, point.Lat);
    return text;
}

bool Covers(const TFeatureRef &feature, const TNamedLine &line)
{
    return feature.Layer == line.Layer && feature.RiverNum == line.RiverNum && feature.Name == line.Name &&
           (feature.Lines.empty() ||
            std::find(feature.Lines.begin(), feature.Lines.end(), line.Number) != feature.Lines.end());
}

std::string FeatureText(char layer, long riverNum, const std::string &name)
{
    return std::string(1, layer) + " " + std::to_string(riverNum) + " " + (name.empty() ? "\"\"" : name);
}

std::vector<TGeoPoint> FreeEnds(const std::vector<TGeoLine> &course, const std::optional<TGeoPoint> &mouth)
{
    std::vector<TGeoPoint> ends;
    for (std::size_t i = 0; i < course.size(); ++i) {
        if (course[i].empty())
            continue;
        for (const TGeoPoint &end : {course[i].front(), course[i].back()}) {
            if (mouth && GreatCircleKm(end, *mouth) <= MouthEndKm)
                continue;
            bool joined = false;
            for (std::size_t j = 0; j < course.size() && !joined; ++j)
                joined = j != i && !course[j].empty() && LineDistanceKm(end, course[j]) <= JoinKm;
            if (!joined)
                ends.push_back(end);
        }
    }
    return ends;
}

std::vector<TContinuation> Continuations(const std::vector<TGeoPoint> &freeEnds,
                                         const std::vector<TNamedLine> &lines,
                                         const std::vector<const TNamedLine *> &courseLines)
{
    std::vector<TContinuation> found;
    for (const TNamedLine &line : lines) {
        if (line.Points.empty() || std::find(courseLines.begin(), courseLines.end(), &line) != courseLines.end())
            continue;
        for (const TGeoPoint &end : freeEnds) {
            if (GreatCircleKm(end, line.Points.front()) <= ContinuationKm ||
                GreatCircleKm(end, line.Points.back()) <= ContinuationKm) {
                found.push_back({&line, end});
                break;
            }
        }
    }
    return found;
}

std::vector<TDataError> UndecidedContinuations(const TCourseRow &row, const std::vector<TContinuation> &continuations,
                                               const std::vector<const TNamedLine *> &shortfallLines,
                                               const std::string &tablePath)
{
    const TErrorPlace place{tablePath, row.Line, 0};
    std::vector<TDataError> errors;
    for (const TContinuation &continuation : continuations) {
        const bool decided = std::any_of(row.LeftOut.begin(), row.LeftOut.end(), [&](const TLeftOut &left) {
            return Covers(left.Feature, *continuation.Line);
        });
        if (!decided) {
            const TNamedLine &line = *continuation.Line;
            const std::string feature = FeatureText(line.Layer, line.RiverNum, line.Name);
            errors.emplace_back("the course of \"" + row.River + "\" has a free end at " + TablePointText(continuation.At) +
                                    " where line " + std::to_string(line.Number) + " of \"" + feature +
                                    "\" ends; take it into the course or leave it out with \"left: " + feature +
                                    ": REASON\"",
                                place);
        }
    }
    for (const TLeftOut &left : row.LeftOut) {
        const bool used = std::any_of(continuations.begin(), continuations.end(),
                                      [&](const TContinuation &found) { return Covers(left.Feature, *found.Line); }) ||
                          std::any_of(shortfallLines.begin(), shortfallLines.end(),
                                      [&](const TNamedLine *line) { return Covers(left.Feature, *line); });
        if (!used)
            errors.emplace_back("the course of \"" + row.River + "\" leaves out \"" +
                                    FeatureText(left.Feature.Layer, left.Feature.RiverNum, left.Feature.Name) +
                                    "\", but no line of it ends at a free end of the course, nor near a missing reach",
                                place);
    }
    return errors;
}

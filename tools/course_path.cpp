#include "course_path.h"

#include "map_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <queue>
#include <utility>

namespace {

/// A way between two places of the course graph: a stretch of a line, or a crossing of a lake
/// or a gap, which the path may take but does not draw.
struct TWay {
    std::size_t A = 0, B = 0; ///< the places at its ends; a stretch runs from A at its From point
    double Km = 0; ///< what it weighs on the path: a stretch its length
    std::optional<TPathStretch> Stretch;
};

class TCourseGraph {
public:
    TCourseGraph(const std::vector<TGeoLine> &lines, const std::vector<TRingShape> &lakes) : Lines(lines)
    {
        Cuts.resize(lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (!lines[i].empty())
                Cuts[i] = {0, lines[i].size() - 1};
        }
        FindJoins();
        NamePlaces();
        AddStretches();
        JoinParts(lakes);
    }

    /// The place of a line's end nearest the point.
    std::size_t NearestEnd(const TGeoPoint &point) const
    {
        std::size_t best = 0;
        double bestKm = INFINITY;
        for (const auto &[line, vertex] : LineEnds()) {
            const double km = GreatCircleKm(Lines[line][vertex], point);
            if (km < bestKm) {
                bestKm = km;
                best = Place(line, vertex);
            }
        }
        return best;
    }

    /// The place farthest along the ways from the one given, among the lines' ends.
    std::size_t FarthestEnd(std::size_t from) const
    {
        const std::vector<double> km = Distances(from).first;
        std::size_t best = from;
        for (const auto &[line, vertex] : LineEnds()) {
            const std::size_t place = Place(line, vertex);
            if (std::isfinite(km[place]) && km[place] > km[best])
                best = place;
        }
        return best;
    }

    std::size_t AnyEnd() const
    {
        const std::vector<std::pair<std::size_t, std::size_t>> ends = LineEnds();
        return ends.empty() ? 0 : Place(ends.front().first, ends.front().second);
    }

    /// The ways of the shortest path between two places, in order.
    std::vector<std::size_t> ShortestWays(std::size_t from, std::size_t to) const
    {
        const std::vector<std::size_t> via = Distances(from).second;
        std::vector<std::size_t> ways;
        for (std::size_t place = to; place != from && via[place] != SIZE_MAX;) {
            ways.push_back(via[place]);
            place = Ways[via[place]].A == place ? Ways[via[place]].B : Ways[via[place]].A;
        }
        std::reverse(ways.begin(), ways.end());
        return ways;
    }

    std::size_t PlaceCount() const { return Parent.size(); }

    std::vector<TWay> Ways;

private:
    /// Where a line's end lies on another line, that line is cut there and both points are one
    /// place.
    void FindJoins()
    {
        std::vector<std::array<double, 4>> boxes; // west, east, south, north
        for (const TGeoLine &line : Lines) {
            std::array<double, 4> box{180, -180, 90, -90};
            for (const TGeoPoint &point : line)
                box = {std::min(box[0], point.Lon), std::max(box[1], point.Lon), std::min(box[2], point.Lat),
                       std::max(box[3], point.Lat)};
            boxes.push_back(box);
        }
        const double north = PathJoinKm / KmPerDegree;
        for (const auto &[line, vertex] : LineEnds()) {
            const TGeoPoint &end = Lines[line][vertex];
            const double east = TRingShape::DegreesEastFor(PathJoinKm, end);
            for (std::size_t other = 0; other < Lines.size(); ++other) {
                const std::array<double, 4> &box = boxes[other];
                if (other == line || Lines[other].empty() || end.Lon < box[0] - east || end.Lon > box[1] + east ||
                    end.Lat < box[2] - north || end.Lat > box[3] + north)
                    continue;
                const std::optional<std::size_t> at = JoinVertex(end, Lines[other]);
                if (!at)
                    continue;
                Cuts[other].push_back(*at);
                Links.push_back({{line, vertex}, {other, *at}});
            }
        }
    }

    /// The point of the line where an end within PathJoinKm of it joins: the line's own end
    /// when that is near enough, else the nearer point of its nearest segment.
    static std::optional<std::size_t> JoinVertex(const TGeoPoint &end, const TGeoLine &line)
    {
        for (const std::size_t vertex : {std::size_t(0), line.size() - 1}) {
            if (GreatCircleKm(end, line[vertex]) <= PathJoinKm)
                return vertex;
        }
        double nearest = INFINITY;
        std::size_t segment = 0;
        for (std::size_t i = 1; i < line.size(); ++i) {
            const double km = SegmentDistanceKm(end, line[i - 1], line[i]);
            if (km < nearest) {
                nearest = km;
                segment = i;
            }
        }
        if (nearest > PathJoinKm)
            return std::nullopt;
        return GreatCircleKm(end, line[segment - 1]) <= GreatCircleKm(end, line[segment]) ? segment - 1 : segment;
    }

    void NamePlaces()
    {
        for (std::size_t line = 0; line < Lines.size(); ++line) {
            std::vector<std::size_t> &cuts = Cuts[line];
            std::sort(cuts.begin(), cuts.end());
            cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
            for (const std::size_t vertex : cuts) {
                const std::size_t place = Places.size();
                Places.emplace(std::pair{line, vertex}, place);
            }
        }
        Parent.resize(Places.size());
        std::iota(Parent.begin(), Parent.end(), 0);
        for (const auto &[a, b] : Links)
            Unite(Places.at(a), Places.at(b));
        // Every place is named by its part's root from here on.
        for (auto &entry : Places)
            entry.second = Root(entry.second);
    }

    void AddStretches()
    {
        for (std::size_t line = 0; line < Lines.size(); ++line) {
            const std::vector<std::size_t> &cuts = Cuts[line];
            for (std::size_t k = 1; k < cuts.size(); ++k) {
                TPathStretch stretch{line, cuts[k - 1], cuts[k], 0};
                for (std::size_t i = stretch.From + 1; i <= stretch.To; ++i)
                    stretch.Km += GreatCircleKm(Lines[line][i - 1], Lines[line][i]);
                Ways.push_back({Place(line, stretch.From), Place(line, stretch.To), stretch.Km, stretch});
            }
        }
    }

    /// Parts that do not join are joined into one, each pair once, so that no crossing makes a
    /// second way beside the lines: first through a lake whose shore two free ends (where one
    /// stretch only arrives) meet, then across the shortest distance between ends, a gap;
    /// nearest first in each.
    void JoinParts(const std::vector<TRingShape> &lakes)
    {
        struct TCrossing {
            double Km;
            std::size_t A, B;
        };
        std::vector<int> degree(Parent.size(), 0);
        for (const TWay &way : Ways) {
            ++degree[way.A];
            ++degree[way.B];
        }
        const std::vector<std::pair<std::size_t, std::size_t>> ends = LineEnds();
        std::vector<TCrossing> throughLakes, gaps;
        for (std::size_t a = 0; a < ends.size(); ++a) {
            const TGeoPoint &pointA = Lines[ends[a].first][ends[a].second];
            for (std::size_t b = a + 1; b < ends.size(); ++b) {
                const TGeoPoint &pointB = Lines[ends[b].first][ends[b].second];
                gaps.push_back({GreatCircleKm(pointA, pointB), Place(ends[a].first, ends[a].second),
                                Place(ends[b].first, ends[b].second)});
            }
        }
        for (const TRingShape &lake : lakes) {
            std::vector<std::size_t> shore; // indices into ends
            for (std::size_t i = 0; i < ends.size(); ++i) {
                const TGeoPoint &end = Lines[ends[i].first][ends[i].second];
                if (degree[Place(ends[i].first, ends[i].second)] == 1 && lake.DistanceKm(end, LakeShoreKm) <= LakeShoreKm)
                    shore.push_back(i);
            }
            for (std::size_t a = 0; a < shore.size(); ++a) {
                for (std::size_t b = a + 1; b < shore.size(); ++b) {
                    const auto &endA = ends[shore[a]], &endB = ends[shore[b]];
                    throughLakes.push_back({GreatCircleKm(Lines[endA.first][endA.second], Lines[endB.first][endB.second]),
                                            Place(endA.first, endA.second), Place(endB.first, endB.second)});
                }
            }
        }
        std::iota(Parent.begin(), Parent.end(), 0);
        for (const TWay &way : Ways)
            Unite(way.A, way.B);
        // A free end goes on across one crossing at most, so that a part between two others is
        // passed through, not hung from one end; only what that leaves apart joins anyhow.
        for (const auto &[crossings, freeOnly] : {std::pair{&throughLakes, true}, std::pair{&gaps, true},
                                                  std::pair{&gaps, false}}) {
            std::stable_sort(crossings->begin(), crossings->end(),
                             [](const TCrossing &x, const TCrossing &y) { return x.Km < y.Km; });
            for (const TCrossing &crossing : *crossings) {
                if (Root(crossing.A) == Root(crossing.B) ||
                    (freeOnly && (degree[crossing.A] != 1 || degree[crossing.B] != 1)))
                    continue;
                Unite(crossing.A, crossing.B);
                ++degree[crossing.A];
                ++degree[crossing.B];
                Ways.push_back({crossing.A, crossing.B, crossing.Km, std::nullopt});
            }
        }
    }

    std::pair<std::vector<double>, std::vector<std::size_t>> Distances(std::size_t from) const
    {
        std::vector<std::vector<std::size_t>> waysAt(Parent.size());
        for (std::size_t way = 0; way < Ways.size(); ++way) {
            waysAt[Ways[way].A].push_back(way);
            waysAt[Ways[way].B].push_back(way);
        }
        std::vector<double> km(Parent.size(), INFINITY);
        std::vector<std::size_t> via(Parent.size(), SIZE_MAX);
        using TQueued = std::pair<double, std::size_t>;
        std::priority_queue<TQueued, std::vector<TQueued>, std::greater<TQueued>> queue;
        km[from] = 0;
        queue.push({0, from});
        while (!queue.empty()) {
            const auto [reached, place] = queue.top();
            queue.pop();
            if (reached > km[place])
                continue;
            for (const std::size_t way : waysAt[place]) {
                const std::size_t next = Ways[way].A == place ? Ways[way].B : Ways[way].A;
                if (reached + Ways[way].Km < km[next]) {
                    km[next] = reached + Ways[way].Km;
                    via[next] = way;
                    queue.push({km[next], next});
                }
            }
        }
        return {std::move(km), std::move(via)};
    }

    std::vector<std::pair<std::size_t, std::size_t>> LineEnds() const
    {
        std::vector<std::pair<std::size_t, std::size_t>> ends;
        for (std::size_t line = 0; line < Lines.size(); ++line) {
            if (Lines[line].empty())
                continue;
            ends.push_back({line, 0});
            if (Lines[line].size() > 1)
                ends.push_back({line, Lines[line].size() - 1});
        }
        return ends;
    }

    std::size_t Place(std::size_t line, std::size_t vertex) const { return Places.at({line, vertex}); }

    std::size_t Root(std::size_t place)
    {
        while (Parent[place] != place)
            place = Parent[place] = Parent[Parent[place]];
        return place;
    }

    void Unite(std::size_t a, std::size_t b) { Parent[Root(a)] = Root(b); }

    const std::vector<TGeoLine> &Lines;
    std::vector<std::vector<std::size_t>> Cuts; ///< the points where each line is cut, its ends among them
    std::vector<std::pair<std::pair<std::size_t, std::size_t>, std::pair<std::size_t, std::size_t>>> Links;
    std::map<std::pair<std::size_t, std::size_t>, std::size_t> Places; ///< (line, point) -> place
    std::vector<std::size_t> Parent;
};

} // namespace

TCoursePath FindCoursePath(const std::vector<TGeoLine> &lines, const std::optional<TGeoPoint> &source,
                           const std::optional<TGeoPoint> &outlet, const std::vector<TRingShape> &lakes)
{
    TCoursePath path;
    const TCourseGraph graph(lines, lakes);
    if (graph.PlaceCount() == 0)
        return path;
    // An end whose reach is missing lies anywhere short of its point: the path runs from the
    // other end as far along the lines as they go.
    std::size_t from = 0, to = 0;
    if (source && outlet) {
        from = graph.NearestEnd(*source);
        to = graph.NearestEnd(*outlet);
    } else if (outlet) {
        to = graph.NearestEnd(*outlet);
        from = graph.FarthestEnd(to);
    } else if (source) {
        from = graph.NearestEnd(*source);
        to = graph.FarthestEnd(from);
    } else {
        from = graph.FarthestEnd(graph.AnyEnd());
        to = graph.FarthestEnd(from);
    }
    std::vector<bool> onPath(graph.Ways.size(), false);
    std::size_t at = from;
    for (const std::size_t index : graph.ShortestWays(from, to)) {
        const TWay &way = graph.Ways[index];
        onPath[index] = true;
        const std::size_t next = way.A == at ? way.B : way.A;
        if (way.Stretch) {
            TPathStretch stretch = *way.Stretch;
            if (way.A != at)
                std::swap(stretch.From, stretch.To);
            path.Stretches.push_back(stretch);
            path.Km += stretch.Km;
        }
        at = next;
    }
    std::map<std::size_t, TStrayLine> strays;
    std::map<std::size_t, double> longest; // the longest stretch of each stray line
    for (std::size_t index = 0; index < graph.Ways.size(); ++index) {
        const TWay &way = graph.Ways[index];
        if (onPath[index] || !way.Stretch || way.Km <= StrayKm)
            continue;
        const TPathStretch &stretch = *way.Stretch;
        TStrayLine &stray = strays[stretch.Line];
        stray.Line = stretch.Line;
        stray.Km += way.Km;
        if (way.Km > longest[stretch.Line]) {
            longest[stretch.Line] = way.Km;
            stray.From = lines[stretch.Line][stretch.From];
            stray.To = lines[stretch.Line][stretch.To];
        }
    }
    for (auto &entry : strays)
        path.Strays.push_back(entry.second);
    return path;
}

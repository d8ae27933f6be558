#include "map_geometry/course_path.h"

#include "map_geometry/box_tree.h"
#include "map_geometry/course_joins.h"
#include "map_geometry/map_geometry.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <queue>
#include <utility>

namespace {

/// A way between two places of the course graph: a stretch of a line, or a crossing of a lake
/// or a gap, which the path may take but does not draw.
struct TWay {
    std::size_t A = 0, B = 0; ///< the places at its ends; a stretch runs from A at its From point
    double Km = 0;
    std::optional<TPathStretch> Stretch;
};

class TCourseGraph {
public:
    TCourseGraph(const std::vector<TGeoLine> &lines, const TLakeIndex *lakes) : Lines(lines), Ends(CourseEnds(lines))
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
        for (std::size_t end = 0; end < Ends.size(); ++end) {
            const double km = GreatCircleKm(EndPoint(end), point);
            if (km < bestKm) {
                bestKm = km;
                best = EndPlace(end);
            }
        }
        return best;
    }

    /// The place farthest along the ways from the one given, among the lines' ends.
    std::size_t FarthestEnd(std::size_t from) const
    {
        const std::vector<double> km = Distances(from).first;
        std::size_t best = from;
        for (std::size_t end = 0; end < Ends.size(); ++end) {
            const std::size_t place = EndPlace(end);
            if (std::isfinite(km[place]) && km[place] > km[best])
                best = place;
        }
        return best;
    }

    std::size_t AnyEnd() const { return Ends.empty() ? 0 : EndPlace(0); }

    /// The point of a line's end at the place.
    const TGeoPoint &PointOf(std::size_t place) const
    {
        std::size_t end = 0;
        while (end + 1 < Ends.size() && EndPlace(end) != place)
            ++end;
        return EndPoint(end);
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

    std::size_t PlaceCount() const { return Places.size(); }

    std::vector<TWay> Ways;

private:
    /// Where a line's end lies within JoinKm of another line, that line is cut there and
    /// both points are one place. Each end joins the nearest line of another part, in rounds
    /// until none lies that near another part, so that an end meets every part near it but not
    /// every piece of a line cut finely; a join within one part is kept as well (a braid meets
    /// its line at both ends).
    void FindJoins()
    {
        const TCourseSegmentTree tree(Lines);
        TCourseParts parts(Lines.size());
        tree.JoinInRounds(std::nextafter(JoinKm, INFINITY), parts, [&](const TNearestSegment &near) {
            const TCourseSegment &segment = tree.Segments[near.Segment];
            const std::size_t at = JoinPoint(Lines[near.Line][near.Point], Lines[segment.Line], segment.First);
            Cuts[segment.Line].push_back(at);
            Links.push_back({{near.Line, near.Point}, {segment.Line, at}});
            return parts.Join(near.Line, segment.Line);
        });
    }

    /// The point of the line where an end near its segment from point first joins: the line's
    /// own end when that is near enough (the nearer of them, for a line shorter than two
    /// JoinKm), else the nearer point of the segment.
    static std::size_t JoinPoint(const TGeoPoint &end, const TGeoLine &line, std::size_t first)
    {
        const double firstKm = GreatCircleKm(end, line.front()), lastKm = GreatCircleKm(end, line.back());
        if (std::min(firstKm, lastKm) <= JoinKm)
            return firstKm <= lastKm ? 0 : line.size() - 1;
        if (first + 1 >= line.size())
            return first;
        return GreatCircleKm(end, line[first]) <= GreatCircleKm(end, line[first + 1]) ? first : first + 1;
    }

    void NamePlaces()
    {
        for (std::size_t line = 0; line < Lines.size(); ++line) {
            std::vector<std::size_t> &cuts = Cuts[line];
            std::sort(cuts.begin(), cuts.end());
            cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
            for (const std::size_t point : cuts) {
                const std::size_t place = Places.size();
                Places.emplace(std::pair{line, point}, place);
            }
        }
        Parts = TCourseParts(Places.size());
        for (const auto &[a, b] : Links)
            Parts.Join(Places.at(a), Places.at(b));
        // Every place is named by its part's root from here on.
        for (auto &entry : Places)
            entry.second = Parts.Root(entry.second);
        for (const auto &[line, point] : Ends)
            EndPlaces.push_back(Place(line, point));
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
    /// stretch only arrives) meet, then across the shortest distance between ends, a gap. A free
    /// end goes on across one crossing at most, so that a part between two others is passed
    /// through, not hung from one end; only what that leaves apart joins anyhow.
    void JoinParts(const TLakeIndex *lakes)
    {
        Degree.assign(PlaceCount(), 0);
        for (const TWay &way : Ways) {
            ++Degree[way.A];
            ++Degree[way.B];
        }
        Parts = TCourseParts(PlaceCount());
        for (const TWay &way : Ways)
            Parts.Join(way.A, way.B);
        if (lakes)
            JoinThroughLakes(*lakes);
        for (const bool freeOnly : {true, false}) {
            std::vector<std::size_t> ends;
            for (std::size_t end = 0; end < Ends.size(); ++end) {
                if (!freeOnly || Free(end))
                    ends.push_back(end);
            }
            JoinAcross(ends, freeOnly, [&](std::size_t a, std::size_t b) {
                return UnwrappedPointKm(EndPoint(a), EndPoint(b));
            });
        }
    }

    /// The free ends at each lake join in rounds, as the gaps do, a lake at a time: every end
    /// takes the nearest free end of another part at the same lake, not every other end there.
    void JoinThroughLakes(const TLakeIndex &lakes)
    {
        std::map<std::size_t, std::vector<std::size_t>> shores; // the free ends at each lake
        for (std::size_t end = 0; end < Ends.size(); ++end) {
            if (!Free(end))
                continue;
            for (const std::size_t lake : lakes.LakesNear(EndPoint(end), LakeShoreKm))
                shores[lake].push_back(end);
        }
        for (const auto &[lake, ends] : shores)
            JoinAcross(ends, true,
                       [&](std::size_t a, std::size_t b) { return GreatCircleKm(EndPoint(a), EndPoint(b)); });
    }

    /// In rounds, as the gap rule joins its parts: every one of the ends given (while it is
    /// free, for freeOnly) takes the nearest of them in another part from a tree of them, and
    /// crosses to it, km long.
    template <typename TKm>
    void JoinAcross(const std::vector<std::size_t> &ends, bool freeOnly, TKm km)
    {
        if (ends.size() < 2)
            return;
        std::vector<TGeoBox> boxes;
        for (const std::size_t end : ends)
            boxes.push_back(SegmentBox(EndPoint(end), EndPoint(end)));
        const TBoxTree tree(boxes);
        const auto usable = [&](std::size_t i) { return !freeOnly || Free(ends[i]); };
        JoinNearestInRounds(
            tree, ends.size(), INFINITY, [&](std::size_t i) { return Parts.Root(EndPlace(ends[i])); },
            [&](std::size_t i) {
                return usable(i) ? std::optional<TRoundSeeker>({EndPoint(ends[i]), Parts.Root(EndPlace(ends[i]))})
                                 : std::nullopt;
            },
            [&](std::size_t i, std::size_t j) {
                return usable(j) ? UnwrappedPointKm(EndPoint(ends[i]), EndPoint(ends[j])) : INFINITY;
            },
            [&](const TRoundCandidate &candidate) {
                const std::size_t a = ends[candidate.Seeker], b = ends[candidate.Item];
                return Cross(a, b, km(a, b), freeOnly);
            });
    }

    bool Free(std::size_t end) const { return Degree[EndPlace(end)] == 1; }

    /// Adds a crossing between two ends, km long, when it joins two parts, and for freeOnly both
    /// ends are still free.
    bool Cross(std::size_t endA, std::size_t endB, double km, bool freeOnly)
    {
        const std::size_t a = EndPlace(endA), b = EndPlace(endB);
        if ((freeOnly && (Degree[a] != 1 || Degree[b] != 1)) || !Parts.Join(a, b))
            return false;
        ++Degree[a];
        ++Degree[b];
        Ways.push_back({a, b, km, std::nullopt});
        return true;
    }

    std::pair<std::vector<double>, std::vector<std::size_t>> Distances(std::size_t from) const
    {
        std::vector<std::vector<std::size_t>> waysAt(PlaceCount());
        for (std::size_t way = 0; way < Ways.size(); ++way) {
            waysAt[Ways[way].A].push_back(way);
            waysAt[Ways[way].B].push_back(way);
        }
        std::vector<double> km(PlaceCount(), INFINITY);
        std::vector<std::size_t> via(PlaceCount(), SIZE_MAX);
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

    const TGeoPoint &EndPoint(std::size_t end) const { return Lines[Ends[end].first][Ends[end].second]; }
    std::size_t EndPlace(std::size_t end) const { return EndPlaces[end]; }
    std::size_t Place(std::size_t line, std::size_t point) const { return Places.at({line, point}); }

    const std::vector<TGeoLine> &Lines;
    const std::vector<std::pair<std::size_t, std::size_t>> Ends;
    std::vector<std::vector<std::size_t>> Cuts; ///< the points where each line is cut, its ends among them
    std::vector<std::pair<std::pair<std::size_t, std::size_t>, std::pair<std::size_t, std::size_t>>> Links;
    std::map<std::pair<std::size_t, std::size_t>, std::size_t> Places; ///< (line, point) -> place
    std::vector<std::size_t> EndPlaces; ///< the place of each line end
    TCourseParts Parts{0};             ///< the places as they join
    std::vector<int> Degree; ///< the ways at each place
};

} // namespace

TCoursePath FindCoursePath(const std::vector<TGeoLine> &lines, const TPathEnds &ends, const TLakeIndex *lakes)
{
    TCoursePath path;
    const TCourseGraph graph(lines, lakes);
    if (graph.PlaceCount() == 0)
        return path;
    const std::optional<TGeoPoint> source = ends.UpperMissing ? std::nullopt : ends.Source;
    const std::optional<TGeoPoint> outlet = ends.LowerMissing ? std::nullopt : ends.Outlet;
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
        if (ends.Source && ends.Outlet &&
            GreatCircleKm(graph.PointOf(to), *ends.Source) + GreatCircleKm(graph.PointOf(from), *ends.Outlet) <
                GreatCircleKm(graph.PointOf(from), *ends.Source) + GreatCircleKm(graph.PointOf(to), *ends.Outlet))
            std::swap(from, to);
    }
    std::vector<bool> onPath(graph.Ways.size(), false);
    std::size_t at = from;
    for (const std::size_t index : graph.ShortestWays(from, to)) {
        const TWay &way = graph.Ways[index];
        onPath[index] = true;
        if (way.Stretch) {
            TPathStretch stretch = *way.Stretch;
            if (way.A != at)
                std::swap(stretch.From, stretch.To);
            path.Stretches.push_back(stretch);
            path.Km += stretch.Km;
        }
        at = way.A == at ? way.B : way.A;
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

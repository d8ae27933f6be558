// The map window: its first show (reading the material, building the paths, the first paint),
// a choice in its list, and the redraw at 1280 x 800 of one river after another, of the world,
// and of a river zoomed in or panned.
#include "startup_windows.h"

#include "quiz/atlas.h"
#include "quiz/quiz_cycle.h"
#include "river_data/data_error.h"
#include "river_data/load_data.h"
#include "river_data/map_material.h"
#include "ui/map/map.h"
#include "ui/map/paths.h"
#include "ui/map/projection.h"
#include "ui/map/view.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QListWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

void BM_MapFirstShow(benchmark::State &state)
{
    for (auto _ : state) {
        // Over no river list: the ground read and drawn, without a river.
        auto map = std::make_unique<TfMap>(MapReaderFor({}));
        if (!ShowMapAndPaint(*map)) {
            const auto *message = map->findChild<QLabel *>("laMapMessage");
            state.SkipWithError(message && message->isVisible() ? qPrintable(message->text())
                                                                : "the map window was never painted");
            return;
        }
        state.PauseTiming();
        map.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MapFirstShow)->Unit(benchmark::kMillisecond);

// The shipped material's paths in a view of 1280 x 800, shown and painted once.
bool ShowMapView(benchmark::State &state, TMapView &view)
{
    try {
        // Every river, as outside a quiz.
        const TMapPaths paths = BuildMapPaths(ReadMapMaterial());
        view.SetGround(paths.Ground);
        view.SetRivers(paths.Rivers, true);
    } catch (const TDataError &error) {
        state.SkipWithError(error.what());
        return false;
    }
    view.resize(1280, 800);
    if (!ShowAndPaint(view)) {
        state.SkipWithError("the map was never painted");
        return false;
    }
    return true;
}

bool LoadShipped(benchmark::State &state, TRivers &rivers, TAllContinentData &continents)
{
    try {
        LoadRiverData(rivers, continents);
    } catch (const TDataError &error) {
        state.SkipWithError(error.what());
        return false;
    }
    return true;
}

TRiverScene SceneOf(const TRiver &river)
{
    return TRiverScene{river.Name, river.Countries, {}, {}, {}, {}, {}};
}

/// The river's scene with the rivers of the list flowing into it and its cities, as the map shows
/// it outside a quiz.
TRiverScene SystemSceneOf(const TRiver &river, const TMapView &view, const TAllContinentData &)
{
    TRiverScene scene = SceneOf(river);
    if (const auto path = view.Rivers().find(river.Name); path != view.Rivers().end()) {
        for (const TRouteTributary &tributary : path->second.Route.Tributaries)
            scene.Tributaries.push_back(tributary.Name);
        scene.Cities = path->second.Route.Cities;
    }
    return scene;
}

/// Shows one river of the shipped list after another, each scene made so, and paints it.
void RiverRedraws(benchmark::State &state,
                  TRiverScene (*sceneOf)(const TRiver &, const TMapView &, const TAllContinentData &))
{
    TRivers rivers;
    TAllContinentData continents;
    if (!LoadShipped(state, rivers, continents))
        return;
    TMapView view;
    if (rivers.empty() || !ShowMapView(state, view))
        return;
    std::size_t next = 0;
    for (auto _ : state) {
        view.ShowRiver(sceneOf(rivers[next++ % rivers.size()], view, continents));
        view.repaint();
    }
    state.counters["rivers"] = static_cast<double>(rivers.size());
}

void BM_MapRiverRedraw(benchmark::State &state)
{
    RiverRedraws(state,
                 [](const TRiver &river, const TMapView &, const TAllContinentData &) { return SceneOf(river); });
}
BENCHMARK(BM_MapRiverRedraw)->Unit(benchmark::kMillisecond);

// Each river with the rivers of the list flowing into it and its cities.
void BM_MapRiverSystemRedraw(benchmark::State &state)
{
    RiverRedraws(state, SystemSceneOf);
}
BENCHMARK(BM_MapRiverSystemRedraw)->Unit(benchmark::kMillisecond);

// Each river as a verdict shows a countries answer: its first basin country missed and the first
// country of its continent's list outside the basin ticked, so that the legend and the names are
// placed around them, and a ring for a country too small to see where one is.
void BM_MapAnswerRedraw(benchmark::State &state)
{
    RiverRedraws(state, [](const TRiver &river, const TMapView &, const TAllContinentData &continents) {
        TRiverScene scene = SceneOf(river);
        scene.Missed = {river.Countries.front()};
        if (const int continent = ContinentIndex(river.Continent); continent >= 0) {
            for (const std::string &country : continents[static_cast<std::size_t>(continent)].Countries) {
                if (std::find(river.Countries.begin(), river.Countries.end(), country) == river.Countries.end()) {
                    scene.WronglyTicked = {country};
                    break;
                }
            }
        }
        return scene;
    });
}
BENCHMARK(BM_MapAnswerRedraw)->Unit(benchmark::kMillisecond);

void BM_MapWorldRedraw(benchmark::State &state)
{
    TMapView view;
    if (!ShowMapView(state, view))
        return;
    for (auto _ : state) {
        view.ShowWorld();
        view.repaint();
    }
}
BENCHMARK(BM_MapWorldRedraw)->Unit(benchmark::kMillisecond);

// The Danube framed, then every redraw a view of its own, so that nothing painted before is
// reused: zoomed in about its centre by four to six, or moved east and back by a tenth of it.
void MapMovedRedraw(benchmark::State &state, bool zoom)
{
    TRivers rivers;
    TAllContinentData continents;
    if (!LoadShipped(state, rivers, continents))
        return;
    const auto danube = std::find_if(rivers.begin(), rivers.end(), [](const TRiver &r) { return r.Name == "Danube"; });
    TMapView view;
    if (danube == rivers.end() || !ShowMapView(state, view)) {
        if (danube == rivers.end())
            state.SkipWithError("no Danube in ./data/rivers.txt");
        return;
    }
    view.ShowRiver(SceneOf(*danube));
    const QRectF framed = view.Framing();
    std::size_t step = 0;
    for (auto _ : state) {
        const double part = static_cast<double>(step++ % 8) / 8;
        if (zoom)
            view.SetView(ZoomView(framed, 4 + 2 * part, framed.center()));
        else
            view.SetView(PanView(framed, QPointF(framed.width() * part / 10, 0)));
        view.repaint();
    }
}

// The world drawn afresh at 1280 x 800: every redraw zoomed in a little further, by at most an
// eighth, so that nothing painted before is reused.
void BM_MapZoomWorldRedraw(benchmark::State &state)
{
    TMapView view;
    if (!ShowMapView(state, view))
        return;
    const QRectF world = view.Framing();
    std::size_t step = 0;
    for (auto _ : state) {
        // Never the world itself, which was painted last before the first redraw.
        view.SetView(ZoomView(world, 1 + static_cast<double>(1 + step++ % 8) / 64, world.center()));
        view.repaint();
    }
}
BENCHMARK(BM_MapZoomWorldRedraw)->Unit(benchmark::kMillisecond);

void BM_MapZoomRedraw(benchmark::State &state)
{
    MapMovedRedraw(state, true);
}
BENCHMARK(BM_MapZoomRedraw)->Unit(benchmark::kMillisecond);

void BM_MapPanRedraw(benchmark::State &state)
{
    MapMovedRedraw(state, false);
}
BENCHMARK(BM_MapPanRedraw)->Unit(benchmark::kMillisecond);

// A map round's redraws at 1280 x 800, one river after another: its question (every third
// "Which river is drawn?", its course drawn nameless, the others a place to point at, framed on
// the river's continent), then its answer (the river shown as chosen, a note beside another
// river's line). The argument says which redraw is timed: 0 the question's, 1 the answer's.
void BM_MapRoundRedraw(benchmark::State &state)
{
    const bool answer = state.range(0) == 1;
    TRivers rivers;
    TAllContinentData continents;
    if (!LoadShipped(state, rivers, continents))
        return;
    std::shared_ptr<const TMapPaths> paths;
    try {
        paths = std::make_shared<const TMapPaths>(BuildMapPaths(ReadMapMaterial()));
    } catch (const TDataError &error) {
        state.SkipWithError(error.what());
        return;
    }
    TMapView view;
    view.SetGround(paths->Ground);
    view.resize(1280, 800);
    if (!ShowAndPaint(view)) {
        state.SkipWithError("the map was never painted");
        return;
    }
    std::vector<QRectF> regions;
    for (const TRiver &river : rivers) {
        std::vector<std::string> continent;
        for (const TRiver &other : rivers) {
            if (other.Continent == river.Continent)
                continent.push_back(other.Name);
        }
        regions.push_back(RegionOfRivers(*paths, continent));
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const std::size_t at = next++ % rivers.size();
        const TRiver &river = rivers[at];
        if (answer)
            state.PauseTiming();
        view.SetRivers(TNamedRivers(), false);
        const auto path = paths->Rivers.find(river.Name);
        if (at % 3 == 0 && path != paths->Rivers.end())
            view.AskName(path->second, regions[at], QStringLiteral("Which river is drawn?"));
        else
            view.AskPlace(regions[at], QStringLiteral("Point at the river."));
        view.repaint();
        if (answer)
            state.ResumeTiming();
        else
            state.PauseTiming();
        view.StopAsking();
        view.SetRivers(paths->Rivers, true);
        view.ShowRiver(SceneOf(river));
        view.SetNote(regions[at].center(), QStringLiteral("That is the Tisza."));
        view.repaint();
        if (!answer)
            state.ResumeTiming();
    }
    state.counters["rivers"] = static_cast<double>(rivers.size());
}
BENCHMARK(BM_MapRoundRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Outside a quiz, one river of the list after another chosen in the map window at 1280 x 800,
// each shown with its caption and painted.
void BM_MapListChoice(benchmark::State &state)
{
    TRivers rivers;
    TAllContinentData continents;
    if (!LoadShipped(state, rivers, continents))
        return;
    TQuiz quiz(",");
    quiz.Prepare(std::move(rivers), std::move(continents), 1);
    TfMap map(MapReaderFor(quiz.Rivers()));
    map.resize(1280, 800);
    map.FollowAtlas(AtlasOf(quiz));
    // The map read and drawn, so that every choice below draws its river.
    if (!ShowMapAndPaint(map)) {
        state.SkipWithError("the map window never drew its map");
        return;
    }
    auto *list = map.findChild<QListWidget *>("lbJudged");
    if (!list || list->count() == 0) {
        state.SkipWithError("the map's list offers no river");
        return;
    }
    int next = 0;
    for (auto _ : state) {
        list->setCurrentRow(next++ % list->count());
        map.repaint();
    }
}
BENCHMARK(BM_MapListChoice)->Unit(benchmark::kMillisecond);

} // namespace

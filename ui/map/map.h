#pragma once

#include "quiz/atlas.h"
#include "quiz/map_round.h"
#include "ui/map/map_reading.h"
#include "ui/map/view.h"

#include <QFutureWatcher>
#include <QSize>
#include <QWidget>

#include <atomic>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Ui {
class TfMap;
}

struct TMapPaths;
struct TRiverScene;

/// The map window: the world, or the river judged last or chosen from its list (the rivers
/// judged since Start while a quiz runs, every river of the material outside one), with its
/// course, its basin, the river it flows into, the learner's answer and its facts. It knows the
/// quiz only by its atlas. Closing only hides it. The map material is read when the window is
/// first shown, on a thread of the pool, so that the quiz goes on while a large map reads;
/// "Reading the map…" stands in its place meanwhile, and destroying the window gives the
/// reading up without waiting for it.
class TfMap : public QWidget {
    Q_OBJECT

public:
    /// Placed below the window given, when one is; the map is read by the reader given, which
    /// alone holds the river list the map is checked against.
    explicit TfMap(TMapReader reader, const QWidget *below = nullptr, QWidget *parent = nullptr);
    ~TfMap() override;

    /// After every step of the quiz and every new quiz, the quiz's atlas: a new verdict shows the
    /// river just judged, an emptied review (Start, a new quiz) the world; the end of a quiz adds
    /// the rest of the material to the list; else the map stays as it is.
    void FollowAtlas(TAtlas atlas);
    /// Where "Find on the map" takes its questions from; without it the button is not offered.
    void SetRoundDraws(TMapRoundDraws draws);

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void LoadMaterial();
    void MaterialRead();
    /// Hands the view the rivers of the atlas the map has, by name.
    void ShowAtlasRivers();
    void ShowMaterialError(const std::string &place, const std::string &message);
    void ShowChosen(TFraming framing = TFraming::Frame);
    /// The list's label and accessible name: the rivers judged during a quiz, else all.
    void NameList(bool quizRunning);
    /// The facts beside the map, and the map's description, which is their first sentence.
    void ShowCaption(const QString &caption);
    /// The rivers of the atlas the map has a course for, in its order: those a river may be
    /// drawn flowing into.
    std::vector<std::string> AtlasCourses() const;
    /// The paragraph of the river's route in words, naming only what the atlas may; nothing when
    /// the map does not know it.
    QString RouteCaption(const std::string &river) const;
    void ChooseRiver(const std::string &name);
    /// As wide as its longest entry needs, in the window's font, once for each change of the list.
    void FitJudgedList();
    void btCloseClick();
    TRiverScene SceneOf(const TAtlasEntry &entry) const;

    // The map round (map_round_window.cpp).
    void btFindOnMapClick();
    void StartRound(std::vector<TMapQuestion> questions);
    void AskQuestion();
    /// The region a question about the river is framed on: the rivers of its continent.
    QRectF RegionOf(const std::string &river) const;
    void PlacePointed(const QPointF &planePoint);
    void AnswerName(const std::string &name);
    void ShowVerdict(const TMapVerdict &verdict, const std::optional<QPointF> &pointed);
    void btRoundStepClick();
    void FinishRound();
    void EndRound();
    /// Offers "Find on the map" when the map is read, questions can be drawn and no quiz runs.
    void OfferRound();
    void ShowRoundScore();
    const TAtlasEntry *AtlasEntryOf(const std::string &river) const;

    std::unique_ptr<Ui::TfMap> ui;
    TMapReader Reader;
    /// Delivers the reading's result on the window's thread; the reading shares only this flag,
    /// which the window sets when it goes.
    QFutureWatcher<TMapReading> Reading;
    std::shared_ptr<std::atomic<bool>> ReadingGivenUp;
    std::shared_ptr<const TMapPaths> Paths;
    /// The atlas the list was built from, its rivers in its order.
    bool ListBuilt = false;
    bool ListFitted = false;
    TAtlas Atlas;
    /// The rivers the map has a course for, sorted.
    std::vector<std::string> Courses;
    /// The rivers of the map, the list's: those a caption names only when the atlas has them.
    std::vector<std::string> Listed;
    /// The courses as the map round judges clicks on them.
    std::shared_ptr<const TCourses> RoundCourses;
    TMapRoundDraws RoundDraws;
    /// The map round being played, until its summary is closed or Start begins a quiz.
    std::optional<TMapRound> Round;
    QSize DesignedMinimum;
};

/// The program's map window, set at start-up.
extern TfMap *fMap;

#pragma once

#include "quiz/atlas.h"
#include "quiz/review.h"
#include "quiz/route_words.h"
#include "ui/map/map_reading.h"

#include <QSize>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace Ui {
class TfMap;
}

class QThread;
class TQuiz;
struct TMapPaths;

/// The map window: the world, or the river judged last or chosen from its list (the rivers
/// judged since Start while a quiz runs, every river of the material outside one), with its
/// course, its basin, the river it flows into, the learner's answer and its facts. Closing only
/// hides it. The map material is read when the window is first shown, on a thread of its own, so
/// that the quiz goes on while a large map reads; "Reading the map…" stands in its place meanwhile.
class TfMap : public QWidget {
    Q_OBJECT

public:
    /// Placed below the window given, when one is; the map is read by the reader given.
    explicit TfMap(const QWidget *below = nullptr, QWidget *parent = nullptr,
                   TMapReader reader = ReadMapForWindow);
    ~TfMap() override;

    /// After every step of the quiz and every new quiz: a new verdict shows the river just
    /// judged, an emptied review (Start, a new quiz) the world; the end of a quiz adds the rest
    /// of the material to the list; else the map stays as it is.
    void FollowQuiz(const TQuiz &quiz);

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void LoadMaterial();
    void MaterialRead();
    void ShowMaterialError(const std::string &place, const std::string &message);
    void ShowChosen();
    /// The rivers of the atlas the map has a course for, in its order: those a river may be
    /// drawn flowing into.
    std::vector<std::string> AtlasCourses() const;
    /// What the route's words may name: the atlas's rivers, and no other river of the list.
    TSayable RouteSayable() const;
    /// The paragraph of the river's route in words, or nothing when the map does not know it.
    QString RouteCaption(const std::string &river, const TSayable &sayable) const;
    void ChooseRiver(const std::string &name);
    /// As wide as its longest entry needs, in the window's font.
    void FitJudgedList();
    void btCloseClick();

    std::unique_ptr<Ui::TfMap> ui;
    TMapReader Reader;
    /// The thread that reads the map, and what it gave; read only once it has finished.
    std::unique_ptr<QThread> Reading;
    TMapReading Read;
    std::shared_ptr<const TMapPaths> Paths;
    /// The review and the quiz's state the list was built from, and its rivers in its order.
    bool ListBuilt = false;
    TQuizReview Review;
    bool QuizRunning = false;
    TAtlas Atlas;
    /// The rivers the map has a course for, sorted.
    std::vector<std::string> Courses;
    std::string LengthUnit = "km";
    QSize DesignedMinimum;
};

/// The program's map window, set at start-up.
extern TfMap *fMap;

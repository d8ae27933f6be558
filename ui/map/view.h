#pragma once

#include "quiz/map_round.h"
#include "river_data/river_route.h"
#include "ui/map/labels.h"
#include "ui/map/paths.h"

#include <QPixmap>
#include <QPoint>
#include <QRectF>
#include <QTransform>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

/// One river as the view shows it: its course and mouth, its basin shaded, and what goes with it.
struct TRiverScene {
    std::string Name;
    std::vector<std::string> Basin;
    std::string Into;                       ///< the river it flows into, drawn in a second style; "" for none
    std::vector<std::string> WronglyTicked; ///< countries ticked that are not in the basin
    std::vector<std::string> Missed;        ///< basin countries left unticked
    std::vector<std::string> Tributaries;   ///< rivers flowing into it, drawn lighter in its colour
    std::vector<TRouteCity> Cities;         ///< its cities that may be named, marked where they lie

    bool operator==(const TRiverScene &other) const
    {
        return Name == other.Name && Basin == other.Basin && Into == other.Into &&
               WronglyTicked == other.WronglyTicked && Missed == other.Missed && Tributaries == other.Tributaries &&
               Cities == other.Cities;
    }
};

/// Whether showing a scene frames it anew or keeps the view the learner has.
enum class TFraming { Frame, Keep };

/// Paints the map: land, countries with their borders, lakes and sea, every river's course thin
/// beneath, and either the world or one river's scene. The wheel zooms about the pointer, a
/// drag or the arrow keys pan, + and - zoom, Home or a double-click frames the river again, W the
/// whole world.
/// Pointing names a river it was given or a country. It knows no river's name but those it was
/// given: the network beneath is nameless.
class TMapView : public QWidget {
    Q_OBJECT

public:
    explicit TMapView(QWidget *parent = nullptr);

    /// What to paint beneath the scene from now on; the view keeps what it shows.
    void SetGround(std::shared_ptr<const TMapGround> ground);
    /// The only rivers it knows by name: those it may show, whose names pointing may tell and
    /// whose lines a click may choose when they are clickable. Frames the scene again.
    void SetRivers(TNamedRivers rivers, bool clickable);
    /// The rivers it knows by name.
    const TNamedRivers &Rivers() const { return Named; }
    /// No river; the whole world framed, or the view kept.
    void ShowWorld(TFraming framing = TFraming::Frame);
    /// The river's course and mouth as far as the map has them, its basin countries shaded, the
    /// rest of the scene, and the view framed on them, or kept when the same scene is shown
    /// again. True when the map has a course for it.
    bool ShowRiver(const TRiverScene &scene, TFraming framing = TFraming::Frame);
    /// The view of the whole world, whatever is shown.
    void FrameWorld();
    /// A map round's question asks for a place: no river shown, the view framed on the region; a
    /// click (not a drag), or Return where the arrow keys moved the marker, points there. The
    /// description is what a screen reader says of the map meanwhile.
    void AskPlace(const QRectF &region, const QString &description);
    /// "Which river is drawn?": the course and mouth drawn as a chosen river's, without a name,
    /// the view framed on the region and described as given.
    void AskName(const TRiverPath &course, const QRectF &region, const QString &description);
    /// The question is answered: no marker, the arrow keys pan again; the shown scene stays.
    void StopAsking();
    /// Writes the text beside that place of the plane, as "That is the Tisza." beside its line;
    /// an empty text writes none.
    void SetNote(const QPointF &place, const QString &text);
    /// The note written, and the place of the plane it stands beside.
    const QString &Note() const { return NoteText; }
    const QPointF &NotePoint() const { return NotePlace; }
    /// How the view shows the plane, for judging where the learner pointed.
    TViewScale Scale() const;
    /// Points where the marker stands, as Return does, while a place is asked for.
    void PointMarker();
    /// Where the marker stands in the widget while a place is asked for.
    const QPointF &Marker() const { return MarkerAt; }
    /// The shown river's path, what it lacks included, when the map has one for it.
    const TRiverPath *ShownRiver() const { return River; }

    /// The part of the map's plane the view shows, within the widget's shape.
    const QRectF &View() const { return Shown; }
    /// The framing of the world or of the river, which Home returns to.
    QRectF Framing() const;
    /// Shows that part of the plane, as zooming and panning do.
    void SetView(const QRectF &view);
    /// From the map's plane to the widget, for the view at the widget's size.
    const QTransform &Transform() const { return PlaneToWidget; }
    /// Where the key to the learner's answer stands on the widget, when there is an answer to
    /// explain.
    const std::optional<QRectF> &LegendArea() const { return Legend; }
    /// The names written on the map and where: the shown river's, its cities' beside their marks,
    /// its basin countries'.
    const std::vector<TMapLabel> &Names() const { return Labels; }
    /// The name pointing there tells: a city's mark near it, else a nameable river's line, else
    /// the country; "" for none.
    QString NameAt(const QPoint &point) const;

signals:
    /// A click, not a drag, on the line of a clickable river.
    void RiverClicked(const std::string &name);
    /// The learner pointed at the place of the plane while a place was asked for.
    void PlacePointed(const QPointF &planePoint);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    /// Finds the scene's paths and frames them, or keeps the view.
    void Frame(TFraming framing = TFraming::Frame);
    /// The transform for the view and the legend's place beside what it must not cover.
    void Place();
    void Changed();
    void PaintMap(QPainter &painter) const;
    /// The marker, and the note, over the map.
    void PaintAsking(QPainter &painter) const;
    /// Moves the marker by the step in pixels, or the view where it would leave the widget.
    void MoveMarker(const QPointF &step);
    /// The rivers pointing names first on a line they share: the one shown, then the one dashed.
    std::vector<std::string> ShownFirst() const;
    /// The shapes of the countries named that the map has; their names in found, when given.
    std::vector<const TCountryPath *> CountriesNamed(const std::vector<std::string> &names,
                                                     std::vector<std::string> *found = nullptr) const;
    void PlaceLegend();
    std::vector<TMapLabel> PlaceNames() const;
    /// The shown river's line, point by point, on the widget.
    std::vector<QPointF> CourseOnWidget() const;

    std::shared_ptr<const TMapGround> Ground;
    TNamedRivers Named;
    TRiverScene Scene;
    bool Clickable = false;
    const TRiverPath *River = nullptr;
    const TRiverPath *IntoRiver = nullptr;
    std::vector<const TRiverPath *> TributaryRivers;
    std::vector<const TCountryPath *> Basin;
    std::vector<const TCountryPath *> Wrong;
    std::vector<const TCountryPath *> Missed;
    /// The scene's cities on the map's plane, in its order.
    std::vector<QPointF> CityPlaces;
    QRectF Framed;
    QRectF Shown;
    QTransform PlaneToWidget;
    std::optional<QRectF> Legend;
    /// The names written on the map for the view.
    std::vector<TMapLabel> Labels;
    /// The names of the basin countries the map has, as Basin holds their shapes.
    std::vector<std::string> BasinNames;
    /// Whether the legend stands beside the drawing, no corner of it being free of the river.
    bool LegendAside = false;
    /// The map as last painted, for the view and the scene it was painted with at the widget's
    /// size and pixel ratio: showing the same again paints nothing new.
    QPixmap Cache;
    QRectF CachedView;
    TRiverScene CachedScene;
    bool CacheValid = false;
    /// What a map round's open question asks of the view.
    enum class TAsking { Nothing, Place, Name };
    TAsking Asking = TAsking::Nothing;
    QRectF AskedRegion;
    TRiverPath DrawnCourse; ///< the course "Which river is drawn?" draws, nameless
    QString AskedDescription;
    QPointF MarkerAt;
    QPointF NotePlace;
    QString NoteText;
    /// The tooltip the view last showed, which a new view or scene takes away.
    QString Tip;
    QPoint PressedAt;
    /// The place of the plane a drag holds under the pointer.
    QPointF Grabbed;
    bool Dragging = false;
};

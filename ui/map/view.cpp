#include "ui/map/view.h"

#include "ui/map/labels.h"
#include "ui/map/plane.h"
#include "ui/map/pointing.h"
#include "ui/map/projection.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QTextDocument>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Qt would announce the view as a filler; it is a picture, described by its window.
QAccessibleInterface *ImageInterface(const QString &, QObject *object)
{
    if (auto *view = qobject_cast<TMapView *>(object))
        return new QAccessibleWidget(view, QAccessible::Graphic);
    return nullptr;
}

// The map's colours. Water, basin and course carry meaning and have their own colours, in a
// lighter or darker set as the palette is light or dark; the rest come from the palette.
struct TMapColours {
    QColor Water;
    QColor Land;
    QColor Basin;
    QColor Border;
    QColor Course;
    QColor MouthFill;
    QColor LegendBack;
    QColor LegendText;
    QColor Network;
    QColor Into;
    QColor Tributary;
    QColor Wrong;
    QColor WrongHatch;
    QColor Missed;
};

TMapColours MapColours(const QPalette &palette)
{
    const bool dark = palette.color(QPalette::Window).lightness() < 128;
    TMapColours colours;
    colours.Water = dark ? QColor(38, 66, 92) : QColor(170, 211, 223);
    colours.Basin = dark ? QColor(120, 92, 40) : QColor(245, 205, 125);
    colours.Course = dark ? QColor(110, 175, 255) : QColor(20, 85, 200);
    colours.Land = palette.color(QPalette::Base);
    QColor border = palette.color(QPalette::Text);
    border.setAlpha(110);
    colours.Border = border;
    colours.MouthFill = palette.color(QPalette::Base);
    QColor back = palette.color(QPalette::Window);
    back.setAlpha(210);
    colours.LegendBack = back;
    colours.LegendText = palette.color(QPalette::WindowText);
    QColor network = colours.Course;
    network.setAlpha(120);
    colours.Network = network;
    colours.Into = dark ? QColor(90, 215, 190) : QColor(0, 120, 105);
    // The course's blue, paler on a light map and deeper on a dark one: its system at a glance.
    colours.Tributary = dark ? QColor(85, 140, 215) : QColor(95, 150, 230);
    colours.Wrong = dark ? QColor(150, 60, 70) : QColor(240, 160, 165);
    colours.WrongHatch = dark ? QColor(235, 170, 175) : QColor(150, 30, 45);
    colours.Missed = dark ? QColor(255, 120, 200) : QColor(150, 0, 110);
    return colours;
}

// Cosmetic pens are measured in device pixels: scaled by the ratio, they look alike on every
// screen.
QPen CosmeticPen(const QColor &colour, double width, double pixelRatio)
{
    QPen pen(colour, width * pixelRatio);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// How far beyond the widget, in pixels, a shape cut to the view reaches.
constexpr double CutMargin = 8;

// The path's rings, each cut to the rectangle; those left with nothing are dropped.
std::vector<QPolygonF> RingsCut(const QPainterPath &path, const QRectF &rect)
{
    std::vector<QPolygonF> rings;
    QPolygonF ring;
    const auto finish = [&] {
        if (QPolygonF cut = CutToRectangle(ring, rect); !cut.isEmpty())
            rings.push_back(std::move(cut));
        ring.clear();
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (element.isMoveTo() && !ring.isEmpty())
            finish();
        ring << QPointF(element.x, element.y);
    }
    if (!ring.isEmpty())
        finish();
    return rings;
}

// How far, in device pixels, coarse shapes may stray from the full ones unseen.
constexpr double UnseenStray = 0.5;

// Draws the shapes with the painter's pen and brush, skipping those wholly outside the
// visible part of the plane: at a river's scale most of them are. Zoomed far out, their coarse
// rings: the full ones there put many points in every pixel. A drawn path keeps a converted
// copy of itself for good, some 2 KB, so a shape of one ring, most of the many small islands,
// is drawn as a polygon, which keeps nothing.
void DrawShapes(QPainter &painter, const TFilledShapes &shapes, const QRectF &visible, bool coarse)
{
    // A shape reaching out of the view, a continent seen from one river, is cut to the view and
    // a margin first: filling it whole costs most of the paint. The cut's own edges lie in the
    // margin, beyond the widget, wider than any pen. Zoomed far out the coarse rings are light.
    const QTransform &transform = painter.transform();
    const double marginX = CutMargin / std::abs(transform.m11());
    const double marginY = CutMargin / std::abs(transform.m22());
    const QRectF cut = visible.adjusted(-marginX, -marginY, marginX, marginY);
    for (const TFilledShape &shape : shapes) {
        if (!shape.Bounds.intersects(visible))
            continue;
        const bool cutFirst = !coarse && !cut.contains(shape.Bounds);
        if (shape.Path.isEmpty()) {
            // A shape of one ring.
            if (cutFirst)
                painter.drawPolygon(CutToRectangle(shape.Ring, cut), Qt::OddEvenFill);
            else
                painter.drawPolygon(coarse ? shape.CoarseRing : shape.Ring, Qt::OddEvenFill);
            continue;
        }
        const QPainterPath &path = coarse ? shape.Coarse : shape.Path;
        if (cutFirst) {
            const std::vector<QPolygonF> rings = RingsCut(path, cut);
            if (rings.size() == 1) {
                painter.drawPolygon(rings.front(), Qt::OddEvenFill);
            } else if (!rings.empty()) {
                QPainterPath inView;
                inView.setFillRule(Qt::OddEvenFill);
                for (const QPolygonF &ring : rings)
                    inView.addPolygon(ring);
                painter.drawPath(inView);
            }
        } else {
            painter.drawPath(path);
        }
    }
}

// How far beyond its basin's bounds, in degrees, the source or mouth of a river without a course
// may lie and still frame it.
constexpr double BasinReach = 1;

// What frames the river: its anchor, but for a river without a course only the points near its
// basin: one far from it is a fault of the material, and would frame half the world.
std::optional<QRectF> FramingAnchor(const TRiverPath &river, const std::vector<const TCountryPath *> &basin)
{
    if (!river.Course.isEmpty() || basin.empty())
        return river.Anchor;
    QRectF near = basin.front()->Bounds;
    for (const TCountryPath *country : basin)
        near = Union(near, country->Bounds);
    near.adjust(-BasinReach, -BasinReach, BasinReach, BasinReach);
    std::optional<QRectF> anchor;
    for (const std::optional<QPointF> &point : {river.Mouth, river.Source}) {
        if (point && near.contains(*point))
            anchor = anchor ? Union(*anchor, QRectF(*point, *point)) : QRectF(*point, *point);
    }
    return anchor;
}

// A step of the wheel or of + and -, and how far an arrow key moves, as a part of the widget.
constexpr double ZoomStep = 1.25;
constexpr double ArrowStep = 0.125;
// How near a line or a city's mark, in pixels, pointing still names its river or the city.
constexpr double PointingReach = 5;
// How far an arrow key moves the marker, in pixels: the pointing tolerance, so that a line the
// marker passes over is never stepped across without a place that counts.
constexpr double MarkerStep = PointingTolerancePixels;

// How small, in pixels, a country's largest part may show before a mark stands for it, and the
// radius of that mark: both in the widget's pixels at every zoom.
constexpr double SmallestSeen = 6;
constexpr double MarkRadius = 8;

// Where the countries too small to see with the transform are marked: the middle of each one's
// largest part, on the widget.
std::vector<QPointF> SmallCountryMarks(const std::vector<const TCountryPath *> &countries, const QTransform &transform)
{
    std::vector<QPointF> marks;
    for (const TCountryPath *country : countries) {
        const auto largest = std::max_element(
            country->Shapes.begin(), country->Shapes.end(),
            [](const TFilledShape &a, const TFilledShape &b) { return Area(a.Bounds) < Area(b.Bounds); });
        if (largest == country->Shapes.end())
            continue;
        const QRectF shown = transform.mapRect(largest->Bounds);
        if (shown.width() < SmallestSeen && shown.height() < SmallestSeen)
            marks.push_back(shown.center());
    }
    return marks;
}

// What a mark of the map, a ring or the mouth, takes on the widget about its middle.
QRectF MarkBox(const QPointF &centre)
{
    QRectF box(QPointF(), QSizeF(2 * MarkRadius, 2 * MarkRadius));
    box.moveCenter(centre);
    return box;
}

void DrawMarks(QPainter &painter, const std::vector<QPointF> &marks)
{
    for (const QPointF &mark : marks)
        painter.drawEllipse(mark, MarkRadius, MarkRadius);
}

void PaintSmallCountryMarks(QPainter &painter, const TMapColours &colours, const QTransform &planeToWidget,
                            const std::vector<const TCountryPath *> &basinCountries,
                            const std::vector<const TCountryPath *> &wrongCountries,
                            const std::vector<const TCountryPath *> &missedCountries)
{
    // A country of the answer a pixel or two across, or none, would be named and not seen: a
    // ring of a fixed size in its shading stands for it.
    const std::vector<QPointF> basin = SmallCountryMarks(basinCountries, planeToWidget);
    const std::vector<QPointF> wrong = SmallCountryMarks(wrongCountries, planeToWidget);
    const std::vector<QPointF> missed = SmallCountryMarks(missedCountries, planeToWidget);
    if (basin.empty() && wrong.empty() && missed.empty())
        return;
    painter.save();
    painter.resetTransform();
    painter.setPen(QPen(colours.Border, 1.5));
    painter.setBrush(colours.Basin);
    DrawMarks(painter, basin);
    painter.setBrush(colours.Wrong);
    DrawMarks(painter, wrong);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(colours.WrongHatch, Qt::BDiagPattern));
    DrawMarks(painter, wrong);
    QPen dashed(colours.Missed, 2.5, Qt::DashLine);
    painter.setPen(dashed);
    painter.setBrush(Qt::NoBrush);
    DrawMarks(painter, missed);
    painter.restore();
}

// The font at a share of its size, which is given in pixels or in points.
QFont Scaled(QFont font, double share)
{
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * share))));
    else
        font.setPointSizeF(font.pointSizeF() * share);
    return font;
}

// The fonts of the names on the map: the river's bolder, both smaller than the window's.
QFont RiverNameFont(const QFont &font)
{
    QFont bold = Scaled(font, 0.85);
    bold.setBold(true);
    return bold;
}

QFont CountryNameFont(const QFont &font)
{
    return Scaled(font, 0.75);
}

// The names, each on a halo of the land's colour, so that they read on land, basin, water and
// the lines beneath, in a light palette and a dark one; a city's mark a dot of the names' colour
// ringed by the halo's.
void PaintNames(QPainter &painter, const std::vector<TMapLabel> &labels, const QFont &font, const TMapColours &colours)
{
    const QFont riverFont = RiverNameFont(font);
    const QFont countryFont = CountryNameFont(font);
    const QPointF halo[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    constexpr double markOutline = 1.5;
    for (const TMapLabel &label : labels) {
        const bool river = label.Kind == TLabelKind::River;
        if (label.Kind == TLabelKind::City) {
            painter.setPen(QPen(colours.Land, markOutline));
            painter.setBrush(colours.LegendText);
            const double radius = CityMarkRadius - markOutline / 2;
            painter.drawEllipse(label.Mark.center(), radius, radius);
        }
        painter.setFont(river ? riverFont : countryFont);
        painter.setPen(colours.Land);
        for (const QPointF &offset : halo)
            painter.drawText(label.Box.translated(offset), Qt::AlignCenter, label.Text);
        painter.setPen(river ? colours.Course : colours.LegendText);
        painter.drawText(label.Box, Qt::AlignCenter, label.Text);
    }
}

// The countries' shapes, filled or outlined as the painter's brush and pen say.
void DrawCountries(QPainter &painter, const std::vector<const TCountryPath *> &countries, const QRectF &visible,
                  bool coarse)
{
    for (const TCountryPath *country : countries)
        DrawShapes(painter, country->Shapes, visible, coarse);
}

const QString LegendRows[] = {QStringLiteral("In the basin"), QStringLiteral("Ticked, not in the basin"),
                              QStringLiteral("Missed")};

int LegendLine(const QFontMetrics &metrics)
{
    return metrics.height() + 4;
}

int LegendTextWidth(const QFontMetrics &metrics)
{
    int width = 0;
    for (const QString &row : LegendRows)
        width = std::max(width, metrics.horizontalAdvance(row));
    return width;
}

// The size of the key to the shading of the learner's answer, in the font.
QSizeF LegendSize(const QFont &font)
{
    const QFontMetrics metrics(font);
    return QSizeF(LegendTextWidth(metrics) + metrics.height() - 2 + 16, 3 * LegendLine(metrics) + 6);
}

// The key to the shading of the learner's answer, in the box.
void PaintLegend(QPainter &painter, const QFont &font, const TMapColours &colours, const QRectF &box)
{
    const QFontMetrics metrics(font);
    const int line = LegendLine(metrics);
    const int swatch = metrics.height() - 2;
    const int width = LegendTextWidth(metrics);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.LegendBack);
    painter.drawRoundedRect(box, 3, 3);
    for (int i = 0; i < 3; ++i) {
        const QRectF square(box.left() + 5, box.top() + 5 + i * line, swatch, swatch);
        painter.setPen(Qt::NoPen);
        painter.setBrush(i == 1 ? colours.Wrong : colours.Basin);
        painter.drawRect(square);
        if (i == 1) {
            // Hatched as the map is, in the widget's pixels.
            painter.setRenderHint(QPainter::NonCosmeticBrushPatterns);
            painter.setBrush(QBrush(colours.WrongHatch, Qt::BDiagPattern));
        }
        if (i == 2)
            painter.setPen(QPen(colours.Missed, 2.5, Qt::DashLine));
        if (i > 0) {
            if (i == 2)
                painter.setBrush(Qt::NoBrush);
            painter.drawRect(square);
        }
        painter.setPen(colours.LegendText);
        painter.drawText(QRectF(square.right() + 6, square.top() - 2, width + 4, line), Qt::AlignLeft | Qt::AlignVCenter,
                         LegendRows[i]);
    }
}

} // namespace

TMapView::TMapView(QWidget *parent) : QWidget(parent), Framed(WorldView()), Shown(Framed)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(160, 80);
    setFocusPolicy(Qt::StrongFocus);
    static const bool announced = [] {
        QAccessible::installFactory(ImageInterface);
        return true;
    }();
    (void)announced;
}

void TMapView::SetGround(std::shared_ptr<const TMapGround> ground)
{
    Ground = std::move(ground);
    Frame();
    Changed();
}

void TMapView::SetRivers(TNamedRivers rivers, bool clickable)
{
    Named = std::move(rivers);
    Clickable = clickable;
    Frame();
    Changed();
}

void TMapView::ShowWorld(TFraming framing)
{
    ShowRiver(TRiverScene(), framing);
}

bool TMapView::ShowRiver(const TRiverScene &scene, TFraming framing)
{
    const bool same = scene == Scene;
    Scene = scene;
    Frame(same ? framing : TFraming::Frame);
    return River && !River->Course.isEmpty();
}

void TMapView::AskPlace(const QRectF &region, const QString &description)
{
    Asking = TAsking::Place;
    AskedRegion = region;
    AskedDescription = description;
    MarkerAt = QPointF(width() / 2.0, height() / 2.0);
    Scene = TRiverScene();
    Frame();
    Changed();
}

void TMapView::AskName(const TRiverPath &course, const QRectF &region, const QString &description)
{
    Asking = TAsking::Name;
    AskedRegion = region;
    AskedDescription = description;
    DrawnCourse = course;
    Scene = TRiverScene();
    Frame();
    Changed();
}

void TMapView::StopAsking()
{
    Asking = TAsking::Nothing;
    if (River == &DrawnCourse)
        River = nullptr;
    Changed();
}

void TMapView::SetNote(const QPointF &place, const QString &text)
{
    NotePlace = place;
    NoteText = text;
    update();
}

TViewScale TMapView::Scale() const
{
    return {PlaneToWidget.m22(), PlaneToWidget.m11() / PlaneToWidget.m22()};
}

void TMapView::PointMarker()
{
    if (Asking == TAsking::Place)
        emit PlacePointed(PlaneToWidget.inverted().map(MarkerAt));
}

void TMapView::MoveMarker(const QPointF &step)
{
    const QPointF moved = MarkerAt + step;
    if (rect().contains(moved.toPoint())) {
        MarkerAt = moved;
        update();
        return;
    }
    // At the edge the map moves under the marker instead.
    SetView(PanView(Shown, QPointF(step.x() / PlaneToWidget.m11(), step.y() / PlaneToWidget.m22())));
}

void TMapView::FrameWorld()
{
    SetView(WorldView());
}

std::vector<const TCountryPath *> TMapView::CountriesNamed(const std::vector<std::string> &names,
                                                          std::vector<std::string> *found) const
{
    std::vector<const TCountryPath *> countries;
    if (found)
        found->clear();
    for (const std::string &name : names) {
        const auto country = Ground->Countries.find(name);
        if (country == Ground->Countries.end())
            continue;
        countries.push_back(&country->second);
        if (found)
            found->push_back(name);
    }
    return countries;
}

void TMapView::Frame(TFraming framing)
{
    River = nullptr;
    IntoRiver = nullptr;
    TributaryRivers.clear();
    Basin.clear();
    BasinNames.clear();
    Wrong.clear();
    Missed.clear();
    CityPlaces.clear();
    for (const TRouteCity &city : Scene.Cities)
        CityPlaces.push_back(ProjectPoint(TGeoPoint{city.Lon, city.Lat}));
    std::vector<QRectF> parts;
    if (Ground && !Scene.Name.empty()) {
        const auto river = Named.find(Scene.Name);
        if (river != Named.end())
            River = &river->second;
        const auto into = Named.find(Scene.Into);
        if (into != Named.end() && !into->second.Course.isEmpty())
            IntoRiver = &into->second;
        for (const std::string &name : Scene.Tributaries) {
            const auto tributary = Named.find(name);
            if (tributary != Named.end() && !tributary->second.Course.isEmpty())
                TributaryRivers.push_back(&tributary->second);
        }
        Basin = CountriesNamed(Scene.Basin, &BasinNames);
        Wrong = CountriesNamed(Scene.WronglyTicked);
        Missed = CountriesNamed(Scene.Missed);
        for (const TCountryPath *country : Basin) {
            for (const TFilledShape &shape : country->Shapes)
                parts.push_back(shape.Bounds);
        }
    }
    if (Scene.Name.empty()) {
        Framed = WorldView();
    } else {
        // A country ticked wrongly is framed with the river, so that the mistake is seen beside
        // it: its largest part, the far ones (islands, overseas land) left out.
        std::optional<QRectF> anchor = River ? FramingAnchor(*River, Basin) : std::nullopt;
        for (const TCountryPath *country : Wrong) {
            const auto largest = std::max_element(
                country->Shapes.begin(), country->Shapes.end(),
                [](const TFilledShape &a, const TFilledShape &b) { return Area(a.Bounds) < Area(b.Bounds); });
            if (anchor && largest != country->Shapes.end())
                anchor = Union(*anchor, largest->Bounds);
        }
        Framed = FrameView(anchor, parts);
    }
    if (Asking == TAsking::Name)
        River = &DrawnCourse;
    if (Asking != TAsking::Nothing) {
        // Framed on the region, never on the river, and described by the question alone.
        Framed = AskedRegion;
        setAccessibleDescription(AskedDescription);
    }
    SetView(framing == TFraming::Frame ? Framed : Shown);
}

QRectF TMapView::Framing() const
{
    return CentredOnWorld(Framed, size());
}

void TMapView::SetView(const QRectF &view)
{
    Shown = CentredOnWorld(view, size());
    Place();
    update();
}

void TMapView::Place()
{
    // The tooltip named what stood under the pointer before.
    if (!Tip.isEmpty() && QToolTip::isVisible() && QToolTip::text() == Tip)
        QToolTip::hideText();
    Tip.clear();
    PlaneToWidget = ViewTransform(Shown, size());
    Legend.reset();
    LegendAside = false;
    if (!Wrong.empty() || !Missed.empty())
        PlaceLegend();
    Labels = PlaceNames();
}

std::vector<QPointF> TMapView::CourseOnWidget() const
{
    std::vector<QPointF> course;
    if (!River)
        return course;
    for (int i = 0; i < River->Course.elementCount(); ++i) {
        const QPainterPath::Element element = River->Course.elementAt(i);
        course.push_back(PlaneToWidget.map(QPointF(element.x, element.y)));
    }
    return course;
}

void TMapView::PlaceLegend()
{
    // The legend keeps clear of the river's course and mouth, then of its basin, then of what
    // it explains: the countries ticked wrongly and missed.
    std::vector<QPointF> river = CourseOnWidget();
    if (River) {
        for (const std::optional<QPointF> &end : {River->Mouth, River->Source}) {
            if (end)
                river.push_back(PlaneToWidget.map(*end));
        }
    }
    const auto bounds = [this](const std::vector<const TCountryPath *> &countries, std::vector<QRectF> &rects) {
        for (const TCountryPath *country : countries) {
            for (const TFilledShape &shape : country->Shapes)
                rects.push_back(PlaneToWidget.mapRect(shape.Bounds));
        }
    };
    std::vector<QRectF> basin, explained;
    bounds(Basin, basin);
    bounds(Wrong, explained);
    bounds(Missed, explained);
    const QSizeF box = LegendSize(font());
    if (const std::optional<QPointF> corner = LegendCorner(box, size(), river, basin, explained)) {
        Legend = QRectF(*corner, box);
        return;
    }
    // No corner is free of the river: the drawing moves over for the legend beside it.
    const double aside = box.width() + 4;
    PlaneToWidget = ViewTransform(Shown, QSizeF(std::max(1.0, width() - aside), height())) *
                    QTransform::fromTranslate(aside, 0);
    Legend = QRectF(QPointF(2, 2), box);
    LegendAside = true;
}

std::vector<TMapLabel> TMapView::PlaceNames() const
{
    if (!Ground || Scene.Name.empty())
        return {};
    // Only the scene's own names: the river shown and its basin countries, which its caption
    // names too.
    std::vector<TLabelledCountry> countries;
    const QTransform widgetToPlane = PlaneToWidget.inverted();
    for (std::size_t i = 0; i < Basin.size(); ++i) {
        const TCountryPath *country = Basin[i];
        const auto largest = std::max_element(
            country->Shapes.begin(), country->Shapes.end(),
            [](const TFilledShape &a, const TFilledShape &b) { return Area(a.Bounds) < Area(b.Bounds); });
        if (largest == country->Shapes.end())
            continue;
        const TFilledShape *shape = &*largest;
        countries.push_back({QString::fromStdString(BasinNames[i]), PlaneToWidget.mapRect(shape->Bounds),
                             [shape, widgetToPlane](const QPointF &point) {
                                 return shape->Contains(widgetToPlane.map(point));
                             }});
    }
    std::vector<QRectF> keepClear;
    if (Legend)
        keepClear.push_back(Legend->adjusted(0, 0, LegendAside ? width() : 0, LegendAside ? height() : 0));
    if (River) {
        for (const std::optional<QPointF> &end : {River->Mouth, River->Source}) {
            if (end)
                keepClear.push_back(MarkBox(PlaneToWidget.map(*end)));
        }
    }
    // Nor over the rings that stand for countries too small to see.
    for (const auto *countries : {&Basin, &Wrong, &Missed}) {
        for (const QPointF &centre : SmallCountryMarks(*countries, PlaneToWidget))
            keepClear.push_back(MarkBox(centre));
    }
    const QRectF area = LegendAside ? QRectF(Legend->right() + 2, 0, width() - Legend->right() - 2, height())
                                    : QRectF(rect());
    // The cities only where the map has their river.
    std::vector<TLabelledCity> cities;
    for (std::size_t i = 0; River && i < CityPlaces.size(); ++i)
        cities.push_back({QString::fromStdString(Scene.Cities[i].Name), PlaneToWidget.map(CityPlaces[i])});
    return PlaceLabels(River ? QString::fromStdString(Scene.Name) : QString(), CourseOnWidget(), cities, countries,
                       QFontMetricsF(RiverNameFont(font()), this), QFontMetricsF(CountryNameFont(font()), this), area,
                       keepClear);
}

void TMapView::Changed()
{
    CacheValid = false;
    update();
}

void TMapView::resizeEvent(QResizeEvent *event)
{
    Shown = CentredOnWorld(Shown, size());
    Place();
    CacheValid = false;
    QWidget::resizeEvent(event);
}

void TMapView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        Place();
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        Changed();
    QWidget::changeEvent(event);
}

bool TMapView::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QString name = NameAt(help->pos());
        Tip = name.isEmpty() ? QString() : Qt::convertFromPlainText(name);
        if (name.isEmpty())
            QToolTip::hideText();
        else
            // As plain text, as the labels show names: a tooltip takes text that looks like markup
            // as rich text, and would render a name's tags or load its images.
            QToolTip::showText(help->globalPos(), Tip, this);
        return true;
    }
    return QWidget::event(event);
}

QString TMapView::NameAt(const QPoint &point) const
{
    if (!Ground)
        return QString();
    for (const TMapLabel &label : Labels) {
        if (label.Kind == TLabelKind::City && QLineF(label.Mark.center(), point).length() <= PointingReach)
            return label.Text;
    }
    std::string name = SharedLineName(Named, RiversNear(Named, PlaneToWidget, point, PointingReach, ShownFirst()));
    if (name.empty())
        name = CountryAt(*Ground, PlaneToWidget.inverted().map(QPointF(point)));
    return QString::fromStdString(name);
}

std::vector<std::string> TMapView::ShownFirst() const
{
    return {Scene.Name, Scene.Into};
}

void TMapView::wheelEvent(QWheelEvent *event)
{
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0) {
        event->ignore();
        return;
    }
    const QPointF under = PlaneToWidget.inverted().map(event->position());
    SetView(ViewKeeping(ZoomView(Shown, std::pow(ZoomStep, steps), under), under, event->position(), size()));
    event->accept();
}

void TMapView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    PressedAt = event->position().toPoint();
    Grabbed = PlaneToWidget.inverted().map(event->position());
    Dragging = false;
}

void TMapView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return QWidget::mouseMoveEvent(event);
    const QPoint at = event->position().toPoint();
    if (!Dragging && (at - PressedAt).manhattanLength() < QApplication::startDragDistance())
        return;
    Dragging = true;
    SetView(ViewKeeping(Shown, Grabbed, event->position(), size()));
}

void TMapView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    if (!Dragging && Asking == TAsking::Place) {
        MarkerAt = event->position();
        update();
        emit PlacePointed(PlaneToWidget.inverted().map(MarkerAt));
        return;
    }
    if (Dragging || !Clickable)
        return;
    if (!Ground)
        return;
    // On a line the shown river shares, the shown river stays.
    const std::vector<std::string> rivers = RiversNear(Named, PlaneToWidget, event->position(), PointingReach, ShownFirst());
    if (!rivers.empty())
        emit RiverClicked(rivers.front());
}

void TMapView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(event);
    SetView(Framed);
}

void TMapView::keyPressEvent(QKeyEvent *event)
{
    if (Asking == TAsking::Place) {
        switch (event->key()) {
        case Qt::Key_Left:
            return MoveMarker(QPointF(-MarkerStep, 0));
        case Qt::Key_Right:
            return MoveMarker(QPointF(MarkerStep, 0));
        case Qt::Key_Up:
            return MoveMarker(QPointF(0, -MarkerStep));
        case Qt::Key_Down:
            return MoveMarker(QPointF(0, MarkerStep));
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return PointMarker();
        default:
            break;
        }
    }
    const QPointF step(width() * ArrowStep / PlaneToWidget.m11(), height() * ArrowStep / PlaneToWidget.m22());
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return SetView(ZoomView(Shown, ZoomStep, Shown.center()));
    case Qt::Key_Minus:
        return SetView(ZoomView(Shown, 1 / ZoomStep, Shown.center()));
    case Qt::Key_Left:
        return SetView(PanView(Shown, QPointF(-step.x(), 0)));
    case Qt::Key_Right:
        return SetView(PanView(Shown, QPointF(step.x(), 0)));
    case Qt::Key_Up:
        return SetView(PanView(Shown, QPointF(0, -step.y())));
    case Qt::Key_Down:
        return SetView(PanView(Shown, QPointF(0, step.y())));
    case Qt::Key_Home:
        return SetView(Framed);
    case Qt::Key_W:
        return FrameWorld();
    default:
        QWidget::keyPressEvent(event);
    }
}

void TMapView::paintEvent(QPaintEvent *)
{
    const double ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (!CacheValid || Cache.size() != pixels || Cache.devicePixelRatio() != ratio || CachedView != Shown ||
        !(CachedScene == Scene)) {
        // The whole map for this view; tooltips, exposes, the window's own repaints and the
        // same scene shown again reuse it.
        // Placed again for the screen it is painted on, whose fonts may measure otherwise.
        Labels = PlaceNames();
        Cache = QPixmap(pixels);
        Cache.setDevicePixelRatio(ratio);
        QPainter cachePainter(&Cache);
        PaintMap(cachePainter);
        CacheValid = true;
        CachedView = Shown;
        CachedScene = Scene;
    }
    const TMapColours colours = MapColours(palette());
    QPainter painter(this);
    painter.drawPixmap(0, 0, Cache);
    if (Legend) {
        if (LegendAside) {
            // Beside the drawing, which moved over for it.
            painter.fillRect(QRectF(0, 0, Legend->right() + 2, height()), palette().color(QPalette::Window));
        }
        PaintLegend(painter, font(), colours, *Legend);
    }
    PaintAsking(painter);
}

void TMapView::PaintAsking(QPainter &painter) const
{
    const TMapColours colours = MapColours(palette());
    painter.setRenderHint(QPainter::Antialiasing);
    if (Asking == TAsking::Place) {
        // A ring as large as the tolerance, with a cross: where Return points and how near counts.
        painter.setBrush(Qt::NoBrush);
        for (const auto &[pen, width] : {std::pair{colours.LegendBack, 4.0}, std::pair{colours.LegendText, 1.5}}) {
            painter.setPen(QPen(pen, width));
            painter.drawEllipse(MarkerAt, PointingTolerancePixels, PointingTolerancePixels);
            painter.drawLine(MarkerAt - QPointF(2 * PointingTolerancePixels, 0), MarkerAt - QPointF(3, 0));
            painter.drawLine(MarkerAt + QPointF(3, 0), MarkerAt + QPointF(2 * PointingTolerancePixels, 0));
            painter.drawLine(MarkerAt - QPointF(0, 2 * PointingTolerancePixels), MarkerAt - QPointF(0, 3));
            painter.drawLine(MarkerAt + QPointF(0, 3), MarkerAt + QPointF(0, 2 * PointingTolerancePixels));
        }
    }
    if (NoteText.isEmpty())
        return;
    const QFontMetrics metrics(font());
    const QSizeF box(metrics.horizontalAdvance(NoteText) + 10, metrics.height() + 6);
    const QPointF at = PlaneToWidget.map(NotePlace);
    // Beside the place, in the corner of it that covers least of the river shown, moved inside
    // the widget where it would leave it.
    const std::vector<QPointF> course = CourseOnWidget();
    QRectF note;
    std::ptrdiff_t leastCovered = -1;
    for (const QPointF &corner : {QPointF(6, -6 - box.height()), QPointF(-6 - box.width(), -6 - box.height()),
                                  QPointF(6, 6), QPointF(-6 - box.width(), 6)}) {
        QRectF candidate(at + corner, box);
        candidate.moveLeft(std::clamp(candidate.left(), 2.0, std::max(2.0, width() - box.width() - 2)));
        candidate.moveTop(std::clamp(candidate.top(), 2.0, std::max(2.0, height() - box.height() - 2)));
        const std::ptrdiff_t covered = std::count_if(course.begin(), course.end(),
                                                     [&](const QPointF &point) { return candidate.contains(point); });
        if (leastCovered < 0 || covered < leastCovered) {
            leastCovered = covered;
            note = candidate;
        }
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.LegendBack);
    painter.drawRoundedRect(note, 3, 3);
    painter.setPen(QPen(colours.LegendText, 1));
    painter.drawLine(at, QPointF(std::clamp(at.x(), note.left(), note.right()), std::clamp(at.y(), note.top(), note.bottom())));
    painter.setPen(colours.LegendText);
    painter.drawText(note, Qt::AlignCenter, NoteText);
}

void TMapView::PaintMap(QPainter &painter) const
{
    const TMapColours colours = MapColours(palette());
    painter.fillRect(rect(), colours.Water);
    if (!Ground)
        return;
    const double ratio = devicePixelRatioF();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(PlaneToWidget);
    const QRectF visible = PlaneToWidget.inverted().mapRect(QRectF(rect()));
    const bool coarse = CoarseTolerance * PlaneToWidget.m22() * ratio <= UnseenStray;

    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.Land);
    DrawShapes(painter, Ground->Land, visible, coarse);
    painter.setBrush(colours.Basin);
    DrawCountries(painter, Basin, visible, coarse);
    painter.setBrush(colours.Wrong);
    DrawCountries(painter, Wrong, visible, coarse);
    if (!Wrong.empty()) {
        // The hatching keeps its spacing in the widget's pixels at every zoom and pixel ratio:
        // a pattern left to the device's pixels is finer on a dense screen.
        QBrush hatch(colours.WrongHatch, Qt::BDiagPattern);
        hatch.setTransform(PlaneToWidget.inverted());
        painter.setRenderHint(QPainter::NonCosmeticBrushPatterns);
        painter.setBrush(hatch);
        DrawCountries(painter, Wrong, visible, coarse);
    }
    painter.setBrush(colours.Water);
    DrawShapes(painter, Ground->Lakes, visible, coarse);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(CosmeticPen(colours.Border, 1, ratio));
    for (const auto &[name, country] : Ground->Countries) {
        if (country.Bounds.intersects(visible))
            DrawShapes(painter, country.Shapes, visible, coarse);
    }

    painter.setPen(CosmeticPen(colours.Network, 1, ratio));
    for (const TRiverPath &river : Ground->Network) {
        if (river.Anchor && Intersection(*river.Anchor, visible)) {
            painter.drawPath(coarse ? river.CoarseCourse : river.Course);
            painter.drawPath(river.Arms);
        }
    }

    if (!Missed.empty()) {
        QPen missed = CosmeticPen(colours.Missed, 2.5, ratio);
        missed.setStyle(Qt::DashLine);
        // Bevelled, not rounded: a round join at each of a border's many points costs most of
        // the redraw.
        missed.setJoinStyle(Qt::BevelJoin);
        missed.setCapStyle(Qt::FlatCap);
        painter.setPen(missed);
        DrawCountries(painter, Missed, visible, coarse);
    }
    painter.setPen(CosmeticPen(colours.Tributary, 1.75, ratio));
    for (const TRiverPath *tributary : TributaryRivers)
        painter.drawPath(tributary->Course);
    PaintSmallCountryMarks(painter, colours, PlaneToWidget, Basin, Wrong, Missed);
    if (IntoRiver) {
        QPen into = CosmeticPen(colours.Into, 2, ratio);
        into.setStyle(Qt::DashLine);
        painter.setPen(into);
        painter.drawPath(IntoRiver->Course);
    }
    if (River) {
        // A delta's arms thinner, so that the main stem stands out from them.
        painter.setPen(CosmeticPen(colours.Course, 1.25, ratio));
        painter.drawPath(River->Arms);
        painter.setPen(CosmeticPen(colours.Course, 2.5, ratio));
        painter.drawPath(River->Course);
        painter.resetTransform();
        // The mouth a ring, the source of a river without a course a dot.
        if (River->Mouth) {
            painter.setPen(QPen(colours.Course, 2.5));
            painter.setBrush(colours.MouthFill);
            painter.drawEllipse(PlaneToWidget.map(*River->Mouth), 5, 5);
        }
        if (River->Source) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colours.Course);
            painter.drawEllipse(PlaneToWidget.map(*River->Source), 4, 4);
        }
    }
    painter.resetTransform();
    PaintNames(painter, Labels, font(), colours);
}

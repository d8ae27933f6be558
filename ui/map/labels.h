#pragma once

#include <QFontMetricsF>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

/// What a name on the map names: the shown river, written in its colour, one of its cities,
/// beside its mark, or a basin country.
enum class TLabelKind { River, City, Country };

/// A name written on the map: its text and the rectangle it takes on the widget.
struct TMapLabel {
    QString Text;
    QRectF Box;
    TLabelKind Kind = TLabelKind::Country;
    QRectF Mark; ///< what a city's mark takes on the widget, about the city's place; empty for other names
};

/// The radius in pixels of a city's mark, its outline included, at every zoom.
constexpr double CityMarkRadius = 3.5;

/// A city that may be marked and named on the map: its name and its place on the widget.
struct TLabelledCity {
    QString Name;
    QPointF At;
};

/// A country that may be named inside its shape: its name, the bounds of its largest part on
/// the widget, and whether a point of the widget lies in that part.
struct TLabelledCountry {
    QString Name;
    QRectF Bounds;
    std::function<bool(const QPointF &)> Holds;
};

/// The names for the map, placed so that none covers another or anything to keep clear of, all
/// within the area: the river's name beside its course (the widget's points of its line) where a
/// place near the course's middle is free, then each city's mark at its place with its name beside
/// it, off the course and nearer its own mark than any other (where two crowd, the city upstream
/// keeps its name), then each country's name in its part, in the middle where it can be, where
/// the name fits inside it, off the course. Names that find no place are left out, a city's with
/// its mark. Cities and countries are named in the smaller font.
std::vector<TMapLabel> PlaceLabels(const QString &river, const std::vector<QPointF> &course,
                                   const std::vector<TLabelledCity> &cities,
                                   const std::vector<TLabelledCountry> &countries, const QFontMetricsF &riverMetrics,
                                   const QFontMetricsF &countryMetrics, const QRectF &area,
                                   const std::vector<QRectF> &keepClear);

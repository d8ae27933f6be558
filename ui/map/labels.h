#pragma once

#include <QFontMetricsF>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

/// A name written on the map: its text and the rectangle it takes on the widget.
struct TMapLabel {
    QString Text;
    QRectF Box;
    bool River = false; ///< the shown river's name, written in its colour; else a country's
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
/// place near the course's middle is free, then each country's name in its part, in the middle
/// where it can be, where the name fits inside it, off the course. Names that find no place are left out.
std::vector<TMapLabel> PlaceLabels(const QString &river, const std::vector<QPointF> &course,
                                   const std::vector<TLabelledCountry> &countries, const QFontMetricsF &riverMetrics,
                                   const QFontMetricsF &countryMetrics, const QRectF &area,
                                   const std::vector<QRectF> &keepClear);

#include "geojson.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <stdexcept>

namespace {

TGeoLine ReadLine(const QJsonArray &points)
{
    TGeoLine line;
    line.reserve(points.size());
    for (const QJsonValue &point : points) {
        const QJsonArray pair = point.toArray();
        line.push_back({pair.at(0).toDouble(), pair.at(1).toDouble()});
    }
    return line;
}

void AddLines(const QJsonArray &lines, std::vector<TGeoLine> &out)
{
    for (const QJsonValue &line : lines)
        out.push_back(ReadLine(line.toArray()));
}

std::vector<TGeoLine> ReadGeometry(const QJsonObject &geometry)
{
    std::vector<TGeoLine> lines;
    const QString type = geometry.value("type").toString();
    const QJsonArray coordinates = geometry.value("coordinates").toArray();
    if (type == "LineString")
        lines.push_back(ReadLine(coordinates));
    else if (type == "MultiLineString" || type == "Polygon")
        AddLines(coordinates, lines);
    else if (type == "MultiPolygon") {
        for (const QJsonValue &polygon : coordinates)
            AddLines(polygon.toArray(), lines);
    }
    return lines;
}

} // namespace

std::vector<TFeature> ReadGeoJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(path.toStdString() + ": " + file.errorString().toStdString());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (document.isNull())
        throw std::runtime_error(path.toStdString() + ": " + error.errorString().toStdString() + " at byte " +
                                 std::to_string(error.offset));
    std::vector<TFeature> features;
    for (const QJsonValue &value : document.object().value("features").toArray()) {
        const QJsonObject feature = value.toObject();
        features.push_back(
            {feature.value("properties").toObject(), ReadGeometry(feature.value("geometry").toObject())});
    }
    return features;
}

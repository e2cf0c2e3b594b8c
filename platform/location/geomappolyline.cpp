#include "platform/location/geomappolyline.h"

#include <QJSValue>

namespace {

QGeoCoordinate toCoordinate(const QVariant &value)
{
    if (value.canConvert<QGeoCoordinate>() && value.userType() == qMetaTypeId<QGeoCoordinate>())
        return value.value<QGeoCoordinate>();
    QVariant plain = value;
    if (value.userType() == qMetaTypeId<QJSValue>())
        plain = value.value<QJSValue>().toVariant();
    if (plain.userType() == qMetaTypeId<QGeoCoordinate>())
        return plain.value<QGeoCoordinate>();
    const QVariantMap map = plain.toMap();
    if (map.contains(QStringLiteral("latitude")) && map.contains(QStringLiteral("longitude"))) {
        QGeoCoordinate coordinate(map.value(QStringLiteral("latitude")).toDouble(),
                                  map.value(QStringLiteral("longitude")).toDouble());
        if (map.contains(QStringLiteral("altitude")))
            coordinate.setAltitude(map.value(QStringLiteral("altitude")).toDouble());
        return coordinate;
    }
    return QGeoCoordinate();
}

} // namespace

GeoMapPolyline::GeoMapPolyline(QQuickItem *parent)
    : GeoMapGeometryItem(parent)
{
}

QVariantList GeoMapPolyline::path() const
{
    QVariantList result;
    result.reserve(m_path.size());
    for (const QGeoCoordinate &coordinate : m_path)
        result.append(QVariant::fromValue(coordinate));
    return result;
}

void GeoMapPolyline::setPath(const QVariantList &path)
{
    QList<QGeoCoordinate> coordinates;
    coordinates.reserve(path.size());
    for (const QVariant &value : path) {
        const QGeoCoordinate coordinate = toCoordinate(value);
        if (coordinate.isValid())
            coordinates.append(coordinate);
    }
    setPathCoordinates(coordinates);
}

void GeoMapPolyline::setPathCoordinates(const QList<QGeoCoordinate> &path)
{
    if (path == m_path)
        return;
    m_path = path;
    emit pathChanged();
    geometryDirty();
}

void GeoMapPolyline::addCoordinate(const QGeoCoordinate &coordinate)
{
    if (!coordinate.isValid())
        return;
    m_path.append(coordinate);
    emit pathChanged();
    geometryDirty();
}

void GeoMapPolyline::setLineWidth(qreal width)
{
    if (width == m_lineWidth)
        return;
    m_lineWidth = width;
    emit lineWidthChanged(width);
    geometryDirty();
}

void GeoMapPolyline::setLineColor(const QColor &color)
{
    if (color == m_lineColor)
        return;
    m_lineColor = color;
    emit lineColorChanged(color);
    colorsChanged();
}

#include "moc_geomappolyline.cpp"

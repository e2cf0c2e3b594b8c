#include "platform/location/geomapcircle.h"

namespace {
constexpr int RING_POINTS = 96;
}

GeoMapCircle::GeoMapCircle(QQuickItem *parent)
    : GeoMapGeometryItem(parent)
{
}

QList<QGeoCoordinate> GeoMapCircle::geometryCoordinates() const
{
    QList<QGeoCoordinate> ring;
    if (!m_center.isValid() || m_radius <= 0.0)
        return ring;
    ring.reserve(RING_POINTS);
    for (int i = 0; i < RING_POINTS; ++i)
        ring.append(m_center.atDistanceAndAzimuth(m_radius, 360.0 * i / RING_POINTS));
    return ring;
}

void GeoMapCircle::setCenter(const QGeoCoordinate &center)
{
    if (center == m_center)
        return;
    m_center = center;
    emit centerChanged(center);
    geometryDirty();
}

void GeoMapCircle::setRadius(qreal metres)
{
    if (metres == m_radius)
        return;
    m_radius = metres;
    emit radiusChanged(metres);
    geometryDirty();
}

void GeoMapCircle::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged(color);
    colorsChanged();
}

void GeoMapCircle::setBorderWidth(qreal width)
{
    if (width == m_borderWidth)
        return;
    m_borderWidth = width;
    emit borderWidthChanged(width);
    geometryDirty();
}

void GeoMapCircle::setBorderColor(const QColor &color)
{
    if (color == m_borderColor)
        return;
    m_borderColor = color;
    emit borderColorChanged(color);
    colorsChanged();
}

#include "moc_geomapcircle.cpp"

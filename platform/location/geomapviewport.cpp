#include "platform/location/geomapviewport.h"

#include <QtMath>
#include <cmath>

#include "platform/location/geoprojection.h"

int GeoMapViewport::TileSlot::wrappedX() const
{
    const int count = 1 << zoom;
    return ((x % count) + count) % count;
}

void GeoMapViewport::setCenter(const QGeoCoordinate &center)
{
    m_center = center;
}

void GeoMapViewport::setTileZoomRange(int minimum, int maximum)
{
    m_minTileZoom = qBound(0, minimum, 30);
    m_maxTileZoom = qBound(m_minTileZoom, maximum, 30);
}

double GeoMapViewport::worldSize() const
{
    return m_tileSize * std::pow(2.0, m_zoomLevel);
}

int GeoMapViewport::tileZoom() const
{
    const int zoom = int(std::floor(m_zoomLevel + 1e-9));
    return qBound(m_minTileZoom, zoom, m_maxTileZoom);
}

QPointF GeoMapViewport::rotateToItem(const QPointF &offset) const
{
    if (m_bearing == 0.0)
        return offset;
    const double angle = qDegreesToRadians(-m_bearing);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return QPointF(offset.x() * c - offset.y() * s, offset.x() * s + offset.y() * c);
}

QPointF GeoMapViewport::rotateToLayout(const QPointF &offset) const
{
    if (m_bearing == 0.0)
        return offset;
    const double angle = qDegreesToRadians(m_bearing);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return QPointF(offset.x() * c - offset.y() * s, offset.x() * s + offset.y() * c);
}

QPointF GeoMapViewport::pointOfMercator(const QPointF &mercator) const
{
    const QPointF centre = GeoProjection::toMercator(m_center);
    const QPointF offset = (mercator - centre) * worldSize();
    const QPointF half(m_size.width() / 2.0, m_size.height() / 2.0);
    return rotateToItem(offset) + half;
}

QPointF GeoMapViewport::fromCoordinate(const QGeoCoordinate &coordinate) const
{
    QPointF mercator = GeoProjection::toMercator(coordinate);
    const QPointF centre = GeoProjection::toMercator(m_center);
    const double dx = mercator.x() - centre.x();
    mercator.setX(mercator.x() - std::round(dx));
    return pointOfMercator(mercator);
}

QPointF GeoMapViewport::mercatorAt(const QPointF &point) const
{
    const QPointF half(m_size.width() / 2.0, m_size.height() / 2.0);
    const QPointF offset = rotateToLayout(point - half) / worldSize();
    return GeoProjection::toMercator(m_center) + offset;
}

QGeoCoordinate GeoMapViewport::toCoordinate(const QPointF &point) const
{
    const QPointF mercator = mercatorAt(point);
    if (mercator.y() < 0.0 || mercator.y() > 1.0)
        return QGeoCoordinate();
    return GeoProjection::fromMercator(mercator);
}

QGeoCoordinate GeoMapViewport::centerKeeping(const QPointF &anchor, const QPointF &point) const
{
    const QPointF half(m_size.width() / 2.0, m_size.height() / 2.0);
    const QPointF offset = rotateToLayout(point - half) / worldSize();
    QPointF centre = anchor - offset;
    centre.setY(qBound(0.0, centre.y(), 1.0));
    return GeoProjection::fromMercator(centre);
}

QGeoCoordinate GeoMapViewport::centerPannedBy(double dx, double dy) const
{
    const QPointF half(m_size.width() / 2.0, m_size.height() / 2.0);
    QPointF centre = mercatorAt(half + QPointF(dx, dy));
    centre.setY(qBound(0.0, centre.y(), 1.0));
    return GeoProjection::fromMercator(centre);
}

QVector<GeoMapViewport::TileSlot> GeoMapViewport::visibleTiles() const
{
    QVector<TileSlot> result;
    if (m_size.isEmpty())
        return result;
    const int zoom = tileZoom();
    const int count = 1 << zoom;
    const double world = worldSize();
    const double tilePixels = world / count;
    const QPointF centre = GeoProjection::toMercator(m_center) * world;
    const QPointF half(m_size.width() / 2.0, m_size.height() / 2.0);

    const QPointF corners[] = {QPointF(0, 0), QPointF(m_size.width(), 0), QPointF(0, m_size.height()),
                               QPointF(m_size.width(), m_size.height())};
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const QPointF &corner : corners) {
        const QPointF layout = rotateToLayout(corner - half) + centre;
        minX = qMin(minX, layout.x());
        maxX = qMax(maxX, layout.x());
        minY = qMin(minY, layout.y());
        maxY = qMax(maxY, layout.y());
    }
    const int firstColumn = int(std::floor(minX / tilePixels));
    const int lastColumn = qMin(int(std::ceil(maxX / tilePixels)) - 1, firstColumn + 4 * count);
    const int firstRow = qMax(0, int(std::floor(minY / tilePixels)));
    const int lastRow = qMin(count - 1, int(std::ceil(maxY / tilePixels)) - 1);

    // Layout coordinates: unrotated, with the viewport centre at `half`.
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            TileSlot slot;
            slot.x = column;
            slot.y = row;
            slot.zoom = zoom;
            slot.rect = QRectF(column * tilePixels - centre.x() + half.x(), row * tilePixels - centre.y() + half.y(),
                               tilePixels, tilePixels);
            result.append(slot);
        }
    }
    return result;
}

QGeoRectangle GeoMapViewport::visibleRegion() const
{
    if (m_size.isEmpty())
        return QGeoRectangle();
    const QPointF corners[] = {QPointF(0, 0), QPointF(m_size.width(), 0), QPointF(0, m_size.height()),
                               QPointF(m_size.width(), m_size.height())};
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const QPointF &corner : corners) {
        const QPointF mercator = mercatorAt(corner);
        minX = qMin(minX, mercator.x());
        maxX = qMax(maxX, mercator.x());
        minY = qMin(minY, mercator.y());
        maxY = qMax(maxY, mercator.y());
    }
    const QGeoCoordinate topLeft = GeoProjection::fromMercator(QPointF(minX, minY));
    const QGeoCoordinate bottomRight = GeoProjection::fromMercator(QPointF(maxX, maxY));
    if (maxX - minX >= 1.0)
        return QGeoRectangle(QGeoCoordinate(topLeft.latitude(), -180.0), QGeoCoordinate(bottomRight.latitude(), 180.0));
    return QGeoRectangle(topLeft, bottomRight);
}

#include "platform/location/geomapquickitem.h"

#include <cmath>

#include "platform/location/geomap.h"

GeoMapQuickItem::GeoMapQuickItem(QQuickItem *parent)
    : GeoMapItemBase(parent)
{
}

void GeoMapQuickItem::setCoordinate(const QGeoCoordinate &coordinate)
{
    if (coordinate == m_coordinate)
        return;
    m_coordinate = coordinate;
    emit coordinateChanged(coordinate);
    mapGeometryChanged();
}

void GeoMapQuickItem::setAnchorPoint(const QPointF &anchorPoint)
{
    if (anchorPoint == m_anchorPoint)
        return;
    m_anchorPoint = anchorPoint;
    emit anchorPointChanged(anchorPoint);
    mapGeometryChanged();
}

void GeoMapQuickItem::setZoomLevel(qreal zoomLevel)
{
    if (zoomLevel == m_zoomLevel)
        return;
    m_zoomLevel = zoomLevel;
    emit zoomLevelChanged(zoomLevel);
    mapGeometryChanged();
}

QQuickItem *GeoMapQuickItem::sourceItem() const
{
    return m_sourceItem;
}

void GeoMapQuickItem::setSourceItem(QQuickItem *item)
{
    if (item == m_sourceItem)
        return;
    if (m_sourceItem)
        disconnect(m_sourceItem, nullptr, this, nullptr);
    m_sourceItem = item;
    if (item) {
        item->setParentItem(this);
        connect(item, &QQuickItem::widthChanged, this, &GeoMapQuickItem::followSourceSize);
        connect(item, &QQuickItem::heightChanged, this, &GeoMapQuickItem::followSourceSize);
        followSourceSize();
    }
    emit sourceItemChanged(item);
    mapGeometryChanged();
}

void GeoMapQuickItem::followSourceSize()
{
    if (m_sourceItem)
        setSize(QSizeF(m_sourceItem->width(), m_sourceItem->height()));
}

void GeoMapQuickItem::updateMapGeometry()
{
    GeoMap *geoMap = map();
    const QPointF point = geoMap->fromCoordinate(m_coordinate, false);
    const bool placeable = m_coordinate.isValid() && std::isfinite(point.x()) && std::isfinite(point.y());
    // Hidden only while there is no place for it; a hide from outside is left alone.
    if (!placeable) {
        if (isVisible()) {
            m_hiddenByMap = true;
            setVisible(false);
        }
        return;
    }
    if (m_hiddenByMap) {
        m_hiddenByMap = false;
        setVisible(true);
    }
    setTransformOriginPoint(m_anchorPoint);
    if (m_zoomLevel > 0.0) {
        setScale(std::pow(2.0, geoMap->zoomLevel() - m_zoomLevel));
        setRotation(-geoMap->bearing());
    } else {
        setScale(1.0);
        setRotation(0.0);
    }
    setPosition(point - m_anchorPoint);
}

#include "moc_geomapquickitem.cpp"

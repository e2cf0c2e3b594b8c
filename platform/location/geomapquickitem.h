#pragma once

#include <QGeoCoordinate>
#include <QPointF>
#include <QPointer>

#include "platform/location/geomapitembase.h"

/// A QML item anchored to a coordinate: the item point `anchorPoint` lies on the
/// coordinate. With a `zoomLevel` above 0 the item is scaled by 2^(map zoom - zoomLevel)
/// and turns with the map's bearing, as if drawn on the map at that zoom; at 0 it keeps
/// its size and stays upright. The content is `sourceItem` (re-parented to this item)
/// or the item's own children.
class GeoMapQuickItem : public GeoMapItemBase
{
    Q_OBJECT
    Q_PROPERTY(QGeoCoordinate coordinate READ coordinate WRITE setCoordinate NOTIFY coordinateChanged)
    Q_PROPERTY(QPointF anchorPoint READ anchorPoint WRITE setAnchorPoint NOTIFY anchorPointChanged)
    Q_PROPERTY(qreal zoomLevel READ zoomLevel WRITE setZoomLevel NOTIFY zoomLevelChanged)
    Q_PROPERTY(QQuickItem *sourceItem READ sourceItem WRITE setSourceItem NOTIFY sourceItemChanged)
public:
    explicit GeoMapQuickItem(QQuickItem *parent = nullptr);

    QGeoCoordinate coordinate() const { return m_coordinate; }
    void setCoordinate(const QGeoCoordinate &coordinate);
    QPointF anchorPoint() const { return m_anchorPoint; }
    void setAnchorPoint(const QPointF &anchorPoint);
    qreal zoomLevel() const { return m_zoomLevel; }
    void setZoomLevel(qreal zoomLevel);
    QQuickItem *sourceItem() const;
    void setSourceItem(QQuickItem *item);

signals:
    void coordinateChanged(const QGeoCoordinate &coordinate);
    void anchorPointChanged(const QPointF &anchorPoint);
    void zoomLevelChanged(qreal zoomLevel);
    void sourceItemChanged(QQuickItem *item);

protected:
    void updateMapGeometry() override;

private:
    void followSourceSize();

    QGeoCoordinate m_coordinate;
    QPointF m_anchorPoint;
    qreal m_zoomLevel = 0.0;
    QPointer<QQuickItem> m_sourceItem;
    bool m_hiddenByMap = false;
};

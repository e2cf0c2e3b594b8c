#pragma once

#include <QColor>
#include <QGeoCoordinate>

#include "platform/location/geomapgeometryitem.h"

/// A circle on the ground: a centre and a radius in metres, filled with `color` and
/// outlined with `borderWidth` pixels of `borderColor`.
class GeoMapCircle : public GeoMapGeometryItem
{
    Q_OBJECT
    Q_PROPERTY(QGeoCoordinate center READ center WRITE setCenter NOTIFY centerChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth NOTIFY borderWidthChanged)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY borderColorChanged)
public:
    explicit GeoMapCircle(QQuickItem *parent = nullptr);

    QGeoCoordinate center() const { return m_center; }
    void setCenter(const QGeoCoordinate &center);
    qreal radius() const { return m_radius; }
    void setRadius(qreal metres);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qreal width);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &color);

signals:
    void centerChanged(const QGeoCoordinate &center);
    void radiusChanged(qreal radius);
    void colorChanged(const QColor &color);
    void borderWidthChanged(qreal width);
    void borderColorChanged(const QColor &color);

protected:
    QList<QGeoCoordinate> geometryCoordinates() const override;
    bool isClosedShape() const override { return true; }
    QColor fillColor() const override { return m_color; }
    double strokeWidth() const override { return m_borderWidth; }
    QColor strokeColor() const override { return m_borderColor; }

private:
    QGeoCoordinate m_center;
    qreal m_radius = 0.0;
    QColor m_color{Qt::transparent};
    qreal m_borderWidth = 1.0;
    QColor m_borderColor{Qt::black};
};

#pragma once

#include <QColor>
#include <QGeoCoordinate>
#include <QList>
#include <QVariantList>

#include "platform/location/geomapgeometryitem.h"

/// A line on the map through a path of coordinates, with a width in pixels and a colour.
/// QML sets `path` as a list of coordinates (or objects with latitude and longitude);
/// C++ subclasses set the path directly with setPathCoordinates().
class GeoMapPolyline : public GeoMapGeometryItem
{
    Q_OBJECT
    Q_PROPERTY(QVariantList path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(qreal lineWidth READ lineWidth WRITE setLineWidth NOTIFY lineWidthChanged)
    Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor NOTIFY lineColorChanged)
public:
    explicit GeoMapPolyline(QQuickItem *parent = nullptr);

    QVariantList path() const;
    void setPath(const QVariantList &path);
    QList<QGeoCoordinate> pathCoordinates() const { return m_path; }
    void setPathCoordinates(const QList<QGeoCoordinate> &path);
    qreal lineWidth() const { return m_lineWidth; }
    void setLineWidth(qreal width);
    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor &color);

    Q_INVOKABLE void addCoordinate(const QGeoCoordinate &coordinate);
    Q_INVOKABLE int pathLength() const { return m_path.size(); }

signals:
    void pathChanged();
    void lineWidthChanged(qreal width);
    void lineColorChanged(const QColor &color);

protected:
    QList<QGeoCoordinate> geometryCoordinates() const override { return m_path; }
    double strokeWidth() const override { return m_lineWidth; }
    QColor strokeColor() const override { return m_lineColor; }

private:
    QList<QGeoCoordinate> m_path;
    qreal m_lineWidth = 1.0;
    QColor m_lineColor{Qt::black};
};

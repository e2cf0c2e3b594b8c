#pragma once

#include <QColor>
#include <QGeoCoordinate>
#include <QList>
#include <QRgb>
#include <QVector>

#include "platform/location/geomapitembase.h"

/// Base of map items drawn as geometry (lines, circles): a subclass names its
/// coordinates, whether they close, and its colours; this base projects them, strokes
/// the outline with Qt Gui's triangulating stroker, fills closed shapes, and places the
/// item on the map.
///
/// The geometry is built in unrotated map pixels relative to the first coordinate and
/// rebuilt only when the coordinates, the line width or the zoom change; panning and
/// turning the map only move and rotate the item. Consecutive coordinates are unwrapped
/// across the antimeridian so a line takes the short way. (Float vertices: a shape
/// reaching far beyond the view at high zoom loses sub-pixel precision far from its
/// first coordinate.) A subclass may colour its line along its length (strokeColors): each
/// run of coordinates of one colour is stroked on its own, and the runs are drawn as one strip
/// with a colour on every vertex.
class GeoMapGeometryItem : public GeoMapItemBase
{
    Q_OBJECT
public:
    explicit GeoMapGeometryItem(QQuickItem *parent = nullptr);

protected:
    virtual QList<QGeoCoordinate> geometryCoordinates() const = 0;
    virtual bool isClosedShape() const { return false; }
    virtual QColor fillColor() const { return QColor(Qt::transparent); }
    virtual double strokeWidth() const = 0;
    virtual QColor strokeColor() const = 0;
    /// One colour per coordinate of geometryCoordinates(), which the line takes from that
    /// coordinate to the next; empty (the default) for the one strokeColor(). Asked when the
    /// geometry is rebuilt.
    virtual QVector<QColor> strokeColors() const { return {}; }

    /// The coordinates or the line width changed: rebuild the geometry.
    void geometryDirty();
    /// Only colours changed: repaint.
    void colorsChanged() { update(); }

    void updateMapGeometry() override;
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;

private:
    void rebuild(const QList<QGeoCoordinate> &coordinates);
    /// Strokes each run of one colour of the points on its own into m_colouredStroke.
    void strokeRuns(const QVector<QPointF> &points, const QVector<QColor> &colours);

    bool m_dirty = true;
    /// The first coordinate of the built geometry; invalid while there is none.
    QGeoCoordinate m_anchor;
    double m_builtZoom = -1.0;
    QVector<float> m_stroke;
    QVector<float> m_fill;
    /// The stroke of a line coloured along its length: x, y and the premultiplied colour of
    /// each vertex; empty for a line of one colour.
    struct ColouredVertex {
        float x;
        float y;
        QRgb colour;
    };
    QVector<ColouredVertex> m_colouredStroke;
    bool m_nodesDirty = true;
};

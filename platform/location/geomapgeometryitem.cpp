#include "platform/location/geomapgeometryitem.h"

#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <cmath>

#include "platform/location/geomap.h"
#include "platform/location/geoprojection.h"
#include "platform/location/geostroke.h"

namespace {

void fillNode(QSGGeometryNode *node, const QVector<float> &vertices, QSGGeometry::DrawingMode mode,
              const QColor &colour)
{
    const int count = colour.alpha() > 0 ? vertices.size() / 2 : 0;
    QSGGeometry *geometry = node->geometry();
    geometry->allocate(count);
    geometry->setDrawingMode(mode);
    QSGGeometry::Point2D *points = geometry->vertexDataAsPoint2D();
    for (int i = 0; i < count; ++i)
        points[i].set(vertices[2 * i], vertices[2 * i + 1]);
    node->markDirty(QSGNode::DirtyGeometry);
    auto *material = static_cast<QSGFlatColorMaterial *>(node->material());
    if (material->color() != colour) {
        material->setColor(colour);
        node->markDirty(QSGNode::DirtyMaterial);
    }
}

QSGGeometryNode *newGeometryNode()
{
    auto *node = new QSGGeometryNode;
    auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 0);
    node->setGeometry(geometry);
    node->setFlag(QSGNode::OwnsGeometry);
    node->setMaterial(new QSGFlatColorMaterial);
    node->setFlag(QSGNode::OwnsMaterial);
    return node;
}

} // namespace

GeoMapGeometryItem::GeoMapGeometryItem(QQuickItem *parent)
    : GeoMapItemBase(parent)
{
    setFlag(ItemHasContents, true);
}

void GeoMapGeometryItem::geometryDirty()
{
    m_dirty = true;
    mapGeometryChanged();
}

void GeoMapGeometryItem::updateMapGeometry()
{
    GeoMap *geoMap = map();
    if (m_dirty || geoMap->zoomLevel() != m_builtZoom) {
        const QList<QGeoCoordinate> coordinates = geometryCoordinates();
        if (coordinates.isEmpty() || !coordinates.first().isValid()) {
            if (!m_stroke.isEmpty() || !m_fill.isEmpty()) {
                m_stroke.clear();
                m_fill.clear();
                m_nodesDirty = true;
                update();
            }
            m_anchor = QGeoCoordinate();
            m_dirty = false;
            return;
        }
        rebuild(coordinates);
    }
    if (!m_anchor.isValid())
        return;

    // Local item coordinates are map pixels relative to the first coordinate, shifted so
    // the geometry's bounding box starts at (0, 0); the transform origin is that coordinate.
    const QPointF anchor = geoMap->fromCoordinate(m_anchor, false);
    setRotation(-geoMap->bearing());
    setPosition(anchor - transformOriginPoint());
}

void GeoMapGeometryItem::rebuild(const QList<QGeoCoordinate> &coordinates)
{
    GeoMap *geoMap = map();
    const double world = geoMap->viewport().worldSize();
    const QPointF first = GeoProjection::toMercator(coordinates.first());

    QVector<QPointF> points;
    points.reserve(coordinates.size());
    double previousX = first.x();
    for (const QGeoCoordinate &coordinate : coordinates) {
        if (!coordinate.isValid())
            continue;
        QPointF mercator = GeoProjection::toMercator(coordinate);
        mercator.setX(mercator.x() - std::round(mercator.x() - previousX));
        previousX = mercator.x();
        points.append((mercator - first) * world);
    }

    const bool closed = isClosedShape();
    m_stroke = GeoStroke::strokeStrip(points, strokeWidth(), closed);
    m_fill.clear();
    if (closed && points.size() >= 3) {
        m_fill.reserve(points.size() * 2);
        for (const QPointF &point : qAsConst(points))
            m_fill << float(point.x()) << float(point.y());
    }

    // QRectF::united() ignores a zero-sized rectangle, so the box is grown by hand.
    qreal minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    bool any = false;
    auto extend = [&](qreal x, qreal y) {
        minX = any ? qMin(minX, x) : x;
        maxX = any ? qMax(maxX, x) : x;
        minY = any ? qMin(minY, y) : y;
        maxY = any ? qMax(maxY, y) : y;
        any = true;
    };
    for (int i = 0; i + 1 < m_stroke.size(); i += 2)
        extend(m_stroke[i], m_stroke[i + 1]);
    for (const QPointF &point : qAsConst(points))
        extend(float(point.x()), float(point.y()));
    const QRectF bounds(QPointF(minX, minY), QPointF(maxX, maxY));

    const QPointF shift = -bounds.topLeft();
    for (int i = 0; i + 1 < m_stroke.size(); i += 2) {
        m_stroke[i] += float(shift.x());
        m_stroke[i + 1] += float(shift.y());
    }
    for (int i = 0; i + 1 < m_fill.size(); i += 2) {
        m_fill[i] += float(shift.x());
        m_fill[i + 1] += float(shift.y());
    }
    setSize(bounds.size());
    setTransformOriginPoint(shift);
    m_anchor = coordinates.first();
    m_builtZoom = geoMap->zoomLevel();
    m_dirty = false;
    m_nodesDirty = true;
    update();
}

QSGNode *GeoMapGeometryItem::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    QSGNode *root = oldNode;
    if (!root) {
        root = new QSGNode;
        root->appendChildNode(newGeometryNode());
        root->appendChildNode(newGeometryNode());
        m_nodesDirty = true;
    }
    auto *fill = static_cast<QSGGeometryNode *>(root->firstChild());
    auto *stroke = static_cast<QSGGeometryNode *>(root->lastChild());
    const QColor fillColour = fillColor();
    const QColor strokeColour = strokeColor();
    if (m_nodesDirty || static_cast<QSGFlatColorMaterial *>(fill->material())->color() != fillColour
        || static_cast<QSGFlatColorMaterial *>(stroke->material())->color() != strokeColour) {
        fillNode(fill, m_fill, QSGGeometry::DrawTriangleFan, fillColour);
        fillNode(stroke, m_stroke, QSGGeometry::DrawTriangleStrip, strokeColour);
        m_nodesDirty = false;
    }
    return root;
}

#include "platform/location/geomapgeometryitem.h"

#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>
#include <cmath>

#include "platform/location/geomap.h"
#include "platform/location/geoprojection.h"
#include "platform/location/geostroke.h"

namespace {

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

QSGGeometryNode *newColouredNode()
{
    auto *node = new QSGGeometryNode;
    auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0);
    geometry->setDrawingMode(QSGGeometry::DrawTriangleStrip);
    node->setGeometry(geometry);
    node->setFlag(QSGNode::OwnsGeometry);
    node->setMaterial(new QSGVertexColorMaterial);
    node->setFlag(QSGNode::OwnsMaterial);
    return node;
}

// The scene graph's renderer leaves a geometry node that it met without vertices out of its
// batches until the scene is rebuilt for another reason (a move of the map, for one): a node
// that goes from no vertices to some is replaced by a new one, which the renderer takes in at
// once. The other way, and between two non-empty geometries, the node is kept.
QSGGeometryNode *refreshedNode(QSGNode *root, QSGGeometryNode *node, int vertexCount, QSGGeometryNode *(*create)())
{
    if (node->geometry()->vertexCount() > 0 || vertexCount == 0)
        return node;
    QSGGeometryNode *fresh = create();
    root->insertChildNodeAfter(fresh, node);
    root->removeChildNode(node);
    delete node;
    return fresh;
}

// Gives the flat-colour child node of root the vertices, or none while the colour is clear.
void fillNode(QSGNode *root, QSGGeometryNode *node, const QVector<float> &vertices, QSGGeometry::DrawingMode mode,
              const QColor &colour)
{
    const int count = colour.alpha() > 0 ? vertices.size() / 2 : 0;
    node = refreshedNode(root, node, count, newGeometryNode);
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
            if (!m_stroke.isEmpty() || !m_fill.isEmpty() || !m_colouredStroke.isEmpty()) {
                m_stroke.clear();
                m_fill.clear();
                m_colouredStroke.clear();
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

    const QVector<QColor> colours = strokeColors();
    const bool coloured = colours.size() == coordinates.size() && !isClosedShape();
    QVector<QPointF> points;
    QVector<QColor> pointColours;
    points.reserve(coordinates.size());
    double previousX = first.x();
    for (int i = 0; i < coordinates.size(); ++i) {
        const QGeoCoordinate &coordinate = coordinates.at(i);
        if (!coordinate.isValid())
            continue;
        QPointF mercator = GeoProjection::toMercator(coordinate);
        mercator.setX(mercator.x() - std::round(mercator.x() - previousX));
        previousX = mercator.x();
        points.append((mercator - first) * world);
        if (coloured)
            pointColours.append(colours.at(i));
    }

    const bool closed = isClosedShape();
    m_colouredStroke.clear();
    if (coloured) {
        m_stroke.clear();
        strokeRuns(points, pointColours);
    } else {
        m_stroke = GeoStroke::strokeStrip(points, strokeWidth(), closed);
    }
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
    for (const ColouredVertex &vertex : qAsConst(m_colouredStroke))
        extend(vertex.x, vertex.y);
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
    for (ColouredVertex &vertex : m_colouredStroke) {
        vertex.x += float(shift.x());
        vertex.y += float(shift.y());
    }
    setSize(bounds.size());
    setTransformOriginPoint(shift);
    m_anchor = coordinates.first();
    m_builtZoom = geoMap->zoomLevel();
    m_dirty = false;
    m_nodesDirty = true;
    update();
}

// A run of one colour ends where the colour of the next piece differs; its stroke follows the
// one before, joined to it by two repeated vertices (empty triangles).
void GeoMapGeometryItem::strokeRuns(const QVector<QPointF> &points, const QVector<QColor> &colours)
{
    int start = 0;
    while (start + 1 < points.size()) {
        int end = start + 1;
        while (end + 1 < points.size() && colours.at(end) == colours.at(start))
            ++end;
        const QVector<float> strip = GeoStroke::strokeStrip(points.mid(start, end - start + 1), strokeWidth(), false);
        const QRgb colour = qPremultiply(colours.at(start).rgba());
        if (strip.size() >= 2) {
            if (!m_colouredStroke.isEmpty()) {
                m_colouredStroke.append(m_colouredStroke.last());
                m_colouredStroke.append({strip[0], strip[1], colour});
            }
            for (int i = 0; i + 1 < strip.size(); i += 2)
                m_colouredStroke.append({strip[i], strip[i + 1], colour});
        }
        start = end;
    }
}

QSGNode *GeoMapGeometryItem::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    QSGNode *root = oldNode;
    if (!root) {
        root = new QSGNode;
        root->appendChildNode(newGeometryNode());
        root->appendChildNode(newColouredNode());
        root->appendChildNode(newGeometryNode());
        m_nodesDirty = true;
    }
    auto *fill = static_cast<QSGGeometryNode *>(root->firstChild());
    auto *stroke = static_cast<QSGGeometryNode *>(root->lastChild());
    const QColor fillColour = fillColor();
    const QColor strokeColour = strokeColor();
    if (m_nodesDirty) {
        auto *coloured = refreshedNode(root, static_cast<QSGGeometryNode *>(fill->nextSibling()),
                                       m_colouredStroke.size(), newColouredNode);
        QSGGeometry *geometry = coloured->geometry();
        geometry->allocate(m_colouredStroke.size());
        QSGGeometry::ColoredPoint2D *vertices = geometry->vertexDataAsColoredPoint2D();
        for (int i = 0; i < m_colouredStroke.size(); ++i) {
            const ColouredVertex &vertex = m_colouredStroke.at(i);
            vertices[i].set(vertex.x, vertex.y, uchar(qRed(vertex.colour)), uchar(qGreen(vertex.colour)),
                            uchar(qBlue(vertex.colour)), uchar(qAlpha(vertex.colour)));
        }
        coloured->markDirty(QSGNode::DirtyGeometry);
    }
    if (m_nodesDirty || static_cast<QSGFlatColorMaterial *>(fill->material())->color() != fillColour
        || static_cast<QSGFlatColorMaterial *>(stroke->material())->color() != strokeColour) {
        fillNode(root, fill, m_fill, QSGGeometry::DrawTriangleFan, fillColour);
        fillNode(root, stroke, m_stroke, QSGGeometry::DrawTriangleStrip, strokeColour);
        m_nodesDirty = false;
    }
    return root;
}

#include "moc_geomapgeometryitem.cpp"

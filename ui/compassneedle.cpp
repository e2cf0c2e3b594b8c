#include "ui/compassneedle.h"

#include <QSGFlatColorMaterial>
#include <QSGGeometry>
#include <QSGGeometryNode>
#include <QSGNode>

namespace {

// One half of the needle: a node of its own with one triangle in one colour.
QSGGeometryNode *makeHalf()
{
    auto *node = new QSGGeometryNode;
    auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 3);
    geometry->setDrawingMode(QSGGeometry::DrawTriangles);
    node->setGeometry(geometry);
    node->setFlag(QSGNode::OwnsGeometry);
    node->setMaterial(new QSGFlatColorMaterial);
    node->setFlag(QSGNode::OwnsMaterial);
    return node;
}

void updateHalf(QSGGeometryNode *node, const QPointF &left, const QPointF &tip, const QPointF &right,
                const QColor &color)
{
    QSGGeometry::Point2D *points = node->geometry()->vertexDataAsPoint2D();
    points[0].set(float(left.x()), float(left.y()));
    points[1].set(float(tip.x()), float(tip.y()));
    points[2].set(float(right.x()), float(right.y()));
    node->markDirty(QSGNode::DirtyGeometry);
    auto *material = static_cast<QSGFlatColorMaterial *>(node->material());
    if (material->color() != color) {
        material->setColor(color);
        node->markDirty(QSGNode::DirtyMaterial);
    }
}

} // namespace

CompassNeedle::CompassNeedle(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
    connect(this, &CompassNeedle::northColorChanged, this, &QQuickItem::update);
    connect(this, &CompassNeedle::southColorChanged, this, &QQuickItem::update);
    connect(this, &CompassNeedle::halfWidthChanged, this, &QQuickItem::update);
    connect(this, &CompassNeedle::tipInsetChanged, this, &QQuickItem::update);
}

CompassNeedle::~CompassNeedle() = default;

bool CompassNeedle::set_northColor(const QColor &northColor)
{
    if (m_northColor == northColor)
        return false;
    m_northColor = northColor;
    emit northColorChanged(m_northColor);
    return true;
}

bool CompassNeedle::set_southColor(const QColor &southColor)
{
    if (m_southColor == southColor)
        return false;
    m_southColor = southColor;
    emit southColorChanged(m_southColor);
    return true;
}

bool CompassNeedle::set_halfWidth(double halfWidth)
{
    if (m_halfWidth == halfWidth)
        return false;
    m_halfWidth = halfWidth;
    emit halfWidthChanged(m_halfWidth);
    return true;
}

bool CompassNeedle::set_tipInset(double tipInset)
{
    if (m_tipInset == tipInset)
        return false;
    m_tipInset = tipInset;
    emit tipInsetChanged(m_tipInset);
    return true;
}

void CompassNeedle::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChanged(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QSGNode *CompassNeedle::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    if (width() <= 0 || height() <= 0) {
        delete oldNode;
        return nullptr;
    }
    QSGNode *root = oldNode;
    if (!root) {
        root = new QSGNode;
        root->appendChildNode(makeHalf());
        root->appendChildNode(makeHalf());
    }
    const double middleX = width() / 2;
    const double middleY = height() / 2;
    const QPointF left(middleX - m_halfWidth, middleY);
    const QPointF right(middleX + m_halfWidth, middleY);
    updateHalf(static_cast<QSGGeometryNode *>(root->firstChild()), left, QPointF(middleX, m_tipInset), right,
               m_northColor);
    updateHalf(static_cast<QSGGeometryNode *>(root->lastChild()), left, QPointF(middleX, height() - m_tipInset), right,
               m_southColor);
    return root;
}

#include "moc_compassneedle.cpp"

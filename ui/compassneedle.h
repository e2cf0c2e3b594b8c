#pragma once

#include <QColor>
#include <QQuickItem>

class QSGNode;

/// The needle of the map's compass: two flat triangles that meet on the item's middle line,
/// the north half pointing to the top edge in `northColor`, the south half to the bottom edge in
/// `southColor`. Each half is `halfWidth` wide on either side of the middle and stops `tipInset`
/// short of its edge. Turned with the item's rotation.
///
/// Drawn as plain coloured geometry: no path triangulation and no probe for path rendering
/// before the first frame.
class CompassNeedle : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QColor northColor READ northColor WRITE set_northColor NOTIFY northColorChanged)
    Q_PROPERTY(QColor southColor READ southColor WRITE set_southColor NOTIFY southColorChanged)
    Q_PROPERTY(double halfWidth READ halfWidth WRITE set_halfWidth NOTIFY halfWidthChanged)
    Q_PROPERTY(double tipInset READ tipInset WRITE set_tipInset NOTIFY tipInsetChanged)

public:
    explicit CompassNeedle(QQuickItem *parent = nullptr);
    ~CompassNeedle() override;

    QColor northColor() const { return m_northColor; }
    QColor southColor() const { return m_southColor; }
    double halfWidth() const { return m_halfWidth; }
    double tipInset() const { return m_tipInset; }

public slots:
    bool set_northColor(const QColor &northColor);
    bool set_southColor(const QColor &southColor);
    bool set_halfWidth(double halfWidth);
    bool set_tipInset(double tipInset);

signals:
    void northColorChanged(const QColor &northColor);
    void southColorChanged(const QColor &southColor);
    void halfWidthChanged(double halfWidth);
    void tipInsetChanged(double tipInset);

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    QColor m_northColor = QColor(0xd3, 0x2f, 0x2f);
    QColor m_southColor = QColor(Qt::gray);
    double m_halfWidth = 6.0;
    double m_tipInset = 6.0;
};

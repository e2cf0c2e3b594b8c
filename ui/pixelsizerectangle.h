#pragma once

#include <QColor>
#include <QQuickPaintedItem>

class QPainter;

/// A painted item that fills a rectangle of `rectWidth` x `rectHeight` in `color`, centred in the
/// item; a size of 0 or less takes the item's own. The line-width field shows a preview line
/// with it. The rectangle may lie on half pixels and may stick out of a smaller item.
class PixelSizeRectangle : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(double rectWidth READ rectWidth WRITE set_rectWidth NOTIFY rectWidthChanged)
    Q_PROPERTY(double rectHeight READ rectHeight WRITE set_rectHeight NOTIFY rectHeightChanged)
    Q_PROPERTY(QColor color READ color WRITE set_color NOTIFY colorChanged)

public:
    explicit PixelSizeRectangle(QQuickItem *parent = nullptr);
    ~PixelSizeRectangle() override;

    double rectWidth() const { return m_rectWidth; }
    double rectHeight() const { return m_rectHeight; }
    QColor color() const { return m_color; }

    void paint(QPainter *painter) override;

public slots:
    bool set_rectWidth(double rectWidth);
    bool set_rectHeight(double rectHeight);
    bool set_color(const QColor &color);

signals:
    void rectWidthChanged(double rectWidth);
    void rectHeightChanged(double rectHeight);
    void colorChanged(const QColor &color);

private slots:
    void requestRedraw();

private:
    double m_rectWidth = 0.0;
    double m_rectHeight = 0.0;
    QColor m_color;
};

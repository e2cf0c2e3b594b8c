#include "ui/pixelsizerectangle.h"

#include <QBrush>
#include <QPainter>
#include <QRectF>

PixelSizeRectangle::PixelSizeRectangle(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    connect(this, &PixelSizeRectangle::rectWidthChanged, this, &PixelSizeRectangle::requestRedraw);
    connect(this, &PixelSizeRectangle::rectHeightChanged, this, &PixelSizeRectangle::requestRedraw);
    connect(this, &PixelSizeRectangle::colorChanged, this, &PixelSizeRectangle::requestRedraw);
}

PixelSizeRectangle::~PixelSizeRectangle() = default;

void PixelSizeRectangle::paint(QPainter *painter)
{
    const QBrush brush(m_color, Qt::SolidPattern);
    const double w = m_rectWidth > 0 ? m_rectWidth : width();
    const double h = m_rectHeight > 0 ? m_rectHeight : height();
    const double x = (width() - w) * 0.5;
    const double y = (height() - h) * 0.5;
    painter->fillRect(QRectF(x, y, w, h), brush);
}

bool PixelSizeRectangle::set_rectWidth(double rectWidth)
{
    if (m_rectWidth == rectWidth)
        return false;
    m_rectWidth = rectWidth;
    emit rectWidthChanged(m_rectWidth);
    return true;
}

bool PixelSizeRectangle::set_rectHeight(double rectHeight)
{
    if (m_rectHeight == rectHeight)
        return false;
    m_rectHeight = rectHeight;
    emit rectHeightChanged(m_rectHeight);
    return true;
}

bool PixelSizeRectangle::set_color(const QColor &color)
{
    if (m_color == color)
        return false;
    m_color = color;
    emit colorChanged(m_color);
    return true;
}

void PixelSizeRectangle::requestRedraw()
{
    update(QRect());
}

#include "moc_pixelsizerectangle.cpp"

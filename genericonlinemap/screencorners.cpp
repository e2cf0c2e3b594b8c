#include "genericonlinemap/screencorners.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const double RADIANS_TO_DEGREES = 57.29577951308232;

// Of two corners on the same side, the upper one; on equal y the second one.
void splitUpperLower(const QPointF &first, const QPointF &second, QPointF *upper, QPointF *lower)
{
    if (first.y() < second.y()) {
        *upper = first;
        *lower = second;
    } else {
        *upper = second;
        *lower = first;
    }
}

} // namespace

ScreenCorners ScreenCorners::fromPoints(QPointF points[4])
{
    std::stable_sort(points, points + 4, [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
    ScreenCorners corners;
    splitUpperLower(points[0], points[1], &corners.topLeft, &corners.bottomLeft);
    splitUpperLower(points[2], points[3], &corners.topRight, &corners.bottomRight);
    double top = points[0].y();
    double bottom = top;
    for (int index = 1; index < 4; ++index) {
        top = std::min(top, points[index].y());
        bottom = std::max(bottom, points[index].y());
    }
    corners.bounds = QRectF(QPointF(points[0].x(), top), QPointF(points[3].x(), bottom));
    return corners;
}

void ScreenCorners::draw(QPainter *painter, const QImage &image, bool smooth) const
{
    const QPointF top = topRight - topLeft;
    const QPointF left = bottomLeft - topLeft;
    const double width = std::ceil(std::hypot(top.x(), top.y()));
    const double height = std::ceil(std::hypot(left.x(), left.y()));
    const double dx = topLeft.x() - topRight.x();
    const double dy = topLeft.y() - topRight.y();
    // A vertical top edge (no real map has one) is turned by a quarter rather than by NaN.
    const double angle =
        dx == 0.0 ? (dy == 0.0 ? 0.0 : (dy > 0 ? 90.0 : -90.0)) : std::atan(dy / dx) * RADIANS_TO_DEGREES;
    painter->save();
    if (smooth)
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->translate(topLeft);
    painter->scale(width / image.width(), height / image.height());
    painter->rotate(angle);
    painter->drawImage(QPointF(0, 0), image);
    painter->restore();
}

int ScreenCorners::clampedIndex(double value, int low, int high)
{
    if (!(value >= low))
        return low;
    if (value >= high)
        return high;
    return int(value);
}

#include "mapsforge/render/mfgeometryutils.h"

#include <algorithm>

MFPoint MFGeometryUtils::calculateCenterOfBoundingBox(const QVector<MFPoint> &points)
{
    if (points.isEmpty())
        return MFPoint();
    double minX = points.first().x;
    double maxX = minX;
    double minY = points.first().y;
    double maxY = minY;
    for (const MFPoint &point : points) {
        minX = std::min(minX, point.x);
        maxX = std::max(maxX, point.x);
        minY = std::min(minY, point.y);
        maxY = std::max(maxY, point.y);
    }
    return MFPoint((minX + maxX) * 0.5, (minY + maxY) * 0.5);
}

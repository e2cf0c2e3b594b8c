#include "mapsforge/render/mfrendererutils.h"

#include <cmath>

QVector<MFPoint> MFRendererUtils::parallelPath(const QVector<MFPoint> &points, double distance)
{
    const int n = points.size() - 1;
    if (n < 1)
        return points;

    QVector<MFPoint> directions(n);
    for (int k = 0; k < n; ++k) {
        const double c = points[k + 1].x - points[k].x;
        const double s = points[k + 1].y - points[k].y;
        const double length = std::sqrt(c * c + s * s);
        directions[k] = length == 0 ? MFPoint(0, 0) : MFPoint(c / length, s / length);
    }

    QVector<MFPoint> result(n + 1);
    result[0] = MFPoint(points[0].x - distance * directions[0].y, points[0].y + distance * directions[0].x);
    for (int k = 1; k < n; ++k) {
        const MFPoint &u = directions[k];
        const MFPoint &previous = directions[k - 1];
        const double denominator = 1 + u.x * previous.x + u.y * previous.y;
        if (denominator == 0) {
            // The segments are opposite: they meet at no finite point.
            result[k] = MFPoint(points[k].x - distance * previous.y, points[k].y + distance * previous.x);
            continue;
        }
        const double f = distance / denominator;
        result[k] = MFPoint(points[k].x - f * (u.y + previous.y), points[k].y + f * (u.x + previous.x));
    }
    result[n] = MFPoint(points[n].x - distance * directions[n - 1].y, points[n].y + distance * directions[n - 1].x);
    return result;
}

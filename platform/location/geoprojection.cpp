#include "platform/location/geoprojection.h"

#include <QtMath>
#include <cmath>

namespace {
constexpr double EARTH_CIRCUMFERENCE = 40075016.685578488;
}

QPointF GeoProjection::toMercator(const QGeoCoordinate &coordinate)
{
    const double latitude = qBound(-MAX_LATITUDE, coordinate.latitude(), MAX_LATITUDE);
    const double x = (coordinate.longitude() + 180.0) / 360.0;
    const double sinLat = std::sin(qDegreesToRadians(latitude));
    const double y = 0.5 - std::log((1.0 + sinLat) / (1.0 - sinLat)) / (4.0 * M_PI);
    return QPointF(x, y);
}

QGeoCoordinate GeoProjection::fromMercator(const QPointF &point)
{
    double x = point.x() - std::floor(point.x());
    const double y = qBound(0.0, point.y(), 1.0);
    const double longitude = x * 360.0 - 180.0;
    const double latitude = qRadiansToDegrees(std::atan(std::sinh(M_PI * (1.0 - 2.0 * y))));
    return QGeoCoordinate(latitude, longitude);
}

double GeoProjection::metresPerUnit(double latitude)
{
    return EARTH_CIRCUMFERENCE * std::cos(qDegreesToRadians(latitude));
}

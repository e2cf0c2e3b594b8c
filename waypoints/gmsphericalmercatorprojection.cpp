#include "waypoints/gmsphericalmercatorprojection.h"

#include <cmath>

namespace {
constexpr double PI = 3.14159265358979323846;
}

GMPoint GMSphericalMercatorProjection::toPoint(const QGeoCoordinate &coordinate) const
{
    const double x = (coordinate.longitude() / 360.0 + 0.5) * m_worldWidth;
    const double s = std::sin(coordinate.latitude() * 0.017453292519943295);
    const double y = (0.5 * std::log((1.0 + s) / (1.0 - s)) / (-2.0 * PI) + 0.5) * m_worldWidth;
    return GMPoint{x, y};
}

QGeoCoordinate GMSphericalMercatorProjection::toLatLng(const GMPoint &point) const
{
    const double longitude = (point.x / m_worldWidth - 0.5) * 360.0;
    const double latitude =
        90.0 - 2.0 * std::atan(std::exp(-(0.5 - point.y / m_worldWidth) * 2.0 * PI)) * 57.29577951308232;
    return QGeoCoordinate(latitude, longitude);
}

#pragma once

#include <QGeoCoordinate>

#include "waypoints/gmpoint.h"

/// The spherical Mercator projection onto a square of side worldWidth, north at small y.
/// Nothing is clamped: beyond about +-85.0511 degrees y leaves [0, worldWidth], and the poles
/// give an infinite y.
class GMSphericalMercatorProjection
{
public:
    explicit GMSphericalMercatorProjection(double worldWidth)
        : m_worldWidth(worldWidth)
    {
    }

    GMPoint toPoint(const QGeoCoordinate &coordinate) const;
    QGeoCoordinate toLatLng(const GMPoint &point) const;

    double worldWidth() const { return m_worldWidth; }

private:
    double m_worldWidth;
};

#pragma once

#include <QGeoCoordinate>
#include <QPointF>

/// Web Mercator as the tiles use it: a coordinate maps to a point of the unit square,
/// x from 0 (180 W) to 1 (180 E), y from 0 (85.0511 N) to 1 (85.0511 S).
namespace GeoProjection {

/// The latitude limit of the square, in degrees.
constexpr double MAX_LATITUDE = 85.05112877980659;

/// The point of the coordinate; latitudes beyond the limit are clamped.
QPointF toMercator(const QGeoCoordinate &coordinate);
/// The coordinate of a point; x is wrapped into [0, 1), y is clamped into [0, 1].
QGeoCoordinate fromMercator(const QPointF &point);
/// Ground metres per unit of the square at a latitude (the square is 2^zoom * tileSize
/// pixels wide at a zoom level).
double metresPerUnit(double latitude);

} // namespace GeoProjection

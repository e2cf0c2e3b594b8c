#pragma once

#include "search/qkdtreedistancemetric.h"

/// The great-circle distance in metres of two keys (longitude, latitude in degrees) on a
/// sphere of radius EARTH_RADIUS_METRES, by the haversine formula. Longitudes are compared on
/// the circle, so points on either side of the 180th meridian are near each other.
class GeoKDTreeDistanceMetric : public QKDTreeDistanceMetric
{
public:
    static constexpr double EARTH_RADIUS_METRES = 6371007.2;

    GeoKDTreeDistanceMetric();
    ~GeoKDTreeDistanceMetric() override;

    /// -1 (with a warning) unless both keys have dimension 2.
    double distance(const QVector<double> &a, const QVector<double> &b) const override;
    double distance(const double *a, const double *b, int dimension) const override;

    /// The larger of the latitude gap along a meridian and, for a query outside the box's
    /// longitudes, the distance to the great circle of the nearer boundary meridian.
    double lowerBound(const double *query, const double *boxMin, const double *boxMax, int dimension) const override;

    static double greatCircleDistance(double lon1, double lat1, double lon2, double lat2);
};

#include "search/geokdtreedistancemetric.h"

#include "search/searchlogging.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double DEG_TO_RAD = M_PI / 180.0;

/// The difference of two longitudes on the circle, 0 to 180 degrees.
double longitudeGap(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

} // namespace

GeoKDTreeDistanceMetric::GeoKDTreeDistanceMetric() = default;

GeoKDTreeDistanceMetric::~GeoKDTreeDistanceMetric() = default;

double GeoKDTreeDistanceMetric::distance(const QVector<double> &a, const QVector<double> &b) const
{
    if (a.size() != 2 || b.size() != 2) {
        qCWarning(lcSearch) << "Dimension has to be 2 for greateCircleDistance!";
        return -1;
    }
    return greatCircleDistance(a.at(0), a.at(1), b.at(0), b.at(1));
}

double GeoKDTreeDistanceMetric::distance(const double *a, const double *b, int dimension) const
{
    if (dimension != 2) {
        qCWarning(lcSearch) << "Dimension has to be 2 for greateCircleDistance!";
        return -1;
    }
    return greatCircleDistance(a[0], a[1], b[0], b[1]);
}

double GeoKDTreeDistanceMetric::greatCircleDistance(double lon1, double lat1, double lon2, double lat2)
{
    const double phi1 = lat1 * DEG_TO_RAD;
    const double phi2 = lat2 * DEG_TO_RAD;
    const double sinHalfLat = std::sin((phi2 - phi1) / 2.0);
    const double sinHalfLon = std::sin((lon2 - lon1) * DEG_TO_RAD / 2.0);
    const double h = sinHalfLat * sinHalfLat + std::cos(phi1) * std::cos(phi2) * sinHalfLon * sinHalfLon;
    return 2.0 * EARTH_RADIUS_METRES * std::asin(std::sqrt(std::min(1.0, h)));
}

double GeoKDTreeDistanceMetric::lowerBound(const double *query, const double *boxMin, const double *boxMax,
                                           int dimension) const
{
    if (dimension != 2)
        return 0.0;
    const double lon = query[0];
    const double lat = query[1];

    // Every great circle between two latitudes is at least as long as their gap on a meridian.
    double latGap = 0.0;
    if (lat < boxMin[1])
        latGap = boxMin[1] - lat;
    else if (lat > boxMax[1])
        latGap = lat - boxMax[1];
    double bound = latGap * DEG_TO_RAD;

    // From outside the box's longitudes, a way into the box crosses one of its boundary
    // meridians, so it is at least as long as the way to the nearer one's great circle.
    if (lon < boxMin[0] || lon > boxMax[0]) {
        const double gap = std::min(longitudeGap(lon, boxMin[0]), longitudeGap(lon, boxMax[0]));
        const double crossTrack = std::asin(std::min(1.0, std::sin(gap * DEG_TO_RAD) * std::cos(lat * DEG_TO_RAD)));
        bound = std::max(bound, crossTrack);
    }
    // A little below the exact bound, so that rounding never leaves out a point at the same
    // distance as the best one.
    return std::max(0.0, bound * EARTH_RADIUS_METRES * (1.0 - 1e-9) - 1e-6);
}

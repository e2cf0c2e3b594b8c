#include "mapsforge/core/mflatlongutils.h"

#include <QStringList>

#include <cmath>
#include <limits>

#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/core/mfmathconstants.h"
#include "mapsforge/core/mfmercatorprojection.h"

namespace {

using MFMathConstants::DEGREES_TO_RADIANS;
using MFMathConstants::LN_2;
using MFMathConstants::PI;
constexpr double RADIANS_TO_DEGREES = 57.29577951308232;
constexpr int VINCENTY_ITERATIONS = 100;

double square(double value)
{
    return value * value;
}

} // namespace

int MFLatLongUtils::degreesToMicrodegrees(double degrees)
{
    return int(degrees * CONVERSION_FACTOR);
}

double MFLatLongUtils::microdegreesToDegrees(int microdegrees)
{
    return microdegrees / CONVERSION_FACTOR;
}

bool MFLatLongUtils::isValidLatitude(double latitude)
{
    return !std::isnan(latitude) && latitude >= LATITUDE_MIN && latitude <= LATITUDE_MAX;
}

bool MFLatLongUtils::isValidLongitude(double longitude)
{
    return !std::isnan(longitude) && longitude >= LONGITUDE_MIN && longitude <= LONGITUDE_MAX;
}

double MFLatLongUtils::latitudeDistance(int meters)
{
    const qint32 product = qint32(quint32(meters) * 360u);
    return product / (2.0 * PI * EQUATORIAL_RADIUS);
}

double MFLatLongUtils::longitudeDistance(int meters, double latitude)
{
    const qint32 product = qint32(quint32(meters) * 360u);
    return product / (2.0 * PI * EQUATORIAL_RADIUS * std::cos(latitude * DEGREES_TO_RADIANS));
}

double MFLatLongUtils::sphericalDistance(const MFLatLong &first, const MFLatLong &second)
{
    const double deltaLatitude = (second.latitude - first.latitude) * DEGREES_TO_RADIANS;
    const double deltaLongitude = (second.longitude - first.longitude) * DEGREES_TO_RADIANS;
    const double a = square(std::sin(deltaLatitude / 2.0))
                     + std::cos(first.latitude * DEGREES_TO_RADIANS) * std::cos(second.latitude * DEGREES_TO_RADIANS)
                           * square(std::sin(deltaLongitude / 2.0));
    return 2.0 * std::atan2(std::sqrt(a), std::sqrt(1.0 - a)) * EQUATORIAL_RADIUS;
}

double MFLatLongUtils::vincentyDistance(const MFLatLong &first, const MFLatLong &second)
{
    const double f = 1.0 / INVERSE_FLATTENING;
    const double a = EQUATORIAL_RADIUS;
    const double b = POLAR_RADIUS;
    const double L = (second.longitude - first.longitude) * DEGREES_TO_RADIANS;
    const double U1 = std::atan((1.0 - f) * std::tan(first.latitude * DEGREES_TO_RADIANS));
    const double U2 = std::atan((1.0 - f) * std::tan(second.latitude * DEGREES_TO_RADIANS));
    const double sinU1 = std::sin(U1);
    const double cosU1 = std::cos(U1);
    const double sinU2 = std::sin(U2);
    const double cosU2 = std::cos(U2);

    double lambda = L;
    double sinSigma = 0.0;
    double cosSigma = 0.0;
    double sigma = 0.0;
    double cosSqAlpha = 0.0;
    double cos2SigmaM = 0.0;
    bool converged = false;
    for (int iteration = 0; iteration < VINCENTY_ITERATIONS; ++iteration) {
        const double sinLambda = std::sin(lambda);
        const double cosLambda = std::cos(lambda);
        sinSigma = std::sqrt(square(cosU2 * sinLambda) + square(cosU1 * sinU2 - sinU1 * cosU2 * cosLambda));
        if (sinSigma == 0.0)
            return 0.0;
        cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosLambda;
        sigma = std::atan2(sinSigma, cosSigma);
        const double sinAlpha = cosU1 * cosU2 * sinLambda / sinSigma;
        cosSqAlpha = 1.0 - sinAlpha * sinAlpha;
        cos2SigmaM = cosSqAlpha == 0.0 ? 0.0 : cosSigma - 2.0 * sinU1 * sinU2 / cosSqAlpha;
        const double C = f / 16.0 * cosSqAlpha * (4.0 + f * (4.0 - 3.0 * cosSqAlpha));
        const double previous = lambda;
        lambda = L
                 + (1.0 - C) * f * sinAlpha
                       * (sigma + C * sinSigma * (cos2SigmaM + C * cosSigma * (-1.0 + 2.0 * cos2SigmaM * cos2SigmaM)));
        if (std::abs(lambda - previous) <= 1e-12) {
            converged = true;
            break;
        }
    }
    if (!converged)
        return 0.0;

    const double uSq = cosSqAlpha * (a * a - b * b) / (b * b);
    const double A = 1.0 + uSq / 16384.0 * (4096.0 + uSq * (-768.0 + uSq * (320.0 - 175.0 * uSq)));
    const double B = uSq / 1024.0 * (256.0 + uSq * (-128.0 + uSq * (74.0 - 47.0 * uSq)));
    const double deltaSigma = B * sinSigma
                              * (cos2SigmaM
                                 + B / 4.0
                                       * (cosSigma * (-1.0 + 2.0 * cos2SigmaM * cos2SigmaM)
                                          - B / 6.0 * cos2SigmaM * (-3.0 + 4.0 * sinSigma * sinSigma)
                                                * (-3.0 + 4.0 * cos2SigmaM * cos2SigmaM)));
    return b * A * (sigma - deltaSigma);
}

double MFLatLongUtils::euclideanDistance(const MFLatLong &first, const MFLatLong &second)
{
    return std::hypot(first.longitude - second.longitude, first.latitude - second.latitude);
}

MFLatLong MFLatLongUtils::destinationPoint(const MFLatLong &start, double distance, float bearing)
{
    const double theta = double(bearing * 0.017453292f);
    const double delta = distance / EQUATORIAL_RADIUS;
    const double phi1 = start.latitude * DEGREES_TO_RADIANS;
    const double lambda1 = start.longitude * DEGREES_TO_RADIANS;
    const double phi2 =
        std::asin(std::sin(phi1) * std::cos(delta) + std::cos(phi1) * std::sin(delta) * std::cos(theta));
    const double lambda2 = lambda1
                           + std::atan2(std::sin(theta) * std::sin(delta) * std::cos(phi1),
                                        std::cos(delta) - std::sin(phi1) * std::sin(phi2));
    return MFLatLong(phi2 * RADIANS_TO_DEGREES, lambda2 * RADIANS_TO_DEGREES);
}

bool MFLatLongUtils::contains(const QVector<MFLatLong> &polygon, const MFLatLong &point)
{
    if (polygon.isEmpty())
        return false;
    bool inside = false;
    int j = polygon.size() - 1;
    for (int i = 0; i < polygon.size(); ++i) {
        const MFLatLong &a = polygon.at(i);
        const MFLatLong &b = polygon.at(j);
        if ((a.latitude > point.latitude) != (b.latitude > point.latitude)) {
            const double crossing =
                a.longitude + (b.longitude - a.longitude) * (point.latitude - a.latitude) / (b.latitude - a.latitude);
            if (crossing > point.longitude)
                inside = !inside;
        }
        j = i;
    }
    return inside;
}

double MFLatLongUtils::minimumSphericalDistance(const QVector<MFLatLong> &latLongs, const MFLatLong &point)
{
    double result = std::numeric_limits<double>::max();
    for (const MFLatLong &latLong : latLongs)
        result = std::min(result, sphericalDistance(latLong, point));
    return result;
}

bool MFLatLongUtils::isClosedWay(const QVector<MFLatLong> &latLongs)
{
    if (latLongs.isEmpty())
        return false;
    return isClosedWay(latLongs.first(), latLongs.last());
}

bool MFLatLongUtils::isClosedWay(const MFLatLong &first, const MFLatLong &last)
{
    return euclideanDistance(first, last) < 1e-9;
}

quint8 MFLatLongUtils::zoomForBounds(const MFDimension &dimension, const MFBoundingBox &boundingBox, int tileSize)
{
    const qint64 mapSize = MFMercatorProjection::getMapSize(0, tileSize);
    const double pixelXMax = MFMercatorProjection::longitudeToPixelX(boundingBox.maxLongitude, mapSize);
    const double pixelXMin = MFMercatorProjection::longitudeToPixelX(boundingBox.minLongitude, mapSize);
    const double zoomX = -std::log(std::abs(pixelXMax - pixelXMin) / dimension.width) / LN_2;
    const double pixelYMax = MFMercatorProjection::latitudeToPixelY(boundingBox.maxLatitude, mapSize);
    const double pixelYMin = MFMercatorProjection::latitudeToPixelY(boundingBox.minLatitude, mapSize);
    const double zoomY = -std::log(std::abs(pixelYMax - pixelYMin) / dimension.height) / LN_2;
    const double zoom = std::floor(std::min(zoomX, zoomY));
    if (!(zoom >= 0.0))
        return 0;
    if (zoom > 255.0)
        return 255;
    return quint8(zoom);
}

MFPoint MFLatLongUtils::nearestSegmentPoint(double startX, double startY, double endX, double endY, double pointX,
                                            double pointY)
{
    const double dx = endX - startX;
    const double dy = endY - startY;
    const double lengthSquared = dx * dx + dy * dy;
    if (lengthSquared == 0.0)
        return MFPoint(startX, startY);
    const double u = ((pointX - startX) * dx + (pointY - startY) * dy) / lengthSquared;
    if (u < 0.0)
        return MFPoint(startX, startY);
    if (u > 1.0)
        return MFPoint(endX, endY);
    return MFPoint(startX + u * dx, startY + u * dy);
}

double MFLatLongUtils::distanceSegmentPoint(double startX, double startY, double endX, double endY, double pointX,
                                            double pointY)
{
    const MFPoint nearest = nearestSegmentPoint(startX, startY, endX, endY, pointX, pointY);
    return std::hypot(nearest.x - pointX, nearest.y - pointY);
}

QVector<double> MFLatLongUtils::parseCoordinateString(const QString &text, int numberOfCoordinates)
{
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (numberOfCoordinates > parts.size()) {
        qCWarning(lcMapsforge) << "parseCoordinateString: number of tokens is smaller than numberOfCoordinates";
        return QVector<double>();
    }
    QVector<double> values;
    values.reserve(numberOfCoordinates);
    for (int i = 0; i < numberOfCoordinates; ++i)
        values.append(parts.at(i).toDouble());
    return values;
}

MFLatLong MFLatLongUtils::fromString(const QString &text)
{
    const QVector<double> values = parseCoordinateString(text, 2);
    if (values.size() != 2)
        return MFLatLong();
    return MFLatLong(values.at(0), values.at(1));
}

#pragma once

#include <QString>
#include <QVector>

#include "mapsforge/core/mfboundingbox.h"
#include "mapsforge/core/mfdimension.h"
#include "mapsforge/core/mflatlong.h"
#include "mapsforge/core/mfpoint.h"

/// Geodesic and parsing operations on coordinates: validity, microdegrees, metre-to-degree
/// spans, spherical and ellipsoidal distances, destination points, point in polygon, the zoom
/// level that fits a box into a view, nearest segment points, coordinate texts. Stateless.
class MFLatLongUtils
{
public:
    static constexpr double EQUATORIAL_RADIUS = 6378137.0;
    static constexpr double POLAR_RADIUS = 6356752.3142;
    static constexpr double INVERSE_FLATTENING = 298.257223563;
    static constexpr double LATITUDE_MAX = 90.0;
    static constexpr double LATITUDE_MIN = -90.0;
    static constexpr double LONGITUDE_MAX = 180.0;
    static constexpr double LONGITUDE_MIN = -180.0;
    static constexpr double CONVERSION_FACTOR = 1000000.0;

    static int degreesToMicrodegrees(double degrees);
    static double microdegreesToDegrees(int microdegrees);
    static bool isValidLatitude(double latitude);
    static bool isValidLongitude(double longitude);
    /// Degrees of latitude spanned by the distance.
    static double latitudeDistance(int meters);
    /// Degrees of longitude spanned by the distance at the latitude.
    static double longitudeDistance(int meters, double latitude);

    static double sphericalDistance(const MFLatLong &first, const MFLatLong &second);
    /// 0 for coincident points and when the iteration does not converge.
    static double vincentyDistance(const MFLatLong &first, const MFLatLong &second);
    static double euclideanDistance(const MFLatLong &first, const MFLatLong &second);
    static MFLatLong destinationPoint(const MFLatLong &start, double distance, float bearing);

    /// Even-odd test; the polygon need not repeat its first vertex.
    static bool contains(const QVector<MFLatLong> &polygon, const MFLatLong &point);
    static double minimumSphericalDistance(const QVector<MFLatLong> &latLongs, const MFLatLong &point);
    static bool isClosedWay(const QVector<MFLatLong> &latLongs);
    /// As isClosedWay, for a way given by its first and last coordinate.
    static bool isClosedWay(const MFLatLong &first, const MFLatLong &last);
    static quint8 zoomForBounds(const MFDimension &dimension, const MFBoundingBox &boundingBox, int tileSize);
    static MFPoint nearestSegmentPoint(double startX, double startY, double endX, double endY, double pointX,
                                       double pointY);
    static double distanceSegmentPoint(double startX, double startY, double endX, double endY, double pointX,
                                       double pointY);

    /// The first numberOfCoordinates numbers of a comma-separated text (empty parts dropped);
    /// empty, with a warning, when the text holds fewer.
    static QVector<double> parseCoordinateString(const QString &text, int numberOfCoordinates);
    static MFLatLong fromString(const QString &text);
};

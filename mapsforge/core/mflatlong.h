#pragma once

#include <QGeoCoordinate>
#include <QString>

/// A coordinate in degrees (north and east positive). Unset: (-1000, -1000).
/// Values are stored as given; isValid() tells whether they lie on the globe.
class MFLatLong
{
public:
    /// Both values of the unset coordinate.
    static constexpr double UNSET = -1000.0;

    MFLatLong()
        : latitude(UNSET)
        , longitude(UNSET)
    {
    }
    MFLatLong(double latitude, double longitude)
        : latitude(latitude)
        , longitude(longitude)
    {
    }
    explicit MFLatLong(const QGeoCoordinate &coordinate);
    /// The first "POINT (lon lat)" of a WKT text (non-negative numbers only); unset without one.
    explicit MFLatLong(const QString &wkt);

    /// "lat,lon", "lat;lon", "lat:lon" or "lat lon"; otherwise a warning and the unset coordinate.
    static MFLatLong fromString(const QString &text);
    static MFLatLong fromMicrodegrees(int latitudeE6, int longitudeE6);

    double getLatitude() const { return latitude; }
    double getLongitude() const { return longitude; }
    int getLatitudeE6() const;
    int getLongitudeE6() const;
    bool isValid() const;

    /// 1, -1 or 0: latitude first, then longitude.
    int compareTo(const MFLatLong &other) const;
    bool operator<(const MFLatLong &other) const { return compareTo(other) == -1; }
    /// Numeric equality of both values (0.0 equals -0.0, NaN equals nothing).
    bool equals(const MFLatLong &other) const;
    bool operator==(const MFLatLong &other) const { return equals(other); }
    bool operator!=(const MFLatLong &other) const { return !equals(other); }
    uint hashCode() const;

    /// Degrees in the plane.
    double distance(const MFLatLong &other) const;
    /// Metres on the sphere (haversine).
    double sphericalDistance(const MFLatLong &other) const;
    /// Metres on the WGS84 ellipsoid; 0 when the iteration does not converge.
    double vincentyDistance(const MFLatLong &other) const;
    MFLatLong destinationPoint(double distance, float bearing) const;

    QGeoCoordinate toGeoCoordinate() const;
    /// "(lat,lon)".
    QString toString() const;

    double latitude;
    double longitude;
};

uint qHash(const MFLatLong &latLong, uint seed = 0);

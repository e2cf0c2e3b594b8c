#pragma once

#include <QGeoShape>
#include <QList>
#include <QString>
#include <QVector>

#include "mapsforge/core/mflatlong.h"
#include "mapsforge/core/mfrectangle.h"

class MFTile;

/// A latitude/longitude box in degrees. Unset: all four edges -1000 (not valid).
/// The checking constructors warn about an inverted latitude (else longitude) range and
/// keep the values.
class MFBoundingBox
{
public:
    MFBoundingBox();
    MFBoundingBox(double minLatitude, double minLongitude, double maxLatitude, double maxLongitude);
    explicit MFBoundingBox(const QGeoShape &shape);
    explicit MFBoundingBox(const QList<MFLatLong> &latLongs);
    /// "minLat,minLon,maxLat,maxLon" (see fromString).
    explicit MFBoundingBox(const QString &text);

    /// Four comma-separated numbers; the unset box when fewer are given.
    static MFBoundingBox fromString(const QString &text);

    bool isValid() const;
    bool contains(double latitude, double longitude) const;
    bool contains(const MFLatLong &latLong) const;
    /// Touching boxes intersect.
    bool intersects(const MFBoundingBox &other) const;
    /// Whether ways (lists of coordinates) reach into the box.
    bool intersectsArea(const QList<QList<MFLatLong>> &latLongs) const;
    bool intersectsArea(const QVector<QVector<MFLatLong>> &latLongs) const;
    /// As one way's blocks would, with the coordinates of all its blocks in one list.
    bool intersectsArea(const QVector<MFLatLong> &latLongs) const;
    /// The same over `count` consecutive coordinates.
    bool intersectsArea(const MFLatLong *latLongs, int count) const;

    MFBoundingBox extendBoundingBox(const MFBoundingBox &other) const;
    MFBoundingBox extendCoordinates(double latitude, double longitude) const;
    MFBoundingBox extendCoordinates(const MFLatLong &latLong) const;
    MFBoundingBox extendDegrees(double verticalExpansion, double horizontalExpansion) const;
    MFBoundingBox extendMargin(float margin) const;
    MFBoundingBox extendMeters(int meters) const;

    MFLatLong getCenterPoint() const;
    double getLatitudeSpan() const { return maxLatitude - minLatitude; }
    double getLongitudeSpan() const { return maxLongitude - minLongitude; }
    /// The box in pixels relative to the tile's top-left pixel at the tile's zoom level.
    MFRectangle getPositionRelativeToTile(const MFTile &tile) const;

    /// Equal bit patterns of the four edges.
    bool equals(const MFBoundingBox &other) const;
    bool operator==(const MFBoundingBox &other) const { return equals(other); }
    bool operator!=(const MFBoundingBox &other) const { return !equals(other); }
    uint hashCode() const;
    QString toString() const;

    double maxLatitude;
    double maxLongitude;
    double minLatitude;
    double minLongitude;

private:
    MFBoundingBox clampedExtension(double vertical, double horizontal) const;
};

uint qHash(const MFBoundingBox &box, uint seed = 0);

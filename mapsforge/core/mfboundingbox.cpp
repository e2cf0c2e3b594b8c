#include "mapsforge/core/mfboundingbox.h"

#include <QGeoRectangle>

#include <cmath>
#include <limits>

#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/core/mflatlongutils.h"
#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/core/mfnumberutils.h"
#include "mapsforge/core/mftile.h"

namespace {

constexpr double UNSET = -1000.0;

// The smaller value; this box's value wins when the comparison involves NaN.
double keepMin(double mine, double other)
{
    return other < mine ? other : mine;
}

double keepMax(double mine, double other)
{
    return other > mine ? other : mine;
}

} // namespace

MFBoundingBox::MFBoundingBox()
    : maxLatitude(UNSET)
    , maxLongitude(UNSET)
    , minLatitude(UNSET)
    , minLongitude(UNSET)
{
}

MFBoundingBox::MFBoundingBox(double minLatitude, double minLongitude, double maxLatitude, double maxLongitude)
    : maxLatitude(maxLatitude)
    , maxLongitude(maxLongitude)
    , minLatitude(minLatitude)
    , minLongitude(minLongitude)
{
    if (minLatitude > maxLatitude)
        qCWarning(lcMapsforge).nospace() << "invalid latitude range: " << minLatitude << " " << maxLatitude;
    else if (minLongitude > maxLongitude)
        qCWarning(lcMapsforge).nospace() << "invalid longitude range: " << minLongitude << " " << maxLongitude;
}

MFBoundingBox::MFBoundingBox(const QGeoShape &shape)
    : MFBoundingBox()
{
    const QGeoRectangle r = shape.boundingGeoRectangle();
    *this = MFBoundingBox(r.bottomRight().latitude(), r.topLeft().longitude(), r.topLeft().latitude(),
                          r.bottomRight().longitude());
}

MFBoundingBox::MFBoundingBox(const QList<MFLatLong> &latLongs)
    : MFBoundingBox()
{
    double minLat = std::numeric_limits<double>::max();
    double minLon = std::numeric_limits<double>::max();
    double maxLat = -std::numeric_limits<double>::max();
    double maxLon = -std::numeric_limits<double>::max();
    for (const MFLatLong &latLong : latLongs) {
        minLat = std::min(minLat, latLong.latitude);
        minLon = std::min(minLon, latLong.longitude);
        maxLat = std::max(maxLat, latLong.latitude);
        maxLon = std::max(maxLon, latLong.longitude);
    }
    *this = MFBoundingBox(minLat, minLon, maxLat, maxLon);
}

MFBoundingBox::MFBoundingBox(const QString &text)
    : MFBoundingBox(fromString(text))
{
}

MFBoundingBox MFBoundingBox::fromString(const QString &text)
{
    const QVector<double> values = MFLatLongUtils::parseCoordinateString(text, 4);
    if (values.size() != 4)
        return MFBoundingBox();
    return MFBoundingBox(values.at(0), values.at(1), values.at(2), values.at(3));
}

bool MFBoundingBox::isValid() const
{
    return MFLatLongUtils::isValidLatitude(minLatitude) && MFLatLongUtils::isValidLatitude(maxLatitude)
           && MFLatLongUtils::isValidLongitude(minLongitude) && MFLatLongUtils::isValidLongitude(maxLongitude);
}

bool MFBoundingBox::contains(double latitude, double longitude) const
{
    return minLatitude <= latitude && maxLatitude >= latitude && minLongitude <= longitude && maxLongitude >= longitude;
}

bool MFBoundingBox::contains(const MFLatLong &latLong) const
{
    return contains(latLong.latitude, latLong.longitude);
}

bool MFBoundingBox::intersects(const MFBoundingBox &other) const
{
    if (this == &other)
        return true;
    return maxLatitude >= other.minLatitude && maxLongitude >= other.minLongitude && other.maxLatitude >= minLatitude
           && other.maxLongitude >= minLongitude;
}

namespace {

// Whether coordinates reach into the box: one of them inside it, or the box of all of them
// overlapping it. `forEach(visit)` hands each coordinate to `visit` until it returns true.
template<typename ForEach>
bool coordinatesIntersect(const MFBoundingBox &box, const MFLatLong &first, ForEach forEach)
{
    if (forEach([&box](const MFLatLong &latLong) { return box.contains(latLong); }))
        return true;
    double minLat = first.latitude;
    double minLon = first.longitude;
    double maxLat = first.latitude;
    double maxLon = first.longitude;
    forEach([&](const MFLatLong &latLong) {
        minLat = std::min(minLat, latLong.latitude);
        minLon = std::min(minLon, latLong.longitude);
        maxLat = std::max(maxLat, latLong.latitude);
        maxLon = std::max(maxLon, latLong.longitude);
        return false;
    });
    return box.intersects(MFBoundingBox(minLat, minLon, maxLat, maxLon));
}

template<typename Blocks>
bool blocksIntersect(const MFBoundingBox &box, const Blocks &latLongs)
{
    if (latLongs.isEmpty() || latLongs.first().isEmpty())
        return false;
    return coordinatesIntersect(box, latLongs.first().first(), [&latLongs](auto visit) {
        for (const auto &way : latLongs) {
            for (const MFLatLong &latLong : way) {
                if (visit(latLong))
                    return true;
            }
        }
        return false;
    });
}

} // namespace

bool MFBoundingBox::intersectsArea(const QList<QList<MFLatLong>> &latLongs) const
{
    return blocksIntersect(*this, latLongs);
}

bool MFBoundingBox::intersectsArea(const QVector<QVector<MFLatLong>> &latLongs) const
{
    return blocksIntersect(*this, latLongs);
}

bool MFBoundingBox::intersectsArea(const QVector<MFLatLong> &latLongs) const
{
    return intersectsArea(latLongs.constData(), latLongs.size());
}

bool MFBoundingBox::intersectsArea(const MFLatLong *latLongs, int count) const
{
    if (count <= 0)
        return false;
    return coordinatesIntersect(*this, latLongs[0], [latLongs, count](auto visit) {
        for (const MFLatLong *latLong = latLongs; latLong != latLongs + count; ++latLong) {
            if (visit(*latLong))
                return true;
        }
        return false;
    });
}

MFBoundingBox MFBoundingBox::extendBoundingBox(const MFBoundingBox &other) const
{
    return MFBoundingBox(keepMin(minLatitude, other.minLatitude), keepMin(minLongitude, other.minLongitude),
                         keepMax(maxLatitude, other.maxLatitude), keepMax(maxLongitude, other.maxLongitude));
}

MFBoundingBox MFBoundingBox::extendCoordinates(double latitude, double longitude) const
{
    if (contains(latitude, longitude))
        return *this;
    return MFBoundingBox(std::max(MFMercatorProjection::LATITUDE_MIN, std::min(minLatitude, latitude)),
                         std::max(-180.0, std::min(minLongitude, longitude)),
                         std::min(MFMercatorProjection::LATITUDE_MAX, std::max(maxLatitude, latitude)),
                         std::min(180.0, std::max(maxLongitude, longitude)));
}

MFBoundingBox MFBoundingBox::extendCoordinates(const MFLatLong &latLong) const
{
    return extendCoordinates(latLong.latitude, latLong.longitude);
}

MFBoundingBox MFBoundingBox::extendDegrees(double verticalExpansion, double horizontalExpansion) const
{
    if (verticalExpansion == 0.0 && horizontalExpansion == 0.0)
        return *this;
    if (verticalExpansion < 0.0 || horizontalExpansion < 0.0)
        qCWarning(lcMapsforge) << "BoundingBox extend operation does not accept negative values";
    return clampedExtension(verticalExpansion, horizontalExpansion);
}

MFBoundingBox MFBoundingBox::extendMargin(float margin) const
{
    if (margin == 1.0f)
        return *this;
    if (margin <= 0.0f)
        qCWarning(lcMapsforge) << "BoundingBox extend operation does not accept negative or zero values";
    const double latitudeSpan = getLatitudeSpan();
    const double longitudeSpan = getLongitudeSpan();
    const double vertical = (latitudeSpan * margin - latitudeSpan) * 0.5;
    const double horizontal = (longitudeSpan * margin - longitudeSpan) * 0.5;
    return clampedExtension(vertical, horizontal);
}

MFBoundingBox MFBoundingBox::extendMeters(int meters) const
{
    if (meters == 0)
        return *this;
    if (meters < 0)
        qCWarning(lcMapsforge) << "BoundingBox extend operation does not accept negative values";
    const double vertical = MFLatLongUtils::latitudeDistance(meters);
    const double horizontal =
        MFLatLongUtils::longitudeDistance(meters, std::max(std::abs(minLatitude), std::abs(maxLatitude)));
    return clampedExtension(vertical, horizontal);
}

MFBoundingBox MFBoundingBox::clampedExtension(double vertical, double horizontal) const
{
    return MFBoundingBox(std::max(MFMercatorProjection::LATITUDE_MIN, minLatitude - vertical),
                         std::max(-180.0, minLongitude - horizontal),
                         std::min(MFMercatorProjection::LATITUDE_MAX, maxLatitude + vertical),
                         std::min(180.0, maxLongitude + horizontal));
}

MFLatLong MFBoundingBox::getCenterPoint() const
{
    return MFLatLong(minLatitude + getLatitudeSpan() * 0.5, minLongitude + getLongitudeSpan() * 0.5);
}

MFRectangle MFBoundingBox::getPositionRelativeToTile(const MFTile &tile) const
{
    const MFPoint upperLeft = MFMercatorProjection::getPixelRelativeToTile(MFLatLong(maxLatitude, minLongitude), tile);
    const MFPoint lowerRight = MFMercatorProjection::getPixelRelativeToTile(MFLatLong(minLatitude, maxLongitude), tile);
    return MFRectangle(upperLeft.x, upperLeft.y, lowerRight.x, lowerRight.y);
}

bool MFBoundingBox::equals(const MFBoundingBox &other) const
{
    if (this == &other)
        return true;
    return MFNumberUtils::doubleToBits(maxLatitude) == MFNumberUtils::doubleToBits(other.maxLatitude)
           && MFNumberUtils::doubleToBits(maxLongitude) == MFNumberUtils::doubleToBits(other.maxLongitude)
           && MFNumberUtils::doubleToBits(minLatitude) == MFNumberUtils::doubleToBits(other.minLatitude)
           && MFNumberUtils::doubleToBits(minLongitude) == MFNumberUtils::doubleToBits(other.minLongitude);
}

uint MFBoundingBox::hashCode() const
{
    quint32 result = 31u + mfFoldDouble(maxLatitude);
    result = result * 31u + mfFoldDouble(maxLongitude);
    result = result * 31u + mfFoldDouble(minLatitude);
    return result * 31u + mfFoldDouble(minLongitude);
}

QString MFBoundingBox::toString() const
{
    return QStringLiteral("max lat,lon: (%1,%2), min lat,long: (%3,%4)")
        .arg(maxLatitude)
        .arg(maxLongitude)
        .arg(minLatitude)
        .arg(minLongitude);
}

uint qHash(const MFBoundingBox &box, uint seed)
{
    return box.hashCode() ^ seed;
}

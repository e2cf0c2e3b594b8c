#include "mapsforge/core/mflatlong.h"

#include <QRegularExpression>
#include <QStringList>

#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/core/mflatlongutils.h"
#include "mapsforge/core/mfnumberutils.h"

namespace {

const QRegularExpression &wktPointPattern()
{
    static const QRegularExpression pattern(QStringLiteral(".*POINT\\s?\\(([\\d\\.]+)\\s([\\d\\.]+)\\).*"));
    return pattern;
}

const QRegularExpression &coordinateSeparators()
{
    static const QRegularExpression pattern(QStringLiteral("[,;:\\s]"));
    return pattern;
}

} // namespace

MFLatLong::MFLatLong(const QGeoCoordinate &coordinate)
    : latitude(coordinate.latitude())
    , longitude(coordinate.longitude())
{
}

MFLatLong::MFLatLong(const QString &wkt)
    : latitude(UNSET)
    , longitude(UNSET)
{
    const QRegularExpressionMatch match = wktPointPattern().match(wkt);
    if (!match.hasMatch())
        return;
    longitude = match.captured(1).toDouble();
    latitude = match.captured(2).toDouble();
}

MFLatLong MFLatLong::fromString(const QString &text)
{
    const QStringList parts = text.split(coordinateSeparators());
    if (parts.size() == 2)
        return MFLatLong(parts.at(0).toDouble(), parts.at(1).toDouble());
    qCWarning(lcMapsforge).noquote().nospace() << "cannot read coordinate, not a valid format: " << text;
    return MFLatLong();
}

MFLatLong MFLatLong::fromMicrodegrees(int latitudeE6, int longitudeE6)
{
    return MFLatLong(MFLatLongUtils::microdegreesToDegrees(latitudeE6),
                     MFLatLongUtils::microdegreesToDegrees(longitudeE6));
}

int MFLatLong::getLatitudeE6() const
{
    return MFLatLongUtils::degreesToMicrodegrees(latitude);
}

int MFLatLong::getLongitudeE6() const
{
    return MFLatLongUtils::degreesToMicrodegrees(longitude);
}

bool MFLatLong::isValid() const
{
    return MFLatLongUtils::isValidLatitude(latitude) && MFLatLongUtils::isValidLongitude(longitude);
}

int MFLatLong::compareTo(const MFLatLong &other) const
{
    if (latitude > other.latitude || longitude > other.longitude)
        return 1;
    if (other.latitude > latitude || other.longitude > longitude)
        return -1;
    return 0;
}

bool MFLatLong::equals(const MFLatLong &other) const
{
    if (this == &other)
        return true;
    return latitude == other.latitude && longitude == other.longitude;
}

uint MFLatLong::hashCode() const
{
    const quint32 result = 31u + mfFoldDouble(latitude);
    return result * 31u + mfFoldDouble(longitude);
}

double MFLatLong::distance(const MFLatLong &other) const
{
    return MFLatLongUtils::euclideanDistance(*this, other);
}

double MFLatLong::sphericalDistance(const MFLatLong &other) const
{
    return MFLatLongUtils::sphericalDistance(*this, other);
}

double MFLatLong::vincentyDistance(const MFLatLong &other) const
{
    return MFLatLongUtils::vincentyDistance(*this, other);
}

MFLatLong MFLatLong::destinationPoint(double distance, float bearing) const
{
    return MFLatLongUtils::destinationPoint(*this, distance, bearing);
}

QGeoCoordinate MFLatLong::toGeoCoordinate() const
{
    return QGeoCoordinate(latitude, longitude);
}

QString MFLatLong::toString() const
{
    return QStringLiteral("(%1,%2)").arg(latitude).arg(longitude);
}

uint qHash(const MFLatLong &latLong, uint seed)
{
    return latLong.hashCode() ^ seed;
}

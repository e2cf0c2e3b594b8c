#include "mapsforge/reader/mfpointofinterest.h"

#include <QHash>

MFPointOfInterest::MFPointOfInterest(int layer, const QVector<MFTag> &tags, const MFLatLong &position)
    : layer(layer)
    , position(position)
    , tags(tags)
{
}

bool MFPointOfInterest::equals(const MFPointOfInterest &other) const
{
    if (this == &other)
        return true;
    return layer == other.layer && tags == other.tags && position == other.position;
}

uint MFPointOfInterest::hashCode() const
{
    // qHash(double) gives 0.0 and -0.0 one hash, as MFLatLong's equality wants.
    uint result = qHash(layer);
    result = result * 31u + qHash(tags);
    result = result * 31u + qHash(position.latitude);
    return result * 31u + qHash(position.longitude);
}

QString MFPointOfInterest::toString() const
{
    QStringList texts;
    for (const MFTag &tag : tags)
        texts.append(tag.key + QLatin1Char('=') + tag.value);
    return QStringLiteral("POI: layer %1 %2 %3").arg(layer).arg(position.toString(), texts.join(QLatin1Char(',')));
}

uint qHash(const MFPointOfInterest &poi, uint seed)
{
    return poi.hashCode() ^ seed;
}

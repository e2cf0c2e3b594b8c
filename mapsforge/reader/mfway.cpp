#include "mapsforge/reader/mfway.h"

#include <QHash>
#include <QStringList>

#include <utility>

MFWay::MFWay(int layer, const QVector<MFTag> &tags, const QVector<QVector<MFLatLong>> &latLongs,
             const MFLatLong &labelPosition)
    : layer(layer)
    , tags(tags)
    , latLongs(latLongs)
    , labelPosition(labelPosition)
{
}

MFWay::MFWay(int layer, QVector<MFTag> tags, MFWayBlocks latLongs, const MFLatLong &labelPosition)
    : layer(layer)
    , tags(std::move(tags))
    , latLongs(std::move(latLongs))
    , labelPosition(labelPosition)
{
}

bool MFWay::equals(const MFWay &other) const
{
    if (this == &other)
        return true;
    // An unset label position is the coordinate (-1000, -1000), so one comparison covers
    // "both unset" and "both set and equal".
    return layer == other.layer && tags == other.tags && labelPosition == other.labelPosition
           && latLongs == other.latLongs;
}

uint MFWay::hashCode() const
{
    // qHash(double) gives 0.0 and -0.0 one hash, as MFLatLong's equality wants.
    uint result = qHash(layer);
    result = result * 31u + qHash(tags);
    for (const MFLatLongRun block : latLongs) {
        result = result * 31u + uint(block.size());
        for (const MFLatLong &latLong : block) {
            result = result * 31u + qHash(latLong.latitude);
            result = result * 31u + qHash(latLong.longitude);
        }
    }
    return result;
}

QString MFWay::toString() const
{
    QStringList texts;
    for (const MFTag &tag : tags)
        texts.append(tag.key + QLatin1Char('=') + tag.value);
    int nodes = 0;
    for (const MFLatLongRun block : latLongs)
        nodes += block.size();
    return QStringLiteral("way: layer %1, %2 blocks, %3 nodes, %4")
        .arg(layer)
        .arg(latLongs.size())
        .arg(nodes)
        .arg(texts.join(QLatin1Char(',')));
}

uint qHash(const MFWay &way, uint seed)
{
    return way.hashCode() ^ seed;
}

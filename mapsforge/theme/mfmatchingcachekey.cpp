#include "mapsforge/theme/mfmatchingcachekey.h"

namespace {

const QLatin1String NAME("name");

} // namespace

MFMatchingCacheKey::MFMatchingCacheKey(const QVector<MFTag> &tags, int zoomLevel, MFClosedType closed)
    : closed(closed)
    , tags(tags)
    , zoomLevel(zoomLevel)
{
    for (const MFTag &tag : tags) {
        if (tag.key != NAME)
            tagsWithoutName.insert(tag);
    }
}

bool MFMatchingCacheKey::equals(const MFMatchingCacheKey &other) const
{
    if (this == &other)
        return true;
    return closed == other.closed && zoomLevel == other.zoomLevel && tagsWithoutName == other.tagsWithoutName;
}

uint MFMatchingCacheKey::hashCode() const
{
    uint h = 31u * (31u + uint(closed));
    for (const MFTag &tag : tagsWithoutName)
        h += tag.hashCode();
    return 31u * h + uint(zoomLevel);
}

uint qHash(const MFMatchingCacheKey &key, uint seed)
{
    return key.hashCode() ^ seed;
}

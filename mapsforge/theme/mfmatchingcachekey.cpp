#include "mapsforge/theme/mfmatchingcachekey.h"

#include <algorithm>

namespace {

const QLatin1String NAME_KEY("name");

// Orders by key, then value, case-sensitively; null and empty strings are equal here as in
// MFTag::equals.
bool tagBefore(const MFTag &a, const MFTag &b)
{
    const int byKey = QString::compare(a.key, b.key, Qt::CaseSensitive);
    if (byKey != 0)
        return byKey < 0;
    return QString::compare(a.value, b.value, Qt::CaseSensitive) < 0;
}

} // namespace

MFMatchingCacheKey::MFMatchingCacheKey(const QVector<MFTag> &tags, int zoomLevel, MFClosedType closed)
    : closed(closed)
    , tags(tags)
    , zoomLevel(zoomLevel)
{
    sortedTagsWithoutName.reserve(tags.size());
    for (const MFTag &tag : tags) {
        if (tag.key != NAME_KEY)
            sortedTagsWithoutName.append(tag);
    }
    std::sort(sortedTagsWithoutName.begin(), sortedTagsWithoutName.end(), tagBefore);
    sortedTagsWithoutName.erase(std::unique(sortedTagsWithoutName.begin(), sortedTagsWithoutName.end()),
                                sortedTagsWithoutName.end());
    uint h = 31u * (31u + uint(closed));
    for (const MFTag &tag : qAsConst(sortedTagsWithoutName))
        h += tag.hashCode();
    hash = 31u * h + uint(zoomLevel);
}

bool MFMatchingCacheKey::equals(const MFMatchingCacheKey &other) const
{
    if (this == &other)
        return true;
    return hash == other.hash && closed == other.closed && zoomLevel == other.zoomLevel
           && sortedTagsWithoutName == other.sortedTagsWithoutName;
}

uint MFMatchingCacheKey::hashCode() const
{
    return hash;
}

QSet<MFTag> MFMatchingCacheKey::getTagsWithoutName() const
{
    return QSet<MFTag>(sortedTagsWithoutName.cbegin(), sortedTagsWithoutName.cend());
}

uint qHash(const MFMatchingCacheKey &key, uint seed)
{
    return key.hashCode() ^ seed;
}

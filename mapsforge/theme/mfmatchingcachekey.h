#pragma once

#include <QSet>
#include <QVector>

#include "mapsforge/core/mftag.h"
#include "mapsforge/theme/mfclosedtype.h"

/// The key of the render theme's match caches: an element's tags, the zoom level it is
/// matched at and the closedness it is matched with.
///
/// Keys compare on the closedness, the zoom level and the set of tags whose key is not
/// exactly "name": order and repeated tags do not count, and neither does the name, so all
/// named features of one kind share one entry. Tags whose key only begins with "name" (such
/// as "name:en") or differs from it in case are part of the key. A plain value; immutable.
///
/// Keys are made and looked up for every element of every tile, so a key keeps those tags
/// sorted by key and value without repeats, and its hash code, from its construction on:
/// comparing two keys is then a walk along two short vectors.
class MFMatchingCacheKey
{
public:
    MFMatchingCacheKey(const QVector<MFTag> &tags, int zoomLevel, MFClosedType closed);

    /// The same closedness, zoom level and tags other than "name".
    bool equals(const MFMatchingCacheKey &other) const;
    bool operator==(const MFMatchingCacheKey &other) const { return equals(other); }
    /// 31 x (31 + closedness), plus the hash of every tag other than "name", then times 31 plus
    /// the zoom level (32-bit wrap-around); independent of the order of the tags.
    uint hashCode() const;

    MFClosedType getClosed() const { return closed; }
    /// The tags as given, "name" included.
    const QVector<MFTag> &getTags() const { return tags; }
    QSet<MFTag> getTagsWithoutName() const;
    int getZoomLevel() const { return zoomLevel; }

private:
    MFClosedType closed;
    QVector<MFTag> tags;
    QVector<MFTag> sortedTagsWithoutName;
    int zoomLevel;
    uint hash;
};

uint qHash(const MFMatchingCacheKey &key, uint seed = 0);

#pragma once

#include <QVector>

#include "mapsforge/core/mflatlong.h"
#include "mapsforge/core/mftag.h"
#include "mapsforge/reader/mfwayblocks.h"

/// One way of a map file: drawing layer, tags (name, house number and reference come last as
/// "name", "addr:housenumber" and "ref"), its coordinate blocks (each one polyline or ring; an
/// area with holes has one block per ring) and the position of its label, unset when the file
/// gives none. Immutable once made; shared by pointer between results. The ways of one read
/// keep their coordinates in one shared node pool (see MFWayBlocks).
class MFWay
{
public:
    MFWay(int layer, const QVector<MFTag> &tags, const QVector<QVector<MFLatLong>> &latLongs,
          const MFLatLong &labelPosition);
    MFWay(int layer, QVector<MFTag> tags, MFWayBlocks latLongs, const MFLatLong &labelPosition);

    /// The same object, or equal layer, tags (pairwise, in order), label position (both unset,
    /// or both set and equal) and coordinates (block by block, node by node).
    bool equals(const MFWay &other) const;
    bool operator==(const MFWay &other) const { return equals(other); }
    bool operator!=(const MFWay &other) const { return !equals(other); }
    /// Consistent with equals; what merging without duplicates looks up first.
    uint hashCode() const;

    QString toString() const;

    /// 0 to 15.
    const int layer;
    const QVector<MFTag> tags;
    const MFWayBlocks latLongs;
    /// Unset (MFLatLong()) when the way has none.
    const MFLatLong labelPosition;
};

uint qHash(const MFWay &way, uint seed = 0);

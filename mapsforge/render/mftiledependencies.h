#pragma once

#include <QHash>
#include <QSet>
#include <QSharedPointer>

#include <list>

#include "mapsforge/core/mftile.h"
#include "mapsforge/graphics/mfmapelementcontainer.h"

/// The record of labels that reach over tile borders, kept by a tile renderer between its
/// jobs: for a tile "from" and a neighbour "to", the labels drawn on "from" that reach into
/// "to"; and the tiles whose label pass has run since the last reset (the tiles in progress).
///
/// Label sets hash a label by its hashCode and compare by identity, so two equal-looking labels
/// that are different objects are both kept. The record shares the labels it stores.
///
/// The record is bounded as the label store is: it keeps the tiles last marked in progress or
/// given labels, at most capacity of them, and forgets the least recently used tile wholly (its
/// mark and the labels drawn on it) when one more comes. A neighbour drawn long after such a
/// tile takes it for not drawn, as it would after a reset; in a long session the record stays
/// the size of a few screens of tiles.
///
/// Belongs to one renderer and is used on that renderer's thread only; no lock.
class MFTileDependencies
{
public:
    using LabelSet = QSet<QSharedPointer<MFMapElementContainer>>;

    /// Tiles whose record is kept by default: several screens full.
    static constexpr int DEFAULT_CAPACITY = 1024;

    /// capacity: tiles kept at most (at least 1).
    explicit MFTileDependencies(int capacity = DEFAULT_CAPACITY);

    /// Adds the label to the set of (from, to), creating what is missing; from becomes the
    /// most recently used tile.
    void addOverlappingElement(const MFTile &from, const MFTile &to,
                               const QSharedPointer<MFMapElementContainer> &element);
    /// A copy of the set of (from, to); empty when nothing was stored. Creates nothing.
    LabelSet getOverlappingElements(const MFTile &from, const MFTile &to) const;
    /// Forgets everything recorded as drawn on from.
    void removeTileData(const MFTile &from);
    /// Forgets the set of (from, to); the entry of from stays, even when empty.
    void removeTileData(const MFTile &from, const MFTile &to);
    /// Whether from has an entry, even an empty one.
    bool hasTileData(const MFTile &from) const;
    /// Marks the tile, which becomes the most recently used.
    void addTileInProgress(const MFTile &tile);
    void removeTileInProgress(const MFTile &tile);
    bool isTileInProgress(const MFTile &tile) const;
    /// Empties both the overlap data and the tiles in progress.
    void clear();
    /// The tiles the record keeps now (marked, given labels, or both); at most the capacity.
    int trackedTiles() const { return int(recency.size()); }

private:
    /// Makes the tile the most recently used; forgets the least recently used one beyond the
    /// capacity.
    void touch(const MFTile &tile);

    QHash<MFTile, QHash<MFTile, LabelSet>> overlapData;
    QSet<MFTile> tilesInProgress;
    int capacity;
    /// The tracked tiles, least recently used first, and where each stands in that list.
    std::list<MFTile> recency;
    QHash<MFTile, std::list<MFTile>::iterator> positions;
};

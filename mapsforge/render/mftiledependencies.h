#pragma once

#include <QHash>
#include <QSet>
#include <QSharedPointer>

#include "mapsforge/core/mftile.h"
#include "mapsforge/graphics/mfmapelementcontainer.h"

/// The record of labels that reach over tile borders, kept by a tile renderer between its
/// jobs: for a tile "from" and a neighbour "to", the labels drawn on "from" that reach into
/// "to"; and the tiles whose label pass has run since the last reset (the tiles in progress).
///
/// Label sets hash a label by its hashCode and compare by identity, so two equal-looking labels
/// that are different objects are both kept. The record shares the labels it stores.
///
/// Belongs to one renderer and is used on that renderer's thread only; no lock.
class MFTileDependencies
{
public:
    using LabelSet = QSet<QSharedPointer<MFMapElementContainer>>;

    /// Adds the label to the set of (from, to), creating what is missing.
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
    void addTileInProgress(const MFTile &tile);
    void removeTileInProgress(const MFTile &tile);
    bool isTileInProgress(const MFTile &tile) const;
    /// Empties both the overlap data and the tiles in progress.
    void clear();

private:
    QHash<MFTile, QHash<MFTile, LabelSet>> overlapData;
    QSet<MFTile> tilesInProgress;
};

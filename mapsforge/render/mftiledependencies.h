#pragma once

#include <QHash>
#include <QSet>
#include <QSharedPointer>
#include <QVector>

#include "mapsforge/core/mftile.h"
#include "mapsforge/graphics/mfmapelementcontainer.h"
#include "mapsforge/render/mfrecencymap.h"

/// The record of labels that reach over tile borders, kept by a tile renderer between its
/// jobs: for a tile "from" and a neighbour "to", the labels drawn on "from" that reach into
/// "to"; and the tiles whose label pass has run since the last reset (the tiles in progress).
///
/// Label sets hash a label by its hashCode and compare by identity, so two equal-looking labels
/// that are different objects are both kept. The record shares the labels it stores, and keeps
/// with each the origin it was given: enough to make the label again.
///
/// Bounded in two tiers. The record keeps the label objects of the tiles last marked in
/// progress or given labels, at most capacity of them. When one more comes, the least recently
/// used tile lets its label objects go but stays in the record as a forgotten tile: still in
/// progress if it was, with the origins of its labels (a few bytes each) in place of the
/// objects, so that the renderer can make again, exactly, the labels it drew before drawing
/// beside it. At most forgottenCapacity forgotten tiles are kept; beyond that the least
/// recently forgotten one goes wholly, and a neighbour drawn after that takes it for not
/// drawn, as it would after a reset. The default tiers outlast the tiles the caches in front
/// of the renderer can hold, while a forgotten tile costs about 120 bytes and 20 per label:
/// some megabytes in a long session.
///
/// Belongs to one renderer and is used on that renderer's thread only; no lock.
class MFTileDependencies
{
public:
    using LabelSet = QSet<QSharedPointer<MFMapElementContainer>>;

    /// Where a label comes from: the tile whose own label it is, at the zoom level and tile
    /// size of the tiles it crosses, and its place in the list of labels the theme made for
    /// that tile (which is the same each time the tile is read with the same map, theme and
    /// job settings).
    struct LabelOrigin {
        int tileX = 0;
        int tileY = 0;
        int index = -1;

        bool operator==(const LabelOrigin &other) const
        {
            return tileX == other.tileX && tileY == other.tileY && index == other.index;
        }
        bool operator!=(const LabelOrigin &other) const { return !(*this == other); }
    };
    /// Labels with their origins.
    using LabelOrigins = QHash<QSharedPointer<MFMapElementContainer>, LabelOrigin>;

    /// Tiles kept with their label objects by default: several screens full.
    static constexpr int DEFAULT_CAPACITY = 1024;
    /// Forgotten tiles kept by default: more than the largest disk cache the map settings offer
    /// (10,000 tiles) and the memory caches together.
    static constexpr int DEFAULT_FORGOTTEN_CAPACITY = 16384;

    /// capacity: tiles kept with their labels (at least 1); forgottenCapacity: forgotten tiles
    /// kept (0 forgets a tile wholly at once).
    explicit MFTileDependencies(int capacity = DEFAULT_CAPACITY, int forgottenCapacity = DEFAULT_FORGOTTEN_CAPACITY);

    /// Adds the label with its origin to the set of (from, to), creating what is missing; from
    /// becomes the most recently used tile.
    void addOverlappingElement(const MFTile &from, const MFTile &to,
                               const QSharedPointer<MFMapElementContainer> &element, const LabelOrigin &origin);
    /// A copy of the labels of (from, to) whose objects are kept, with their origins; empty
    /// when nothing was stored. Creates nothing.
    LabelOrigins getOverlappingElements(const MFTile &from, const MFTile &to) const;
    /// The origins of the labels of (from, to) whose objects were let go when from was
    /// forgotten; the set of (from, to) is these together with the kept ones.
    QVector<LabelOrigin> getForgottenElements(const MFTile &from, const MFTile &to) const;
    /// Forgets everything recorded as drawn on from, kept or forgotten.
    void removeTileData(const MFTile &from);
    /// Forgets the set of (from, to); the entry of from stays, even when empty.
    void removeTileData(const MFTile &from, const MFTile &to);
    /// Whether labels of from are recorded, kept or forgotten, or its kept entry was made and
    /// emptied since.
    bool hasTileData(const MFTile &from) const;
    /// Marks the tile, which becomes the most recently used.
    void addTileInProgress(const MFTile &tile);
    void removeTileInProgress(const MFTile &tile);
    /// Whether the tile is marked, kept or forgotten.
    bool isTileInProgress(const MFTile &tile) const;
    /// Empties both tiers.
    void clear();
    /// The tiles kept with their labels now (marked, given labels, or both); at most the
    /// capacity.
    int trackedTiles() const { return kept.size(); }
    /// The forgotten tiles kept now; at most the forgotten capacity.
    int forgottenTiles() const { return forgotten.size(); }

private:
    /// A tile with its label objects.
    struct KeptTile {
        bool inProgress = false;
        /// Whether labels were given since the entry was made or last emptied wholly.
        bool recorded = false;
        QHash<MFTile, LabelOrigins> labels;
    };
    /// A forgotten tile's neighbour and the origin of one label reaching into it.
    struct Crossing {
        int toX;
        int toY;
        LabelOrigin origin;
    };
    /// What a forgotten tile keeps: tile numbers (its zoom level and size go with its key).
    struct ForgottenTile {
        bool inProgress = false;
        QVector<Crossing> crossings;
    };
    /// A tile's numbers, without the box and origin an MFTile caches.
    struct TileKey {
        int tileX;
        int tileY;
        int zoomLevel;
        int tileSize;

        explicit TileKey(const MFTile &tile)
            : tileX(tile.tileX)
            , tileY(tile.tileY)
            , zoomLevel(tile.zoomLevel)
            , tileSize(tile.tileSize)
        {
        }
        bool operator==(const TileKey &other) const
        {
            return tileX == other.tileX && tileY == other.tileY && zoomLevel == other.zoomLevel
                   && tileSize == other.tileSize;
        }
    };
    friend uint qHash(const TileKey &key, uint seed)
    {
        return qHash((quint64(quint32(key.tileX)) << 32) | quint32(key.tileY), seed) ^ uint(key.zoomLevel);
    }

    /// The kept entry of the tile, made when missing, as the most recently used; moves the
    /// least recently used tiles beyond the capacity to the forgotten ones.
    KeptTile &use(const MFTile &tile);
    /// Keeps what the tile recorded as a forgotten tile, forgetting the least recently
    /// forgotten tiles beyond the forgotten capacity.
    void forget(const MFTile &tile, const KeptTile &entry);

    MFRecencyMap<MFTile, KeptTile> kept;
    MFRecencyMap<TileKey, ForgottenTile> forgotten;
    int capacity;
    int forgottenCapacity;
};

uint qHash(const MFTileDependencies::LabelOrigin &origin, uint seed = 0);

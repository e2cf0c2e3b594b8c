#pragma once

#include <QSet>

#include "mapsforge/core/mftile.h"
#include "mapsforge/render/mftilecache.h"

/// The set of tiles that count as already drawn, without their images: the label pass asks
/// it whether a neighbour's labels are on screen already. The provider thread fills it with
/// the tiles the plugin has cached for the map and empties it when the tile version, the
/// map or the style changes. Lives on that thread; no lock.
class MFCustomInMemoryTileCache : public MFTileCache
{
public:
    /// Whether the job's tile is in the set, whatever the job's other fields.
    bool containsKey(const QSharedPointer<MFRendererJob> &job) override;
    void destroy() override;
    /// Always null: no images are kept.
    QSharedPointer<MFTileBitmap> get(const QSharedPointer<MFRendererJob> &job) override;
    int getCapacity() override;
    int getCapacityFirstLevel() override;
    /// Always null: no images are kept.
    QSharedPointer<MFTileBitmap> getImmediately(const QSharedPointer<MFRendererJob> &job) override;
    void purge() override;
    /// Adds the job's tile; the bitmap is not kept.
    void put(const QSharedPointer<MFRendererJob> &job, const QSharedPointer<MFTileBitmap> &bitmap) override;
    /// Adds the tile of every job; nothing is removed.
    void setWorkingSet(const QSet<QSharedPointer<MFRendererJob>> &jobs) override;

    void insertTile(const MFTile &tile);
    /// The tiles in the set.
    QSet<MFTile> tileSet() const { return tiles; }

private:
    QSet<MFTile> tiles;
};

#pragma once

#include <QList>
#include <QSet>
#include <QSharedPointer>

#include "mapsforge/core/mftile.h"
#include "mapsforge/graphics/mfmapelementcontainer.h"
#include "mapsforge/render/mflabelstore.h"
#include "mapsforge/render/mfworkingsetcache.h"

/// The clash-free labels of the most recently rendered tiles, at most capacity tiles, the
/// least recently stored or shown tile forgotten first. Asking for the visible labels also
/// refreshes the visible tiles, so the tiles in view are the last to go.
///
/// Labels are shared with the renderer, never copied. No lock: the store is used on the
/// provider thread of its renderer, and any other user serialises its calls with it.
class MFTileBasedLabelStore : public MFWorkingSetCache<MFTile, QList<QSharedPointer<MFMapElementContainer>>>,
                              public MFLabelStore
{
public:
    using Labels = QList<QSharedPointer<MFMapElementContainer>>;

    explicit MFTileBasedLabelStore(int capacity);
    /// Releases the last visible tiles, then the stored label lists and the key list.
    ~MFTileBasedLabelStore() override;

    /// Keeps the labels of the tile that clash with no label of higher priority, as the
    /// tile's entry, made the most recent; the caller's list keeps its order. Raises the
    /// version, also when the tile is dropped at once (capacity 0).
    void storeLabels(const MFTile &tile, const Labels &labels);

    /// Empties the entries; the version and the last visible tiles stay.
    void clear() override;
    int getVersion() const override { return version; }
    /// The labels of every tile from upperLeft to lowerRight (both inclusive).
    Labels getVisibleLabels(const MFTile &upperLeft, const MFTile &lowerRight) override;
    /// The labels of the tiles, which become the last visible tiles and the most recent
    /// entries; a label stored under two of them comes twice.
    Labels getVisibleLabels(const QSet<MFTile> &tiles);
    /// Whether the tile was asked for last and has no entry.
    bool needsTile(const MFTile &tile) const;

private:
    QSet<MFTile> lastVisibleTiles;
    int version = 0;
};

#include "mapsforge/render/mftilebasedlabelstore.h"

#include "mapsforge/render/mflabellayout.h"

MFTileBasedLabelStore::MFTileBasedLabelStore(int capacity)
    : MFWorkingSetCache(capacity)
{
}

MFTileBasedLabelStore::~MFTileBasedLabelStore() = default;

void MFTileBasedLabelStore::storeLabels(const MFTile &tile, const Labels &labels)
{
    Labels sorted = labels;
    put(tile, MFLabelLayout::collisionFreeByPriority(sorted));
    ++version;
}

void MFTileBasedLabelStore::clear()
{
    removeAll();
}

MFTileBasedLabelStore::Labels MFTileBasedLabelStore::getVisibleLabels(const MFTile &upperLeft, const MFTile &lowerRight)
{
    return getVisibleLabels(MFLabelLayout::tilesInRange(upperLeft, lowerRight));
}

MFTileBasedLabelStore::Labels MFTileBasedLabelStore::getVisibleLabels(const QSet<MFTile> &tiles)
{
    lastVisibleTiles = tiles;
    Labels result;
    Labels labels;
    for (const MFTile &tile : tiles) {
        if (get(tile, labels))
            result.append(labels);
    }
    return result;
}

bool MFTileBasedLabelStore::needsTile(const MFTile &tile) const
{
    return lastVisibleTiles.contains(tile) && !contains(tile);
}

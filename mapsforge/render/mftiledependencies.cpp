#include "mapsforge/render/mftiledependencies.h"

#include <algorithm>

MFTileDependencies::MFTileDependencies(int capacity)
    : capacity(std::max(capacity, 1))
{
}

void MFTileDependencies::addOverlappingElement(const MFTile &from, const MFTile &to,
                                               const QSharedPointer<MFMapElementContainer> &element)
{
    touch(from);
    overlapData[from][to].insert(element);
}

MFTileDependencies::LabelSet MFTileDependencies::getOverlappingElements(const MFTile &from, const MFTile &to) const
{
    const auto fromEntry = overlapData.constFind(from);
    if (fromEntry == overlapData.constEnd())
        return {};
    return fromEntry->value(to);
}

void MFTileDependencies::removeTileData(const MFTile &from)
{
    overlapData.remove(from);
}

void MFTileDependencies::removeTileData(const MFTile &from, const MFTile &to)
{
    const auto fromEntry = overlapData.find(from);
    if (fromEntry != overlapData.end())
        fromEntry->remove(to);
}

bool MFTileDependencies::hasTileData(const MFTile &from) const
{
    return overlapData.contains(from);
}

void MFTileDependencies::addTileInProgress(const MFTile &tile)
{
    touch(tile);
    tilesInProgress.insert(tile);
}

void MFTileDependencies::removeTileInProgress(const MFTile &tile)
{
    tilesInProgress.remove(tile);
}

bool MFTileDependencies::isTileInProgress(const MFTile &tile) const
{
    return tilesInProgress.contains(tile);
}

void MFTileDependencies::clear()
{
    overlapData.clear();
    tilesInProgress.clear();
    recency.clear();
    positions.clear();
}

void MFTileDependencies::touch(const MFTile &tile)
{
    const auto known = positions.constFind(tile);
    if (known != positions.constEnd()) {
        recency.splice(recency.end(), recency, known.value());
        return;
    }
    positions.insert(tile, recency.insert(recency.end(), tile));
    if (int(recency.size()) <= capacity)
        return;
    const MFTile eldest = recency.front();
    recency.pop_front();
    positions.remove(eldest);
    overlapData.remove(eldest);
    tilesInProgress.remove(eldest);
}

#include "mapsforge/render/mftiledependencies.h"

#include <algorithm>

uint qHash(const MFTileDependencies::LabelOrigin &origin, uint seed)
{
    return qHash((quint64(quint32(origin.tileX)) << 32) | quint32(origin.tileY), seed) ^ uint(origin.index);
}

MFTileDependencies::MFTileDependencies(int capacity, int forgottenCapacity)
    : capacity(std::max(capacity, 1))
    , forgottenCapacity(std::max(forgottenCapacity, 0))
{
}

void MFTileDependencies::addOverlappingElement(const MFTile &from, const MFTile &to,
                                               const QSharedPointer<MFMapElementContainer> &element,
                                               const LabelOrigin &origin)
{
    KeptTile &entry = use(from);
    entry.recorded = true;
    entry.labels[to].insert(element, origin);
}

MFTileDependencies::LabelOrigins MFTileDependencies::getOverlappingElements(const MFTile &from, const MFTile &to) const
{
    const KeptTile *entry = kept.find(from);
    return entry ? entry->labels.value(to) : LabelOrigins();
}

QVector<MFTileDependencies::LabelOrigin> MFTileDependencies::getForgottenElements(const MFTile &from,
                                                                                  const MFTile &to) const
{
    QVector<LabelOrigin> origins;
    if (const ForgottenTile *entry = forgotten.find(TileKey(from))) {
        for (const Crossing &crossing : entry->crossings) {
            if (crossing.toX == to.tileX && crossing.toY == to.tileY)
                origins.append(crossing.origin);
        }
    }
    return origins;
}

void MFTileDependencies::removeTileData(const MFTile &from)
{
    if (KeptTile *entry = kept.find(from)) {
        entry->labels.clear();
        entry->recorded = false;
    }
    const TileKey key(from);
    if (ForgottenTile *entry = forgotten.find(key)) {
        entry->crossings.clear();
        if (!entry->inProgress)
            forgotten.remove(key);
    }
}

void MFTileDependencies::removeTileData(const MFTile &from, const MFTile &to)
{
    if (KeptTile *entry = kept.find(from))
        entry->labels.remove(to);
    if (ForgottenTile *entry = forgotten.find(TileKey(from))) {
        QVector<Crossing> &crossings = entry->crossings;
        crossings.erase(std::remove_if(crossings.begin(), crossings.end(),
                                       [&to](const Crossing &crossing) {
                                           return crossing.toX == to.tileX && crossing.toY == to.tileY;
                                       }),
                        crossings.end());
    }
}

bool MFTileDependencies::hasTileData(const MFTile &from) const
{
    const KeptTile *keptEntry = kept.find(from);
    const ForgottenTile *forgottenEntry = forgotten.find(TileKey(from));
    return (keptEntry && keptEntry->recorded) || (forgottenEntry && !forgottenEntry->crossings.isEmpty());
}

void MFTileDependencies::addTileInProgress(const MFTile &tile)
{
    use(tile).inProgress = true;
}

void MFTileDependencies::removeTileInProgress(const MFTile &tile)
{
    if (KeptTile *entry = kept.find(tile))
        entry->inProgress = false;
    const TileKey key(tile);
    if (ForgottenTile *entry = forgotten.find(key)) {
        entry->inProgress = false;
        if (entry->crossings.isEmpty())
            forgotten.remove(key);
    }
}

bool MFTileDependencies::isTileInProgress(const MFTile &tile) const
{
    const KeptTile *keptEntry = kept.find(tile);
    if (keptEntry && keptEntry->inProgress)
        return true;
    const ForgottenTile *forgottenEntry = forgotten.find(TileKey(tile));
    return forgottenEntry && forgottenEntry->inProgress;
}

void MFTileDependencies::clear()
{
    kept.clear();
    forgotten.clear();
}

MFTileDependencies::KeptTile &MFTileDependencies::use(const MFTile &tile)
{
    KeptTile &entry = kept.touch(tile);
    // The tile just used is the newest, so at least one other is older while over capacity.
    while (kept.size() > capacity) {
        const auto eldest = kept.takeEldest();
        forget(eldest.first, eldest.second);
    }
    return entry;
}

void MFTileDependencies::forget(const MFTile &tile, const KeptTile &entry)
{
    QVector<Crossing> crossings;
    for (auto to = entry.labels.cbegin(); to != entry.labels.cend(); ++to) {
        for (const LabelOrigin &origin : to.value())
            crossings.append({to.key().tileX, to.key().tileY, origin});
    }
    if (!entry.inProgress && crossings.isEmpty())
        return;
    // A tile drawn again after it was forgotten has both entries; together they are its record.
    ForgottenTile &forgottenEntry = forgotten.touch(TileKey(tile));
    forgottenEntry.inProgress = forgottenEntry.inProgress || entry.inProgress;
    forgottenEntry.crossings += crossings;
    forgottenEntry.crossings.squeeze();
    while (forgotten.size() > forgottenCapacity)
        forgotten.takeEldest();
}

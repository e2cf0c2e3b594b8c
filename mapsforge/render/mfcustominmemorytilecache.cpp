#include "mapsforge/render/mfcustominmemorytilecache.h"

#include "mapsforge/graphics/mftilebitmap.h"
#include "mapsforge/render/mfrendererjob.h"

namespace {

const int CAPACITY = 1000;

} // namespace

bool MFCustomInMemoryTileCache::containsKey(const QSharedPointer<MFRendererJob> &job)
{
    return job && tiles.contains(job->tile);
}

void MFCustomInMemoryTileCache::destroy()
{
    tiles.clear();
}

QSharedPointer<MFTileBitmap> MFCustomInMemoryTileCache::get(const QSharedPointer<MFRendererJob> &)
{
    return {};
}

int MFCustomInMemoryTileCache::getCapacity()
{
    return CAPACITY;
}

int MFCustomInMemoryTileCache::getCapacityFirstLevel()
{
    return CAPACITY;
}

QSharedPointer<MFTileBitmap> MFCustomInMemoryTileCache::getImmediately(const QSharedPointer<MFRendererJob> &)
{
    return {};
}

void MFCustomInMemoryTileCache::purge()
{
    tiles.clear();
}

void MFCustomInMemoryTileCache::put(const QSharedPointer<MFRendererJob> &job, const QSharedPointer<MFTileBitmap> &)
{
    if (job)
        tiles.insert(job->tile);
}

void MFCustomInMemoryTileCache::setWorkingSet(const QSet<QSharedPointer<MFRendererJob>> &jobs)
{
    for (const auto &job : jobs) {
        if (job)
            tiles.insert(job->tile);
    }
}

void MFCustomInMemoryTileCache::insertTile(const MFTile &tile)
{
    tiles.insert(tile);
}

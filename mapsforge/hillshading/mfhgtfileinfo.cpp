#include "mapsforge/hillshading/mfhgtfileinfo.h"

#include "mapsforge/hillshading/mfhgtcache.h"

MFHgtFileInfo::MFHgtFileInfo(QFile *file, double minLatitude, double minLongitude, double maxLatitude,
                             double maxLongitude, MFHgtCache *cache)
    : MFBoundingBox(minLatitude, minLongitude, maxLatitude, maxLongitude)
    , file(file)
    , size(file ? file->size() : 0)
    , cache(cache)
{
}

MFHgtFileInfo::~MFHgtFileInfo() = default;

QIODevice *MFHgtFileInfo::openStream()
{
    if (!file)
        return nullptr;
    if (file->isOpen())
        return file->seek(0) ? file.get() : nullptr;
    return file->open(QIODevice::ReadOnly) ? file.get() : nullptr;
}

QSharedPointer<MFHillshadingBitmap> MFHgtFileInfo::currentBitmap()
{
    const QSharedPointer<MFLazyFuture> future = currentFuture.toStrongRef();
    return future ? future->get() : QSharedPointer<MFHillshadingBitmap>();
}

QSharedPointer<MFHgtFileInfo> MFHgtFileInfo::getNeighbour(MFShadingBorder border) const
{
    const int lat = int(maxLatitude);
    const int lon = int(minLongitude);
    switch (border) {
    case MFShadingBorder::WEST:
        return cache->fileInfo(MFHgtTileKey(lat, lon - 1));
    case MFShadingBorder::EAST:
        return cache->fileInfo(MFHgtTileKey(lat, lon + 1));
    case MFShadingBorder::NORTH:
        return cache->fileInfo(MFHgtTileKey(lat + 1, lon));
    case MFShadingBorder::SOUTH:
        return cache->fileInfo(MFHgtTileKey(lat - 1, lon));
    }
    return QSharedPointer<MFHgtFileInfo>();
}

QSharedPointer<MFLazyFuture> MFHgtFileInfo::getBitmapFuture(double pxPerLat, double pxPerLon)
{
    if (cache->isInterpolationOverlap()) {
        const int n = cache->getAlgorithm()->getAxisLength(this);
        if (pxPerLat > n || pxPerLon > n)
            return getMergedFuture();
    }
    return getUnmergedFuture();
}

QSharedPointer<MFLazyFuture> MFHgtFileInfo::newLoadFuture()
{
    const QSharedPointer<MFLazyFuture> future(new MFHgtCache::LoadUnmergedFuture(cache, this));
    currentFuture = future;
    return future;
}

QSharedPointer<MFLazyFuture> MFHgtFileInfo::getUnmergedFuture()
{
    QSharedPointer<MFLazyFuture> future = currentFuture.toStrongRef();
    if (!future)
        future = newLoadFuture();
    const QSharedPointer<MFLazyFuture> evicted = cache->getMainLru().markUsed(future);
    if (MFHgtCache::FutureLru *secondary = cache->getSecondaryLru())
        secondary->markUsed(evicted);
    return future;
}

QSharedPointer<MFLazyFuture> MFHgtFileInfo::getMergedFuture()
{
    const QSharedPointer<MFLazyFuture> live = currentFuture.toStrongRef();
    QSharedPointer<MFLazyFuture> result;
    if (live && live->getKind() == MFLazyFuture::MergeOverlap) {
        result = live;
    } else if (live) {
        result.reset(new MFHgtCache::MergeOverlapFuture(cache, this, live));
        currentFuture = result;
        if (MFHgtCache::FutureLru *secondary = cache->getSecondaryLru())
            secondary->append(live);
    } else {
        const QSharedPointer<MFLazyFuture> load(new MFHgtCache::LoadUnmergedFuture(cache, this));
        result.reset(new MFHgtCache::MergeOverlapFuture(cache, this, load));
        currentFuture = result;
    }
    cache->getMainLru().markUsed(result);
    return result;
}

QSharedPointer<MFLazyFuture> MFHgtFileInfo::getMergePartner()
{
    const QSharedPointer<MFLazyFuture> live = currentFuture.toStrongRef();
    MFHgtCache::FutureLru *secondary = cache->getSecondaryLru();
    if (live && live->getKind() == MFLazyFuture::MergeOverlap) {
        cache->getMainLru().markUsed(live);
        return static_cast<MFHgtCache::MergeOverlapFuture *>(live.data())->getLoadFuture();
    }
    const QSharedPointer<MFLazyFuture> partner = live ? live : newLoadFuture();
    if (secondary)
        secondary->markUsed(partner);
    return partner;
}

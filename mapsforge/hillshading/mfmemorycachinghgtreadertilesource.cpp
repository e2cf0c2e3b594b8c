#include "mapsforge/hillshading/mfmemorycachinghgtreadertilesource.h"

#include "mapsforge/graphics/mfgraphicfactory.h"
#include "mapsforge/graphics/mfhillshadingbitmap.h"
#include "mapsforge/hillshading/mfhgtcache.h"
#include "mapsforge/hillshading/mfshadingalgorithm.h"

MFMemoryCachingHgtReaderTileSource::MFMemoryCachingHgtReaderTileSource(
    const QString &demFolder, const QSharedPointer<MFShadingAlgorithm> &algorithm,
    const QSharedPointer<MFGraphicFactory> &graphicFactory)
    : graphicFactory(graphicFactory)
    , demFolder(demFolder)
    , algorithm(algorithm)
{
}

MFMemoryCachingHgtReaderTileSource::~MFMemoryCachingHgtReaderTileSource() = default;

QSharedPointer<MFHillshadingBitmap>
MFMemoryCachingHgtReaderTileSource::getHillshadingBitmap(int latitude, int longitude, double pxPerLat, double pxPerLon)
{
    const QSharedPointer<MFHgtCache> cache = latestCache();
    if (!cache)
        return QSharedPointer<MFHillshadingBitmap>();
    return cache->getHillshadingBitmap(latitude, longitude, pxPerLat, pxPerLon);
}

void MFMemoryCachingHgtReaderTileSource::refreshCache(bool force)
{
    Q_UNUSED(force)
    latestCache();
}

void MFMemoryCachingHgtReaderTileSource::setShadingAlgorithm(const QSharedPointer<MFShadingAlgorithm> &algorithm)
{
    this->algorithm = algorithm;
}

void MFMemoryCachingHgtReaderTileSource::setDemFolder(const QString &demFolder)
{
    this->demFolder = demFolder;
}

void MFMemoryCachingHgtReaderTileSource::setInterpolationOverlap(bool interpolationOverlap)
{
    this->interpolationOverlap = interpolationOverlap;
}

void MFMemoryCachingHgtReaderTileSource::rebuildCache()
{
    forceRebuild = true;
    latestCache();
}

QSharedPointer<MFHgtCache> MFMemoryCachingHgtReaderTileSource::latestCache()
{
    if (demFolder.isEmpty() || !algorithm) {
        currentCache.reset();
        return currentCache;
    }
    if (!currentCache || forceRebuild || currentCache->isInterpolationOverlap() != interpolationOverlap
        || currentCache->getMainCacheSize() != mainCacheSize
        || currentCache->getNeighborCacheSize() != neighborCacheSize || currentCache->getDemFolder() != demFolder
        || currentCache->getAlgorithm() != algorithm) {
        // The old cache goes first, so that two caches never hold their bitmaps at once.
        currentCache.reset();
        currentCache = QSharedPointer<MFHgtCache>::create(demFolder, interpolationOverlap, graphicFactory, algorithm,
                                                          mainCacheSize, neighborCacheSize);
        forceRebuild = false;
    }
    return currentCache;
}

#pragma once

#include <QSharedPointer>
#include <QString>

#include "mapsforge/hillshading/mfshadetilesource.h"

class MFGraphicFactory;
class MFHgtCache;

/// The shade tile source over a folder of HGT files: it keeps one MFHgtCache that matches
/// its settings. The setters only store a value; every request first checks the cache
/// against the settings (folder by text, algorithm by object, overlap, cache sizes) and
/// builds a new one, crawling the folder, when they differ or a rebuild was asked for.
/// Without folder or algorithm there is no cache and every request answers null. A
/// replaced cache goes at once; its bitmaps live on only where a caller still holds them.
///
/// Belongs to the thread that made it, like its cache; nothing is locked.
class MFMemoryCachingHgtReaderTileSource : public MFShadeTileSource
{
public:
    MFMemoryCachingHgtReaderTileSource(const QString &demFolder, const QSharedPointer<MFShadingAlgorithm> &algorithm,
                                       const QSharedPointer<MFGraphicFactory> &graphicFactory);
    ~MFMemoryCachingHgtReaderTileSource() override;

    void prepare() override {}
    QSharedPointer<MFHillshadingBitmap> getHillshadingBitmap(int latitude, int longitude, double pxPerLat,
                                                             double pxPerLon) override;
    void refreshCache(bool force) override;
    void setShadingAlgorithm(const QSharedPointer<MFShadingAlgorithm> &algorithm) override;
    void setDemFolder(const QString &demFolder) override;
    void setInterpolationOverlap(bool interpolationOverlap) override;
    void rebuildCache() override;

    /// The cache in use (null before the first request and while folder or algorithm are missing).
    QSharedPointer<MFHgtCache> getCurrentCache() const { return currentCache; }
    bool isInterpolationOverlap() const { return interpolationOverlap; }
    QString getDemFolder() const { return demFolder; }
    QSharedPointer<MFShadingAlgorithm> getAlgorithm() const { return algorithm; }

private:
    /// The cache for the current settings, built anew when needed; null without folder or algorithm.
    QSharedPointer<MFHgtCache> latestCache();

    QSharedPointer<MFGraphicFactory> graphicFactory;
    QSharedPointer<MFHgtCache> currentCache;
    int mainCacheSize = 4;
    int neighborCacheSize = 4;
    bool interpolationOverlap = true;
    QString demFolder;
    QSharedPointer<MFShadingAlgorithm> algorithm;
    bool forceRebuild = false;
};

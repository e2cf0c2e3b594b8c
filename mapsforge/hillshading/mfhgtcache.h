#pragma once

#include <memory>

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include "mapsforge/graphics/mfgraphicfactory.h"
#include "mapsforge/graphics/mfhillshadingbitmap.h"
#include "mapsforge/hillshading/mfhgtfileinfo.h"
#include "mapsforge/hillshading/mfhgttilekey.h"
#include "mapsforge/hillshading/mflazyfuture.h"
#include "mapsforge/hillshading/mfshadingalgorithm.h"

/// The HGT files of one folder, indexed by cell, turned into hill-shading bitmaps on demand.
/// The folder is crawled once, in the constructor: files whose names hold
/// "[ns]DD[ew]DDD.hgt" (any case) are indexed, the largest per cell; files whose length is
/// not a square number of samples are reported in one warning and skipped.
///
/// Bitmaps are computed lazily and kept for the most recently used cells: the main list
/// holds the futures of the cells asked for, the secondary list (only with interpolation
/// overlap) the unmerged bitmaps that serve as merge partners of neighbours. With overlap,
/// bitmaps carry a one-pixel border that takes the neighbours' edge pixels when the cell is
/// drawn magnified, so that neighbouring cells join without seams.
///
/// A cache, its file infos, futures and bitmaps belong to the thread that made the cache;
/// nothing is locked.
class MFHgtCache
{
public:
    /// The largest file taken: 3601 x 3601 samples (one arc second), the elevation provider's
    /// bound. A larger file (a sparse one costs no disk) would be read whole for each bitmap.
    static constexpr qint64 MAX_SAMPLES_PER_SIDE = 3601;

    /// A recency list of futures, oldest first; the lists are the only owners of futures
    /// between two requests.
    class FutureLru
    {
    public:
        explicit FutureLru(int size)
            : size(size)
        {
        }

        /// Moves the future to the newest place; returns the oldest entry when the list grew
        /// beyond its size, else null. Without capacity (or without a future) the list stays
        /// unchanged and the future itself is returned.
        QSharedPointer<MFLazyFuture> markUsed(const QSharedPointer<MFLazyFuture> &future);
        /// Appends the future without trimming the list.
        void append(const QSharedPointer<MFLazyFuture> &future);

        int getSize() const { return size; }
        const QList<QSharedPointer<MFLazyFuture>> &entries() const { return list; }

    private:
        int size;
        QList<QSharedPointer<MFLazyFuture>> list;
    };

    /// The shading of one file, its border repeating the edge pixels.
    class LoadUnmergedFuture : public MFLazyFuture
    {
    public:
        LoadUnmergedFuture(MFHgtCache *cache, MFHgtFileInfo *fileInfo);

    protected:
        QSharedPointer<MFHillshadingBitmap> calculate() override;

    private:
        MFHgtCache *cache;
        MFHgtFileInfo *fileInfo;
    };

    /// The unmerged bitmap of a file with its border taken from the neighbours, merged in
    /// place.
    class MergeOverlapFuture : public MFLazyFuture
    {
    public:
        MergeOverlapFuture(MFHgtCache *cache, MFHgtFileInfo *fileInfo, const QSharedPointer<MFLazyFuture> &loadFuture);

        QSharedPointer<MFLazyFuture> getLoadFuture() const { return loadFuture; }

    protected:
        QSharedPointer<MFHillshadingBitmap> calculate() override;

    private:
        MFHgtCache *cache;
        MFHgtFileInfo *fileInfo;
        QSharedPointer<MFLazyFuture> loadFuture;
    };

    /// The tile source passes 4 and 4 as the capacities.
    MFHgtCache(const QString &demFolder, bool interpolationOverlap,
               const QSharedPointer<MFGraphicFactory> &graphicFactory,
               const QSharedPointer<MFShadingAlgorithm> &algorithm, int mainCacheSize, int neighborCacheSize);
    ~MFHgtCache();

    MFHgtCache(const MFHgtCache &) = delete;
    MFHgtCache &operator=(const MFHgtCache &) = delete;

    /// The bitmap of the cell (lat, lon) for drawing at pxPerLat x pxPerLon map pixels per
    /// degree, or null when the folder has no file for it or the file cannot be read.
    QSharedPointer<MFHillshadingBitmap> getHillshadingBitmap(int latitude, int longitude, double pxPerLat,
                                                             double pxPerLon);

    QSharedPointer<MFHgtFileInfo> fileInfo(const MFHgtTileKey &key) const { return hgtFiles.value(key); }
    const QHash<MFHgtTileKey, QSharedPointer<MFHgtFileInfo>> &files() const { return hgtFiles; }
    QStringList getProblems() const { return problems; }
    QString getDemFolder() const { return demFolder; }
    bool isInterpolationOverlap() const { return interpolationOverlap; }
    int getMainCacheSize() const { return mainCacheSize; }
    int getNeighborCacheSize() const { return neighborCacheSize; }
    QSharedPointer<MFShadingAlgorithm> getAlgorithm() const { return algorithm; }
    QSharedPointer<MFGraphicFactory> getGraphicFactory() const { return graphicFactory; }
    FutureLru &getMainLru() { return *mainLru; }
    /// Null without interpolation overlap.
    FutureLru *getSecondaryLru() { return secondaryLru.get(); }

private:
    void crawl(const QString &path);
    void mergeBorder(const QSharedPointer<MFHillshadingBitmap> &bitmap, const QSharedPointer<MFHgtFileInfo> &neighbour,
                     MFShadingBorder border);
    static void copyNeighbourEdge(const QSharedPointer<MFHillshadingBitmap> &bitmap,
                                  const QSharedPointer<MFHillshadingBitmap> &other, MFShadingBorder border, int padding,
                                  const QSharedPointer<MFCanvas> &canvas);

    QStringList problems;
    QHash<MFHgtTileKey, QSharedPointer<MFHgtFileInfo>> hgtFiles;
    QString demFolder;
    bool interpolationOverlap;
    QSharedPointer<MFShadingAlgorithm> algorithm;
    int mainCacheSize;
    int neighborCacheSize;
    QSharedPointer<MFGraphicFactory> graphicFactory;
    std::unique_ptr<FutureLru> mainLru;
    std::unique_ptr<FutureLru> secondaryLru;
    QRegularExpression namePattern;
};

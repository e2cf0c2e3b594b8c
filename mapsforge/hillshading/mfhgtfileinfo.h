#pragma once

#include <memory>

#include <QFile>
#include <QWeakPointer>

#include "mapsforge/core/mfboundingbox.h"
#include "mapsforge/hillshading/mfrawhilltilesource.h"
#include "mapsforge/hillshading/mfshadingborder.h"

class MFHgtCache;
class MFLazyFuture;

/// One indexed HGT file of an HGT cache, with its box: for the file of cell (lat, lon) the
/// box runs from lat - 1 to lat and from lon to lon + 1. The file is opened on first use and
/// closed with the info.
///
/// The info remembers the future last made for it only weakly: the cache's recency lists
/// (and callers) keep futures alive. The future operations choose between the plain bitmap
/// and the one merged with its neighbours' edges and record the choice in the lists.
class MFHgtFileInfo : public MFRawHillTileSource, public MFBoundingBox
{
public:
    /// Takes ownership of file.
    MFHgtFileInfo(QFile *file, double minLatitude, double minLongitude, double maxLatitude, double maxLongitude,
                  MFHgtCache *cache);
    ~MFHgtFileInfo() override;

    qint64 getSize() const override { return size; }
    /// Rewinds the file when it is open, else opens it read-only; null when that fails.
    QIODevice *openStream() override;
    /// The bitmap of the live future (computed now when needed), or null without one.
    QSharedPointer<MFHillshadingBitmap> currentBitmap() override;
    double northLatitude() const override { return maxLatitude; }
    double southLatitude() const override { return minLatitude; }
    double westLongitude() const override { return minLongitude; }
    double eastLongitude() const override { return maxLongitude; }

    /// The cache's file for the cell beyond the border, or null.
    QSharedPointer<MFHgtFileInfo> getNeighbour(MFShadingBorder border) const;

    /// The merged future when overlap is on and the cell is drawn magnified (more pixels
    /// per degree than the axis length), else the unmerged one.
    QSharedPointer<MFLazyFuture> getBitmapFuture(double pxPerLat, double pxPerLon);
    QSharedPointer<MFLazyFuture> getUnmergedFuture();
    QSharedPointer<MFLazyFuture> getMergedFuture();
    /// The unmerged future whose bitmap a neighbour merges into its border.
    QSharedPointer<MFLazyFuture> getMergePartner();

private:
    QSharedPointer<MFLazyFuture> newLoadFuture();

    std::unique_ptr<QFile> file;
    QWeakPointer<MFLazyFuture> currentFuture;
    qint64 size;
    MFHgtCache *cache;
};

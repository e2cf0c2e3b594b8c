#pragma once

#include <QSharedPointer>
#include <QString>

class MFHillshadingBitmap;
class MFShadingAlgorithm;

/// Where a hill-shading configuration gets the shading bitmaps of the 1 x 1 degree cells.
/// A source belongs to the thread that made it; nothing is locked.
class MFShadeTileSource
{
public:
    virtual ~MFShadeTileSource() = default;

    /// Work to do before the first request.
    virtual void prepare() = 0;
    /// The bitmap of the cell whose south-west corner is (latitude, longitude), drawn at
    /// pxPerLat x pxPerLon map pixels per degree, or null.
    virtual QSharedPointer<MFHillshadingBitmap> getHillshadingBitmap(int latitude, int longitude, double pxPerLat,
                                                                     double pxPerLon) = 0;
    /// Brings the cache up to date with the settings (the flag is not used).
    virtual void refreshCache(bool force) = 0;
    virtual void setShadingAlgorithm(const QSharedPointer<MFShadingAlgorithm> &algorithm) = 0;
    virtual void setDemFolder(const QString &demFolder) = 0;
    virtual void setInterpolationOverlap(bool interpolationOverlap) = 0;
    /// Builds a new cache now, crawling the folder again.
    virtual void rebuildCache() = 0;
};

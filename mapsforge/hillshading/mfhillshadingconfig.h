#pragma once

#include <QSharedPointer>
#include <QString>

class MFGraphicFactory;
class MFHillshadingBitmap;
class MFShadeTileSource;
class MFShadingAlgorithm;

/// The hill shading of a renderer: the shade tile source that answers the cell bitmaps,
/// and the factor that scales every instruction's magnitude (1.0).
///
/// Lives as long as the renderer or provider thread that made it and belongs to that
/// thread, with its tile source and caches; nothing is locked.
class MFHillshadingConfig
{
public:
    /// Without a tile source, a new MFMemoryCachingHgtReaderTileSource over the folder; the
    /// folder and the algorithm are then set on the source in that order.
    MFHillshadingConfig(const QString &demFolder, const QSharedPointer<MFGraphicFactory> &graphicFactory,
                        const QSharedPointer<MFShadeTileSource> &tileSource,
                        const QSharedPointer<MFShadingAlgorithm> &algorithm);

    void setInterpolationOverlap(bool interpolationOverlap);
    /// Gives the tile source a new cache, which indexes the folder again.
    void prepareTileSource();
    /// The bitmap of the cell with the south-west corner (latitude, longitude), or null.
    /// A cell next to the antimeridian (west edge beyond 178° east or west) without a
    /// bitmap is asked for once more under the same place's longitude in -180 to 179, so
    /// that the cell at 180° finds the file "W180".
    QSharedPointer<MFHillshadingBitmap> getShadingTile(int latitude, int longitude, double pxPerLat, double pxPerLon);

    float getMagnitudeScaleFactor() const { return magnitudeScaleFactor; }
    void setMagnitudeScaleFactor(float factor) { magnitudeScaleFactor = factor; }
    QSharedPointer<MFShadeTileSource> getTileSource() const { return tileSource; }

private:
    QSharedPointer<MFShadeTileSource> tileSource;
    float magnitudeScaleFactor = 1.0f;
};

#include "mapsforge/hillshading/mfhillshadingconfig.h"

#include "mapsforge/graphics/mfhillshadingbitmap.h"
#include "mapsforge/hillshading/mfmemorycachinghgtreadertilesource.h"
#include "mapsforge/hillshading/mfshadetilesource.h"

MFHillshadingConfig::MFHillshadingConfig(const QString &demFolder,
                                         const QSharedPointer<MFGraphicFactory> &graphicFactory,
                                         const QSharedPointer<MFShadeTileSource> &tileSource,
                                         const QSharedPointer<MFShadingAlgorithm> &algorithm)
    : tileSource(tileSource)
{
    if (!this->tileSource)
        this->tileSource =
            QSharedPointer<MFMemoryCachingHgtReaderTileSource>::create(demFolder, algorithm, graphicFactory);
    this->tileSource->setDemFolder(demFolder);
    this->tileSource->setShadingAlgorithm(algorithm);
}

void MFHillshadingConfig::setInterpolationOverlap(bool interpolationOverlap)
{
    if (tileSource)
        tileSource->setInterpolationOverlap(interpolationOverlap);
}

void MFHillshadingConfig::prepareTileSource()
{
    if (tileSource)
        tileSource->rebuildCache();
}

QSharedPointer<MFHillshadingBitmap> MFHillshadingConfig::getShadingTile(int latitude, int longitude, double pxPerLat,
                                                                        double pxPerLon)
{
    if (!tileSource)
        return QSharedPointer<MFHillshadingBitmap>();
    QSharedPointer<MFHillshadingBitmap> bitmap =
        tileSource->getHillshadingBitmap(latitude, longitude, pxPerLat, pxPerLon);
    if (bitmap || (longitude <= 178 && longitude >= -178))
        return bitmap;
    const int wrapped = int(((qint64(longitude) + 180) % 360 + 360) % 360 - 180);
    if (wrapped == longitude)
        return bitmap;
    return tileSource->getHillshadingBitmap(latitude, wrapped, pxPerLat, pxPerLon);
}

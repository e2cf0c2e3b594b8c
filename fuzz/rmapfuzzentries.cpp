#include "rmapfuzzentries.h"

#include <QTemporaryFile>

#include <cmath>
#include <memory>

#include "genericonlinemap/rmap/rmapfile.h"
#include "mapsforge/core/mfmercatorprojection.h"

namespace {

bool check(bool condition, const QString &reason, QString *failure)
{
    if (!condition && failure)
        *failure = reason;
    return condition;
}

// Writes the input to a temporary file that lives as long as the returned object.
std::unique_ptr<QTemporaryFile> writeInput(const uint8_t *data, size_t size, QString *failure)
{
    auto file = std::make_unique<QTemporaryFile>();
    if (!file->open() || file->write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size)) {
        *failure = QStringLiteral("cannot write the temporary file");
        return nullptr;
    }
    file->close();
    return file;
}

} // namespace

bool fuzzRMapGetTile(const uint8_t *data, size_t size, QString *failure)
{
    const auto file = writeInput(data, size, failure);
    if (!file)
        return false;
    RMapFile reader;
    if (!reader.open(file->fileName()))
        return true;

    qint64 tiles = 0;
    for (const RMapLayer &layer : reader.getLayers())
        tiles += layer.tileOffsets.size();
    // Small tiles keep the inputs fast; the drawing does not depend on the size.
    const int tileSize = 64;
    const QGeoCoordinate centre = reader.getBoundingBox().center();
    const int defaultZoom = reader.getDefaultZoom();
    qint64 draws = 0;
    for (const int zoom : {0, 2, defaultZoom, defaultZoom + 3, 22}) {
        if (zoom < 0 || zoom > 22)
            continue;
        const QImage image = reader.getTile(MFMercatorProjection::longitudeToTileX(centre.longitude(), zoom),
                                            MFMercatorProjection::latitudeToTileY(centre.latitude(), zoom), zoom,
                                            tileSize, zoom % 2 == 0);
        ++draws;
        if (!check(image.size() == QSize(tileSize, tileSize) && image.format() == QImage::Format_ARGB32,
                   QStringLiteral("the zoom %1 tile is no %2-pixel image").arg(zoom).arg(tileSize), failure)
            || !check(reader.getTileReadCount() <= draws * tiles,
                      QStringLiteral("%1 source tiles read of %2").arg(reader.getTileReadCount()).arg(tiles),
                      failure)) {
            return false;
        }
    }
    return true;
}

bool fuzzRMapFileOpen(const uint8_t *data, size_t size, QString *failure)
{
    const auto file = writeInput(data, size, failure);
    if (!file)
        return false;

    RMapFile reader;
    QString errorMessage;
    if (!reader.open(file->fileName(), &errorMessage))
        return true;

    const QVector<RMapLayer> &layers = reader.getLayers();
    if (!check(!layers.isEmpty(), QStringLiteral("opened without a layer"), failure)
        || !check(reader.getWidth() > 0 && reader.getHeight() > 0 && reader.getTileWidth() > 0
                      && reader.getTileHeight() > 0,
                  QStringLiteral("opened with a size that is not positive"), failure)
        || !check(reader.getBoundingBox().isValid(), QStringLiteral("opened with an invalid box"), failure)
        || !check(reader.getDefaultZoom() >= reader.getMinZoom() && reader.getDefaultZoom() <= reader.getMaxZoom(),
                  QStringLiteral("default zoom %1 outside the zoom range").arg(reader.getDefaultZoom()), failure)
        || !check(
            std::isfinite(reader.getResolutionX()) && std::isfinite(reader.getResolutionY())
                && reader.getResolutionX() != 0.0 && reader.getResolutionY() != 0.0,
            QStringLiteral("opened with resolutions %1, %2").arg(reader.getResolutionX()).arg(reader.getResolutionY()),
            failure)
        || !check(errorMessage.isEmpty(), QStringLiteral("an error text on success"), failure)) {
        return false;
    }
    qint64 tiles = 0;
    for (const RMapLayer &layer : layers) {
        tiles += layer.tileOffsets.size();
        if (!check(layer.width > 0 && layer.height != 0 && layer.tilesX >= 0 && layer.tilesY >= 0
                       && layer.tileOffsets.size() == qint64(layer.tilesX) * layer.tilesY,
                   QStringLiteral("a layer whose sizes do not agree"), failure)
            || !check(std::isfinite(layer.resolutionX) && std::isfinite(layer.resolutionY),
                      QStringLiteral("a layer without finite resolutions"), failure)) {
            return false;
        }
    }
    // Every offset read took eight bytes of the file.
    if (!check(tiles * 8 <= qint64(size), QStringLiteral("more tile offsets than the file holds"), failure))
        return false;
    const RMapLayer &layer = reader.findLayerForResolution(reader.getResolutionX() * 3.0);
    return check(&layer >= layers.constData() && &layer < layers.constData() + layers.size(),
                 QStringLiteral("a layer choice that is none of the reader's layers"), failure);
}

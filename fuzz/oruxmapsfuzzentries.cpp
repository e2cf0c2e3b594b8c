#include "oruxmapsfuzzentries.h"

#include <QBuffer>
#include <QFile>
#include <QGeoCoordinate>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

#include "genericonlinemap/sqlite/oruxmaps/oruxmapsqlitefile.h"
#include "mapsforge/core/mfmercatorprojection.h"
#include "platform/sqlite/sqlitedatabase.h"

namespace {

bool check(bool condition, const QString &reason, QString *failure)
{
    if (!condition && failure)
        *failure = reason;
    return condition;
}

// A 16-pixel chunk image as SQL hex text.
QString chunkHex()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(qRgb(40, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toHex());
}

// The map folder of this process: its database is written once, the calibration file for
// every input. Chunks at levels 12 and 14, most of them images, one of them undecodable.
const QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    static const bool written = [] {
        vdsqlite::SQLiteDatabase database(dir.filePath(QStringLiteral("map.db")));
        const QString image = chunkHex();
        database.ExecuteSql(QStringLiteral("CREATE TABLE tiles (x int, y int, z int, image blob, "
                                           "PRIMARY KEY (x, y, z));"
                                           "INSERT INTO tiles VALUES (0, 0, 12, x'%1'), (1, 0, 12, x'%1'), "
                                           "(0, 0, 14, x'%1'), (1, 1, 14, x'%1'), (3, 2, 14, x'%1'), "
                                           "(2, 2, 14, x'00');")
                                .arg(image));
        return true;
    }();
    Q_UNUSED(written)
    return dir;
}

// Writes the input as the folder's calibration file; its path, or empty on failure.
QString writeCalibration(const uint8_t *data, size_t size, QString *failure)
{
    const QTemporaryDir &dir = folder();
    if (!check(dir.isValid(), QStringLiteral("no temporary folder"), failure))
        return QString();
    const QString path = dir.filePath(QStringLiteral("map.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size)) {
        *failure = QStringLiteral("cannot write the calibration file");
        return QString();
    }
    return path;
}

// Every parameter the reader itself writes into a definition.
bool ownParameters(const QString &definition)
{
    static const QSet<QString> known{QStringLiteral("proj"),   QStringLiteral("zone"),    QStringLiteral("lat_0"),
                                     QStringLiteral("lon_0"),  QStringLiteral("k"),       QStringLiteral("k_0"),
                                     QStringLiteral("x_0"),    QStringLiteral("y_0"),     QStringLiteral("datum"),
                                     QStringLiteral("units"),  QStringLiteral("no_defs"), QStringLiteral("ellps"),
                                     QStringLiteral("towgs84")};
    const QStringList terms = definition.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &term : terms) {
        if (!term.startsWith(QLatin1Char('+')) || !known.contains(term.mid(1).section(QLatin1Char('='), 0, 0)))
            return false;
    }
    return true;
}

} // namespace

bool fuzzOruxmapsOpen(const uint8_t *data, size_t size, QString *failure)
{
    const QString path = writeCalibration(data, size, failure);
    if (path.isEmpty())
        return false;

    const auto parsed = OruxmapsCalibration::parseCalibrationFile(path);
    OruxmapsSqliteFile reader(path);
    QString message;
    const bool opened = reader.open(&message);
    if (!check(bool(parsed) == bool(reader.getCalibration()), QStringLiteral("the parser and open() disagree"), failure)
        || !check(!opened || parsed, QStringLiteral("opened without a calibration"), failure))
        return false;
    if (!parsed)
        return true;

    const QList<OruxmapsMapLayer> &layers = reader.getCalibration()->layers;
    if (!check(layers.size() == parsed->layers.size() && !layers.isEmpty()
                   && layers.size() <= OruxmapsCalibration::MAX_LAYERS,
               QStringLiteral("%1 layers").arg(layers.size()), failure))
        return false;
    for (const OruxmapsMapLayer &layer : layers) {
        if (!check(layer.calibrationPoints.size() <= OruxmapsCalibration::MAX_CALIBRATION_POINTS,
                   QStringLiteral("%1 calibration points").arg(layer.calibrationPoints.size()), failure)
            || !check(ownParameters(OruxmapsSqliteFile::projectionDefinition(layer.chunks.projection)),
                      QStringLiteral("a pasted PROJ parameter in '%1'").arg(layer.chunks.projection), failure))
            return false;
    }

    if (!opened) {
        const bool known =
            message.isEmpty()
            || message
                   == QStringLiteral("The map projection '%1' could not be determined. Please contact us.")
                          .arg(message.section(QLatin1Char('\''), 1, -2));
        return check(known, QStringLiteral("an unknown error text: ") + message, failure);
    }
    if (!check(message.isEmpty(), QStringLiteral("an error text on success"), failure)
        || !check(reader.getMinZoom() == 12 && reader.getMaxZoom() == 14,
                  QStringLiteral("zoom range %1 to %2").arg(reader.getMinZoom()).arg(reader.getMaxZoom()), failure))
        return false;
    for (const OruxmapsMapLayer &layer : layers) {
        if (!check(bool(layer.projectionHandle), QStringLiteral("a layer without a projection"), failure))
            return false;
        if (!layer.drawable)
            continue;
        const bool finite = std::isfinite(layer.projectedLeft) && std::isfinite(layer.projectedTop)
                            && std::isfinite(layer.projectedRight) && std::isfinite(layer.projectedBottom);
        if (!check(layer.width > 0 && layer.height > 0 && layer.chunks.imgWidth > 0 && layer.chunks.imgHeight > 0,
                   QStringLiteral("a drawable layer with a size that is not positive"), failure)
            || !check(finite && layer.projectedLeft < layer.projectedRight
                          && layer.projectedTop > layer.projectedBottom,
                      QStringLiteral("a drawable layer without an area"), failure))
            return false;
    }
    return true;
}

bool fuzzOruxmapsGetTile(const uint8_t *data, size_t size, QString *failure)
{
    const QString path = writeCalibration(data, size, failure);
    if (path.isEmpty())
        return false;
    OruxmapsSqliteFile reader(path);
    if (!reader.open())
        return true;

    // Small tiles keep the inputs fast; the drawing does not depend on the size.
    const int tileSize = 64;
    QGeoCoordinate centre = reader.getBoundingBox().center();
    if (!centre.isValid())
        centre = QGeoCoordinate(0, 0);
    const double latitude = std::max(-85.0, std::min(85.0, centre.latitude()));
    int draws = 0;
    for (const int zoom : {0, 2, 12, 13, 14, 17, 22}) {
        const int last = (1 << zoom) - 1;
        const int x = std::max(0, std::min(last, MFMercatorProjection::longitudeToTileX(centre.longitude(), zoom)));
        const int y = std::max(0, std::min(last, MFMercatorProjection::latitudeToTileY(latitude, zoom)));
        const QImage image = reader.getTile(x, y, zoom, tileSize, zoom % 2 == 0);
        ++draws;
        if (!check(image.size() == QSize(tileSize, tileSize) && image.format() == QImage::Format_ARGB32,
                   QStringLiteral("the zoom %1 tile is no %2-pixel image").arg(zoom).arg(tileSize), failure)
            || !check(reader.getTileQueryCount() <= draws && reader.getChunkReadCount() <= 100 * draws,
                      QStringLiteral("%1 queries and %2 chunks for %3 tiles")
                          .arg(reader.getTileQueryCount())
                          .arg(reader.getChunkReadCount())
                          .arg(draws),
                      failure))
            return false;
    }
    return true;
}

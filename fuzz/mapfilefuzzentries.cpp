#include "mapfilefuzzentries.h"

#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/reader/mfmapfile.h"

namespace {

// At most this many tiles a side per zoom level: the reads stay quick whatever the header says.
constexpr int TILES_PER_SIDE = 4;

// The number of POIs and ways of a read, -1 for a null result.
qint64 recordsOf(const QSharedPointer<MFMapReadResult> &result)
{
    return result ? result->pois.size() + result->ways.size() : -1;
}

bool readAll(MFMapFile &map, qint64 size, QString *failure)
{
    const QSharedPointer<MFMapFileInfo> info = map.getMapFileInfo();
    const MFBoundingBox &box = info->boundingBox;
    const int lowest = qBound(0, info->zoomLevelMin, 22);
    const int highest = qBound(lowest, info->zoomLevelMax + 1, 23);
    for (int zoomLevel = lowest; zoomLevel <= highest; ++zoomLevel) {
        const int left = MFMercatorProjection::longitudeToTileX(qBound(-180.0, box.minLongitude, 180.0), zoomLevel);
        const int top = MFMercatorProjection::latitudeToTileY(qBound(-85.0, box.maxLatitude, 85.0), zoomLevel);
        const int last = MFTile::getMaxTileNumber(zoomLevel);
        for (int x = left; x < left + TILES_PER_SIDE && x <= last; ++x) {
            for (int y = top; y < top + TILES_PER_SIDE && y <= last; ++y) {
                const MFTile tile(x, y, zoomLevel, 256);
                for (const auto selector :
                     {MFReadSelector::SELECT_ALL, MFReadSelector::SELECT_LABELS, MFReadSelector::SELECT_POIS}) {
                    const qint64 first = recordsOf(map.readMapData(tile, tile, selector));
                    const qint64 second = recordsOf(map.readMapData(tile, tile, selector));
                    if (first > size) {
                        *failure =
                            QStringLiteral("%1 records from %2 bytes in %3").arg(first).arg(size).arg(tile.toString());
                        return false;
                    }
                    if (first != second) {
                        *failure =
                            QStringLiteral("%1 records, then %2 in %3").arg(first).arg(second).arg(tile.toString());
                        return false;
                    }
                }
            }
        }
    }
    return true;
}

} // namespace

bool fuzzMapFile(const uint8_t *data, size_t size, QString *failure)
{
    static QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("input.map"));
    // The reader's warnings are expected here; the checks are the fuzzer's.
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("vordanthis.mapsforge=false"));
        return true;
    }();
    Q_UNUSED(quiet)

    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || out.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size)) {
        *failure = QStringLiteral("cannot write ") + path;
        return false;
    }
    out.close();

    MFMapFile map(new QFile(path), QStringLiteral("en"));
    if (!map.open())
        return true;
    return readAll(map, qint64(size), failure);
}

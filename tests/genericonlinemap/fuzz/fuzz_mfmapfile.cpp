// libFuzzer entry point: arbitrary bytes read as a Mapsforge map file. The bytes are written to
// a temporary file, opened with MFMapFile and read tile by tile over the header's area at every
// zoom level its sub-files serve, with each selector. Any crash, hang or sanitizer report is a
// fault of the reader. Built only where the compiler supports -fsanitize=fuzzer (clang); seed
// it with the test maps:
//   fuzz_mfmapfile -max_len=200000 CORPUS build/tests/data/mapsforge

#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

#include "genericonlinemap/mapsforge/mfmapfile.h"
#include "genericonlinemap/mapsforge/mfmercatorprojection.h"

namespace {

// At most this many tiles a side per zoom level: the reads stay quick whatever the header says.
constexpr int TILES_PER_SIDE = 4;

void readAll(MFMapFile &map)
{
    const QSharedPointer<MFMapFileInfo> info = map.getMapFileInfo();
    const MFBoundingBox &box = info->boundingBox;
    const int lowest = qBound(0, info->zoomLevelMin, 22);
    const int highest = qBound(lowest, info->zoomLevelMax + 1, 23);
    for (int zoomLevel = lowest; zoomLevel <= highest; ++zoomLevel) {
        const int left = MFMercatorProjection::longitudeToTileX(qBound(-180.0, box.minLongitude, 180.0), zoomLevel);
        const int top = MFMercatorProjection::latitudeToTileY(qBound(-85.0, box.maxLatitude, 85.0), zoomLevel);
        for (int x = left; x < left + TILES_PER_SIDE && x <= MFTile::getMaxTileNumber(zoomLevel); ++x) {
            for (int y = top; y < top + TILES_PER_SIDE && y <= MFTile::getMaxTileNumber(zoomLevel); ++y) {
                const MFTile tile(x, y, zoomLevel, 256);
                map.readMapData(tile, tile, MFReadSelector::SELECT_ALL);
                map.readMapData(tile, tile, MFReadSelector::SELECT_LABELS);
                map.readMapData(tile, tile, MFReadSelector::SELECT_POIS);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("input.map"));
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("vordanthis.mapsforge=false"));
        return true;
    }();
    Q_UNUSED(quiet)

    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    out.write(reinterpret_cast<const char *>(data), qint64(size));
    out.close();

    MFMapFile map(new QFile(path), QStringLiteral("en"));
    if (map.open())
        readAll(map);
    return 0;
}

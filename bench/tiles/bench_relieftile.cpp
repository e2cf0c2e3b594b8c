// Measures the relief provider: the time per 256-px relief tile inside one elevation cell
// whose file is loaded, served through an engine of the plugin, side by side with a bare
// loop that samples the same 65,536 points with getInterpolatedAltitude, colours them with
// a precomputed table and encodes the PNG at zlib's fastest level. Prints both and the ratio
// (goal: within 1.3x).

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "elevation/hgtelevationdataprovider.h"
#include "genericonlinemap/defaultmappluginglobalsettings.h"
#include "genericonlinemap/qgeotiledmappingmanagerenginegenericonlinemap.h"
#include "genericonlinemap/qgeotilefetchergenericonlinemap.h"
#include "genericonlinemap/reliefproviderthread.h"
#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/core/mftile.h"
#include "platform/location/geotiledmapreply.h"

namespace {

constexpr int SIDE = 1201;
constexpr int TILES = 40;
constexpr int ZOOM = 13;

// A 3-arc-second cell whose height rises from 200 m in the north to 3800 m in the south.
bool writeRampCell(const QString &path)
{
    QByteArray bytes(SIDE * SIDE * 2, '\0');
    for (int row = 0; row < SIDE; ++row) {
        const int height = 200 + row * 3;
        for (int column = 0; column < SIDE; ++column) {
            bytes[2 * (row * SIDE + column)] = char((height >> 8) & 0xff);
            bytes[2 * (row * SIDE + column) + 1] = char(height & 0xff);
        }
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

GeoTileSpec specAt(int index, int version)
{
    const int x = MFMercatorProjection::longitudeToTileX(11.1, ZOOM) + index % 8;
    const int y = MFMercatorProjection::latitudeToTileY(46.9, ZOOM) + index / 8;
    return GeoTileSpec(QStringLiteral("genericonlinemap"), 0, ZOOM, x, y, version);
}

double engineMsPerTile(QGeoTiledMappingManagerEngineGenericOnlineMap &engine)
{
    auto fetchOne = [&engine](int index) {
        std::unique_ptr<GeoTiledMapReply> reply(
            engine.fetcher()->getTileImage(specAt(index, engine.fetcher()->tileVersion())));
        while (!reply->isFinished())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return reply->mapImageData().size();
    };
    fetchOne(0); // loads the file
    QElapsedTimer clock;
    clock.start();
    qint64 bytes = 0;
    for (int i = 0; i < TILES; ++i)
        bytes += fetchOne(i);
    const double ms = clock.nsecsElapsed() / 1e6 / TILES;
    std::printf("relief tile through the provider thread: %.3f ms per tile (%lld bytes)\n", ms, bytes);
    return ms;
}

double bareMsPerTile(const QString &path)
{
    int arcSeconds = 0;
    int samples = 0;
    const QByteArray data = HgtElevationDataProvider::loadHgtFile(path, &arcSeconds, &samples, true);
    // One colour per metre from 0 to 5000 m of the default scheme.
    const ReliefProviderThread::Options options = ReliefProviderThread::optionsOf({});
    QVector<quint32> table(5001);
    for (int h = 0; h <= 5000; ++h)
        ReliefProviderThread::colourOf(float(h), options, reinterpret_cast<uchar *>(&table[h]));
    QImage image(256, 256, QImage::Format_RGBA8888);
    QElapsedTimer clock;
    clock.start();
    qint64 bytes = 0;
    for (int i = 0; i < TILES; ++i) {
        const GeoTileSpec spec = specAt(i, 0);
        const MFBoundingBox box = MFTile(spec.x(), spec.y(), spec.zoom(), 256).getBoundingBox();
        const qint64 mapSize = MFMercatorProjection::getMapSize(ZOOM, 256);
        for (int r = 0; r < 256; ++r) {
            const double latitude = MFMercatorProjection::pixelYToLatitude(double(spec.y()) * 256 + r, mapSize);
            auto *line = reinterpret_cast<quint32 *>(image.scanLine(r));
            for (int c = 0; c < 256; ++c) {
                const double longitude = box.minLongitude + c * (box.maxLongitude - box.minLongitude) / 256;
                const float h =
                    HgtElevationDataProvider::getInterpolatedAltitude(latitude, longitude, arcSeconds, samples, &data);
                line[c] = table[qBound(0, int(h), 5000)];
            }
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // Quality 89: zlib level 1 in Qt's PNG writer.
        image.save(&buffer, "PNG", 89);
        bytes += png.size();
    }
    const double ms = clock.nsecsElapsed() / 1e6 / TILES;
    std::printf("bare loop (sample, table colour, PNG): %.3f ms per tile (%lld bytes)\n", ms, bytes);
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("N46E011.hgt"));
    if (!folder.isValid() || !writeRampCell(path)) {
        std::fprintf(stderr, "cannot write the elevation cell\n");
        return 1;
    }
    DefaultMapPluginGlobalSettings settings;
    settings.set_elevationDataCachePath(folder.path());
    settings.set_mapsforgeTileSize(256);
    QGeoTiledMappingManagerEngineGenericOnlineMap::setGlobalSettings(&settings);
    QGeoTiledMappingManagerEngineGenericOnlineMap engine(
        QVariantMap{{QStringLiteral("mapId"), QStringLiteral("main")}});
    TileMapSnapshot map;
    map.valid = true;
    map.dbRowId = 1;
    map.mapType = TileMapSnapshot::MT_Relief;
    map.minZoom = 0;
    map.maxZoom = 20;
    engine.setMap(map, TileStyleSnapshot(), {});

    const double provider = engineMsPerTile(engine);
    const double bare = bareMsPerTile(path);
    std::printf("RATIO provider / bare loop: %.2f (goal 1.3)\n", provider / qMax(1e-9, bare));
    return 0;
}

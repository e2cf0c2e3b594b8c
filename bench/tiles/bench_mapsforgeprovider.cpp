// Measures the Mapsforge provider on the dense town (dense-town.map, made by the build) with the
// built-in theme and 256-px tiles:
// - tiles per second through an engine of the plugin (every tile of the square around the
//   town's centre at zooms 12 to 17 enqueued at once, timed to the last answer), side by side
//   with the same renderer and job called directly on one thread, the renderer alone without any
//   encoding; prints both and the ratio (goal: within 1.1x);
// - the disk tier on the tiles the provider answered: the time the GUI thread spends handing
//   them to a memory cache with a disk tier, and the time its writer takes to compress and store
//   them all (PNG at zlib's fastest level, on the writer's thread), per tile and in bytes;
// - a view's worth: the 24 tiles of a 1280 x 800 view at zoom 16 around the centre, from
//   enqueue to the last answer, the first view after a map change (store, theme and renderer
//   made) and a warm one (goal: under 200 ms);
// - the PNG bytes per tile and the encoding time per tile;
// - the ways a drawn tile may go to the caches, on the same tiles: PNG without compression
//   (zlib level 0), PNG at zlib's fastest level 1 (as hill shading stores its tiles), and the
//   image handed over unencoded; for each the bytes per tile (what the memory tier charges and
//   the disk tier stores), the encoding and the decoding time per tile;
// - a long session: 40,000 different tiles (the same square at zooms 22, 21, ... until there
//   are enough) drawn one after the other by one renderer, with the process's
//   resident memory every 5,000 tiles and its growth from the 10,000th tile to the last (goal:
//   flat, less than 16 MB; it grew with every tile while the record of labels crossing tile
//   borders kept every drawn tile).

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

#include "densetownsquare.h"
#include "genericonlinemap/databasecache.h"
#include "genericonlinemap/defaultmappluginglobalsettings.h"
#include "genericonlinemap/mapsforgetileproviderthread.h"
#include "genericonlinemap/mapsforgetilesupport.h"
#include "genericonlinemap/qgeocustomtilecache.h"
#include "genericonlinemap/qgeotiledmappingmanagerenginegenericonlinemap.h"
#include "genericonlinemap/qgeotilefetchergenericonlinemap.h"
#include "osmarender/osmarenderresources.h"
#include "platform/location/geotiledmapreply.h"
#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqlitestatement.h"
#include "support/testpaths.h"

namespace {

using Engine = QGeoTiledMappingManagerEngineGenericOnlineMap;

const QString MAP = testpaths::build(VORDANTHIS_TEST_MAPS "/dense-town.map");
using mapsforgetiles::CENTRE_X;
using mapsforgetiles::CENTRE_Y;

MFLatLong centre()
{
    const qint64 mapSize = MFMercatorProjection::getMapSize(16, 256);
    return MFLatLong(MFMercatorProjection::pixelYToLatitude((CENTRE_Y + 0.5) * 256, mapSize),
                     MFMercatorProjection::pixelXToLongitude((CENTRE_X + 0.5) * 256, mapSize));
}

QVector<MFTile> fixedSet()
{
    QVector<MFTile> tiles;
    for (int zoom = 12; zoom <= 17; ++zoom)
        tiles += denseTownSquareTiles(centre(), zoom);
    return tiles;
}

// 6 x 4 tiles: a 1280 x 800 view at zoom 16, the centre tile near its middle; shifted by
// `columns` tiles to the east.
QVector<MFTile> view(int columns)
{
    QVector<MFTile> tiles;
    for (int row = -2; row < 2; ++row) {
        for (int column = -3; column < 3; ++column)
            tiles.append(MFTile(CENTRE_X + column + columns, CENTRE_Y + row, 16, 256));
    }
    return tiles;
}

TileMapSnapshot town()
{
    return mapsforgetiles::mapSnapshot(1, MAP);
}

// Milliseconds from enqueueing every tile to the last answer; the drawn tiles answered.
double throughEngine(Engine &engine, const QVector<MFTile> &tiles, QVector<QImage> &answered)
{
    std::vector<std::unique_ptr<GeoTiledMapReply>> replies;
    QElapsedTimer clock;
    clock.start();
    for (const MFTile &tile : tiles) {
        replies.emplace_back(
            engine.fetcher()->getTileImage(GeoTileSpec(QStringLiteral("genericonlinemap"), 0, tile.zoomLevel,
                                                       tile.tileX, tile.tileY, engine.fetcher()->tileVersion())));
    }
    for (const auto &reply : replies) {
        while (!reply->isFinished())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const double ms = clock.nsecsElapsed() / 1e6;
    answered.clear();
    for (const auto &reply : replies) {
        if (!reply->mapImageData().isEmpty())
            std::fprintf(stderr, "tile answered encoded\n");
        answered.append(reply->mapImage());
    }
    return ms;
}

// Milliseconds the renderer alone takes to draw the tiles, without encoding them. Before the
// clock starts, it draws a view's worth at zoom 18, as the provider drew the views before its
// run: the theme's symbols are then read, and no tile of the run has a drawn neighbour.
double direct(const QVector<MFTile> &tiles)
{
    mapsforgetiles::DirectRenderer renderer(MAP);
    for (int row = -2; row < 2; ++row) {
        for (int column = -3; column < 3; ++column)
            renderer.draw(MFTile(4 * CENTRE_X + 2 + column, 4 * CENTRE_Y + 2 + row, 18, 256));
    }
    int drawn = 0;
    QElapsedTimer clock;
    clock.start();
    for (const MFTile &tile : tiles)
        drawn += renderer.draw(tile) ? 1 : 0;
    const double ms = clock.nsecsElapsed() / 1e6;
    if (drawn != tiles.size())
        std::fprintf(stderr, "%d of %d tiles drawn\n", drawn, int(tiles.size()));
    return ms;
}

// The drawn tiles handed to a memory cache with a disk tier, as the engine hands them: the GUI
// thread's time, then the writer's until every tile is stored.
void diskTier(const QVector<MFTile> &tiles, const QVector<QImage> &images, MapPluginGlobalSettings *settings)
{
    QTemporaryDir dir;
    TileMapSnapshot map = town();
    map.supportsCaching = true;
    map.cacheSize = 100000;
    map.cacheDatabaseFile = dir.filePath(QStringLiteral("town.sqlite"));
    QGeoCustomTileCache cache(settings);
    cache.setMap(map, TileStyleSnapshot(), 1, {});
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < tiles.size(); ++i) {
        const MFTile &tile = tiles.at(i);
        cache.insertImage(GeoTileSpec(QStringLiteral("genericonlinemap"), 0, tile.zoomLevel, tile.tileX, tile.tileY, 1),
                          images.value(i));
    }
    const double handOverMs = clock.nsecsElapsed() / 1e6;
    cache.diskCache()->waitForWriter();
    const double writtenMs = clock.nsecsElapsed() / 1e6;
    const int count = tiles.size();
    vdsqlite::SQLiteDatabase database(map.cacheDatabaseFile, SQLITE_OPEN_READONLY);
    vdsqlite::SQLiteStatement sum(&database);
    sum.Prepare(QStringLiteral("SELECT COUNT(*), SUM(LENGTH(tile_data)) FROM TILES"));
    const int stored = sum.FetchRow() ? sum.GetColumnInt(0) : 0;
    const qint64 bytes = stored > 0 ? sum.GetColumnInt64(1) : 0;
    sum.FreeQuery();
    std::printf("disk tier, %d drawn tiles: handed over in %.2f ms (%.3f ms per tile), all stored after %.1f ms "
                "(%.2f ms per tile on the writer's thread); %d stored, %.0f bytes per tile\n",
                count, handOverMs, handOverMs / count, writtenMs, writtenMs / count, stored,
                double(bytes) / qMax(1, stored));
}

// One way of handing a drawn tile to the caches.
struct Encoding {
    const char *name;
    // PNG quality for Qt's writer; -1 for the image handed over unencoded.
    int quality;
};

void compareEncodings(const QVector<MFTile> &tiles)
{
    mapsforgetiles::DirectRenderer renderer(MAP);
    QVector<QImage> images;
    for (const MFTile &tile : tiles) {
        const QSharedPointer<MFTileBitmap> bitmap = renderer.draw(tile);
        images.append(*static_cast<const QImage *>(bitmap->getImagePointer()));
    }
    const Encoding encodings[] = {{"PNG, zlib level 0", 100}, {"PNG, zlib level 1", 89}, {"unencoded image", -1}};
    for (const Encoding &encoding : encodings) {
        qint64 bytes = 0;
        qint64 encodeNs = 0;
        qint64 decodeNs = 0;
        for (const QImage &image : qAsConst(images)) {
            QElapsedTimer clock;
            clock.start();
            QByteArray data;
            QImage handed;
            if (encoding.quality < 0) {
                handed = image;
                bytes += image.sizeInBytes();
            } else {
                QBuffer buffer(&data);
                buffer.open(QIODevice::WriteOnly);
                image.save(&buffer, "PNG", encoding.quality);
                bytes += data.size();
            }
            encodeNs += clock.nsecsElapsed();
            clock.restart();
            const QImage decoded = encoding.quality < 0 ? handed : QImage::fromData(data, "PNG");
            decodeNs += clock.nsecsElapsed();
            if (decoded.size() != image.size())
                std::fprintf(stderr, "%s: tile not read back\n", encoding.name);
        }
        const int count = images.size();
        std::printf("%-20s %8.0f bytes per tile, encoding %.2f ms, decoding %.2f ms per tile\n", encoding.name,
                    double(bytes) / count, encodeNs / 1e6 / count, decodeNs / 1e6 / count);
    }
}

// The resident memory of the process in megabytes.
double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

void longSession()
{
    const int count = 40000;
    const int step = 5000;
    QVector<MFTile> tiles;
    for (int zoom = 22; zoom >= 12 && tiles.size() < count; --zoom)
        tiles += denseTownSquareTiles(centre(), zoom);
    tiles.resize(qMin(tiles.size(), count));

    mapsforgetiles::DirectRenderer renderer(MAP);
    double atTenThousand = 0;
    QElapsedTimer clock;
    clock.start();
    std::printf("long session: tiles, resident MB\n%6d %8.1f\n", 0, residentMegabytes());
    for (int i = 0; i < tiles.size(); ++i) {
        renderer.draw(tiles.at(i));
        if ((i + 1) % step != 0)
            continue;
        const double resident = residentMegabytes();
        std::printf("%6d %8.1f\n", i + 1, resident);
        std::fflush(stdout);
        if (i + 1 == 10000)
            atTenThousand = resident;
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    std::printf("long session: %d tiles in %.1f s (%.0f tiles/s)\n", int(tiles.size()), seconds,
                tiles.size() / seconds);
    std::printf("GROWTH from 10,000 to %d tiles: %.1f MB (goal: less than 16 MB)\n", int(tiles.size()),
                residentMegabytes() - atTenThousand);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("vordanthis.*.debug=false"));
    if (!QFile::exists(MAP)) {
        std::fprintf(stderr, "no dense town at %s\n", qPrintable(MAP));
        return 1;
    }
    initOsmarenderResources();
    DefaultMapPluginGlobalSettings settings;
    settings.set_mapsforgeTileSize(256);
    Engine::setGlobalSettings(&settings);
    Engine engine(QVariantMap{{QStringLiteral("mapId"), QStringLiteral("main")}});

    // The first view after a map change, then a warm one beside it.
    QVector<QImage> answered;
    engine.setMap(town(), TileStyleSnapshot(), {});
    const double first = throughEngine(engine, view(0), answered);
    const double warm = throughEngine(engine, view(6), answered);
    std::printf("view of 24 tiles at zoom 16: first after a map change %.1f ms, warm %.1f ms (goal 200 ms)\n", first,
                warm);

    const QVector<MFTile> tiles = fixedSet();
    // A new map: the label record starts empty, as in the direct loop. A tile far from the
    // town has the store, theme and renderer made before the clock starts.
    engine.setMap(town(), TileStyleSnapshot(), {});
    throughEngine(engine, QVector<MFTile>{MFTile(0, 0, 1, 256)}, answered);
    const double provider = throughEngine(engine, tiles, answered);
    const double bare = direct(tiles);
    const int count = tiles.size();
    std::printf("zooms 12-17, %d tiles: provider %.1f tiles/s (%.2f ms per tile)\n", count, count * 1000.0 / provider,
                provider / count);
    std::printf("zooms 12-17, %d tiles: renderer alone %.1f tiles/s (%.2f ms per tile)\n", count, count * 1000.0 / bare,
                bare / count);
    std::printf("RATIO provider / renderer alone: %.2f (goal 1.1)\n", provider / qMax(1e-9, bare));
    diskTier(tiles, answered, &settings);
    compareEncodings(tiles);
    longSession();
    return 0;
}

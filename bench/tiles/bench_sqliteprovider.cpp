// SQLite tile databases through the whole provider path, against bare loops of the same work.
//
// Stored tiles: 10,000 tiles of a generated MBTiles file requested from an engine's fetcher
// (queued to the provider thread, read there, answered on the GUI thread, finished and
// deleted in batches as the fetcher's base deletes them),
// against a bare sqlite3 loop reading the same blobs with one prepared statement in one
// read transaction. Goal: within 2x (the path includes the hand-off to the provider thread and back, see
// bench_providerthread).
//
// Stored-tile reads: the same 10,000 tiles read on one thread through the provider's
// database (one prepared query, reset after each tile, one read transaction over the batch,
// the blob's length bounded in the query, the PNG header checked), against the bare sqlite3
// loop. Goal: within 1.2x.
//
// Drawn tiles: tiles two levels below the stored zoom (16 stored tiles decoded, scaled, drawn
// and one PNG encoded per tile) through the same path, against the same decode-draw-encode
// in a plain QImage/QPainter loop over blobs already in memory. Goal: within 1.2x.
//
// Prints the best of a few rounds for each, and the ratios; the stored-tile paths also in
// CPU time of the whole process (both threads), as medians of the rounds.

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sqlite3.h>

#include "genericonlinemap/defaultmappluginglobalsettings.h"
#include "genericonlinemap/qgeotiledmappingmanagerenginegenericonlinemap.h"
#include "genericonlinemap/qgeotilefetchergenericonlinemap.h"
#include "genericonlinemap/sqlite/sqlitetiledatabase.h"
#include "platform/location/batchdeleter.h"
#include "platform/location/geotiledmapreply.h"
#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqlitestatement.h"

using Engine = QGeoTiledMappingManagerEngineGenericOnlineMap;

namespace {

constexpr int STORED_ZOOM = 7;
// Columns and rows 0 to 99 of the stored zoom: 10,000 tiles.
constexpr int SIDE = 100;
constexpr int STORED_TILES = SIDE * SIDE;
// Drawn tiles: zoom 5, columns and rows 0 to 9 (each over 4 x 4 stored tiles).
constexpr int DRAWN_ZOOM = 5;
constexpr int DRAWN_SIDE = 10;
constexpr int ROUNDS = 5;
constexpr int VARIANTS = 64;

// CPU time of the whole process (both threads), in milliseconds.
double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

int mbtilesRow(int zoom, int y)
{
    return (1 << zoom) - 1 - y;
}

// 256-pixel PNG tiles with a little structure, so that they compress as map tiles do.
QVector<QByteArray> tileImages()
{
    QVector<QByteArray> images;
    for (int i = 0; i < VARIANTS; ++i) {
        QImage image(256, 256, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 5, 80, 230));
        QPainter painter(&image);
        painter.setPen(QPen(QColor(90, 90, 90), 3));
        for (int line = 0; line < 8; ++line)
            painter.drawLine(0, (line * 37 + i * 11) % 256, 255, (line * 53 + i * 7) % 256);
        painter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        images.append(bytes);
    }
    return images;
}

QByteArray imageOf(const QVector<QByteArray> &images, int x, int y)
{
    return images.at((x * 7 + y * 13) % VARIANTS);
}

void writeDatabase(const QString &path, const QVector<QByteArray> &images)
{
    vdsqlite::SQLiteDatabase database(path);
    database.ExecuteSql(
        QStringLiteral("CREATE TABLE metadata (name TEXT, value TEXT);"
                       "CREATE TABLE tiles (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, tile_data BLOB);"
                       "CREATE UNIQUE INDEX tile_index ON tiles (zoom_level, tile_column, tile_row);"));
    database.BeginTransaction();
    vdsqlite::SQLiteStatement insert(&database);
    insert.Prepare(QStringLiteral("INSERT INTO tiles VALUES (?1, ?2, ?3, ?4)"));
    for (int x = 0; x < SIDE; ++x) {
        for (int y = 0; y < SIDE; ++y) {
            insert.BindInt(1, STORED_ZOOM);
            insert.BindInt(2, x);
            insert.BindInt(3, mbtilesRow(STORED_ZOOM, y));
            insert.BindBlob(4, imageOf(images, x, y));
            insert.Execute();
            insert.Reset();
        }
    }
    insert.FreeQuery();
    database.CommitTransaction();
}

// Requests every tile of the list from the fetcher and runs the event loop until all are
// finished; returns the milliseconds and the bytes received, and the CPU milliseconds.
double providerMs(Engine &engine, const QVector<QPoint> &tiles, int zoom, qint64 *bytes, double *cpuMs = nullptr)
{
    QGeoTileFetcherGenericOnlineMap *fetcher = engine.fetcher();
    // Finished replies go as the fetcher's base lets them go: in batches, not one posted
    // deletion (and, under the glib dispatcher, one wake-up system call) per reply.
    BatchDeleter deleter;
    int done = 0;
    *bytes = 0;
    const double cpu = processCpuMs();
    QElapsedTimer clock;
    clock.start();
    for (const QPoint &tile : tiles) {
        GeoTiledMapReply *reply = fetcher->getTileImage(
            GeoTileSpec(QStringLiteral("genericonlinemap"), 0, zoom, tile.x(), tile.y(), fetcher->tileVersion()));
        const auto take = [reply, &done, bytes, &deleter]() {
            *bytes += reply->mapImageData().size();
            ++done;
            deleter.deleteLaterInBatch(reply);
        };
        if (reply->isFinished())
            take();
        else
            QObject::connect(reply, &GeoTiledMapReply::finished, reply, take);
    }
    while (done < tiles.size())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double ms = clock.nsecsElapsed() / 1e6;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (cpuMs)
        *cpuMs = processCpuMs() - cpu;
    return ms;
}

double bareStoredMs(const QString &path, const QVector<QPoint> &tiles, qint64 *bytes, double *cpuMs)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT tile_data FROM tiles WHERE tile_row=?1 AND tile_column=?2 AND zoom_level=?3 LIMIT 1;",
                       -1, &statement, nullptr);
    *bytes = 0;
    const double cpu = processCpuMs();
    QElapsedTimer clock;
    clock.start();
    // One read transaction over the loop, as the provider holds over a batch: without it
    // each lookup takes and drops the file's shared lock, and the loop is no floor.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const QPoint &tile : tiles) {
        sqlite3_bind_int(statement, 1, mbtilesRow(STORED_ZOOM, tile.y()));
        sqlite3_bind_int(statement, 2, tile.x());
        sqlite3_bind_int(statement, 3, STORED_ZOOM);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const QByteArray blob(static_cast<const char *>(sqlite3_column_blob(statement, 0)),
                                  sqlite3_column_bytes(statement, 0));
            *bytes += blob.size();
        }
        sqlite3_reset(statement);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double ms = clock.nsecsElapsed() / 1e6;
    *cpuMs = processCpuMs() - cpu;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return ms;
}

// The provider's database on this thread: the reads its thread makes for a batch of
// requests, ended as the thread ends a batch.
double databaseStoredMs(const QString &path, const QVector<QPoint> &tiles, qint64 *bytes, double *cpuMs)
{
    SQLiteTileDatabase database(path, TileMapSnapshot::MT_Sqlite_MBTiles);
    *bytes = 0;
    QByteArray data;
    const double cpu = processCpuMs();
    QElapsedTimer clock;
    clock.start();
    for (const QPoint &tile : tiles) {
        if (database.getTile(tile.x(), tile.y(), STORED_ZOOM, data))
            *bytes += data.size();
    }
    database.endReadBatch();
    const double ms = clock.nsecsElapsed() / 1e6;
    *cpuMs = processCpuMs() - cpu;
    return ms;
}

double bareDrawnMs(const QVector<QByteArray> &images, qint64 *bytes)
{
    *bytes = 0;
    QImage canvas(256, 256, QImage::Format_ARGB32);
    QElapsedTimer clock;
    clock.start();
    for (int tx = 0; tx < DRAWN_SIDE; ++tx) {
        for (int ty = 0; ty < DRAWN_SIDE; ++ty) {
            canvas.fill(Qt::transparent);
            QPainter painter(&canvas);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            for (int i = 0; i < 4; ++i) {
                for (int j = 0; j < 4; ++j) {
                    const QImage image = QImage::fromData(imageOf(images, tx * 4 + i, ty * 4 + j));
                    painter.drawImage(QPoint(i * 64, j * 64),
                                      image.scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
                }
            }
            painter.end();
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            canvas.save(&buffer, "PNG");
            *bytes += png.size();
        }
    }
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    DefaultMapPluginGlobalSettings settings;
    Engine::setGlobalSettings(&settings);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.mbtiles"));
    const QVector<QByteArray> images = tileImages();
    writeDatabase(path, images);

    QVector<QPoint> stored;
    for (int i = 0; i < STORED_TILES; ++i)
        stored.append(QPoint((i * 37) % SIDE, i / SIDE));
    QVector<QPoint> drawn;
    for (int x = 0; x < DRAWN_SIDE; ++x) {
        for (int y = 0; y < DRAWN_SIDE; ++y)
            drawn.append(QPoint(x, y));
    }

    Engine engine(QVariantMap{{QStringLiteral("mapId"), QStringLiteral("main")}});
    TileMapSnapshot map;
    map.valid = true;
    map.mapType = TileMapSnapshot::MT_Sqlite_MBTiles;
    map.mapFilePath = path;
    map.fullMapFilePath = path;
    map.maxZoom = 20;
    engine.setMap(map, TileStyleSnapshot(), {});

    double bareStored = 0.0;
    double databaseStored = 0.0;
    double providerStored = 0.0;
    double bareDrawn = 0.0;
    double providerDrawn = 0.0;
    qint64 bytes = 0;
    qint64 expected = 0;
    QVector<double> bareCpu, databaseCpu, providerCpu;
    for (int round = 0; round < ROUNDS; ++round) {
        double cpu = 0.0;
        const double bareRound = bareStoredMs(path, stored, &expected, &cpu);
        bareCpu.append(cpu);
        const double databaseRound = databaseStoredMs(path, stored, &bytes, &cpu);
        databaseCpu.append(cpu);
        if (bytes != expected)
            std::printf("stored tiles: %lld bytes through the database, %lld bare\n", bytes, expected);
        const double providerRound = providerMs(engine, stored, STORED_ZOOM, &bytes, &cpu);
        providerCpu.append(cpu);
        if (bytes != expected)
            std::printf("stored tiles: %lld bytes through the provider, %lld bare\n", bytes, expected);
        const double bareDrawnRound = bareDrawnMs(images, &expected);
        const double providerDrawnRound = providerMs(engine, drawn, DRAWN_ZOOM, &bytes);
        if (bytes == 0 || expected == 0)
            std::printf("drawn tiles: no bytes\n");
        bareStored = round == 0 ? bareRound : qMin(bareStored, bareRound);
        databaseStored = round == 0 ? databaseRound : qMin(databaseStored, databaseRound);
        providerStored = round == 0 ? providerRound : qMin(providerStored, providerRound);
        bareDrawn = round == 0 ? bareDrawnRound : qMin(bareDrawn, bareDrawnRound);
        providerDrawn = round == 0 ? providerDrawnRound : qMin(providerDrawn, providerDrawnRound);
    }
    std::printf("bare sqlite3 loop, %d stored tiles: %.1f ms (%.0f tiles/s)\n", STORED_TILES, bareStored,
                STORED_TILES * 1000.0 / bareStored);
    std::printf("provider's database, %d stored tiles: %.1f ms (%.0f tiles/s)\n", STORED_TILES, databaseStored,
                STORED_TILES * 1000.0 / databaseStored);
    std::printf("ratio database / bare: %.2f (goal: at most 1.2)\n", databaseStored / qMax(0.001, bareStored));
    std::printf("provider path, %d stored tiles: %.1f ms (%.0f tiles/s)\n", STORED_TILES, providerStored,
                STORED_TILES * 1000.0 / providerStored);
    std::printf("ratio provider / bare: %.2f (goal: at most 2)\n", providerStored / qMax(0.001, bareStored));
    std::printf("CPU time, medians: bare %.1f ms, database %.1f ms, provider path %.1f ms\n", median(bareCpu),
                median(databaseCpu), median(providerCpu));
    std::printf("ratio of CPU time database / bare: %.2f, provider / bare: %.2f\n",
                median(databaseCpu) / qMax(0.001, median(bareCpu)), median(providerCpu) / qMax(0.001, median(bareCpu)));
    const int drawnTiles = DRAWN_SIDE * DRAWN_SIDE;
    std::printf("bare QImage/QPainter loop, %d tiles of 16 sub tiles: %.1f ms (%.2f ms per tile)\n", drawnTiles,
                bareDrawn, bareDrawn / drawnTiles);
    std::printf("provider path, %d drawn tiles two levels below: %.1f ms (%.2f ms per tile)\n", drawnTiles,
                providerDrawn, providerDrawn / drawnTiles);
    std::printf("ratio provider / bare: %.2f (goal: at most 1.2)\n", providerDrawn / qMax(0.001, bareDrawn));
    return 0;
}

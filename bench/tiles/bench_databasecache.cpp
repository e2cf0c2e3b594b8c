// The disk tile cache against bare sqlite3 loops over the same file layout:
// - get() of stored 256-pixel PNG tiles (indexed look-up and decode) against a bare select
//   on one prepared statement plus QImage::loadFromData over the same rows (goal: within
//   1.2 times the bare loop);
// - the writer: 10000 tiles through insert() until the background writer has stored them,
//   against a bare loop that runs the same statements per tile (the duplicate count, then
//   the INSERT with the bytes bound), each prepared once, inside one transaction (goal:
//   within 1.5 times); and, for reference, the same loop committing every statement;
// - a map switch while the writer has 4000 fetched tiles queued (the writer just started on
//   them): how long the GUI thread waits in setMap() of the memory cache (which opens the new
//   map's cache file), and how long until the closing disk tier has stored every tile in the
//   background; the same with the queue filled with drawn 256-pixel tiles (as many as its byte
//   limit takes), and, for reference, with nothing queued.
// Each part runs ROUNDS times (the reference once); the best times and the ratios are printed
// at the end.
// Usage: bench_databasecache [Qt Test options]

#include <QTest>

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <memory>

#include "genericonlinemap/databasecache.h"
#include "genericonlinemap/defaultmappluginglobalsettings.h"
#include "genericonlinemap/qgeocustomtilecache.h"

namespace {

constexpr int READ_TILES = 400;
constexpr int WRITE_TILES = 10000;
constexpr int GRID = 100;
constexpr int ROUNDS = 3;
constexpr int SWITCH_TILES = 4000;

const char *const SCHEMA =
    "PRAGMA journal_mode=WAL;"
    "CREATE TABLE DB_SETTINGS (id INTEGER PRIMARY KEY, app_key TEXT, app_value TEXT);"
    "INSERT INTO DB_SETTINGS (app_key,app_value) VALUES('db_version',1);"
    "CREATE TABLE TILES (tile_id INTEGER PRIMARY KEY AUTOINCREMENT, map_id INTEGER, style_id INTEGER, tile_x "
    "INTEGER, tile_y INTEGER, tile_z INTEGER, tile_format TEXT, tile_data BLOB);"
    "CREATE UNIQUE INDEX index_tileslookup ON TILES(map_id,style_id,tile_x,tile_y,tile_z);"
    "CREATE INDEX index_alltileslookup ON TILES(map_id,style_id);";

// A 256-pixel tile with some structure, so that it encodes to a few kilobytes.
QByteArray tilePng(int seed)
{
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(QColor(200, 220, 180));
    for (int i = 0; i < 256; ++i) {
        image.setPixel(i, (i * 7 + seed) % 256, qRgb(i, 255 - i, seed % 256));
        image.setPixel((i * 13 + seed) % 256, i, qRgb(40, i, 90));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

GeoTileSpec spec(int index)
{
    return GeoTileSpec(QStringLiteral("genericonlinemap"), 1, 14, index % GRID, index / GRID, 1);
}

TileMapSnapshot cachedMap(const QString &file)
{
    TileMapSnapshot map;
    map.valid = true;
    map.dbRowId = 1;
    map.mapType = TileMapSnapshot::MT_Online;
    map.supportsCaching = true;
    map.cacheSize = 1000000;
    map.cacheDatabaseFile = file;
    return map;
}

sqlite3 *openBare(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    return db;
}

// The writer's two statements, each prepared once and reset after every tile.
class BareWriter
{
public:
    explicit BareWriter(sqlite3 *db)
    {
        sqlite3_prepare_v2(db,
                           "SELECT COUNT(*) FROM TILES WHERE map_id=1 AND style_id=0 AND tile_x=? AND tile_y=? AND "
                           "tile_z=?",
                           -1, &m_count, nullptr);
        sqlite3_prepare_v2(db,
                           "INSERT INTO TILES (map_id, style_id, tile_x, tile_y, tile_z, tile_data) "
                           "VALUES(1,0,?,?,?,?);",
                           -1, &m_insert, nullptr);
    }
    ~BareWriter()
    {
        sqlite3_finalize(m_count);
        sqlite3_finalize(m_insert);
    }

    void write(const GeoTileSpec &tile, const QByteArray &bytes)
    {
        bindTile(m_count, tile);
        qint64 rows = 0;
        while (sqlite3_step(m_count) == SQLITE_ROW)
            rows = sqlite3_column_int64(m_count, 0);
        sqlite3_reset(m_count);
        if (rows > 0)
            return;
        bindTile(m_insert, tile);
        sqlite3_bind_blob(m_insert, 4, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
        sqlite3_step(m_insert);
        sqlite3_reset(m_insert);
    }

private:
    static void bindTile(sqlite3_stmt *statement, const GeoTileSpec &tile)
    {
        sqlite3_bind_int(statement, 1, tile.x());
        sqlite3_bind_int(statement, 2, tile.y());
        sqlite3_bind_int(statement, 3, tile.zoom());
    }

    sqlite3_stmt *m_count = nullptr;
    sqlite3_stmt *m_insert = nullptr;
};

// Runs work the given number of times and returns the best time in milliseconds.
template<typename Work>
double bestOf(Work work, int rounds = ROUNDS)
{
    double best = 0.0;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        work();
        const double ms = clock.nsecsElapsed() / 1e6;
        best = round == 0 ? ms : qMin(best, ms);
    }
    return best;
}

} // namespace

class BenchDatabaseCache : public QObject
{
    Q_OBJECT

private:
    DefaultMapPluginGlobalSettings m_settings;
    QTemporaryDir m_dir;
    QList<QByteArray> m_tiles;
    int m_round = 0;
    double m_getMs = 0.0;
    double m_getBareMs = 0.0;
    double m_writerMs = 0.0;
    double m_writerBareMs = 0.0;
    double m_writerBareCommitsMs = 0.0;
    // Per kind of queued tile: none, fetched, drawn.
    double m_switchWaitMs[3] = {0.0, 0.0, 0.0};
    double m_switchStoredMs[3] = {0.0, 0.0, 0.0};
    int m_switchQueued[3] = {0, 0, 0};

    QString readFile() const { return m_dir.filePath(QStringLiteral("read.sqlite")); }
    QString freshFile() { return m_dir.filePath(QStringLiteral("write%1.sqlite").arg(++m_round)); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        for (int i = 0; i < 16; ++i)
            m_tiles.append(tilePng(i));
        sqlite3 *db = openBare(readFile());
        sqlite3_exec(db, SCHEMA, nullptr, nullptr, nullptr);
        sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
        {
            BareWriter writer(db);
            for (int i = 0; i < READ_TILES; ++i)
                writer.write(spec(i), m_tiles.at(i % m_tiles.size()));
        }
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        DatabaseCache cache(&m_settings, cachedMap(readFile()), 0, 1);
        QCOMPARE(cache.tileCount(), READ_TILES);
    }

    void getStoredTiles()
    {
        DatabaseCache cache(&m_settings, cachedMap(readFile()), 0, 1);
        QVERIFY(cache.walMode());
        int found = 0;
        m_getMs = bestOf([&]() {
            for (int i = 0; i < READ_TILES; ++i)
                found += cache.get(spec(i)) ? 1 : 0;
        });
        QVERIFY(found >= READ_TILES);
    }

    void getBareLoop()
    {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(readFile().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *select = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT tile_data FROM TILES WHERE map_id=1 AND style_id=0 AND tile_x=? AND tile_y=? AND "
                           "tile_z=?",
                           -1, &select, nullptr);
        int found = 0;
        m_getBareMs = bestOf([&]() {
            for (int i = 0; i < READ_TILES; ++i) {
                const GeoTileSpec tile = spec(i);
                sqlite3_bind_int(select, 1, tile.x());
                sqlite3_bind_int(select, 2, tile.y());
                sqlite3_bind_int(select, 3, tile.zoom());
                if (sqlite3_step(select) == SQLITE_ROW) {
                    QImage image;
                    const QByteArray bytes(static_cast<const char *>(sqlite3_column_blob(select, 0)),
                                           sqlite3_column_bytes(select, 0));
                    found += image.loadFromData(bytes) ? 1 : 0;
                }
                sqlite3_reset(select);
            }
        });
        sqlite3_finalize(select);
        sqlite3_close(db);
        QVERIFY(found >= READ_TILES);
    }

    void writerThroughput()
    {
        m_writerMs = bestOf([&]() {
            DatabaseCache cache(&m_settings, cachedMap(freshFile()), 0, 1);
            for (int i = 0; i < WRITE_TILES; ++i)
                cache.insert(spec(i), m_tiles.at(i % m_tiles.size()));
            cache.waitForWriter();
            // A tile queued while the writer was ending waits for the next insert: a stored
            // duplicate starts the writer again without adding a row.
            while (cache.queuedCount() > 0) {
                cache.insert(spec(0), m_tiles.first());
                cache.waitForWriter();
            }
            QCOMPARE(cache.tileCount(), WRITE_TILES);
        });
    }

    void writerBareLoop_data()
    {
        QTest::addColumn<bool>("transaction");
        QTest::newRow("one transaction") << true;
        QTest::newRow("one commit per statement, for reference") << false;
    }
    void writerBareLoop()
    {
        QFETCH(bool, transaction);
        const double ms = bestOf(
            [&]() {
                sqlite3 *db = openBare(freshFile());
                sqlite3_exec(db, SCHEMA, nullptr, nullptr, nullptr);
                if (transaction)
                    sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
                {
                    BareWriter writer(db);
                    for (int i = 0; i < WRITE_TILES; ++i)
                        writer.write(spec(i), m_tiles.at(i % m_tiles.size()));
                }
                if (transaction)
                    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
                sqlite3_close(db);
            },
            // The reference of a commit per statement takes seconds: once.
            transaction ? ROUNDS : 1);
        (transaction ? m_writerBareMs : m_writerBareCommitsMs) = ms;
    }

    void mapSwitchWithQueuedTiles_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("nothing queued") << 0;
        QTest::newRow("fetched tiles") << 1;
        QTest::newRow("drawn tiles") << 2;
    }
    void mapSwitchWithQueuedTiles()
    {
        QFETCH(int, kind);
        const bool drawn = kind == 2;
        QImage image(256, 256, QImage::Format_ARGB32);
        image.fill(QColor(200, 220, 180));
        double bestWait = 0.0;
        double bestStored = 0.0;
        for (int round = 0; round < ROUNDS; ++round) {
            const QString file = freshFile();
            TileMapSnapshot map = cachedMap(file);
            QGeoCustomTileCache cache(&m_settings);
            cache.setMap(map, TileStyleSnapshot(), 1, {});
            for (int i = 0; i < (kind == 0 ? 0 : SWITCH_TILES); ++i) {
                if (drawn)
                    cache.insertImage(spec(i), image, GeoTileCache::CA_DiskCache);
                else
                    cache.insert(spec(i), m_tiles.at(i % m_tiles.size()), QStringLiteral("png"),
                                 GeoTileCache::CA_DiskCache);
            }
            const int queued = cache.diskCache()->queuedCount();
            map.cacheDatabaseFile = freshFile();
            QElapsedTimer clock;
            clock.start();
            cache.setMap(map, TileStyleSnapshot(), 2, {});
            const double waitMs = clock.nsecsElapsed() / 1e6;
            DatabaseCache::waitForClosedCaches();
            const double storedMs = clock.nsecsElapsed() / 1e6;
            cache.unloadMap(3);
            DatabaseCache::waitForClosedCaches();
            DatabaseCache reopened(&m_settings, cachedMap(file), 0, 1);
            if (kind == 1)
                QCOMPARE(reopened.tileCount(), SWITCH_TILES);
            QVERIFY(reopened.tileCount() >= queued);
            bestWait = round == 0 ? waitMs : qMin(bestWait, waitMs);
            bestStored = round == 0 ? storedMs : qMin(bestStored, storedMs);
            m_switchQueued[kind] = queued;
        }
        m_switchWaitMs[kind] = bestWait;
        m_switchStoredMs[kind] = bestStored;
    }

    void cleanupTestCase()
    {
        std::printf("get(), %d stored tiles: %.1f ms; bare select and decode: %.1f ms\n", READ_TILES, m_getMs,
                    m_getBareMs);
        std::printf("RATIO get / bare loop: %.2f (goal 1.2)\n", m_getMs / qMax(0.001, m_getBareMs));
        std::printf("writer, %d tiles: %.1f ms; bare loop in one transaction: %.1f ms; bare loop committing "
                    "every statement: %.1f ms\n",
                    WRITE_TILES, m_writerMs, m_writerBareMs, m_writerBareCommitsMs);
        std::printf("RATIO writer / bare loop in one transaction: %.2f (goal 1.5)\n",
                    m_writerMs / qMax(0.001, m_writerBareMs));
        const char *const kinds[] = {"", "fetched ", "drawn "};
        for (int kind = 0; kind < 3; ++kind) {
            std::printf("map switch with %d %stiles queued: the GUI thread waits %.2f ms; all stored after %.1f ms\n",
                        m_switchQueued[kind], kinds[kind], m_switchWaitMs[kind], m_switchStoredMs[kind]);
        }
    }
};

QTEST_MAIN(BenchDatabaseCache)
#include "bench_databasecache.moc"

#include <QBuffer>
#include <QLoggingCategory>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

#include "app/applicationevents.h"
#include "genericonlinemap/databasecache.h"
#include "genericonlinemap/defaultmappluginglobalsettings.h"
#include "genericonlinemap/qgeocustomtilecache.h"
#include "genericonlinemap/qgeotiledmappingmanagerenginegenericonlinemap.h"
#include "maps/mapfileobject.h"
#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqlitestatement.h"
#include "support/testfiles.h"
#include "support/testimages.h"
#include "support/testpaths.h"
#include "support/warningrecorder.h"

using Engine = QGeoTiledMappingManagerEngineGenericOnlineMap;

namespace {

const int VERSION = 3;

// Records the paths of the MapFileEvents posted to the application object.
class MapFileEventRecorder : public QObject
{
public:
    QStringList paths;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == MapFileEvent::type()) {
            const auto *fileEvent = static_cast<MapFileEvent *>(event);
            paths.append(QStringLiteral("%1 %2").arg(fileEvent->code()).arg(fileEvent->filePath()));
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

QString dataFile(const QString &name)
{
    return testpaths::source(VORDANTHIS_TEST_DATA "/diskcache/") + name;
}

// Runs the SQL scripts (fixtures under tests/data/diskcache, or SQL text) on the file.
bool runSql(const QString &path, const QStringList &scripts)
{
    vdsqlite::SQLiteDatabase database(path);
    for (const QString &script : scripts) {
        QFile file(dataFile(script));
        if (file.exists()) {
            if (!file.open(QIODevice::ReadOnly))
                return false;
            database.ExecuteSql(QString::fromUtf8(file.readAll()));
        } else {
            database.ExecuteSql(script);
        }
    }
    return true;
}

// The single value of a query on a connection of its own.
qint64 queryValue(const QString &path, const QString &sql)
{
    vdsqlite::SQLiteDatabase database(path, SQLITE_OPEN_READONLY);
    vdsqlite::SQLiteStatement statement(&database);
    statement.Prepare(sql);
    const qint64 value = statement.FetchRow() ? statement.GetColumnInt64(0) : -1;
    statement.FreeQuery();
    return value;
}

int rowCount(const QString &path, const QString &where = QString())
{
    return int(queryValue(path, QStringLiteral("SELECT COUNT(*) FROM TILES") + where));
}

// SQL that adds count tiles of map 99 (style 0, zoom 18) to a file made by schema.sql.
QString fillSql(int count)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                          "INSERT INTO TILES (map_id, style_id, tile_x, tile_y, tile_z, tile_data) "
                          "SELECT 99, 0, i, 0, 18, X'00' FROM n;")
        .arg(count - 1);
}

QString sqliteShell(const QString &path, const QString &command)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {path, command});
    if (!shell.waitForFinished(10000))
        return QStringLiteral("(sqlite3 did not finish)");
    return QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
}

GeoTileSpec tile(int x, int y = 2, int zoom = 12, int version = VERSION)
{
    return GeoTileSpec(QStringLiteral("genericonlinemap"), 1, zoom, x, y, version);
}

// A drawn tile with every alpha from opaque to clear, as a source hands it on unencoded.
QImage drawnTile(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, qRgba(x * 37 % 256, y * 11 % 256, (x + y) % 256, (x * side + y) % 256));
    }
    return image;
}

// Holds the cache's writer the first time it reaches a hook point, until release() (or,
// with releaseOnStopping, until destruction has stopped the queue). The gate takes its
// hook back when it ends before the cache.
class WriterGate
{
public:
    WriterGate(DatabaseCache *cache, DatabaseCache::TestHookPoint point, bool releaseOnStopping = false)
        : m_cache(cache)
    {
        cache->setTestHook([this, point, releaseOnStopping](DatabaseCache::TestHookPoint reached) {
            if (reached == point && m_first.exchange(false)) {
                m_held.release();
                m_goOn.acquire();
            } else if (reached == DatabaseCache::THP_Stopping && releaseOnStopping) {
                release();
            }
        });
    }

    ~WriterGate()
    {
        if (m_cache)
            m_cache->setTestHook(nullptr);
    }

    /// Returns once the writer is held.
    void waitUntilHeld() { m_held.acquire(); }
    void release() { m_goOn.release(); }

private:
    QPointer<DatabaseCache> m_cache;
    std::atomic<bool> m_first{true};
    QSemaphore m_held;
    QSemaphore m_goOn;
};

} // namespace

// The disk tile cache: the file it makes or reopens, the background writer with its
// eviction, the reads, the clearing calls, the broken rows it removes, open failures and
// destruction; and its place in the memory cache and the engine.
class TestDatabaseCache : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DefaultMapPluginGlobalSettings> m_settings;
    std::unique_ptr<QTemporaryDir> m_dir;
    MapFileEventRecorder m_events;

    QString cacheFile() const { return m_dir->filePath(QStringLiteral("cache.sqlite")); }

    static TileMapSnapshot map(const QString &file, qlonglong rowId = 1, int cacheSize = 1000)
    {
        TileMapSnapshot snapshot;
        snapshot.valid = true;
        snapshot.dbRowId = rowId;
        snapshot.mapType = TileMapSnapshot::MT_Online;
        snapshot.supportsCaching = true;
        snapshot.cacheSize = cacheSize;
        snapshot.cacheDatabaseFile = file;
        return snapshot;
    }

    std::unique_ptr<DatabaseCache> openCache(qlonglong rowId = 1, qlonglong styleId = 0, int cacheSize = 1000)
    {
        return std::make_unique<DatabaseCache>(m_settings.get(), map(cacheFile(), rowId, cacheSize), styleId, VERSION);
    }

    static void insertAndWait(DatabaseCache *cache, const GeoTileSpec &spec, const QByteArray &data)
    {
        cache->insert(spec, data);
        cache->waitForWriter();
    }

    void deliverFileEvents() { QCoreApplication::sendPostedEvents(qApp, MapFileEvent::type()); }

private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("vordanthis.genericonlinemap.debug=true"));
        qApp->installEventFilter(&m_events);
    }

    void init()
    {
        m_settings = std::make_unique<DefaultMapPluginGlobalSettings>();
        Engine::setGlobalSettings(m_settings.get());
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        deliverFileEvents();
        m_events.paths.clear();
    }

    void cleanup()
    {
        DatabaseCache::waitForClosedCaches();
        deliverFileEvents();
        m_dir.reset();
        m_settings.reset();
    }

    void newFile()
    {
        {
            auto cache = openCache();
            QVERIFY(cache->isOpen());
            QVERIFY(cache->walMode());
            QCOMPARE(cache->tileCount(), 0);
            QCOMPARE(cache->filePath(), cacheFile());
            QVERIFY(cache->getCachedTileSpecs().isEmpty());
            deliverFileEvents();
            QCOMPARE(m_events.paths, QStringList({QStringLiteral("0 ") + cacheFile(),
                                                  QStringLiteral("0 ") + cacheFile() + QStringLiteral("-shm"),
                                                  QStringLiteral("0 ") + cacheFile() + QStringLiteral("-wal")}));
        }
        QCOMPARE(sqliteShell(cacheFile(), QStringLiteral(".schema")).split(QLatin1Char('\n')),
                 QStringList({QStringLiteral("CREATE TABLE DB_SETTINGS (id INTEGER PRIMARY KEY, app_key TEXT, "
                                             "app_value TEXT);"),
                              QStringLiteral("CREATE TABLE TILES (tile_id INTEGER PRIMARY KEY AUTOINCREMENT, map_id "
                                             "INTEGER, style_id INTEGER, tile_x INTEGER, tile_y INTEGER, tile_z "
                                             "INTEGER, tile_format TEXT, tile_data BLOB);"),
                              QStringLiteral("CREATE TABLE sqlite_sequence(name,seq);"),
                              QStringLiteral("CREATE UNIQUE INDEX index_tileslookup ON "
                                             "TILES(map_id,style_id,tile_x,tile_y,tile_z);"),
                              QStringLiteral("CREATE INDEX index_alltileslookup ON TILES(map_id,style_id);")}));
        QCOMPARE(sqliteShell(cacheFile(), QStringLiteral("SELECT app_key, app_value, typeof(app_value) FROM "
                                                         "DB_SETTINGS;")),
                 QStringLiteral("db_version|1|text"));
        QCOMPARE(sqliteShell(cacheFile(), QStringLiteral("PRAGMA journal_mode;")), QStringLiteral("wal"));
    }

    void reopenedFile()
    {
        QVERIFY(runSql(cacheFile(), {QStringLiteral("schema.sql"), QStringLiteral("twomaps.sql")}));
        auto cache = openCache(1, 7);
        QCOMPARE(cache->tileCount(), 120);
        const QList<GeoTileSpec> specs = cache->getCachedTileSpecs();
        QCOMPARE(specs.size(), 20);
        for (const GeoTileSpec &spec : specs) {
            QCOMPARE(spec.plugin(), QString());
            QCOMPARE(spec.mapId(), 1);
            QCOMPARE(spec.zoom(), 10);
            QCOMPARE(spec.y(), 3);
            QCOMPARE(spec.version(), VERSION);
        }
        const GeoTileTexturePtr texture = cache->get(GeoTileSpec(QString(), 1, 10, 19, 3, VERSION));
        QVERIFY(texture);
        QCOMPARE(texture->image.size(), QSize(4, 4));
        QCOMPARE(texture->spec, GeoTileSpec(QString(), 1, 10, 19, 3, VERSION));
        QVERIFY(!cache->get(GeoTileSpec(QString(), 1, 10, 20, 3, VERSION)));

        cache->setStyle(9, VERSION + 1);
        QCOMPARE(cache->getCachedTileSpecs().size(), 20);
        QCOMPARE(cache->getCachedTileSpecs().first().version(), VERSION + 1);
        cache->setStyle(5, VERSION + 2);
        QVERIFY(cache->getCachedTileSpecs().isEmpty());
    }

    void otherVersionUsedUnchanged()
    {
        QVERIFY(runSql(cacheFile(), {QStringLiteral("schema.sql"), QStringLiteral("version2.sql")}));
        QTest::ignoreMessage(QtDebugMsg, "DB version: 2");
        auto cache = openCache();
        insertAndWait(cache.get(), tile(1), solidPng(Qt::red, 8));
        QCOMPARE(rowCount(cacheFile()), 1);
        QCOMPARE(sqliteShell(cacheFile(), QStringLiteral("SELECT app_value FROM DB_SETTINGS;")), QStringLiteral("2"));
    }

    void writer_data()
    {
        QTest::addColumn<int>("storedRows");
        QTest::addColumn<int>("cacheSize");
        QTest::addColumn<int>("newCacheSize");
        QTest::addColumn<QList<int>>("tiles");
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<int>("oldestRow");
        QTest::newRow("at the limit, then evicts 50")
            << 1000 << 1000 << 1000 << QList<int>{1, 2} << QList<int>{1001, 952} << 51;
        QTest::newRow("size lowered from 10000 to 100 empties the file")
            << 10000 << 10000 << 100 << QList<int>{1} << QList<int>{1} << 10001;
        QTest::newRow("the same tile twice") << 0 << 100 << 100 << QList<int>{5, 5} << QList<int>{1, 1} << 1;
        QTest::newRow("below the limit") << 10 << 100 << 100 << QList<int>{1, 2, 3} << QList<int>{11, 12, 13} << 1;
    }
    void writer()
    {
        QFETCH(int, storedRows);
        QFETCH(int, cacheSize);
        QFETCH(int, newCacheSize);
        QFETCH(QList<int>, tiles);
        QFETCH(QList<int>, counts);
        QFETCH(int, oldestRow);
        QStringList scripts{QStringLiteral("schema.sql")};
        if (storedRows > 0)
            scripts.append(fillSql(storedRows));
        QVERIFY(runSql(cacheFile(), scripts));
        auto cache = openCache(1, 0, cacheSize);
        QCOMPARE(cache->tileCount(), storedRows);
        cache->setCacheSize(newCacheSize);
        const QByteArray png = solidPng(Qt::blue, 8);
        for (int i = 0; i < tiles.size(); ++i) {
            insertAndWait(cache.get(), tile(tiles.at(i)), png);
            QCOMPARE(cache->tileCount(), counts.at(i));
            QCOMPARE(rowCount(cacheFile()), counts.at(i));
        }
        // The oldest rows went first; the tile just written is kept.
        QCOMPARE(queryValue(cacheFile(), QStringLiteral("SELECT MIN(tile_id) FROM TILES")), oldestRow);
        QCOMPARE(rowCount(cacheFile(), QStringLiteral(" WHERE map_id=1 AND tile_x=%1").arg(tiles.last())), 1);
    }

    void writtenRowHoldsTheBytes()
    {
        auto cache = openCache(4, 7);
        const QByteArray png = solidPng(Qt::green, 8);
        insertAndWait(cache.get(), tile(6, 9, 11), png);
        QCOMPARE(sqliteShell(cacheFile(), QStringLiteral("SELECT map_id, style_id, tile_x, tile_y, tile_z, "
                                                         "typeof(tile_format), hex(tile_data) FROM TILES;")),
                 QStringLiteral("4|7|6|9|11|null|") + QString::fromLatin1(png.toHex().toUpper()));
        const GeoTileTexturePtr texture = cache->get(tile(6, 9, 11));
        QVERIFY(texture);
        QCOMPARE(texture->image.pixelColor(3, 3), QColor(Qt::green));
    }

    void outdatedVersionRefused()
    {
        auto cache = openCache();
        QTest::ignoreMessage(QtDebugMsg, "DatabaseCache::insert: outdated tile version 2 (new: 3)");
        cache->insert(tile(1, 2, 12, 2), solidPng(Qt::red, 8));
        QCOMPARE(cache->queuedCount(), 0);
        cache->insert(tile(1), QByteArray());
        QCOMPARE(cache->queuedCount(), 0);
        insertAndWait(cache.get(), tile(1), solidPng(Qt::red, 8));
        QTest::ignoreMessage(QtDebugMsg, "DatabaseCache::get: outdated tile version 2 (new: 3)");
        QVERIFY(!cache->get(tile(1, 2, 12, 2)));
        cache->setTileVersion(VERSION + 1);
        QCOMPARE(cache->tileVersion(), VERSION + 1);
        QVERIFY(cache->get(tile(1, 2, 12, VERSION + 1)));
    }

    void queuedBeforeVersionChangeNotWritten_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("setStyle") << QStringLiteral("setStyle");
        QTest::newRow("clearStyle") << QStringLiteral("clearStyle");
        QTest::newRow("clear") << QStringLiteral("clear");
    }
    void queuedBeforeVersionChangeNotWritten()
    {
        QFETCH(QString, operation);
        auto cache = openCache();
        WriterGate gate(cache.get(), DatabaseCache::THP_WriterPass);
        const QByteArray png = solidPng(Qt::red, 8);
        for (int x = 0; x < 3; ++x)
            cache->insert(tile(x), png);
        gate.waitUntilHeld();
        if (operation == QLatin1String("setStyle"))
            cache->setStyle(0, VERSION + 1);
        else if (operation == QLatin1String("clearStyle"))
            cache->clearStyle(VERSION + 1);
        else
            cache->clear(VERSION + 1);
        gate.release();
        cache->waitForWriter();
        QCOMPARE(rowCount(cacheFile()), 0);
        QCOMPARE(cache->tileCount(), 0);
        insertAndWait(cache.get(), tile(0, 2, 12, VERSION + 1), png);
        QCOMPARE(rowCount(cacheFile()), 1);
    }

    // A tile queued while the writer is about to end is written by it, also when the cache
    // is closed right away.
    void tileArrivingWhileWriterEndsIsWritten_data()
    {
        QTest::addColumn<bool>("close");
        QTest::newRow("writer waited for") << false;
        QTest::newRow("cache closed") << true;
    }
    void tileArrivingWhileWriterEndsIsWritten()
    {
        QFETCH(bool, close);
        auto cache = openCache();
        WriterGate gate(cache.get(), DatabaseCache::THP_WriterEnding);
        const QByteArray png = solidPng(Qt::red, 8);
        cache->insert(tile(0), png);
        gate.waitUntilHeld();
        cache->insert(tile(1), png);
        gate.release();
        if (close) {
            cache.reset();
        } else {
            cache->waitForWriter();
            QCOMPARE(cache->queuedCount(), 0);
            QCOMPARE(cache->tileCount(), 2);
        }
        QCOMPARE(rowCount(cacheFile()), 2);
    }

    void clearStyleActsOnEveryMap()
    {
        QVERIFY(runSql(cacheFile(), {QStringLiteral("schema.sql"), QStringLiteral("twomaps.sql")}));
        auto cache = openCache(1, 7);
        cache->clearStyle(VERSION + 1);
        QCOMPARE(cache->tileVersion(), VERSION + 1);
        QCOMPARE(rowCount(cacheFile(), QStringLiteral(" WHERE style_id=7")), 0);
        QCOMPARE(rowCount(cacheFile(), QStringLiteral(" WHERE map_id=2 AND style_id IN (0, 9)")), 40);
        QCOMPARE(rowCount(cacheFile()), 80);
        QCOMPARE(cache->tileCount(), 80);
        QVERIFY(cache->getCachedTileSpecs().isEmpty());
    }

    void clearEmptiesAndShrinks()
    {
        QVERIFY(runSql(cacheFile(), {QStringLiteral("schema.sql"), fillSql(2000)}));
        auto cache = openCache();
        const qint64 pagesBefore = queryValue(cacheFile(), QStringLiteral("PRAGMA page_count"));
        cache->clear(VERSION + 1);
        QCOMPARE(cache->tileCount(), 0);
        QCOMPARE(cache->tileVersion(), VERSION + 1);
        QCOMPARE(rowCount(cacheFile()), 0);
        QCOMPARE(sqliteShell(cacheFile(), QStringLiteral("SELECT app_key, app_value FROM DB_SETTINGS;")),
                 QStringLiteral("db_version|1"));
        const qint64 pagesAfter = queryValue(cacheFile(), QStringLiteral("PRAGMA page_count"));
        QVERIFY2(pagesAfter < pagesBefore / 4, qPrintable(QStringLiteral("%1 -> %2").arg(pagesBefore).arg(pagesAfter)));
    }

    void brokenRowIsRemovedAndStoredAgain()
    {
        QVERIFY(runSql(cacheFile(), {QStringLiteral("schema.sql"), QStringLiteral("htmltile.sql")}));
        auto cache = openCache();
        QCOMPARE(cache->tileCount(), 1);
        const GeoTileSpec spec = tile(4, 6, 5);
        QTest::ignoreMessage(QtWarningMsg, "Error decoding data for genericonlinemap 1 5 4 6 3");
        QVERIFY(!cache->get(spec));
        cache->waitForWriter();
        QCOMPARE(rowCount(cacheFile()), 0);
        QCOMPARE(cache->tileCount(), 0);
        insertAndWait(cache.get(), spec, solidPng(Qt::yellow, 8));
        QCOMPARE(rowCount(cacheFile()), 1);
        const GeoTileTexturePtr texture = cache->get(spec);
        QVERIFY(texture);
        QCOMPARE(texture->image.pixelColor(1, 1), QColor(Qt::yellow));
    }

    void oversizedImageNotDecoded()
    {
        auto cache = openCache();
        QImage huge(5000, 1, QImage::Format_Mono);
        huge.fill(0);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(huge.save(&buffer, "PNG"));
        insertAndWait(cache.get(), tile(1), png);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Error decoding data for "));
        QVERIFY(!cache->get(tile(1)));
    }

    void mapGone()
    {
        QVERIFY(runSql(cacheFile(), {QStringLiteral("schema.sql"), QStringLiteral("twomaps.sql")}));
        auto cache = openCache(1, 0);
        QVERIFY(cache->get(GeoTileSpec(QString(), 1, 10, 0, 3, VERSION)));
        cache->setMapGone();
        QVERIFY(cache->getCachedTileSpecs().isEmpty());
        QVERIFY(!cache->get(GeoTileSpec(QString(), 1, 10, 0, 3, VERSION)));
        cache->insert(tile(1), solidPng(Qt::red, 8));
        QCOMPARE(cache->queuedCount(), 0);
        cache->setStyle(7, VERSION + 1);
        QCOMPARE(cache->styleId(), 0);
        cache->clearStyle(VERSION + 1);
        QCOMPARE(rowCount(cacheFile()), 120);
        cache->clear(VERSION + 2);
        QCOMPARE(rowCount(cacheFile()), 0);
        QCOMPARE(cache->tileCount(), 0);
    }

    void openFailures_data()
    {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<bool>("makeDirectory");
        QTest::newRow("directory in place of the file") << "cache.sqlite" << true;
        QTest::newRow("folder does not exist") << "missing/cache.sqlite" << false;
    }
    void openFailures()
    {
        QFETCH(QString, relativePath);
        QFETCH(bool, makeDirectory);
        const QString path = m_dir->filePath(relativePath);
        if (makeDirectory)
            QVERIFY(QDir().mkpath(path));
        WarningRecorder warnings;
        DatabaseCache cache(m_settings.get(), map(path), 0, VERSION);
        QVERIFY(!cache.isOpen());
        const QStringList logged = warnings.take();
        QCOMPARE(logged.size(), 3);
        QVERIFY2(logged.at(0).startsWith(QStringLiteral("Exception Occured: ")), qPrintable(logged.at(0)));
        QVERIFY(logged.at(1).startsWith(QStringLiteral("SQLite result code: ")));
        QVERIFY(logged.at(2).contains(QStringLiteral("databasecache.cpp,")));
        QVERIFY(!cache.get(tile(1)));
        cache.insert(tile(1), solidPng(Qt::red, 8));
        QCOMPARE(cache.queuedCount(), 0);
        QVERIFY(cache.getCachedTileSpecs().isEmpty());
        cache.clearStyle(VERSION + 1);
        cache.clear(VERSION + 1);
        QVERIFY(warnings.warnings().isEmpty());
        deliverFileEvents();
        QVERIFY(m_events.paths.isEmpty());
        QVERIFY(!QFileInfo(path).isFile());
    }

    void damagedFile_data()
    {
        QTest::addColumn<bool>("truncated");
        QTest::newRow("garbage") << false;
        QTest::newRow("truncated") << true;
    }

    // A damaged file is made anew once, with one warning, and then caches again.
    void damagedFile()
    {
        QFETCH(bool, truncated);
        if (truncated) {
            QVERIFY(runSql(cacheFile(), {QStringLiteral("schema.sql"), QStringLiteral("twomaps.sql")}));
            QFile file(cacheFile());
            QVERIFY(file.resize(file.size() / 2));
        } else {
            QVERIFY(writeTestFile(cacheFile(), QByteArray("this is no database, only text").repeated(200)));
        }
        WarningRecorder warnings;
        DatabaseCache cache(m_settings.get(), map(cacheFile()), 0, VERSION);
        for (int x = 0; x < 200; ++x)
            cache.get(GeoTileSpec(QString(), 1, 10, x, 3, VERSION));
        QVERIFY(cache.getCachedTileSpecs().isEmpty());
        const QStringList logged = warnings.take();
        QCOMPARE(logged.size(), 1);
        QVERIFY2(logged.first().startsWith(QStringLiteral("Disk tile cache ") + cacheFile()
                                           + QStringLiteral(" is damaged ("))
                     && logged.first().endsWith(QStringLiteral("): it is created anew")),
                 qPrintable(logged.first()));
        QVERIFY(cache.isOpen());
        QVERIFY(cache.walMode());
        insertAndWait(&cache, tile(1), solidPng(Qt::red, 8));
        QVERIFY(cache.get(tile(1)));
        QCOMPARE(rowCount(cacheFile()), 1);
        QVERIFY(warnings.take().isEmpty());
    }

    // A drawn tile is stored as PNG by the writer and read back pixel for pixel.
    void drawnTileStoredAsPng()
    {
        auto cache = openCache();
        const QImage drawn = drawnTile(64);
        cache->insertImage(tile(1), drawn);
        cache->waitForWriter();
        QCOMPARE(cache->queuedBytes(), 0);
        QCOMPARE(sqliteShell(cacheFile(), QStringLiteral("SELECT substr(hex(tile_data), 1, 16) FROM TILES;")),
                 QStringLiteral("89504E470D0A1A0A"));
        const GeoTileTexturePtr texture = cache->get(tile(1));
        QVERIFY(texture);
        QCOMPARE(texture->image.convertToFormat(QImage::Format_ARGB32), drawn);
    }

    // The queue holds at most its limit in bytes; a tile that does not fit is not stored (it
    // is fetched or drawn again when next wanted), and once the queue drained tiles are taken
    // again.
    void queueHoldsAtMostItsLimit_data()
    {
        QTest::addColumn<bool>("drawn");
        QTest::newRow("encoded tiles") << false;
        QTest::newRow("drawn tiles") << true;
    }
    void queueHoldsAtMostItsLimit()
    {
        QFETCH(bool, drawn);
        auto cache = openCache();
        const QImage image = drawnTile(32);
        const QByteArray png = solidPng(Qt::red, 32);
        const qint64 entryBytes = (drawn ? image.sizeInBytes() : png.size()) + DatabaseCache::ENTRY_OVERHEAD_BYTES;
        const auto insert = [&](DatabaseCache *into, int x) {
            if (drawn)
                into->insertImage(tile(x), image);
            else
                into->insert(tile(x), png);
        };
        cache->setQueueLimit(3 * entryBytes);
        {
            WriterGate gate(cache.get(), DatabaseCache::THP_WriterPass);
            insert(cache.get(), 0);
            gate.waitUntilHeld();
            QTest::ignoreMessage(QtDebugMsg,
                                 "Disk tile cache queue full, tiles not stored from genericonlinemap 1 12 4 2 3");
            for (int x = 1; x <= 5; ++x)
                insert(cache.get(), x);
            QCOMPARE(cache->queuedCount(), 3);
            QCOMPARE(cache->queuedBytes(), 3 * entryBytes);
            gate.release();
            cache->waitForWriter();
        }
        QCOMPARE(cache->queuedBytes(), 0);
        QCOMPARE(rowCount(cacheFile()), 4);
        QCOMPARE(rowCount(cacheFile(), QStringLiteral(" WHERE tile_x > 3")), 0);
        insert(cache.get(), 4);
        cache->waitForWriter();
        QCOMPARE(rowCount(cacheFile()), 5);
    }

    // A map switch does not wait for the disk tier's writer: the closing cache writes every
    // queued tile in the background; a cache opened on the same file meanwhile counts them
    // among its stored tiles and writes beside it.
    void mapSwitchKeepsEveryQueuedTile_data()
    {
        QTest::addColumn<bool>("sameMapAgain");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("another map, then back") << false << false;
        QTest::newRow("the same map again") << true << false;
        QTest::newRow("the same map again, drawn tiles") << true << true;
    }
    void mapSwitchKeepsEveryQueuedTile()
    {
        QFETCH(bool, sameMapAgain);
        QFETCH(bool, drawn);
        const int queued = 4000;
        const int added = 100;
        const QByteArray png = solidPng(Qt::red, 8);
        const QImage image = drawnTile(8);
        WarningRecorder warnings;
        QGeoCustomTileCache cache(m_settings.get());
        const TileMapSnapshot first = map(cacheFile(), 1, 2 * queued);
        cache.setMap(first, TileStyleSnapshot(), VERSION, {});
        const auto insert = [&](int x, int version) {
            if (drawn)
                cache.insertImage(tile(x, 2, 12, version), image, GeoTileCache::CA_DiskCache);
            else
                cache.insert(tile(x, 2, 12, version), png, QStringLiteral("png"), GeoTileCache::CA_DiskCache);
        };
        WriterGate gate(cache.diskCache(), DatabaseCache::THP_WriterPass);
        for (int x = 0; x < queued; ++x)
            insert(x, VERSION);
        gate.waitUntilHeld();
        QCOMPARE(cache.diskCache()->queuedCount(), queued - 1);

        // Should the switch wait for the writer, a watchdog lets it go after a long while.
        QSemaphore switched;
        std::atomic<bool> watchdogReleased{false};
        std::thread watchdog([&]() {
            if (!switched.tryAcquire(1, 60000)) {
                watchdogReleased = true;
                gate.release();
            }
        });
        if (!sameMapAgain)
            cache.setMap(map(m_dir->filePath(QStringLiteral("other.sqlite")), 2), TileStyleSnapshot(), VERSION + 1, {});
        const QList<GeoTileSpec> stored = cache.setMap(first, TileStyleSnapshot(), VERSION + 2, {});
        switched.release();
        watchdog.join();
        QVERIFY2(!watchdogReleased, "the map switch waited for the writer");
        QCOMPARE(stored.size(), queued);
        QCOMPARE(QSet<GeoTileSpec>(stored.cbegin(), stored.cend()).size(), queued);

        gate.release();
        for (int x = queued; x < queued + added; ++x)
            insert(x, VERSION + 2);
        DatabaseCache::waitForClosedCaches();
        cache.diskCache()->waitForWriter();
        QCOMPARE(rowCount(cacheFile()), queued + added);
        for (int x = 0; x < queued + added; ++x)
            QVERIFY2(cache.diskCache()->get(tile(x, 2, 12, VERSION + 2)), qPrintable(QString::number(x)));
        QCOMPARE(warnings.take(), QStringList());
    }

    // Clearing the file while a closing cache of it still has tiles queued: none of them comes
    // back after the deletion.
    void clearingDropsWhatAClosingCacheHolds_data()
    {
        QTest::addColumn<bool>("wholeFile");
        QTest::newRow("the style cleared") << false;
        QTest::newRow("the file cleared") << true;
    }
    void clearingDropsWhatAClosingCacheHolds()
    {
        QFETCH(bool, wholeFile);
        QGeoCustomTileCache cache(m_settings.get());
        const TileMapSnapshot cached = map(cacheFile());
        cache.setMap(cached, TileStyleSnapshot(), VERSION, {});
        {
            WriterGate gate(cache.diskCache(), DatabaseCache::THP_WriterPass);
            const QByteArray png = solidPng(Qt::red, 8);
            for (int x = 0; x < 100; ++x)
                cache.insert(tile(x), png, QStringLiteral("png"), GeoTileCache::CA_DiskCache);
            gate.waitUntilHeld();
            QCOMPARE(cache.setMap(cached, TileStyleSnapshot(), VERSION + 1, {}).size(), 100);
            if (wholeFile)
                cache.clearCache(VERSION + 2);
            else
                cache.clearStyleCache(VERSION + 2);
            gate.release();
            DatabaseCache::waitForClosedCaches();
        }
        QCOMPARE(rowCount(cacheFile()), 0);
        QVERIFY(cache.diskCache()->getCachedTileSpecs().isEmpty());
    }

    void destructionWritesWhatIsQueued()
    {
        {
            auto cache = openCache();
            WriterGate gate(cache.get(), DatabaseCache::THP_WriterPass, true);
            const QByteArray png = solidPng(Qt::red, 8);
            for (int x = 0; x < 100; ++x)
                cache->insert(tile(x), png);
            gate.waitUntilHeld();
            QCOMPARE(cache->queuedCount(), 99);
            cache.reset();
        }
        QCOMPARE(rowCount(cacheFile()), 100);
    }

    void killLosesTheOpenBatchOnly_data()
    {
        QTest::addColumn<int>("committed");
        QTest::addColumn<int>("open");
        QTest::newRow("no batch open") << 5 << 0;
        QTest::newRow("batch of 3 open") << 5 << 3;
        QTest::newRow("after several full batches") << 2 * DatabaseCache::BATCH_TILES + 7 << 40;
    }
    void killLosesTheOpenBatchOnly()
    {
        QFETCH(int, committed);
        QFETCH(int, open);
        QProcess helper;
        helper.start(testpaths::build(DATABASECACHE_CRASH_HELPER),
                     {cacheFile(), QString::number(committed), QString::number(open)});
        QVERIFY(helper.waitForStarted());
        QByteArray output;
        QTRY_VERIFY_WITH_TIMEOUT((output += helper.readAllStandardOutput()).contains("held\n"), 20000);
        QVERIFY2(output.startsWith(QStringLiteral("committed %1\n").arg(committed).toUtf8()), output.constData());
        helper.kill();
        QVERIFY(helper.waitForFinished(20000));
        QCOMPARE(helper.exitStatus(), QProcess::CrashExit);

        vdsqlite::SQLiteDatabase database(cacheFile());
        vdsqlite::SQLiteStatement statement(&database);
        statement.Prepare(QStringLiteral("PRAGMA integrity_check"));
        QVERIFY(statement.FetchRow());
        QCOMPARE(statement.GetColumnString(0), QStringLiteral("ok"));
        statement.FreeQuery();
        QCOMPARE(rowCount(cacheFile()), committed);
    }

    void memoryCacheUsesTheDiskTier()
    {
        QVERIFY(runSql(cacheFile(), {QStringLiteral("schema.sql"), QStringLiteral("twomaps.sql")}));
        QGeoCustomTileCache cache(m_settings.get());
        TileStyleSnapshot style;
        style.valid = true;
        style.dbRowId = 9;
        const QList<GeoTileSpec> cached = cache.setMap(map(cacheFile(), 2), style, VERSION, {});
        QVERIFY(cache.diskCache());
        QCOMPARE(cached.size(), 20);
        QCOMPARE(cached.first().mapId(), 2);
        QCOMPARE(cache.setStyle(TileStyleSnapshot(), VERSION + 1).size(), 20);

        // A tile found on disk enters the texture cache only.
        const GeoTileSpec stored(QStringLiteral("genericonlinemap"), 2, 10, 4, 3, VERSION + 1);
        QVERIFY(cache.get(stored));
        QCOMPARE(cache.textureCount(), 1);
        QCOMPARE(cache.memoryCount(), 0);

        // Tiles reach the disk only when their cache areas include it.
        const GeoTileSpec fresh(QStringLiteral("genericonlinemap"), 2, 12, 1, 1, VERSION + 1);
        cache.insert(fresh, solidPng(Qt::red, 8), QStringLiteral("png"), GeoTileCache::CA_MemoryCache);
        cache.diskCache()->waitForWriter();
        QCOMPARE(rowCount(cacheFile(), QStringLiteral(" WHERE tile_z=12")), 0);
        cache.insert(GeoTileSpec(QStringLiteral("genericonlinemap"), 2, 12, 2, 1, VERSION + 1), solidPng(Qt::red, 8),
                     QStringLiteral("png"), GeoTileCache::CA_DiskCache);
        cache.diskCache()->waitForWriter();
        QCOMPARE(rowCount(cacheFile(), QStringLiteral(" WHERE tile_z=12")), 1);
        QCOMPARE(cache.memoryCount(), 1);

        cache.clearStyleCache(VERSION + 2);
        QCOMPARE(rowCount(cacheFile(), QStringLiteral(" WHERE style_id=0")), 0);
        cache.clearCache(VERSION + 3);
        QCOMPARE(rowCount(cacheFile()), 0);
        cache.unloadMap(VERSION + 4);
        QVERIFY(!cache.diskCache());
    }

    // A drawn tile is held as its image until the disk tier has compressed it; the memory
    // cache then keeps the stored bytes in its place, charged their size.
    void drawnTileKeptCompressedOnceStored()
    {
        QGeoCustomTileCache cache(m_settings.get());
        cache.setMap(map(cacheFile()), TileStyleSnapshot(), VERSION, {});
        const QImage drawn = drawnTile(64);
        cache.insertImage(tile(1), drawn);
        QCOMPARE(cache.memoryUsage(), int(drawn.sizeInBytes()));
        cache.diskCache()->waitForWriter();
        QTRY_VERIFY(cache.memoryUsage() < drawn.sizeInBytes());
        QCOMPARE(cache.memoryUsage(),
                 int(queryValue(cacheFile(), QStringLiteral("SELECT LENGTH(tile_data) FROM TILES"))));
        QCOMPARE(cache.memoryCount(), 1);
        const GeoTileTexturePtr texture = cache.get(tile(1));
        QVERIFY(texture);
        QCOMPARE(texture->image.convertToFormat(QImage::Format_ARGB32), drawn);

        // Without a disk tier the image stays.
        TileMapSnapshot uncached = map(cacheFile());
        uncached.supportsCaching = false;
        cache.setMap(uncached, TileStyleSnapshot(), VERSION + 1, {});
        cache.insertImage(tile(1, 2, 12, VERSION + 1), drawn);
        QCoreApplication::processEvents();
        QCOMPARE(cache.memoryUsage(), int(drawn.sizeInBytes()));
    }

    void diskTierOnlyForCachingMaps_data()
    {
        QTest::addColumn<bool>("supportsCaching");
        QTest::addColumn<int>("cacheSize");
        QTest::addColumn<bool>("fileNamed");
        QTest::addColumn<bool>("diskTier");
        QTest::newRow("caching") << true << 10 << true << true;
        QTest::newRow("size 0") << true << 0 << true << false;
        QTest::newRow("caching not allowed") << false << 10 << true << false;
        QTest::newRow("no cache file named") << true << 10 << false << false;
    }
    void diskTierOnlyForCachingMaps()
    {
        QFETCH(bool, supportsCaching);
        QFETCH(int, cacheSize);
        QFETCH(bool, fileNamed);
        QFETCH(bool, diskTier);
        QGeoCustomTileCache cache(m_settings.get());
        TileMapSnapshot snapshot = map(fileNamed ? cacheFile() : QString(), 1, cacheSize);
        snapshot.supportsCaching = supportsCaching;
        QVERIFY(cache.setMap(snapshot, TileStyleSnapshot(), VERSION, {}).isEmpty());
        QCOMPARE(bool(cache.diskCache()), diskTier);
        QCOMPARE(QFileInfo::exists(cacheFile()), diskTier);
    }

    void engineForwardsTheMapRecord()
    {
        Engine engine(QVariantMap{{QStringLiteral("mapId"), QStringLiteral("main")}});
        auto *record = MapFileObject::create(MapFileObject::MapType_Online);
        record->set_dbRowId(1);
        record->set_mapFilePath(QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}.png"));
        record->set_supportsCaching(true);
        record->set_cacheSize(3);
        record->set_cacheDatabaseFile(cacheFile());
        engine.setMap(record, nullptr, {record});
        DatabaseCache *disk = engine.cache()->diskCache();
        QVERIFY(disk);
        const int version = engine.tileVersion();

        // The size changes while the writer holds its first tile: the next pass uses it.
        WriterGate gate(disk, DatabaseCache::THP_WriterPass);
        const QByteArray png = solidPng(Qt::red, 8);
        for (int x = 0; x < 3; ++x)
            engine.cache()->insert(tile(x, 2, 12, version), png, QStringLiteral("png"));
        gate.waitUntilHeld();
        record->set_cacheSize(1);
        gate.release();
        disk->waitForWriter();
        // The second tile still fits (1 row, size 1); before the third, 50 rows per row
        // above the size go.
        QCOMPARE(disk->tileCount(), 1);
        QCOMPARE(rowCount(cacheFile()), 1);

        delete record;
        QVERIFY(disk->getCachedTileSpecs().isEmpty());
        engine.cache()->insert(tile(5, 2, 12, version), png, QStringLiteral("png"));
        QCOMPARE(disk->queuedCount(), 0);
        engine.reloadMap();
        QCOMPARE(rowCount(cacheFile()), 0);
    }
};

QTEST_MAIN(TestDatabaseCache)
#include "tst_databasecache.moc"

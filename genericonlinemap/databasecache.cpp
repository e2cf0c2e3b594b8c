#include "genericonlinemap/databasecache.h"

#include <QCoreApplication>
#include <QFile>
#include <QMultiHash>
#include <QSet>
#include <QThreadPool>
#include <QWaitCondition>
#include <QtConcurrent>

#include <sqlite3.h>

#include "app/applicationevents.h"
#include "genericonlinemap/mappluginglobalsettings.h"
#include "genericonlinemap/qgeomapreplygenericonlinemap.h"
#include "genericonlinemap/tilepluginlogging.h"
#include "platform/location/geotileimagedecoder.h"
#include "platform/location/geotileimageencoder.h"
#include "platform/sqlite/sqliteboundedcolumn.h"
#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqliteexception.h"
#include "platform/sqlite/sqlitestatement.h"
#include "platform/sqlite/sqlitestatementreset.h"
#include "platform/sqlite/sqlitetransaction.h"

using vdsqlite::SQLiteDatabase;
using vdsqlite::SQLiteException;
using vdsqlite::SQLiteStatement;
using vdsqlite::SQLiteTransaction;

namespace {

// Read-write and create for the set-up and the writer; read-only and serialised for reads.
const int READ_WRITE_FLAGS = 6;
const int READ_ONLY_FLAGS = 0x10001;

const int DB_VERSION = 1;
// Eviction: rows deleted per row above the map's cache size.
const int EVICTION_FACTOR = 50;
// A stored tile whose header claims more pixels per side is not decoded.
const int MAX_TILE_SIDE = 4096;

const char *const LABEL_SETUP = "Exception Occured: ";
const char *const LABEL_GET = "Exception Occured (get): ";
const char *const LABEL_INSERT = "Exception Occured (insert): ";

const QString SQL_JOURNAL_WAL = QStringLiteral("PRAGMA journal_mode=WAL;");
const QString SQL_TABLE_EXISTS = QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name='%1';");
const QString SQL_CREATE_SETTINGS =
    QStringLiteral("CREATE TABLE DB_SETTINGS (id INTEGER PRIMARY KEY, app_key TEXT, app_value TEXT);");
const QString SQL_INSERT_VERSION =
    QStringLiteral("INSERT INTO DB_SETTINGS (app_key,app_value) VALUES('db_version',%1);");
const QString SQL_SELECT_VERSION = QStringLiteral("SELECT app_value FROM DB_SETTINGS WHERE app_key='db_version';");
const QString SQL_CREATE_TILES = QStringLiteral(
    "CREATE TABLE TILES (tile_id INTEGER PRIMARY KEY AUTOINCREMENT, map_id INTEGER, style_id INTEGER, tile_x "
    "INTEGER, tile_y INTEGER, tile_z INTEGER, tile_format TEXT, tile_data BLOB);");
const QString SQL_CREATE_LOOKUP_INDEX =
    QStringLiteral("CREATE UNIQUE INDEX index_tileslookup ON TILES(map_id,style_id,tile_x,tile_y,tile_z);");
const QString SQL_CREATE_ALL_INDEX = QStringLiteral("CREATE INDEX index_alltileslookup ON TILES(map_id,style_id);");
const QString SQL_COUNT_ALL = QStringLiteral("SELECT COUNT(*) FROM TILES");
const QString SQL_EVICT =
    QStringLiteral("DELETE FROM TILES WHERE tile_id IN (SELECT tile_id FROM TILES ORDER BY tile_id LIMIT %1)");
const QString SQL_TILE_WHERE = QStringLiteral("map_id=%1 AND style_id=%2 AND tile_x=%3 AND tile_y=%4 AND tile_z=%5");
// The prepared per-tile statements: map, style, x, y and zoom bound as parameters 1 to 5.
const QString SQL_TILE_KEY = QStringLiteral("map_id=? AND style_id=? AND tile_x=? AND tile_y=? AND tile_z=?");
const QString SQL_COUNT_TILE = QStringLiteral("SELECT COUNT(*) FROM TILES WHERE ") + SQL_TILE_KEY;
const QString SQL_INSERT_TILE =
    QStringLiteral("INSERT INTO TILES (map_id, style_id, tile_x, tile_y, tile_z, tile_data) VALUES(?,?,?,?,?,?);");
// The tile and its length: a row over the tile limit is never read (see boundedColumns).
const QString SQL_SELECT_TILE =
    QStringLiteral("SELECT ")
    + vdsqlite::boundedColumns(QStringLiteral("tile_data"), QGeoMapReplyGenericOnlineMap::MAX_TILE_BYTES)
    + QStringLiteral(" FROM TILES WHERE ") + SQL_TILE_KEY;
const QString SQL_DELETE_TILE = QStringLiteral("DELETE FROM TILES WHERE %1");
const QString SQL_SELECT_SPECS =
    QStringLiteral("SELECT tile_z, tile_x, tile_y FROM TILES WHERE map_id=%1 AND style_id=%2");
const QString SQL_DELETE_STYLE = QStringLiteral("DELETE FROM TILES WHERE style_id=%1");
const QString SQL_DELETE_ALL = QStringLiteral("DELETE FROM TILES");
const QString SQL_VACUUM = QStringLiteral("VACUUM;");

const char *boolText(bool value)
{
    return value ? "true" : "false";
}

/// The caches handed to closeInBackground() and not yet deleted, by file path.
struct ClosingCaches {
    QMutex mutex;
    QWaitCondition allClosed;
    QMultiHash<QString, DatabaseCache *> byPath;
};

ClosingCaches &closingCaches()
{
    static ClosingCaches caches;
    return caches;
}

} // namespace

DatabaseCache::DatabaseCache(MapPluginGlobalSettings *settings, const TileMapSnapshot &map, qlonglong styleId,
                             int tileVersion, QObject *parent)
    : QObject(parent)
    , m_mapRowId(map.dbRowId)
    , m_cacheSize(map.cacheSize)
    , m_styleId(styleId)
    , m_tileVersion(tileVersion)
{
    m_path =
        settings ? settings->convertDatabaseCachePathToFullPath(map.cacheDatabaseFile, false) : map.cacheDatabaseFile;
    open();
    if (!m_open)
        return;
    postFileEvent(m_path);
    setUpSchema();
    confirmWalMode();
    recreateIfDamaged();
    postFileEvent(m_path + QStringLiteral("-shm"));
    postFileEvent(m_path + QStringLiteral("-wal"));
}

DatabaseCache::~DatabaseCache()
{
    stopQueue();
    finishWriting();
}

void DatabaseCache::stopQueue()
{
    if (m_stopping)
        return;
    // No tile is queued from now on; the writer still running takes what is queued, since
    // a queue with entries always has a writer (see enqueue()).
    m_stopping = true;
    if (m_testHook)
        m_testHook(THP_Stopping);
}

void DatabaseCache::finishWriting()
{
    // The writer takes m_queueMutex at the start of every pass: wait with it released.
    m_writer.waitForFinished();
    QMutexLocker readLocker(&m_readMutex);
    QMutexLocker databaseLocker(&m_databaseMutex);
    commitBatch();
    m_mapGone = true;
    closeConnections();
}

void DatabaseCache::closeInBackground(std::unique_ptr<DatabaseCache> cache)
{
    if (!cache)
        return;
    cache->stopQueue();
    DatabaseCache *closing = cache.release();
    // Deleted on the pool thread: the cache takes no events from now on.
    closing->moveToThread(nullptr);
    ClosingCaches &caches = closingCaches();
    {
        QMutexLocker locker(&caches.mutex);
        caches.byPath.insert(closing->m_path, closing);
    }
    QtConcurrent::run(QThreadPool::globalInstance(), [closing]() {
        closing->finishWriting();
        ClosingCaches &closed = closingCaches();
        {
            // Out of the list before it goes: a cache on the same file reads the list.
            QMutexLocker locker(&closed.mutex);
            closed.byPath.remove(closing->m_path, closing);
            if (closed.byPath.isEmpty())
                closed.allClosed.wakeAll();
        }
        delete closing;
    });
}

void DatabaseCache::discardClosingTiles(bool everyStyle)
{
    ClosingCaches &caches = closingCaches();
    QMutexLocker locker(&caches.mutex);
    for (auto closing = caches.byPath.constFind(m_path); closing != caches.byPath.cend() && closing.key() == m_path;
         ++closing) {
        DatabaseCache *other = closing.value();
        // Under the closing writer's lock: a tile it is writing now is in its open batch, which
        // it commits before the caller's DELETE can take the file.
        QMutexLocker otherLocker(&other->m_databaseMutex);
        if (everyStyle || other->m_styleId == m_styleId)
            other->m_mapGone = true;
    }
}

void DatabaseCache::waitForClosedCaches()
{
    ClosingCaches &caches = closingCaches();
    QMutexLocker locker(&caches.mutex);
    while (!caches.byPath.isEmpty())
        caches.allClosed.wait(&caches.mutex);
}

QList<GeoTileSpec> DatabaseCache::pendingTiles(qlonglong mapRowId, qlonglong styleId) const
{
    QList<GeoTileSpec> tiles;
    int tileVersion = 0;
    {
        QMutexLocker locker(&m_databaseMutex);
        if (m_mapRowId != mapRowId || m_styleId != styleId || m_mapGone)
            return tiles;
        tileVersion = m_tileVersion;
    }
    // The writer moves an entry from the queue to its batch under this lock, and forgets the
    // batch only once it is committed: a tile is in one of them until the file holds it.
    QMutexLocker locker(&m_queueMutex);
    for (const QueuedTile &entry : m_insertQueue) {
        if (!entry.removal && entry.spec.version() == tileVersion)
            tiles.append(entry.spec);
    }
    tiles += m_batchSpecs;
    return tiles;
}

void DatabaseCache::closeConnections()
{
    // Statements go before their connection; closing rolls back a batch left open.
    m_countTileStatement.reset();
    m_insertTileStatement.reset();
    m_readWriteStatement.reset();
    m_readWriteDatabase.reset();
    m_selectTileStatement.reset();
    m_readOnlyStatement.reset();
    m_readOnlyDatabase.reset();
    m_batchOpen = false;
    m_batchEntries = 0;
}

void DatabaseCache::logException(const char *label, const SQLiteException &exception, const char *source, int line)
{
    vdsqlite::logException(lcTilePlugin(), QLatin1String(label), exception, source, line);
}

void DatabaseCache::handleException(const char *label, const SQLiteException &exception, const char *source, int line)
{
    const int primaryCode = exception.GetSqliteResultCode() & 0xff;
    if (primaryCode == SQLITE_CORRUPT || primaryCode == SQLITE_NOTADB) {
        if (!m_damaged.exchange(true))
            m_damage = exception.GetErrorDescription();
        return;
    }
    logException(label, exception, source, line);
}

void DatabaseCache::recreateIfDamaged()
{
    if (!m_damaged)
        return;
    QMutexLocker readLocker(&m_readMutex);
    QMutexLocker databaseLocker(&m_databaseMutex);
    closeConnections();
    m_open = false;
    m_walMode = false;
    m_tileCount = 0;
    if (m_recreated) {
        qCWarning(lcTilePlugin).noquote()
            << QStringLiteral("Disk tile cache %1 is damaged again (%2): no disk caching").arg(m_path, m_damage);
        m_damaged = false;
        return;
    }
    m_recreated = true;
    qCWarning(lcTilePlugin).noquote()
        << QStringLiteral("Disk tile cache %1 is damaged (%2): it is created anew").arg(m_path, m_damage);
    for (const QString &suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(m_path + suffix);
    m_damaged = false;
    open();
    if (!m_open)
        return;
    setUpSchema();
    confirmWalMode();
}

void DatabaseCache::open()
{
    // Opening is the one step whose failure leaves no usable cache: every later call
    // then behaves as if the map had no disk tier.
    if (m_path.isEmpty()) {
        qCWarning(lcTilePlugin) << "Disk tile cache without a file name: no disk caching";
        return;
    }
    try {
        m_readWriteDatabase = std::make_unique<SQLiteDatabase>(m_path, READ_WRITE_FLAGS);
        m_readWriteDatabase->SetBusyTimeout(BUSY_TIMEOUT_MS);
        m_readWriteStatement = std::make_unique<SQLiteStatement>(m_readWriteDatabase.get());
        m_readOnlyDatabase = std::make_unique<SQLiteDatabase>(m_path, READ_ONLY_FLAGS);
        m_readOnlyStatement = std::make_unique<SQLiteStatement>(m_readOnlyDatabase.get());
        m_countTileStatement = std::make_unique<SQLiteStatement>(m_readWriteDatabase.get());
        m_insertTileStatement = std::make_unique<SQLiteStatement>(m_readWriteDatabase.get());
        m_selectTileStatement = std::make_unique<SQLiteStatement>(m_readOnlyDatabase.get());
        m_open = true;
    } catch (const SQLiteException &exception) {
        logException(LABEL_SETUP, exception, __FILE__, __LINE__);
        closeConnections();
    }
}

void DatabaseCache::setUpSchema()
{
    try {
        m_readWriteStatement->Prepare(SQL_JOURNAL_WAL);
        if (m_readWriteStatement->FetchRow()) {
            qCDebug(lcTilePlugin).noquote().nospace()
                << "WAL mode (A): " << m_readWriteStatement->GetColumnString(0) << " " << boolText(m_walMode);
        }
        m_readWriteStatement->FreeQuery();

        if (!tableExists(QStringLiteral("DB_SETTINGS"))) {
            m_readWriteStatement->SqlStatement(SQL_CREATE_SETTINGS);
            m_readWriteStatement->SqlStatement(SQL_INSERT_VERSION.arg(DB_VERSION));
        } else {
            m_readWriteStatement->Prepare(SQL_SELECT_VERSION);
            if (m_readWriteStatement->FetchRow()) {
                const QString version = m_readWriteStatement->GetColumnString(0);
                if (version.toInt() != DB_VERSION)
                    qCDebug(lcTilePlugin).noquote().nospace() << "DB version: " << version;
            }
            m_readWriteStatement->FreeQuery();
        }

        if (!tableExists(QStringLiteral("TILES"))) {
            m_readWriteStatement->SqlStatement(SQL_CREATE_TILES);
            m_readWriteStatement->SqlStatement(SQL_CREATE_LOOKUP_INDEX);
            m_readWriteStatement->SqlStatement(SQL_CREATE_ALL_INDEX);
        } else {
            m_tileCount = countRows(SQL_COUNT_ALL);
        }
    } catch (const SQLiteException &exception) {
        handleException(LABEL_SETUP, exception, __FILE__, __LINE__);
    }
}

void DatabaseCache::confirmWalMode()
{
    try {
        m_readOnlyStatement->Prepare(SQL_JOURNAL_WAL);
        if (m_readOnlyStatement->FetchRow()) {
            const QString mode = m_readOnlyStatement->GetColumnString(0);
            m_walMode = mode == QLatin1String("wal");
            qCDebug(lcTilePlugin).noquote().nospace() << "WAL mode: " << mode << " " << boolText(m_walMode);
        }
        m_readOnlyStatement->FreeQuery();
    } catch (const SQLiteException &exception) {
        handleException(LABEL_SETUP, exception, __FILE__, __LINE__);
    }
}

bool DatabaseCache::tableExists(const QString &name)
{
    m_readWriteStatement->Prepare(SQL_TABLE_EXISTS.arg(name));
    const bool exists = m_readWriteStatement->FetchRow();
    m_readWriteStatement->FreeQuery();
    return exists;
}

int DatabaseCache::countRows(const QString &sql)
{
    qint64 count = 0;
    m_readWriteStatement->Prepare(sql);
    while (m_readWriteStatement->FetchRow())
        count = m_readWriteStatement->GetColumnInt64(0);
    m_readWriteStatement->FreeQuery();
    return int(count);
}

void DatabaseCache::postFileEvent(const QString &path)
{
    if (QCoreApplication *application = QCoreApplication::instance())
        QCoreApplication::postEvent(application, new MapFileEvent(0, path), Qt::NormalEventPriority);
}

QString DatabaseCache::tileWhere(qlonglong styleId, const GeoTileSpec &spec) const
{
    return SQL_TILE_WHERE.arg(m_mapRowId).arg(styleId).arg(spec.x()).arg(spec.y()).arg(spec.zoom());
}

void DatabaseCache::bindTileKey(SQLiteStatement *statement, const QString &sql, qlonglong styleId,
                                const GeoTileSpec &spec) const
{
    if (!statement->IsPrepared())
        statement->Prepare(sql);
    statement->BindInt64(1, m_mapRowId);
    statement->BindInt64(2, styleId);
    statement->BindInt(3, spec.x());
    statement->BindInt(4, spec.y());
    statement->BindInt(5, spec.zoom());
}

void DatabaseCache::setStyle(qlonglong styleId, int tileVersion)
{
    if (m_mapGone)
        return;
    QMutexLocker locker(&m_databaseMutex);
    m_styleId = styleId;
    m_tileVersion = tileVersion;
}

void DatabaseCache::setTileVersion(int tileVersion)
{
    if (m_mapGone)
        return;
    QMutexLocker locker(&m_databaseMutex);
    m_tileVersion = tileVersion;
}

void DatabaseCache::setCacheSize(int cacheSize)
{
    m_cacheSize = cacheSize;
}

void DatabaseCache::setMapGone()
{
    m_mapGone = true;
}

int DatabaseCache::tileCount() const
{
    QMutexLocker locker(&m_databaseMutex);
    return m_tileCount;
}

int DatabaseCache::tileVersion() const
{
    QMutexLocker locker(&m_databaseMutex);
    return m_tileVersion;
}

qlonglong DatabaseCache::styleId() const
{
    QMutexLocker locker(&m_databaseMutex);
    return m_styleId;
}

void DatabaseCache::clearStyle(int tileVersion)
{
    recreateIfDamaged();
    if (m_mapGone || !m_open)
        return;
    discardClosingTiles(false);
    QMutexLocker locker(&m_databaseMutex);
    m_tileVersion = tileVersion;
    commitBatch();
    try {
        // A failing DELETE or COMMIT rolls the transaction back: the file keeps the style.
        SQLiteTransaction transaction(m_readWriteDatabase.get());
        m_readWriteStatement->SqlStatement(SQL_DELETE_STYLE.arg(m_styleId));
        transaction.Commit();
        m_tileCount = countRows(SQL_COUNT_ALL);
    } catch (const SQLiteException &exception) {
        handleException(LABEL_SETUP, exception, __FILE__, __LINE__);
    }
}

void DatabaseCache::clear(int tileVersion)
{
    recreateIfDamaged();
    if (!m_open)
        return;
    discardClosingTiles(true);
    QMutexLocker locker(&m_databaseMutex);
    m_tileVersion = tileVersion;
    commitBatch();
    try {
        m_readWriteStatement->SqlStatement(SQL_DELETE_ALL);
        m_readWriteStatement->SqlStatement(SQL_VACUUM);
        m_tileCount = 0;
    } catch (const SQLiteException &exception) {
        handleException(LABEL_SETUP, exception, __FILE__, __LINE__);
    }
}

QList<GeoTileSpec> DatabaseCache::getCachedTileSpecs()
{
    recreateIfDamaged();
    QMutexLocker readLocker(&m_readMutex);
    QList<GeoTileSpec> specs;
    if (m_mapGone || !m_open)
        return specs;
    // Caches of the same file still closing: their tiles are looked at before the file is
    // read, so a tile they write meanwhile is found in one or the other.
    QSet<GeoTileSpec> pending;
    {
        const qlonglong style = styleId();
        ClosingCaches &caches = closingCaches();
        QMutexLocker closingLocker(&caches.mutex);
        for (auto closing = caches.byPath.constFind(m_path); closing != caches.byPath.cend() && closing.key() == m_path;
             ++closing) {
            for (const GeoTileSpec &tile : closing.value()->pendingTiles(m_mapRowId, style))
                pending.insert(cachedSpec(tile.zoom(), tile.x(), tile.y()));
        }
    }
    QMutexLocker databaseLocker(&m_databaseMutex);
    if (m_walMode)
        databaseLocker.unlock();
    try {
        m_readOnlyStatement->Prepare(SQL_SELECT_SPECS.arg(m_mapRowId).arg(m_styleId));
        while (m_readOnlyStatement->FetchRow()) {
            specs.append(cachedSpec(m_readOnlyStatement->GetColumnInt(0), m_readOnlyStatement->GetColumnInt(1),
                                    m_readOnlyStatement->GetColumnInt(2)));
            pending.remove(specs.last());
        }
        m_readOnlyStatement->FreeQuery();
    } catch (const SQLiteException &exception) {
        handleException(LABEL_GET, exception, __FILE__, __LINE__);
    }
    for (const GeoTileSpec &spec : qAsConst(pending))
        specs.append(spec);
    return specs;
}

GeoTileSpec DatabaseCache::cachedSpec(int zoom, int x, int y) const
{
    return GeoTileSpec(QString(), int(m_mapRowId), zoom, x, y, m_tileVersion);
}

bool DatabaseCache::acceptsTile(const GeoTileSpec &spec)
{
    recreateIfDamaged();
    if (m_stopping || m_mapGone || !m_open)
        return false;
    if (spec.version() != m_tileVersion) {
        qCDebug(lcTilePlugin, "DatabaseCache::insert: outdated tile version %d (new: %d)", spec.version(),
                m_tileVersion);
        return false;
    }
    return true;
}

void DatabaseCache::insert(const GeoTileSpec &spec, const QByteArray &data)
{
    if (data.isEmpty() || !acceptsTile(spec))
        return;
    enqueue({spec, data, QImage(), false, 0, 0});
}

void DatabaseCache::insertImage(const GeoTileSpec &spec, const QImage &image)
{
    if (image.isNull() || !acceptsTile(spec))
        return;
    enqueue({spec, QByteArray(), image, false, 0, 0});
}

GeoTileTexturePtr DatabaseCache::get(const GeoTileSpec &spec)
{
    if (m_mapGone || !m_open)
        return GeoTileTexturePtr();
    if (spec.version() != m_tileVersion) {
        qCDebug(lcTilePlugin, "DatabaseCache::get: outdated tile version %d (new: %d)", spec.version(), m_tileVersion);
        return GeoTileTexturePtr();
    }
    recreateIfDamaged();
    if (!m_open)
        return GeoTileTexturePtr();
    QMutexLocker locker(&m_databaseMutex);
    if (m_walMode)
        locker.unlock();

    bool broken = false;
    GeoTileTexturePtr texture;
    try {
        SQLiteStatement &select = *m_selectTileStatement;
        vdsqlite::SQLiteStatementReset reset(select);
        bindTileKey(&select, SQL_SELECT_TILE, m_styleId, spec);
        if (select.FetchRow()) {
            QImage image;
            // The blob is decoded in place: it stays valid until the statement is reset.
            const QByteArray bytes =
                QByteArray::fromRawData(static_cast<const char *>(select.GetColumnBlob(0)), select.GetColumnBytes(0));
            if (select.GetColumnInt64(1) <= QGeoMapReplyGenericOnlineMap::MAX_TILE_BYTES
                && GeoTileImageDecoder::decode(bytes, MAX_TILE_SIDE, &image) == GeoTileImageDecoder::R_Ok) {
                texture = GeoTileTexturePtr(new GeoTileTexture{spec, image, false});
            } else {
                qCWarning(lcTilePlugin).nospace() << "Error decoding data for " << spec;
                broken = true;
            }
        }
    } catch (const SQLiteException &exception) {
        handleException(LABEL_GET, exception, __FILE__, __LINE__);
        locker.unlock();
        recreateIfDamaged();
        return GeoTileTexturePtr();
    }
    locker.unlock();
    // A broken row would block the duplicate check for good: the writer removes it, so
    // the tile is stored again once it has been fetched or rendered anew.
    if (broken && !m_stopping)
        enqueue({spec, QByteArray(), QImage(), true, m_styleId, 0});
    return texture;
}

void DatabaseCache::enqueue(QueuedTile entry)
{
    entry.cost = entry.data.size() + entry.image.sizeInBytes() + ENTRY_OVERHEAD_BYTES;
    QMutexLocker locker(&m_queueMutex);
    if (m_queuedBytes + entry.cost > m_queueLimit) {
        // Not stored: the tile is fetched or drawn again when it is next wanted.
        const bool log = !m_refusalLogged;
        m_refusalLogged = true;
        locker.unlock();
        if (log)
            qCDebug(lcTilePlugin).nospace() << "Disk tile cache queue full, tiles not stored from " << entry.spec;
        return;
    }
    m_queuedBytes += entry.cost;
    m_insertQueue.append(std::move(entry));
    // The writer decides to end under m_queueMutex, with the queue empty: while the flag is
    // set, it still takes this entry; once it is clear, a new writer is started.
    if (m_writerRunning)
        return;
    m_writerRunning = true;
    locker.unlock();
    m_writer = QtConcurrent::run(QThreadPool::globalInstance(), [this]() { processInsertQueue(); });
}

void DatabaseCache::waitForWriter()
{
    m_writer.waitForFinished();
}

int DatabaseCache::queuedCount() const
{
    QMutexLocker locker(&m_queueMutex);
    return m_insertQueue.size();
}

qint64 DatabaseCache::queuedBytes() const
{
    QMutexLocker locker(&m_queueMutex);
    return m_queuedBytes;
}

void DatabaseCache::setQueueLimit(qint64 bytes)
{
    QMutexLocker locker(&m_queueMutex);
    m_queueLimit = bytes;
}

void DatabaseCache::setTestHook(TestHook hook)
{
    m_testHook = std::move(hook);
}

void DatabaseCache::processInsertQueue()
{
    // Set once the queue was found empty and the batch committed: the next empty queue ends
    // the writer.
    bool committed = false;
    for (;;) {
        QueuedTile entry;
        bool empty = false;
        {
            QMutexLocker locker(&m_queueMutex);
            empty = m_insertQueue.isEmpty();
            if (!empty) {
                entry = m_insertQueue.takeFirst();
                m_queuedBytes -= entry.cost;
                if (!entry.removal)
                    m_batchSpecs.append(entry.spec);
            } else if (committed) {
                // The end, decided under the lock enqueue() takes: a tile queued after this
                // starts a new writer.
                m_writerRunning = false;
                m_refusalLogged = false;
                return;
            }
        }
        if (empty) {
            // The queue ran empty: what was written goes into the file, then the queue is
            // looked at once more, so a tile queued meanwhile is still taken by this writer.
            {
                QMutexLocker locker(&m_databaseMutex);
                commitBatch();
            }
            forgetCommittedTiles();
            committed = true;
            if (m_testHook)
                m_testHook(THP_WriterEnding);
            continue;
        }
        committed = false;
        if (m_testHook)
            m_testHook(THP_WriterPass);
        // Compressed before the lock is taken: the GUI thread's calls do not wait for it.
        if (!entry.image.isNull() && !m_mapGone && !m_damaged)
            encodeImage(entry);

        bool batchCommitted = false;
        {
            QMutexLocker locker(&m_databaseMutex);
            // A damaged file takes no more writes until the next call on the GUI thread makes
            // it anew.
            if (m_mapGone || m_damaged || !m_readWriteStatement)
                continue;
            try {
                beginBatch();
                if (entry.removal)
                    removeRow(entry);
                else if (entry.spec.version() == m_tileVersion && !entry.data.isEmpty())
                    writeTile(entry);
            } catch (const SQLiteException &exception) {
                handleException(LABEL_INSERT, exception, __FILE__, __LINE__);
            }
            ++m_batchEntries;
            if (!m_walMode || m_batchEntries >= BATCH_TILES || m_batchAge.elapsed() >= BATCH_MILLISECONDS) {
                commitBatch();
                batchCommitted = true;
            }
        }
        if (batchCommitted)
            forgetCommittedTiles();
    }
}

void DatabaseCache::forgetCommittedTiles()
{
    QMutexLocker locker(&m_queueMutex);
    m_batchSpecs.clear();
}

void DatabaseCache::encodeImage(QueuedTile &entry)
{
    const bool encoded = GeoTileImageEncoder::encodePng(entry.image, &entry.data, GeoTileImageEncoder::L_Fastest);
    entry.image = QImage();
    if (!encoded) {
        qCWarning(lcTilePlugin).nospace() << "Error compressing tile " << entry.spec << " for the disk cache";
        entry.data.clear();
        return;
    }
    emit imageEncoded(entry.spec, entry.data);
}

void DatabaseCache::beginBatch()
{
    if (m_batchOpen)
        return;
    // The write lock at once: a batch never finds the file changed under its reads.
    m_readWriteDatabase->ExecuteSql(QStringLiteral("BEGIN IMMEDIATE;"));
    m_batchOpen = true;
    m_batchEntries = 0;
    m_batchAge.start();
}

void DatabaseCache::commitBatch()
{
    if (!m_batchOpen)
        return;
    m_batchOpen = false;
    m_batchEntries = 0;
    if (m_damaged || !m_readWriteDatabase)
        return;
    try {
        // A failed statement may have rolled the whole batch back already.
        if (m_readWriteDatabase->IsTransactionActive())
            m_readWriteDatabase->CommitTransaction();
        return;
    } catch (const SQLiteException &exception) {
        handleException(LABEL_INSERT, exception, __FILE__, __LINE__);
    }
    // The batch is lost: roll back what is left of it and count the rows the file holds.
    try {
        if (m_readWriteDatabase->IsTransactionActive())
            m_readWriteDatabase->RollbackTransaction();
        m_tileCount = countRows(SQL_COUNT_ALL);
    } catch (const SQLiteException &exception) {
        handleException(LABEL_INSERT, exception, __FILE__, __LINE__);
    }
}

void DatabaseCache::writeTile(const QueuedTile &entry)
{
    // The size is read anew each pass: the engine forwards the record's changes.
    const int cacheSize = m_cacheSize;
    if (m_tileCount > cacheSize) {
        const qint64 excess = qint64(EVICTION_FACTOR) * (qint64(m_tileCount) - cacheSize);
        m_readWriteStatement->SqlStatement(SQL_EVICT.arg(excess));
        m_tileCount = int(qMax<qint64>(0, m_tileCount - excess));
    }

    {
        SQLiteStatement &count = *m_countTileStatement;
        vdsqlite::SQLiteStatementReset reset(count);
        bindTileKey(&count, SQL_COUNT_TILE, m_styleId, entry.spec);
        if (count.FetchRow() && count.GetColumnInt64(0) > 0)
            return;
    }

    SQLiteStatement &insert = *m_insertTileStatement;
    vdsqlite::SQLiteStatementReset reset(insert);
    bindTileKey(&insert, SQL_INSERT_TILE, m_styleId, entry.spec);
    insert.BindBlob(6, entry.data);
    insert.Execute();
    ++m_tileCount;
}

void DatabaseCache::removeRow(const QueuedTile &entry)
{
    m_readWriteStatement->SqlStatement(SQL_DELETE_TILE.arg(tileWhere(entry.styleId, entry.spec)));
    m_tileCount = qMax(0, m_tileCount - m_readWriteStatement->GetChanges());
}

#include "moc_databasecache.cpp"

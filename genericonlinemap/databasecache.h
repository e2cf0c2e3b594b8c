#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

#include "genericonlinemap/tilemapsnapshot.h"
#include "platform/location/geotilespec.h"
#include "platform/location/geotiletexture.h"

class MapPluginGlobalSettings;

namespace vdsqlite {
class SQLiteDatabase;
class SQLiteException;
class SQLiteStatement;
} // namespace vdsqlite

/// The disk tier of one engine's tile cache: the encoded tiles of the current map in one
/// SQLite file (the map's cache file), so that a tile fetched or rendered once is read back
/// instead of being produced again. The memory tile cache makes one while its map allows
/// disk caching and deletes it when the map changes or is unloaded.
///
/// The file: tables TILES (one row per tile: map, style, x, y, zoom and the encoded bytes)
/// and DB_SETTINGS (the row "db_version"), in WAL journal mode. One file may hold several
/// styles, and several maps when they name the same file; the eviction, clear() and the
/// row count work on the whole file, clearStyle() on one style of every map in it.
///
/// Two connections: a read-write one for the set-up, the clearing calls and every write,
/// and a read-only one (serialised by SQLite) for get() and the cached tile list. Once the
/// read-only connection confirms WAL mode, reads run beside the writer without waiting.
///
/// Life of a tile: insert() (GUI thread) queues it; one writer task at a time on the
/// global thread pool takes the queue oldest first and, per tile, drops it when the map
/// record is gone or the tile version moved on, evicts the oldest rows while the file
/// holds more than the map's cache size (50 rows per row above it), skips a tile already
/// stored and INSERTs the rest. The writes go into the file in batches: one transaction is
/// opened for the first tile and committed after BATCH_TILES entries or BATCH_MILLISECONDS,
/// and when the writer finds the queue empty, before it ends, so a
/// killed program loses at most the open batch and the WAL keeps the file whole. Without
/// WAL every tile commits on its own (a batch would lock the readers out). A GUI-thread
/// call that writes (clearStyle(), clear()) commits the open batch first. A writer that
/// finds the queue empty after its commit ends; it decides so under m_queueMutex, where
/// enqueue() looks whether a writer runs, so every queued tile has a writer that takes it.
/// get() (GUI thread) reads and decodes a row; a row that does not decode is
/// queued for removal, so the tile is stored again when it next arrives. The statements of
/// the per-tile look-ups and inserts are prepared once per connection and reset after use,
/// so no read leaves a snapshot of the file pinned.
///
/// The map is given as values: the writer never reads a GUI object. The engine forwards
/// the map record's cache size and its deletion (setCacheSize(), setMapGone()); once the
/// record is gone every call but clear() does nothing and get() misses.
///
/// A file that cannot be opened leaves a cache that misses every get(), ignores every
/// insert() and clears nothing. SQLite errors are logged as three warnings and taken as a
/// miss, a dropped tile or an unchanged file. A damaged file (SQLITE_CORRUPT or
/// SQLITE_NOTADB, after truncation or garbage) is no such error: the writer stops writing
/// into it, and the next public call (on the GUI thread, with both mutexes taken, so neither
/// the writer nor a read runs) closes it, removes it with its companions and creates it anew,
/// with one warning. It holds only copies, so nothing is lost; a file damaged again after
/// that is closed for good (one more warning) and the cache works as one without a file.
///
/// Locking: the memory tile cache calls every public operation under its own mutex, so
/// they never overlap; only the writer runs beside them. m_databaseMutex guards the
/// read-write connection and m_styleId, m_tileVersion and m_tileCount, and every read
/// while WAL is not confirmed; m_readMutex guards the read-only connection while the
/// cached tile list is read and while it is closed (order: m_readMutex before
/// m_databaseMutex); m_queueMutex guards the queue and whether a writer runs, and is never
/// held with another.
/// Destruction stops the queue (insert() ignores every tile from then on), waits for the
/// writer to write what is queued (it commits its batch as it ends) and closes the
/// read-write connection, then the read-only one.
class DatabaseCache : public QObject
{
    Q_OBJECT
public:
    /// A batch of writes is committed after this many queue entries at the latest...
    static constexpr int BATCH_TILES = 256;
    /// ... or once it has been open this long.
    static constexpr int BATCH_MILLISECONDS = 500;

    /// Points at which the test hook is called: the writer took an entry and is about to
    /// take m_databaseMutex, or found the queue empty, committed and is about to look at the
    /// queue a last time (both on its pool thread); destruction stopped the queue and is
    /// about to wait for the writer (on the destroying thread).
    enum TestHookPoint {
        THP_WriterPass,
        THP_WriterEnding,
        THP_Stopping
    };
    using TestHook = std::function<void(TestHookPoint)>;

    /// Opens (and creates) the map's cache file named by map.cacheDatabaseFile, made full
    /// by settings, and sets it up. styleId is the id tiles are filed under (0 without a
    /// style).
    DatabaseCache(MapPluginGlobalSettings *settings, const TileMapSnapshot &map, qlonglong styleId, int tileVersion,
                  QObject *parent = nullptr);
    ~DatabaseCache() override;

    /// The tiles of another style from now on, at the given version.
    void setStyle(qlonglong styleId, int tileVersion);
    void setTileVersion(int tileVersion);
    /// Deletes the current style's tiles of every map in the file.
    void clearStyle(int tileVersion);
    /// Deletes every tile of the file and compacts it (on the caller's thread), also after
    /// the map record is gone.
    void clear(int tileVersion);
    /// The tiles stored for the map and style, at the current version, in no order.
    QList<GeoTileSpec> getCachedTileSpecs();
    /// Queues the encoded tile for the writer; empty data and other versions are ignored.
    void insert(const GeoTileSpec &spec, const QByteArray &data);
    /// The stored tile decoded, or null when it is not stored, outdated or broken.
    GeoTileTexturePtr get(const GeoTileSpec &spec);

    /// The map record's cache size (rows) changed; the writer's next pass uses it.
    void setCacheSize(int cacheSize);
    /// The map record was deleted: stops writing and reading.
    void setMapGone();

    bool isOpen() const { return m_open; }
    QString filePath() const { return m_path; }
    bool walMode() const { return m_walMode; }
    int tileCount() const;
    int tileVersion() const;
    qlonglong styleId() const;

    /// Waits until the writer task last started has finished (tests and benchmarks).
    void waitForWriter();
    /// Tiles and removals waiting for the writer.
    int queuedCount() const;
    /// For tests: called at the points above. Set it before the first insert().
    void setTestHook(TestHook hook);

private:
    struct QueuedTile {
        GeoTileSpec spec;
        QByteArray data;
        /// A broken row to delete instead of a tile to write; filed under styleId.
        bool removal = false;
        qlonglong styleId = 0;
    };

    void open();
    void setUpSchema();
    void confirmWalMode();
    bool tableExists(const QString &name);
    int countRows(const QString &sql);
    void postFileEvent(const QString &path);
    void enqueue(const QueuedTile &entry);
    void processInsertQueue();
    void writeTile(const QueuedTile &entry);
    void removeRow(const QueuedTile &entry);
    /// Under m_databaseMutex: opens the writer's batch unless one is open.
    void beginBatch();
    /// Under m_databaseMutex: commits the writer's open batch, if any.
    void commitBatch();
    /// Prepares the statement once (again after a failure freed it) and binds the tile's key.
    void bindTileKey(vdsqlite::SQLiteStatement *statement, const QString &sql, qlonglong styleId,
                     const GeoTileSpec &spec) const;
    /// Frees the statements and closes both connections (both mutexes held or no writer).
    void closeConnections();
    QString tileWhere(qlonglong styleId, const GeoTileSpec &spec) const;
    static void logException(const char *label, const vdsqlite::SQLiteException &exception, const char *source,
                             int line);
    /// Marks a damaged file (see the class comment) or logs any other error.
    void handleException(const char *label, const vdsqlite::SQLiteException &exception, const char *source, int line);
    /// On the GUI thread with no lock held: makes a file marked damaged anew (once).
    void recreateIfDamaged();

    mutable QMutex m_databaseMutex;
    QMutex m_readMutex;
    QString m_path;
    std::unique_ptr<vdsqlite::SQLiteDatabase> m_readWriteDatabase;
    std::unique_ptr<vdsqlite::SQLiteStatement> m_readWriteStatement;
    std::unique_ptr<vdsqlite::SQLiteDatabase> m_readOnlyDatabase;
    std::unique_ptr<vdsqlite::SQLiteStatement> m_readOnlyStatement;
    /// Prepared once per connection: the duplicate count and the insert (read-write), the
    /// tile read (read-only).
    std::unique_ptr<vdsqlite::SQLiteStatement> m_countTileStatement;
    std::unique_ptr<vdsqlite::SQLiteStatement> m_insertTileStatement;
    std::unique_ptr<vdsqlite::SQLiteStatement> m_selectTileStatement;
    /// The writer's open transaction (guarded by m_databaseMutex) and its size and age.
    bool m_batchOpen = false;
    int m_batchEntries = 0;
    QElapsedTimer m_batchAge;
    const qlonglong m_mapRowId;
    std::atomic<int> m_cacheSize;
    std::atomic<bool> m_mapGone{false};
    qlonglong m_styleId = 0;
    int m_tileVersion = -1;
    int m_tileCount = 0;
    bool m_open = false;
    bool m_walMode = false;
    bool m_stopping = false;
    /// Set by whichever thread meets the damage; read without a lock.
    std::atomic<bool> m_damaged{false};
    /// What SQLite said of the damage; written once per damage, before m_damaged is read set.
    QString m_damage;
    bool m_recreated = false;
    mutable QMutex m_queueMutex;
    QList<QueuedTile> m_insertQueue;
    /// Whether a writer runs that will still look at the queue (guarded by m_queueMutex).
    bool m_writerRunning = false;
    QFutureWatcher<void> m_insertWatcher;
    TestHook m_testHook;
};

#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFuture>
#include <QImage>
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
/// disk caching and closes it in the background when the map changes or is unloaded.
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
/// Life of a tile: insert() (GUI thread) queues it encoded, insertImage() as drawn. The
/// queue holds at most MAX_QUEUED_BYTES (each entry charged its bytes or its image's pixels
/// and ENTRY_OVERHEAD_BYTES); a tile that does not fit is not stored, and is fetched or
/// drawn again when next wanted. One writer task at a time on the global thread pool takes
/// the queue oldest first and, per tile, drops it when the map record is gone or the tile
/// version moved on, compresses a drawn image as PNG at zlib's fastest level (no lock held;
/// announced with imageEncoded()), evicts the oldest rows while the file holds more than the
/// map's cache size (50 rows per row above it), skips a tile already stored and INSERTs the
/// rest. The writes go into the file in batches: one transaction is opened for the first
/// tile (BEGIN IMMEDIATE: the write lock at once, so that another connection writing the
/// same file makes it wait, up to BUSY_TIMEOUT_MS, instead of failing) and committed after
/// BATCH_TILES entries or BATCH_MILLISECONDS, and when the writer finds the queue empty,
/// before it ends, so a killed program loses at most the open batch and the WAL keeps the
/// file whole. Without WAL every tile commits on its own (a batch would lock the readers
/// out). A GUI-thread call that writes (clearStyle(), clear()) commits the open batch first.
/// A writer that finds the queue empty after its commit ends; it decides so under
/// m_queueMutex, where enqueue() looks whether a writer runs, so every queued tile has a
/// writer that takes it. get() (GUI thread) reads and decodes a row; a row that does not
/// decode is queued for removal, so the tile is stored again when it next arrives. The
/// statements of the per-tile look-ups and inserts are prepared once per connection and
/// reset after use, so no read leaves a snapshot of the file pinned.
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
/// Closing: destruction stops the queue (insert() ignores every tile from then on), waits
/// for the writer to write what is queued (it commits its batch as it ends) and closes the
/// read-write connection, then the read-only one. closeInBackground() (GUI thread) stops the
/// queue at once and leaves the rest to a pool thread, which then deletes the cache: every
/// queued tile is still written while the GUI thread goes on. Until then the closing cache
/// stays in a process-wide list under its file path. A cache opened meanwhile on the same
/// file counts the tiles that the closing one (of the same map and style) has still to
/// write among its stored tiles, its writer takes turns with the closing one's through
/// SQLite's lock, and its clearStyle() and clear() make the closing ones drop what they have
/// not written yet (of that style, or all), so that no tile comes back after the deletion.
///
/// Locking: the memory tile cache calls every public operation under its own mutex, so
/// they never overlap; only the writer runs beside them. m_databaseMutex guards the
/// read-write connection and m_styleId, m_tileVersion and m_tileCount, and every read
/// while WAL is not confirmed; m_readMutex guards the read-only connection while the
/// cached tile list is read and while it is closed; m_queueMutex guards the queue, its
/// charge, the writer's uncommitted tiles and whether a writer runs. Order: m_readMutex,
/// then the list of closing caches, then m_databaseMutex or m_queueMutex of one cache (a
/// closing one's, or its own); m_databaseMutex and m_queueMutex are never held together.
class DatabaseCache : public QObject
{
    Q_OBJECT
public:
    /// A batch of writes is committed after this many queue entries at the latest...
    static constexpr int BATCH_TILES = 256;
    /// ... or once it has been open this long.
    static constexpr int BATCH_MILLISECONDS = 500;
    /// The bytes the queue may hold (of 256-pixel tiles: 256 drawn images or some thousands
    /// fetched ones).
    static constexpr qint64 MAX_QUEUED_BYTES = 64 * 1024 * 1024;
    /// What one queue entry is charged besides its bytes or pixels.
    static constexpr int ENTRY_OVERHEAD_BYTES = 256;
    /// How long a write waits for another connection's write lock on the same file.
    static constexpr int BUSY_TIMEOUT_MS = 10000;

    /// Points at which the test hook is called: the writer took an entry and is about to
    /// take m_databaseMutex, or found the queue empty, committed and is about to look at the
    /// queue a last time (both on its pool thread); destruction stopped the queue and is
    /// about to wait for the writer (on the destroying thread, or on the GUI thread for
    /// closeInBackground()).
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
    /// Queues the encoded tile for the writer; empty data and other versions are ignored,
    /// and so is a tile the queue has no room for.
    void insert(const GeoTileSpec &spec, const QByteArray &data);
    /// Queues the drawn tile for the writer, which stores it as PNG; otherwise as insert().
    void insertImage(const GeoTileSpec &spec, const QImage &image);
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

    /// Stops the cache's queue and lets a pool thread write what is queued, close the file
    /// and delete the cache (see the class comment); returns at once. GUI thread, for a cache
    /// without a parent.
    static void closeInBackground(std::unique_ptr<DatabaseCache> cache);
    /// Waits until every cache handed to closeInBackground() is closed and deleted (tests
    /// and benchmarks).
    static void waitForClosedCaches();

    /// Waits until the writer task last started has finished (tests and benchmarks).
    void waitForWriter();
    /// Tiles and removals waiting for the writer.
    int queuedCount() const;
    /// What the queue is charged now, in bytes.
    qint64 queuedBytes() const;
    /// For tests: the bytes the queue may hold (MAX_QUEUED_BYTES by default).
    void setQueueLimit(qint64 bytes);
    /// For tests: called at the points above. Set it before the first insert().
    void setTestHook(TestHook hook);

signals:
    /// Writer thread: a drawn tile was compressed for the file (PNG), so that whoever keeps
    /// the image may keep these bytes in its place.
    void imageEncoded(const GeoTileSpec &spec, const QByteArray &data);

private:
    struct QueuedTile {
        GeoTileSpec spec;
        /// The encoded tile, or empty while image holds the drawn one.
        QByteArray data;
        QImage image;
        /// A broken row to delete instead of a tile to write; filed under styleId.
        bool removal = false;
        qlonglong styleId = 0;
        /// What the entry is charged in the queue.
        qint64 cost = 0;
    };

    void open();
    void setUpSchema();
    void confirmWalMode();
    bool tableExists(const QString &name);
    int countRows(const QString &sql);
    void postFileEvent(const QString &path);
    /// Checks shared by insert() and insertImage(): whether a tile of that version is taken.
    bool acceptsTile(const GeoTileSpec &spec);
    void enqueue(QueuedTile entry);
    void processInsertQueue();
    /// Writer: compresses the entry's drawn image into its data and announces it.
    void encodeImage(QueuedTile &entry);
    /// Writer, after a commit: the tiles of the batch are in the file now.
    void forgetCommittedTiles();
    /// Stops the queue: insert() ignores every tile from then on (GUI thread, once).
    void stopQueue();
    /// Waits for the writer, commits its batch and closes both connections.
    void finishWriting();
    /// Before this cache deletes tiles of its file (GUI thread): caches of the same file still
    /// closing write none of theirs from now on (of this style, or of every style).
    void discardClosingTiles(bool everyStyle);
    /// The tiles this cache, closing, has still to write for the map and style: queued or in
    /// the writer's open batch.
    QList<GeoTileSpec> pendingTiles(qlonglong mapRowId, qlonglong styleId) const;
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
    /// The spec of a stored tile as the cached tile list gives it.
    GeoTileSpec cachedSpec(int zoom, int x, int y) const;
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
    /// Guarded by m_queueMutex: the charge of the queued entries and its limit; whether a
    /// tile was refused since the queue last ran empty (one debug line each time).
    qint64 m_queuedBytes = 0;
    qint64 m_queueLimit = MAX_QUEUED_BYTES;
    bool m_refusalLogged = false;
    /// Guarded by m_queueMutex: the tiles the writer took and has not committed yet.
    QList<GeoTileSpec> m_batchSpecs;
    /// Whether a writer runs that will still look at the queue (guarded by m_queueMutex).
    bool m_writerRunning = false;
    /// The writer task last started; assigned by enqueue() on the GUI thread only.
    QFuture<void> m_writer;
    TestHook m_testHook;
};

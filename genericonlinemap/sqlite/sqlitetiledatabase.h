#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>

namespace vdsqlite {
class SQLiteDatabase;
class SQLiteException;
class SQLiteStatement;
} // namespace vdsqlite

/// One SQLite tile database opened read-only: an MBTiles file (map type 2) with a table
/// "tiles", with the tables "map" and "images", or (without either) with a view "tiles" over
/// tables of its own, or a Locus map (".sqlitedb", map type 6).
///
/// Tiles are named as the map view names them: column x and row y counted from the
/// north-west, zoom as in the web-Mercator pyramid. MBTiles numbers its rows from the
/// south (tile_row = 2^zoom - 1 - y); Locus counts rows from the north and stores
/// z = 17 - zoom. The layout and the stored zoom range are read once, when the file is
/// opened.
///
/// Tiles come from outside: a stored tile of more than MAX_TILE_BYTES, or whose image
/// header claims a side above MAX_TILE_SIDE, is treated as missing (stored tiles are
/// otherwise handed on without being decoded). A tile over the byte limit is not even read:
/// the queries select its length first, and the first one is logged.
///
/// The one-tile query is prepared once and reset after every tile; the other queries are
/// prepared, stepped and freed on one statement object. Tiles are read inside one read
/// transaction, begun by the first getTile() and ended by endReadBatch() (the provider calls
/// it when its queue runs empty), so a batch of tiles costs one lock of the file. Not
/// thread-safe: the provider thread that opened it is its only user.
class SQLiteTileDatabase
{
public:
    enum Layout {
        L_MBTilesTable,
        L_MBTilesMapImages,
        L_Locus,
        /// A map type that is no tile database: nothing is read.
        L_None
    };

    static constexpr int MAX_TILE_BYTES = 4 * 1024 * 1024;
    static constexpr int MAX_TILE_SIDE = 4096;
    /// Stored zoom levels beyond this one are not used as the source of a drawn tile.
    static constexpr int MAX_ZOOM = 30;

    /// One stored tile of a range: its column, its row from the north, and its blob (valid
    /// during the call only). Returning false stops the range.
    using TileVisitor = std::function<bool(int x, int y, const char *data, int bytes)>;

    /// Opens the file read-only (it is never created) and reads the layout and the zoom
    /// range; throws vdsqlite::SQLiteException when the file cannot be opened, is no SQLite
    /// database or lacks the table that holds the zoom range.
    SQLiteTileDatabase(const QString &fileName, int mapType);
    ~SQLiteTileDatabase();

    SQLiteTileDatabase(const SQLiteTileDatabase &) = delete;
    SQLiteTileDatabase &operator=(const SQLiteTileDatabase &) = delete;

    int mapType() const { return m_mapType; }
    Layout layout() const { return m_layout; }
    /// The lowest and highest stored zoom (MBTiles without tiles 0 and 0, Locus 17 and 17;
    /// -1 and -1 for another map type).
    int minZoom() const { return m_minZoom; }
    int maxZoom() const { return m_maxZoom; }

    /// The stored tile into data; false when there is none (a NULL or empty blob is none),
    /// when it is refused (see the class comment) or when the read fails (the error is logged).
    bool getTile(int x, int y, int zoom, QByteArray &data);

    /// Visits the stored tiles of the zoom within the rows and columns (rows from the north,
    /// bounds included), at most limit of them, in the order SQLite returns them; returns the
    /// number of tiles read. Throws vdsqlite::SQLiteException.
    int readRange(int zoom, int minRow, int maxRow, int minColumn, int maxColumn, int limit, const TileVisitor &visit);

    /// Ends the read transaction of the tiles read since the last call, if one is open, so
    /// that other users of the file may write to it. Errors are logged.
    void endReadBatch();

    /// Whether a stored blob is within the limits of the class comment; only its header is
    /// read, and a blob of no known image format passes.
    static bool isAcceptableTile(const char *data, int bytes);
    /// The image of a stored blob; null when it does not decode or is not within the limits
    /// (its header is read before it is decoded).
    static QImage decodeTile(const char *data, int bytes);
    /// Logs a caught error of a tile database as three warnings: "Exception Occured in
    /// SQLiteProvider: " with the error's text, its SQLite result code, and the source file
    /// and line of the handler.
    static void logException(const vdsqlite::SQLiteException &exception, const char *source, int line);

private:
    bool getMBTilesTile(int x, int y, int zoom, QByteArray &data);
    bool getLocusTile(int x, int y, int zoom, QByteArray &data);
    /// Runs the one-tile query (prepared on first use) for the stored row, column and zoom.
    bool fetchTile(const QString &sql, int row, int column, int storedZoom, QByteArray &data);
    /// Takes the blob of the query's row.
    bool takeTile(vdsqlite::SQLiteStatement &statement, QByteArray &data);
    void beginReadBatch();
    void readZoomRange(const QString &sql, bool locus);
    /// False for a stored length over MAX_TILE_BYTES; the first such tile is logged.
    bool withinTileLimit(qint64 length);

    // The statement is declared after the database: it goes first.
    std::unique_ptr<vdsqlite::SQLiteDatabase> m_database;
    std::unique_ptr<vdsqlite::SQLiteStatement> m_statement;
    std::unique_ptr<vdsqlite::SQLiteStatement> m_tileStatement;
    int m_mapType = -1;
    Layout m_layout = L_None;
    int m_minZoom = -1;
    int m_maxZoom = -1;
    bool m_oversizedReported = false;
};

#include "genericonlinemap/sqlite/sqlitetiledatabase.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <limits>

#include "genericonlinemap/tilemapsnapshot.h"
#include "genericonlinemap/tilepluginlogging.h"
#include "maps/sqllitemapanalyzer.h"
#include "platform/sqlite/sqliteboundedcolumn.h"
#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqliteexception.h"
#include "platform/sqlite/sqlitestatement.h"
#include "platform/sqlite/sqlitestatementreset.h"

namespace {

// The queries are completed with integers only (QString::arg, base 10).
const QString SQL_RANGE_MBTILES_TABLE = QStringLiteral("SELECT min(zoom_level), max(zoom_level) FROM tiles;");
const QString SQL_RANGE_MBTILES_MAP = QStringLiteral("SELECT min(zoom_level), max(zoom_level) FROM map;");
const QString SQL_RANGE_LOCUS = QStringLiteral("SELECT max(z), min(z) FROM tiles;");
// A tile's blob and its length: a blob over the limit is never read (see boundedColumns).
const QString TILE_DATA = vdsqlite::boundedColumns(QStringLiteral("tile_data"), SQLiteTileDatabase::MAX_TILE_BYTES);
const QString IMAGES_TILE_DATA =
    vdsqlite::boundedColumns(QStringLiteral("t2.tile_data"), SQLiteTileDatabase::MAX_TILE_BYTES);
const QString LOCUS_IMAGE = vdsqlite::boundedColumns(QStringLiteral("image"), SQLiteTileDatabase::MAX_TILE_BYTES);
// The one-tile queries, prepared once: row, column and stored zoom bound as parameters 1 to 3.
const QString SQL_TILE_MBTILES_TABLE =
    QStringLiteral("SELECT ") + TILE_DATA
    + QStringLiteral(" FROM tiles WHERE tile_row=? AND tile_column=? AND zoom_level=? LIMIT 1;");
const QString SQL_TILE_MBTILES_MAP = QStringLiteral("SELECT ") + IMAGES_TILE_DATA
                                     + QStringLiteral(" FROM map t1, images t2 WHERE t1.tile_row=? AND "
                                                      "t1.tile_column=? AND t1.zoom_level=? AND "
                                                      "t1.tile_id=t2.tile_id LIMIT 1;");
const QString SQL_TILE_LOCUS =
    QStringLiteral("SELECT ") + LOCUS_IMAGE + QStringLiteral(" FROM tiles WHERE y=? AND x=? AND z=? LIMIT 1;");
// Row, column, then the blob and its length.
const QString SQL_TILES_MBTILES_TABLE =
    QStringLiteral("SELECT tile_row, tile_column, ") + TILE_DATA
    + QStringLiteral(" FROM tiles WHERE tile_row>=%1 AND tile_row<=%2 AND tile_column>=%3 AND tile_column<=%4 AND "
                     "zoom_level=%5 LIMIT %6;");
const QString SQL_TILES_MBTILES_MAP =
    QStringLiteral("SELECT t1.tile_row, t1.tile_column, ") + IMAGES_TILE_DATA
    + QStringLiteral(" FROM map t1, images t2 WHERE t1.tile_row>=%1 AND t1.tile_row<=%2 AND t1.tile_column>=%3 AND "
                     "t1.tile_column<=%4 AND t1.zoom_level=%5 AND t1.tile_id=t2.tile_id LIMIT %6;");
const QString SQL_TILES_LOCUS =
    QStringLiteral("SELECT y, x, ") + LOCUS_IMAGE
    + QStringLiteral(" FROM tiles WHERE y>=%1 AND y<=%2 AND x>=%3 AND x<=%4 AND z=%5 LIMIT %6");

const QString EXCEPTION_LABEL = QStringLiteral("Exception Occured in SQLiteProvider: ");

// Locus stores z = LOCUS_ZOOM_BASE - zoom.
constexpr int LOCUS_ZOOM_BASE = 17;

// The size a PNG states in its header chunk; invalid for anything else. Most tiles are PNG:
// this spares them the image reader, which costs as much as the tile's query.
QSize pngHeaderSize(const char *data, int bytes)
{
    static const char SIGNATURE[] = "\x89PNG\r\n\x1a\n";
    if (bytes < 24 || memcmp(data, SIGNATURE, 8) != 0 || memcmp(data + 12, "IHDR", 4) != 0)
        return QSize();
    const auto *header = reinterpret_cast<const uchar *>(data);
    const quint32 width = qFromBigEndian<quint32>(header + 16);
    const quint32 height = qFromBigEndian<quint32>(header + 20);
    if (width > quint32(std::numeric_limits<int>::max()) || height > quint32(std::numeric_limits<int>::max()))
        return QSize(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    return QSize(int(width), int(height));
}

bool isWithinSideLimit(const QSize &size)
{
    return size.width() <= SQLiteTileDatabase::MAX_TILE_SIDE && size.height() <= SQLiteTileDatabase::MAX_TILE_SIDE;
}

// Frees the prepared query on every way out, so that the database can always be closed.
class FreeQueryOnExit
{
public:
    explicit FreeQueryOnExit(vdsqlite::SQLiteStatement &statement)
        : m_statement(statement)
    {
    }
    ~FreeQueryOnExit() { m_statement.FreeQuery(); }

private:
    vdsqlite::SQLiteStatement &m_statement;
};

// MBTiles counts rows from the south: 2^zoom - row - 1, in double precision, truncated.
// ldexp gives the exact power of two, as pow() does, at a fraction of its cost per tile.
int flipRow(int zoom, int row)
{
    return int(std::ldexp(1.0, zoom) - row - 1.0);
}

} // namespace

SQLiteTileDatabase::SQLiteTileDatabase(const QString &fileName, int mapType)
    : m_mapType(mapType)
{
    m_database = std::make_unique<vdsqlite::SQLiteDatabase>(fileName, SQLITE_OPEN_READONLY);
    m_statement = std::make_unique<vdsqlite::SQLiteStatement>(m_database.get());
    m_tileStatement = std::make_unique<vdsqlite::SQLiteStatement>(m_database.get());
    if (mapType == TileMapSnapshot::MT_Sqlite_Locus) {
        m_layout = L_Locus;
        readZoomRange(SQL_RANGE_LOCUS, true);
    } else if (mapType == TileMapSnapshot::MT_Sqlite_MBTiles) {
        // A view named "tiles" over map and images does not count: those are read directly. A
        // view "tiles" over other tables (a de-duplicated file) is read like the table.
        FreeQueryOnExit freeQuery(*m_statement);
        const QString tiles = QStringLiteral("tiles");
        const bool table = SqlLiteMapAnalyzer::tableExists(tiles, m_statement.get())
                           || (!SqlLiteMapAnalyzer::tableExists(QStringLiteral("map"), m_statement.get())
                               && SqlLiteMapAnalyzer::tableOrViewExists(tiles, m_statement.get()));
        m_layout = table ? L_MBTilesTable : L_MBTilesMapImages;
        readZoomRange(table ? SQL_RANGE_MBTILES_TABLE : SQL_RANGE_MBTILES_MAP, false);
    }
}

SQLiteTileDatabase::~SQLiteTileDatabase()
{
    endReadBatch();
}

void SQLiteTileDatabase::beginReadBatch()
{
    if (m_database->IsTransactionActive())
        return;
    m_database->BeginTransaction();
}

void SQLiteTileDatabase::endReadBatch()
{
    try {
        if (m_database && m_database->IsTransactionActive())
            m_database->CommitTransaction();
    } catch (const vdsqlite::SQLiteException &exception) {
        logException(exception, __FILE__, __LINE__);
    }
}

void SQLiteTileDatabase::readZoomRange(const QString &sql, bool locus)
{
    FreeQueryOnExit freeQuery(*m_statement);
    m_statement->Prepare(sql);
    if (!m_statement->FetchRow())
        return;
    // Empty tables give NULL, read as 0.
    const int first = m_statement->GetColumnInt(0);
    const int second = m_statement->GetColumnInt(1);
    m_minZoom = locus ? LOCUS_ZOOM_BASE - first : first;
    m_maxZoom = locus ? LOCUS_ZOOM_BASE - second : second;
}

void SQLiteTileDatabase::logException(const vdsqlite::SQLiteException &exception, const char *source, int line)
{
    vdsqlite::logException(lcTilePlugin(), EXCEPTION_LABEL, exception, source, line);
}

bool SQLiteTileDatabase::isAcceptableTile(const char *data, int bytes)
{
    if (bytes > MAX_TILE_BYTES)
        return false;
    const QSize png = pngHeaderSize(data, bytes);
    if (png.isValid())
        return isWithinSideLimit(png);
    QByteArray raw = QByteArray::fromRawData(data, bytes);
    QBuffer buffer(&raw);
    buffer.open(QIODevice::ReadOnly);
    const QSize size = QImageReader(&buffer).size();
    return !size.isValid() || isWithinSideLimit(size);
}

QImage SQLiteTileDatabase::decodeTile(const char *data, int bytes)
{
    if (bytes > MAX_TILE_BYTES)
        return QImage();
    QByteArray raw = QByteArray::fromRawData(data, bytes);
    QBuffer buffer(&raw);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || !isWithinSideLimit(size))
        return QImage();
    return reader.read();
}

bool SQLiteTileDatabase::getTile(int x, int y, int zoom, QByteArray &data)
{
    if (zoom < 0 || zoom > MAX_ZOOM)
        return false;
    switch (m_layout) {
    case L_MBTilesTable:
    case L_MBTilesMapImages:
        return getMBTilesTile(x, y, zoom, data);
    case L_Locus:
        return getLocusTile(x, y, zoom, data);
    case L_None:
        break;
    }
    qCWarning(lcTilePlugin).noquote() << "SQLiteProviderThread: unsupported map type " + QString::number(m_mapType);
    return false;
}

bool SQLiteTileDatabase::getMBTilesTile(int x, int y, int zoom, QByteArray &data)
{
    return fetchTile(m_layout == L_MBTilesTable ? SQL_TILE_MBTILES_TABLE : SQL_TILE_MBTILES_MAP, flipRow(zoom, y), x,
                     zoom, data);
}

bool SQLiteTileDatabase::getLocusTile(int x, int y, int zoom, QByteArray &data)
{
    return fetchTile(SQL_TILE_LOCUS, y, x, LOCUS_ZOOM_BASE - zoom, data);
}

bool SQLiteTileDatabase::fetchTile(const QString &sql, int row, int column, int storedZoom, QByteArray &data)
{
    try {
        beginReadBatch();
        vdsqlite::SQLiteStatement &statement = *m_tileStatement;
        vdsqlite::SQLiteStatementReset reset(statement);
        if (!statement.IsPrepared())
            statement.Prepare(sql);
        statement.BindInt(1, row);
        statement.BindInt(2, column);
        statement.BindInt(3, storedZoom);
        return takeTile(statement, data);
    } catch (const vdsqlite::SQLiteException &exception) {
        logException(exception, __FILE__, __LINE__);
        return false;
    }
}

bool SQLiteTileDatabase::takeTile(vdsqlite::SQLiteStatement &statement, QByteArray &data)
{
    if (!statement.FetchRow())
        return false;
    if (!withinTileLimit(statement.GetColumnInt64(1)))
        return false;
    const char *blob = static_cast<const char *>(statement.GetColumnBlob(0));
    const int bytes = statement.GetColumnBytes(0);
    // A NULL or empty blob holds no tile: it is missing, not an empty success.
    if (!blob || bytes <= 0)
        return false;
    if (!isAcceptableTile(blob, bytes)) {
        qCWarning(lcTilePlugin).noquote() << "SQLiteProvider: tile refused, too large:" << bytes << "bytes";
        return false;
    }
    data = QByteArray(blob, bytes);
    return true;
}

bool SQLiteTileDatabase::withinTileLimit(qint64 length)
{
    if (length <= MAX_TILE_BYTES)
        return true;
    if (!m_oversizedReported)
        qCWarning(lcTilePlugin).noquote()
            << "SQLiteProvider: tiles over" << MAX_TILE_BYTES << "bytes left unread, the first of" << length << "bytes";
    m_oversizedReported = true;
    return false;
}

int SQLiteTileDatabase::readRange(int zoom, int minRow, int maxRow, int minColumn, int maxColumn, int limit,
                                  const TileVisitor &visit)
{
    const bool locus = m_layout == L_Locus;
    if (m_layout == L_None)
        return 0;
    int lowRow = minRow;
    int highRow = maxRow;
    if (!locus) {
        lowRow = qMin(flipRow(zoom, minRow), flipRow(zoom, maxRow));
        highRow = qMax(flipRow(zoom, minRow), flipRow(zoom, maxRow));
    }
    beginReadBatch();
    FreeQueryOnExit freeQuery(*m_statement);
    const QString &sql =
        locus ? SQL_TILES_LOCUS : (m_layout == L_MBTilesTable ? SQL_TILES_MBTILES_TABLE : SQL_TILES_MBTILES_MAP);
    m_statement->Prepare(sql.arg(lowRow)
                             .arg(highRow)
                             .arg(minColumn)
                             .arg(maxColumn)
                             .arg(locus ? LOCUS_ZOOM_BASE - zoom : zoom)
                             .arg(limit));
    int count = 0;
    while (m_statement->FetchRow()) {
        ++count;
        const int storedRow = m_statement->GetColumnInt(0);
        const int row = locus ? storedRow : flipRow(zoom, storedRow);
        // A tile over the limit is visited without data, as one that does not decode.
        const bool bounded = withinTileLimit(m_statement->GetColumnInt64(3));
        const char *blob = bounded ? static_cast<const char *>(m_statement->GetColumnBlob(2)) : nullptr;
        const int bytes = bounded ? m_statement->GetColumnBytes(2) : 0;
        if (!visit(m_statement->GetColumnInt(1), row, blob, bytes))
            break;
    }
    return count;
}

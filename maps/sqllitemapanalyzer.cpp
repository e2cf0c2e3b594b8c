#include "maps/sqllitemapanalyzer.h"

#include <QFileInfo>
#include <QGeoCoordinate>
#include <QGeoRectangle>
#include <QHash>
#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <memory>

#include "genericonlinemap/utils.h"
#include "maps/mapfileobject.h"
#include "maps/mapslogging.h"
#include "mapsforge/core/mfboundingbox.h"
#include "mapsforge/core/mftile.h"
#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqliteexception.h"
#include "platform/sqlite/sqlitestatement.h"

namespace {

const QString SUFFIX_MBTILES = QStringLiteral(".mbtiles");
const QString SUFFIX_LOCUS = QStringLiteral(".sqlitedb");

const QString TABLE_TILES = QStringLiteral("tiles");
const QString TABLE_MAP = QStringLiteral("map");
const QString TABLE_IMAGES = QStringLiteral("images");
const QString TABLE_METADATA = QStringLiteral("metadata");

const QString SQL_TABLE_EXISTS = QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=?1;");
const QString SQL_TABLE_OR_VIEW_EXISTS =
    QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name=?1;");
// The first stored tile of each schema, to tell vector tiles from images.
const QString SQL_FIRST_TILE = QStringLiteral("SELECT tile_data FROM tiles LIMIT 1;");
const QString SQL_FIRST_IMAGE = QStringLiteral("SELECT tile_data FROM images LIMIT 1;");
// Quoted, so that a table named like a keyword is looked up too.
const QString SQL_TABLE_INFO = QStringLiteral("PRAGMA table_info(\"%1\");");
const QString SQL_METADATA = QStringLiteral("SELECT name, value FROM metadata;");
// The extent at the lowest zoom level present; %1 is the tile table of the schema.
const QString SQL_MBTILES_EXTENT = QStringLiteral(
    "SELECT max(tile_row), min(tile_row), min(tile_column), max(tile_column), min(zoom_level) FROM tiles "
    "WHERE zoom_level=(SELECT min(zoom_level) FROM %1) ORDER BY zoom_level LIMIT 1;");
// Locus stores 17 minus the zoom level, so the largest z is the lowest zoom level.
const QString SQL_LOCUS_EXTENT =
    QStringLiteral("SELECT max(y), min(y), min(x), max(x), max(z) FROM tiles WHERE z=(SELECT max(z) FROM tiles) "
                   "ORDER BY z LIMIT 1;");

const QString COLUMN_NAME = QStringLiteral("name");
const QString COLUMN_VALUE = QStringLiteral("value");

const QString META_BOUNDS = QStringLiteral("bounds");
const QString META_CENTER = QStringLiteral("center");
const QString META_MIN_ZOOM = QStringLiteral("minzoom");
const QString META_MAX_ZOOM = QStringLiteral("maxzoom");
const QString META_NAME = QStringLiteral("name");
const QString META_DESCRIPTION = QStringLiteral("description");
const QString META_FORMAT = QStringLiteral("format");
const QString FORMAT_VECTOR = QStringLiteral("pbf");
const QString VECTOR_TILES_TEXT =
    QStringLiteral("The map file '%1' holds vector tiles (%2), which cannot be shown: only MBTiles files of "
                   "images can be imported.");

const QString EXCEPTION_LABEL = QStringLiteral("Exception Occured: ");
const char *const INVALID_BOX_WARNING = "Locus SQLite: map's bounding box is invalid.";

constexpr int TILE_SIZE = 256;
constexpr int LOCUS_ZOOM_BASE = 17;
// Deeper levels do not fit the tile arithmetic (pixel sizes in 64 bits, tile numbers in int).
constexpr qint64 MAX_TILE_ZOOM = 30;

const QSet<QString> &flatTileColumns()
{
    static const QSet<QString> columns{"zoom_level", "tile_column", "tile_row", "tile_data"};
    return columns;
}

const QSet<QString> &mapColumns()
{
    static const QSet<QString> columns{"zoom_level", "tile_column", "tile_row", "tile_id"};
    return columns;
}

const QSet<QString> &imageColumns()
{
    static const QSet<QString> columns{"tile_id", "tile_data"};
    return columns;
}

const QSet<QString> &metadataColumns()
{
    static const QSet<QString> columns{"name", "value"};
    return columns;
}

const QSet<QString> &locusColumns()
{
    static const QSet<QString> columns{"x", "y", "z", "s", "image"};
    return columns;
}

const QSet<QString> &metadataNames()
{
    static const QSet<QString> names{META_BOUNDS, META_CENTER,      META_MIN_ZOOM, META_MAX_ZOOM,
                                     META_NAME,   META_DESCRIPTION, META_FORMAT};
    return names;
}

bool fitsInt(double value)
{
    return value >= double(std::numeric_limits<int>::min()) && value <= double(std::numeric_limits<int>::max());
}

// The row counted from the north of a TMS row (counted from the south), truncated towards
// zero like the floating-point formula it is; NaN when the zoom level is out of range.
double topOriginRow(qint64 tmsRow, qint64 zoom)
{
    if (zoom < 0 || zoom > MAX_TILE_ZOOM)
        return std::nan("");
    return std::trunc(std::pow(2.0, double(zoom)) - 1.0 - double(tmsRow));
}

// From the north-west corner of tile (westColumn, northRow) to the south-east corner of tile
// (eastColumn, southRow). Invalid when the numbers cannot name tiles of the tile arithmetic.
QGeoRectangle cornerTileBox(double westColumn, double northRow, double eastColumn, double southRow, qint64 zoom)
{
    if (zoom < 0 || zoom > MAX_TILE_ZOOM || !fitsInt(westColumn) || !fitsInt(northRow) || !fitsInt(eastColumn)
        || !fitsInt(southRow))
        return QGeoRectangle();
    const MFBoundingBox northWest = MFTile(int(westColumn), int(northRow), int(zoom), TILE_SIZE).getBoundingBox();
    const MFBoundingBox southEast = MFTile(int(eastColumn), int(southRow), int(zoom), TILE_SIZE).getBoundingBox();
    return QGeoRectangle(QGeoCoordinate(northWest.maxLatitude, northWest.minLongitude),
                         QGeoCoordinate(southEast.minLatitude, southEast.maxLongitude));
}

QGeoRectangle validOrFallbackBox(const QGeoRectangle &box)
{
    if (box.isValid())
        return box;
    qCWarning(lcMaps).noquote() << INVALID_BOX_WARNING;
    return QGeoRectangle(QGeoCoordinate(80, -180), QGeoCoordinate(-80, 180));
}

// Vector tiles are stored compressed: gzip, or zlib (0x78 and a valid check of the first two
// bytes). No image format begins like that.
bool isCompressedTile(const char *data, int bytes)
{
    if (bytes < 2 || !data)
        return false;
    const auto first = uchar(data[0]);
    const auto second = uchar(data[1]);
    if (first == 0x1f && second == 0x8b)
        return true;
    return (first & 0x0f) == 8 && (first >> 4) <= 7 && ((first << 8) | second) % 31 == 0;
}

bool firstTileIsCompressed(const QString &sql, vdsqlite::SQLiteStatement *statement)
{
    statement->Prepare(sql);
    bool compressed = false;
    if (statement->FetchRow())
        compressed =
            isCompressedTile(static_cast<const char *>(statement->GetColumnBlob(0)), statement->GetColumnBytes(0));
    statement->FreeQuery();
    return compressed;
}

// Whether the schema query (the name bound as ?1) finds a row.
bool schemaHolds(const QString &sql, const QString &name, vdsqlite::SQLiteStatement *statement)
{
    statement->Prepare(sql);
    statement->BindString(1, name);
    const bool exists = statement->FetchRow();
    statement->FreeQuery();
    return exists;
}

bool isPlainIdentifier(const QString &name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(name).hasMatch();
}

} // namespace

MapFileObject *SqlLiteMapAnalyzer::createMapFileObject(const QString &path, QString *errorText)
{
    std::unique_ptr<MapFileObject> map;
    try {
        vdsqlite::SQLiteDatabase database(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_PRIVATECACHE);
        vdsqlite::SQLiteStatement statement(&database);
        if (path.endsWith(SUFFIX_MBTILES, Qt::CaseInsensitive))
            map.reset(analyzeMBTiles(&statement, QFileInfo(path).fileName(), errorText));
        else if (path.endsWith(SUFFIX_LOCUS, Qt::CaseInsensitive))
            map.reset(analyzeSqliteDb(&statement));
    } catch (const vdsqlite::SQLiteException &exception) {
        vdsqlite::logException(lcMaps(), EXCEPTION_LABEL, exception, __FILE__, __LINE__);
        return nullptr;
    }
    if (!map)
        return nullptr;

    const QFileInfo info(path);
    map->set_mapFilePath(path);
    map->set_filesize(info.size());
    map->set_timeModified(getFileCreationTime(info).toMSecsSinceEpoch());
    if (map->name().isEmpty())
        map->set_name(plainNameFromFileName(info.completeBaseName()));
    return map.release();
}

MapFileObject *SqlLiteMapAnalyzer::analyzeMBTiles(vdsqlite::SQLiteStatement *statement, const QString &fileName,
                                                  QString *errorText)
{
    // Schema: the flat table wins; the normalised one counts only when there is no table "tiles";
    // without either, a view "tiles" with the flat table's columns (as de-duplicating writers
    // make it over tables of their own) is read like the table.
    QString tileTable;
    if (tableExists(TABLE_TILES, statement)) {
        if (!columnsExist(TABLE_TILES, flatTileColumns(), statement))
            return nullptr;
        tileTable = TABLE_TILES;
    } else if (tableExists(TABLE_MAP, statement) && tableExists(TABLE_IMAGES, statement)
               && columnsExist(TABLE_MAP, mapColumns(), statement)
               && columnsExist(TABLE_IMAGES, imageColumns(), statement)) {
        tileTable = TABLE_MAP;
    } else if (tableOrViewExists(TABLE_TILES, statement) && columnsExist(TABLE_TILES, flatTileColumns(), statement)) {
        tileTable = TABLE_TILES;
    } else {
        return nullptr;
    }

    // Only the names read below are kept; a later row replaces an earlier one of the same name.
    // The format allows the metadata as a view.
    QHash<QString, QString> metadata;
    if (tableOrViewExists(TABLE_METADATA, statement) && columnsExist(TABLE_METADATA, metadataColumns(), statement)) {
        statement->Prepare(SQL_METADATA);
        while (statement->FetchRow()) {
            const QString name = statement->GetColumnString(COLUMN_NAME);
            if (metadataNames().contains(name))
                metadata.insert(name, statement->GetColumnString(COLUMN_VALUE));
        }
        statement->FreeQuery();
    }

    // Vector tiles are not drawn here: such a file is refused rather than shown as an empty map.
    // Without a "format" row, the first tile tells (vector tiles are stored compressed).
    const QString format = metadata.value(META_FORMAT).trimmed().toLower();
    if (format == FORMAT_VECTOR
        || (!metadata.contains(META_FORMAT)
            && firstTileIsCompressed(tileTable == TABLE_MAP ? SQL_FIRST_IMAGE : SQL_FIRST_TILE, statement))) {
        const QString text = VECTOR_TILES_TEXT.arg(fileName, format.isEmpty() ? QStringLiteral("compressed") : format);
        qCWarning(lcMaps).noquote() << text;
        if (errorText)
            *errorText = text;
        return nullptr;
    }

    // "bounds" is west,south,east,north.
    QGeoRectangle box;
    if (metadata.contains(META_BOUNDS)) {
        const QStringList parts = metadata.value(META_BOUNDS).split(QLatin1Char(','), Qt::KeepEmptyParts);
        if (parts.size() == 4)
            box = QGeoRectangle(QGeoCoordinate(parts.at(3).toDouble(), parts.at(0).toDouble()),
                                QGeoCoordinate(parts.at(1).toDouble(), parts.at(2).toDouble()));
    }

    int viewZoom = 0;
    statement->Prepare(SQL_MBTILES_EXTENT.arg(tileTable));
    while (statement->FetchRow()) {
        viewZoom = statement->GetColumnInt(4);
        if (!box.isValid()) {
            const qint64 zoom = statement->GetColumnInt64(4);
            box = cornerTileBox(double(statement->GetColumnInt64(2)), topOriginRow(statement->GetColumnInt64(0), zoom),
                                double(statement->GetColumnInt64(3)), topOriginRow(statement->GetColumnInt64(1), zoom),
                                zoom);
        }
    }
    statement->FreeQuery();

    std::unique_ptr<MapFileObject> map(MapFileObject::create(MapFileObject::MapType_Sqlite_MBTiles));
    map->set_boundingBox(validOrFallbackBox(box));
    if (metadata.contains(META_NAME))
        map->set_name(metadata.value(META_NAME));
    if (metadata.contains(META_DESCRIPTION))
        map->set_comments(metadata.value(META_DESCRIPTION));
    if (metadata.contains(META_MIN_ZOOM))
        map->set_minZoom(metadata.value(META_MIN_ZOOM).toInt());
    if (metadata.contains(META_MAX_ZOOM))
        map->set_maxZoom(metadata.value(META_MAX_ZOOM).toInt());

    // "center" is longitude,latitude,zoom.
    QGeoCoordinate centre;
    if (metadata.contains(META_CENTER)) {
        const QStringList parts = metadata.value(META_CENTER).split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (parts.size() == 3) {
            centre = QGeoCoordinate(parts.at(1).toDouble(), parts.at(0).toDouble());
            viewZoom = parts.at(2).toInt();
        }
    }
    if (!centre.isValid())
        centre = map->boundingBox().center();

    const int zoom = viewZoom > 2 ? viewZoom : 3;
    map->set_defaultLatitude(centre.latitude());
    map->set_defaultLongitude(centre.longitude());
    map->set_defaultZoom(zoom);
    map->set_lastLatitude(centre.latitude());
    map->set_lastLongitude(centre.longitude());
    map->set_lastZoom(float(zoom));
    return map.release();
}

MapFileObject *SqlLiteMapAnalyzer::analyzeSqliteDb(vdsqlite::SQLiteStatement *statement)
{
    if (!tableExists(TABLE_TILES, statement) || !columnsExist(TABLE_TILES, locusColumns(), statement))
        return nullptr;

    qint64 zoom = 0;
    QGeoRectangle box;
    statement->Prepare(SQL_LOCUS_EXTENT);
    while (statement->FetchRow()) {
        zoom = LOCUS_ZOOM_BASE - qint64(statement->GetColumnInt(4));
        if (!box.isValid())
            box = cornerTileBox(double(statement->GetColumnInt64(2)), double(statement->GetColumnInt64(1)),
                                double(statement->GetColumnInt64(3)), double(statement->GetColumnInt64(0)), zoom);
    }
    statement->FreeQuery();

    std::unique_ptr<MapFileObject> map(MapFileObject::create(MapFileObject::MapType_Sqlite_Locus));
    map->set_boundingBox(validOrFallbackBox(box));
    const QGeoCoordinate centre = map->boundingBox().center();
    map->set_defaultLatitude(centre.latitude());
    map->set_defaultLongitude(centre.longitude());
    map->set_defaultZoom(zoom > 0 ? int(qMin(zoom, qint64(std::numeric_limits<int>::max()))) : 1);
    return map.release();
}

bool SqlLiteMapAnalyzer::tableExists(const QString &table, vdsqlite::SQLiteStatement *statement)
{
    return schemaHolds(SQL_TABLE_EXISTS, table, statement);
}

bool SqlLiteMapAnalyzer::tableOrViewExists(const QString &name, vdsqlite::SQLiteStatement *statement)
{
    return schemaHolds(SQL_TABLE_OR_VIEW_EXISTS, name, statement);
}

bool SqlLiteMapAnalyzer::columnsExist(const QString &table, const QSet<QString> &requiredColumns,
                                      vdsqlite::SQLiteStatement *statement)
{
    // A pragma takes no bound parameters: only plain identifiers reach its text.
    if (!isPlainIdentifier(table)) {
        qCWarning(lcMaps).noquote().nospace() << "SqlLiteMapAnalyzer: not a table name: " << table;
        return false;
    }
    QSet<QString> columns;
    statement->Prepare(SQL_TABLE_INFO.arg(table));
    while (statement->FetchRow())
        columns.insert(statement->GetColumnString(COLUMN_NAME));
    statement->FreeQuery();
    return columns.contains(requiredColumns);
}

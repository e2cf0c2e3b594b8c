#include "core/storage/mapdatabasehandler.h"

#include <QGeoRectangle>

#include "core/storage/storagelogging.h"
#include "maps/mapfileobject.h"
#include "maps/multimapdatapolicy.h"
#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqliteexception.h"
#include "platform/sqlite/sqlitestatement.h"
#include "settings/globalsettings.h"

namespace {

const char *const SOURCE = "core/storage/mapdatabasehandler";
const char *const TABLE = "MAPS";

const char *const COLUMN_ID = "map_id";
const char *const COLUMN_TYPE = "map_type";
const char *const COLUMN_IDENTIFIER = "map_identifier";
const char *const COLUMN_NAME = "map_name";
const char *const COLUMN_COMMENT = "map_comment";
const char *const COLUMN_CACHEFILE = "map_cachefile";
const char *const COLUMN_SUPPORTSCACHING = "map_supportscaching";
const char *const COLUMN_LAST_ZOOM = "map_last_zoom";
const char *const COLUMN_LAST_LATITUDE = "map_last_latitude";
const char *const COLUMN_LAST_LONGITUDE = "map_last_longitude";
const char *const COLUMN_DEFAULT_ZOOM = "map_default_zoom";
const char *const COLUMN_DEFAULT_LATITUDE = "map_default_latitude";
const char *const COLUMN_DEFAULT_LONGITUDE = "map_default_longitude";
const char *const COLUMN_MINZOOM = "map_minzoom";
const char *const COLUMN_MAXZOOM = "map_maxzoom";
const char *const COLUMN_FILENAME = "map_filename";
const char *const COLUMN_USERAGENT = "map_useragent";
const char *const COLUMN_FILESIZE = "map_filesize";
const char *const COLUMN_TIMEADDED = "map_timeadded";
const char *const COLUMN_ATTRIBUTION = "map_attribution";
const char *const COLUMN_CACHESIZE = "map_cachesize";
const char *const COLUMN_BB_TL_LATITUDE = "map_bb_tl_latitude";
const char *const COLUMN_BB_TL_LONGITUDE = "map_bb_tl_longitude";
const char *const COLUMN_BB_BR_LATITUDE = "map_bb_br_latitude";
const char *const COLUMN_BB_BR_LONGITUDE = "map_bb_br_longitude";
const char *const COLUMN_FLAGS = "map_flags";
const char *const COLUMN_LANGUAGES = "map_languages";
const char *const COLUMN_PREFERED_LANGUAGE = "map_prefered_language";
const char *const COLUMN_SANDBOXING = "map_sandboxing";
const char *const COLUMN_PROJECTION = "map_projection";
const char *const COLUMN_MF_MULTI_POLICY = "map_mf_multi_policy";
const char *const COLUMN_HEADERS = "map_headers";
const char *const COLUMN_FLAGS2 = "map_flags2";

using storagetext::latin;

} // namespace

MapDatabaseHandler::MapDatabaseHandler(int storedVersion, vdsqlite::SQLiteDatabase *database,
                                       vdsqlite::SQLiteStatement *statement, QObject *parent)
    : AbstractDatabaseManager(database, statement, parent)
{
    // Columns added after schema version 2 come last. An older table is brought up to date by
    // adding every column it lacks (in this order), whatever version the file claims; no
    // existing value is touched, and rows written before hold NULL in the new columns.
    Q_UNUSED(storedVersion)
    const QList<QPair<const char *, int>> columns{
        {COLUMN_ID, DatabaseColumn::CT_Int64},
        {COLUMN_TYPE, DatabaseColumn::CT_Int},
        {COLUMN_IDENTIFIER, DatabaseColumn::CT_Text},
        {COLUMN_NAME, DatabaseColumn::CT_Text},
        {COLUMN_COMMENT, DatabaseColumn::CT_Text},
        {COLUMN_CACHEFILE, DatabaseColumn::CT_Text},
        {COLUMN_SUPPORTSCACHING, DatabaseColumn::CT_Int},
        {COLUMN_LAST_ZOOM, DatabaseColumn::CT_Numeric},
        {COLUMN_LAST_LATITUDE, DatabaseColumn::CT_Numeric},
        {COLUMN_LAST_LONGITUDE, DatabaseColumn::CT_Numeric},
        {COLUMN_DEFAULT_ZOOM, DatabaseColumn::CT_Int},
        {COLUMN_DEFAULT_LATITUDE, DatabaseColumn::CT_Numeric},
        {COLUMN_DEFAULT_LONGITUDE, DatabaseColumn::CT_Numeric},
        {COLUMN_MINZOOM, DatabaseColumn::CT_Int},
        {COLUMN_MAXZOOM, DatabaseColumn::CT_Int},
        {COLUMN_FILENAME, DatabaseColumn::CT_Text},
        {COLUMN_USERAGENT, DatabaseColumn::CT_Text},
        {COLUMN_FILESIZE, DatabaseColumn::CT_Int64},
        {COLUMN_TIMEADDED, DatabaseColumn::CT_Int64},
        {COLUMN_ATTRIBUTION, DatabaseColumn::CT_Text},
        {COLUMN_CACHESIZE, DatabaseColumn::CT_Int64},
        {COLUMN_BB_TL_LATITUDE, DatabaseColumn::CT_Numeric},
        {COLUMN_BB_TL_LONGITUDE, DatabaseColumn::CT_Numeric},
        {COLUMN_BB_BR_LATITUDE, DatabaseColumn::CT_Numeric},
        {COLUMN_BB_BR_LONGITUDE, DatabaseColumn::CT_Numeric},
        {COLUMN_FLAGS, DatabaseColumn::CT_Text},
        {COLUMN_LANGUAGES, DatabaseColumn::CT_Text},
        {COLUMN_PREFERED_LANGUAGE, DatabaseColumn::CT_Text},
        {COLUMN_SANDBOXING, DatabaseColumn::CT_Text},
        {COLUMN_PROJECTION, DatabaseColumn::CT_Int},
        {COLUMN_MF_MULTI_POLICY, DatabaseColumn::CT_Int},
        {COLUMN_HEADERS, DatabaseColumn::CT_Blob},
        {COLUMN_FLAGS2, DatabaseColumn::CT_Blob},
    };
    for (const auto &column : columns)
        addColumnDefinition(m_columns, latin(column.first), column.second, column.first == COLUMN_ID);

    createOrExtendTable(latin(TABLE), m_columns.orderedColumns());
}

MapDatabaseHandler::~MapDatabaseHandler() = default;

void MapDatabaseHandler::setColumnValues(DatabaseColumnMap &row, MapFileObject *map) const
{
    const GlobalSettings *settings = m_settings.data();
    const auto stored = [settings](const QString &path) { return settings ? settings->toStoredPath(path) : path; };
    row.setValue(latin(COLUMN_ID), map->dbRowId());
    row.setValue(latin(COLUMN_TYPE), int(map->mapType()));
    row.setValue(latin(COLUMN_IDENTIFIER), map->mapIdentifier());
    row.setValue(latin(COLUMN_NAME), map->name());
    row.setValue(latin(COLUMN_COMMENT), map->comments());
    row.setValue(latin(COLUMN_CACHEFILE), stored(map->cacheDatabaseFile()));
    row.setValue(latin(COLUMN_SUPPORTSCACHING), map->supportsCaching() ? 1 : 0);
    row.setValue(latin(COLUMN_LAST_ZOOM), double(map->lastZoom()));
    row.setValue(latin(COLUMN_LAST_LATITUDE), map->lastLatitude());
    row.setValue(latin(COLUMN_LAST_LONGITUDE), map->lastLongitude());
    row.setValue(latin(COLUMN_DEFAULT_ZOOM), map->defaultZoom());
    row.setValue(latin(COLUMN_DEFAULT_LATITUDE), map->defaultLatitude());
    row.setValue(latin(COLUMN_DEFAULT_LONGITUDE), map->defaultLongitude());
    row.setValue(latin(COLUMN_MINZOOM), map->minZoom());
    row.setValue(latin(COLUMN_MAXZOOM), map->maxZoom());
    row.setValue(latin(COLUMN_FILENAME), stored(map->mapFilePath()));
    row.setValue(latin(COLUMN_USERAGENT), map->userAgent());
    row.setValue(latin(COLUMN_FILESIZE), map->filesize());
    row.setValue(latin(COLUMN_TIMEADDED), map->timeModified());
    row.setValue(latin(COLUMN_ATTRIBUTION), map->attribution());
    row.setValue(latin(COLUMN_CACHESIZE), qlonglong(map->cacheSize()));
    const QGeoRectangle box = map->boundingBox();
    row.setValue(latin(COLUMN_BB_TL_LATITUDE), box.topLeft().latitude());
    row.setValue(latin(COLUMN_BB_TL_LONGITUDE), box.topLeft().longitude());
    row.setValue(latin(COLUMN_BB_BR_LATITUDE), box.bottomRight().latitude());
    row.setValue(latin(COLUMN_BB_BR_LONGITUDE), box.bottomRight().longitude());
    row.setValue(latin(COLUMN_FLAGS), map->flags());
    row.setValue(latin(COLUMN_LANGUAGES), map->languages());
    row.setValue(latin(COLUMN_PREFERED_LANGUAGE), map->preferedLanguage());
    row.setValue(latin(COLUMN_SANDBOXING), QString::fromLatin1(map->sandBoxingdata().toBase64()));
    row.setValue(latin(COLUMN_PROJECTION), int(map->mapProjection()));
    row.setValue(latin(COLUMN_MF_MULTI_POLICY), int(map->mapsforgeMultiMapDataPolicy()));
    row.setValue(latin(COLUMN_HEADERS), serializeHash(map->headers()));
    row.setValue(latin(COLUMN_FLAGS2), serializeHash(map->flags2()));
}

bool MapDatabaseHandler::saveMap(MapFileObject *map)
{
    if (!map)
        return false;
    if (!map->boundingBox().isValid()) {
        qCWarning(lcStorage) << "DatabaseManager: map's bounding box is invalid.";
        map->set_boundingBox(QGeoRectangle(QGeoCoordinate(80, -180), QGeoCoordinate(-80, 180)));
    }
    DatabaseColumnMap row = m_columns;
    setColumnValues(row, map);
    return saveItemRow(map, &MapFileObject::set_dbRowId, latin(TABLE), row, latin(COLUMN_ID));
}

bool MapDatabaseHandler::deleteMap(MapFileObject *map)
{
    if (!map)
        return false;
    DatabaseColumn key = m_columns.column(latin(COLUMN_ID));
    key.value = map->dbRowId();
    return deleteRows(latin(TABLE), {key});
}

QList<MapFileObject *> MapDatabaseHandler::loadMaps(bool *ok)
{
    QList<MapFileObject *> result;
    if (ok)
        *ok = false;
    if (!m_statement)
        return result;
    const GlobalSettings *settings = m_settings.data();
    const auto absolute = [settings](const QString &path) { return settings ? settings->toAbsolutePath(path) : path; };
    try {
        m_statement->Prepare(buildSelect(latin(TABLE), m_columns.names, {}, {}, -1));
        while (m_statement->FetchRow()) {
            const vdsqlite::SQLiteStatement *s = m_statement;
            QString sandboxText = s->GetColumnString(28);
            const int nul = sandboxText.indexOf(QChar(0));
            if (nul >= 0)
                sandboxText.truncate(nul);
            const QGeoRectangle box(QGeoCoordinate(s->GetColumnDouble(21), s->GetColumnDouble(22)),
                                    QGeoCoordinate(s->GetColumnDouble(23), s->GetColumnDouble(24)));
            auto *map = new MapFileObject(
                s->GetColumnInt64(0), static_cast<MapFileObject::MapType>(s->GetColumnInt(1)), s->GetColumnString(2),
                s->GetColumnString(3), s->GetColumnString(4), absolute(s->GetColumnString(5)), s->GetColumnInt(6) == 1,
                float(s->GetColumnDouble(7)), s->GetColumnDouble(8), s->GetColumnDouble(9), s->GetColumnInt(10),
                s->GetColumnDouble(11), s->GetColumnDouble(12), s->GetColumnInt(13), s->GetColumnInt(14),
                absolute(s->GetColumnString(15)), s->GetColumnString(16), s->GetColumnInt64(17), s->GetColumnInt64(18),
                s->GetColumnString(19), s->GetColumnInt(20), box, s->GetColumnString(25), s->GetColumnString(26),
                s->GetColumnString(27), QByteArray::fromBase64(sandboxText.toLatin1()),
                static_cast<MapFileObject::MapProjection>(s->GetColumnInt(29)), nullptr);
            map->set_mapsforgeMultiMapDataPolicy(MultiMapDataPolicy::fromInt(s->GetColumnInt(30)));
            map->set_headers(deserializeHash(s->GetColumnByteArray(31)));
            map->set_flags2(deserializeHash(s->GetColumnByteArray(32)));
            result.append(map);
        }
        m_statement->FreeQuery();
        if (ok)
            *ok = true;
    } catch (const vdsqlite::SQLiteException &e) {
        logException(e, SOURCE, __LINE__);
        m_statement->FreeQuery();
    }
    return result;
}

#include "moc_mapdatabasehandler.cpp"

#include "core/storage/waypointdatabasehandler.h"

#include <QGeoRectangle>
#include <QPointer>

#include <cmath>
#include <memory>

#include "core/storage/storagelogging.h"
#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqliteexception.h"
#include "platform/sqlite/sqlitestatement.h"
#include "platform/sqlite/sqlitetransaction.h"
#include "settings/globalsettings.h"
#include "tracks/decimaltext.h"
#include "waypoints/abstractcomplexwaypoint.h"
#include "waypoints/trackwaypoint.h"

namespace {

const char *const SOURCE = "core/storage/waypointdatabasehandler";
const char *const LEGACY_TABLE = "POI";
const char *const INDEX_PREFIX = "index_poi_referenceId";

const char *const COLUMN_ID = "poi_id";
const char *const COLUMN_NAME = "poi_name";
const char *const COLUMN_DESC = "poi_desc";
const char *const COLUMN_LAT = "poi_lat";
const char *const COLUMN_LON = "poi_lon";
const char *const COLUMN_ALT = "poi_alt";
const char *const COLUMN_TIME = "poi_time";
const char *const COLUMN_TYPE = "poi_type";
const char *const COLUMN_URL = "poi_url";
const char *const COLUMN_VISIBLE = "poi_visible";
const char *const COLUMN_ATTACHMENT = "poi_attachment";
const char *const COLUMN_ATTACHMENT2 = "poi_attachment2";
const char *const COLUMN_ATTACHMENT_TYPE = "poi_attachment_type";
const char *const COLUMN_ICON = "poi_icon";
const char *const COLUMN_DISTANCE = "poi_distance";
const char *const COLUMN_SPECIAL_FIELDS = "poi_special_fields";
const char *const COLUMN_ADVANCED_DATA = "poi_advanced_data";

using storagetext::latin;

const QStringList &unwrittenColumns()
{
    static const QStringList names{latin(COLUMN_ID), latin(COLUMN_ATTACHMENT), latin(COLUMN_ATTACHMENT2),
                                   latin(COLUMN_ATTACHMENT_TYPE), latin(COLUMN_SPECIAL_FIELDS)};
    return names;
}

bool crossesDateLine(const QGeoRectangle &box)
{
    return box.topLeft().longitude() > box.bottomRight().longitude();
}

} // namespace

WaypointDatabaseHandler::WaypointDatabaseHandler(const QString &table, const QString &referenceColumn,
                                                 const QString &ownerTable, int storedVersion,
                                                 vdsqlite::SQLiteDatabase *database,
                                                 vdsqlite::SQLiteStatement *statement, QObject *parent)
    : AbstractDatabaseManager(database, statement, parent)
    , m_table(table)
    , m_referenceColumn(referenceColumn)
    , m_ownerTable(ownerTable)
{
    Q_UNUSED(storedVersion)
    initTable();
}

WaypointDatabaseHandler::~WaypointDatabaseHandler() = default;

void WaypointDatabaseHandler::initTable()
{
    bool ok = false;
    if (tableExists(latin(LEGACY_TABLE), &ok) && ok) {
        bool ownExists = false;
        if (!tableExists(m_table, &ownExists) && ownExists)
            renameTable(latin(LEGACY_TABLE), m_table);
    }
    addColumnDefinition(m_columns, latin(COLUMN_ID), DatabaseColumn::CT_Int64, true);
    addColumnDefinition(m_columns, m_referenceColumn, DatabaseColumn::CT_Int64);
    addColumnDefinition(m_columns, latin(COLUMN_NAME), DatabaseColumn::CT_Text);
    addColumnDefinition(m_columns, latin(COLUMN_DESC), DatabaseColumn::CT_Text);
    addColumnDefinition(m_columns, latin(COLUMN_LAT), DatabaseColumn::CT_Numeric);
    addColumnDefinition(m_columns, latin(COLUMN_LON), DatabaseColumn::CT_Numeric);
    addColumnDefinition(m_columns, latin(COLUMN_ALT), DatabaseColumn::CT_Numeric);
    addColumnDefinition(m_columns, latin(COLUMN_TIME), DatabaseColumn::CT_Int64);
    addColumnDefinition(m_columns, latin(COLUMN_TYPE), DatabaseColumn::CT_Int);
    addColumnDefinition(m_columns, latin(COLUMN_URL), DatabaseColumn::CT_Text);
    addColumnDefinition(m_columns, latin(COLUMN_VISIBLE), DatabaseColumn::CT_Int);
    addColumnDefinition(m_columns, latin(COLUMN_ATTACHMENT), DatabaseColumn::CT_Text);
    addColumnDefinition(m_columns, latin(COLUMN_ATTACHMENT2), DatabaseColumn::CT_Text);
    addColumnDefinition(m_columns, latin(COLUMN_ATTACHMENT_TYPE), DatabaseColumn::CT_Int);
    addColumnDefinition(m_columns, latin(COLUMN_ICON), DatabaseColumn::CT_Text);
    addColumnDefinition(m_columns, latin(COLUMN_DISTANCE), DatabaseColumn::CT_Numeric);
    addColumnDefinition(m_columns, latin(COLUMN_SPECIAL_FIELDS), DatabaseColumn::CT_Blob);
    addColumnDefinition(m_columns, latin(COLUMN_ADVANCED_DATA), DatabaseColumn::CT_Blob);

    // An older table (one before schema version 3 lacks poi_advanced_data) gets every column
    // it lacks; its rows keep their values. The index is made only with a new table.
    if (createOrExtendTable(m_table, m_columns.orderedColumns()))
        createIndex(m_table, m_columns.columnsNamed({m_referenceColumn, latin(COLUMN_LAT), latin(COLUMN_LON)}),
                    latin(INDEX_PREFIX) + m_table, false);
}

QStringList WaypointDatabaseHandler::writingColumns(bool withReference) const
{
    QStringList names = m_columns.names;
    for (const QString &name : unwrittenColumns())
        names.removeOne(name);
    if (!withReference)
        names.removeOne(m_referenceColumn);
    return names;
}

bool WaypointDatabaseHandler::ownerExists(qint64 referenceId)
{
    if (rowExists(m_ownerTable, m_referenceColumn, referenceId))
        return true;
    qCWarning(lcStorage).noquote().nospace()
        << m_table << ": owner " << referenceId << " is not stored in " << m_ownerTable << "; nothing saved";
    return false;
}

void WaypointDatabaseHandler::bindWaypointValues(AbstractComplexWaypoint *waypoint, qint64 referenceId,
                                                 bool withReference)
{
    int index = 1;
    if (withReference)
        m_statement->BindInt64(index++, referenceId);
    const QGeoCoordinate position = waypoint->position();
    m_statement->BindString(index++, waypoint->name());
    m_statement->BindString(index++, waypoint->description());
    m_statement->BindDouble(index++, position.latitude());
    m_statement->BindDouble(index++, position.longitude());
    if (std::isnan(position.altitude()))
        m_statement->BindNull(index++);
    else
        m_statement->BindDouble(index++, position.altitude());
    if (waypoint->time().isValid())
        m_statement->BindInt64(index++, waypoint->time().toMSecsSinceEpoch());
    else
        m_statement->BindNull(index++);
    m_statement->BindInt(index++, int(waypoint->waypointType()));
    m_statement->BindString(index++, waypoint->url());
    m_statement->BindInt(index++, waypoint->visible() ? 1 : 0);
    m_statement->BindString(index++, m_settings ? m_settings->toStoredPath(waypoint->icon()) : waypoint->icon());
    m_statement->BindDouble(index++, double(waypoint->distance()));
    m_statement->BindBlob(index++, serializeMap(waypoint->toMap()));
}

bool WaypointDatabaseHandler::saveWaypoint(AbstractComplexWaypoint *waypoint, qint64 referenceId)
{
    if (!waypoint || !m_statement)
        return false;
    const bool update = waypoint->dbRowId() > 0;
    const bool withReference = referenceId > 0;
    if ((withReference || !update) && !ownerExists(referenceId))
        return false;
    const QStringList columns = writingColumns(withReference);
    const QString sql = update ? buildUpdate(m_table, columns, {latin(COLUMN_ID)}) : buildInsert(m_table, columns);
    try {
        m_statement->Prepare(sql);
        bindWaypointValues(waypoint, referenceId, withReference);
        if (update)
            m_statement->BindInt64(columns.size() + 1, waypoint->dbRowId());
        m_statement->ExecuteAndFree();
    } catch (const vdsqlite::SQLiteException &e) {
        logException(e, SOURCE, __LINE__);
        m_statement->FreeQuery();
        return false;
    }
    if (update)
        return rowWasUpdated(m_table, waypoint->dbRowId());
    adoptInsertedRowId(waypoint, m_database->GetLastInsertRowId(), &AbstractComplexWaypoint::update_dbRowId);
    return true;
}

bool WaypointDatabaseHandler::saveWaypoints(const QList<TrackWaypoint *> &waypoints, qint64 referenceId,
                                            bool ownTransaction)
{
    if (!m_statement || !ownerExists(referenceId))
        return false;
    const QStringList columns = writingColumns(true);
    // The undo outlives this call when an outer transaction rolls back later.
    const auto previousIds = std::make_shared<QList<QPair<QPointer<TrackWaypoint>, qlonglong>>>();
    previousIds->reserve(waypoints.size());
    try {
        QScopedPointer<vdsqlite::SQLiteTransaction> transaction;
        if (ownTransaction)
            transaction.reset(new vdsqlite::SQLiteTransaction(m_database));
        // One undo for the whole list, registered before the first row is written.
        onRollback([previousIds]() {
            // Newest first, so that a waypoint listed twice gets its first id back.
            for (auto it = previousIds->crbegin(); it != previousIds->crend(); ++it) {
                if (it->first)
                    it->first->setDbRowId(it->second);
            }
        });
        m_statement->Prepare(buildInsert(m_table, columns));
        for (TrackWaypoint *waypoint : waypoints) {
            if (!waypoint)
                continue;
            bindWaypointValues(waypoint, referenceId, true);
            m_statement->Execute();
            previousIds->append(qMakePair(QPointer<TrackWaypoint>(waypoint), qlonglong(waypoint->dbRowId())));
            waypoint->setDbRowId(m_database->GetLastInsertRowId());
            m_statement->Reset();
        }
        m_statement->FreeQuery();
        if (transaction)
            transaction->Commit();
        return true;
    } catch (const vdsqlite::SQLiteException &e) {
        logException(e, SOURCE, __LINE__);
        m_statement->FreeQuery();
    }
    return false;
}

bool WaypointDatabaseHandler::deleteWaypoint(AbstractComplexWaypoint *waypoint)
{
    if (!waypoint)
        return false;
    DatabaseColumn key = m_columns.column(latin(COLUMN_ID));
    key.value = waypoint->dbRowId();
    if (!deleteRows(m_table, {key}))
        return false;
    const QStringList files = waypoint->mediaFilePaths();
    onCommit([files]() { AbstractComplexWaypoint::removeMediaFiles(files); });
    return true;
}

bool WaypointDatabaseHandler::deleteWaypointsOf(qint64 referenceId)
{
    bool ok = false;
    QList<TrackWaypoint *> stored = loadWaypoints(referenceId, -1, QGeoShape(), QString(), &ok);
    QStringList files;
    for (TrackWaypoint *waypoint : qAsConst(stored))
        files.append(waypoint->mediaFilePaths());
    qDeleteAll(stored);
    if (!ok)
        return false;
    DatabaseColumn key = m_columns.column(m_referenceColumn);
    key.value = referenceId;
    if (!deleteRows(m_table, {key}))
        return false;
    onCommit([files]() { AbstractComplexWaypoint::removeMediaFiles(files); });
    return true;
}

QString WaypointDatabaseHandler::buildWaypointQuery(const QString &table, const QStringList &columns,
                                                    const QStringList &keys, int limit, const QGeoShape &area,
                                                    const QString &searchText)
{
    QString sql = buildSelect(table, columns, keys, {}, -1);
    if (sql.isEmpty())
        return sql;
    bool hasCondition = !keys.isEmpty();
    if (area.isValid()) {
        sql += hasCondition ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ");
        // Bound as north, west, south, east. West beyond east: the area crosses the 180th
        // meridian and takes the longitudes on either side of it.
        if (crossesDateLine(area.boundingGeoRectangle()))
            sql += QStringLiteral("poi_lat<=? AND (poi_lon>=? OR poi_lon<=?) AND poi_lat>=?");
        else
            sql += QStringLiteral("poi_lat<=? AND poi_lon>=? AND poi_lat>=? AND poi_lon<=?");
        hasCondition = true;
    }
    if (!searchText.isNull()) {
        sql += hasCondition ? QStringLiteral(" AND (") : QStringLiteral(" WHERE (");
        sql += QStringLiteral("poi_name LIKE ? OR poi_desc LIKE ? ) ");
    }
    if (limit > 0)
        sql += QStringLiteral(" LIMIT %1 ").arg(limit);
    return sql;
}

QList<TrackWaypoint *> WaypointDatabaseHandler::loadWaypoints(qint64 referenceId, int limit, const QGeoShape &area,
                                                              const QString &searchText, bool *ok)
{
    QList<TrackWaypoint *> result;
    if (ok)
        *ok = false;
    if (!m_statement)
        return result;
    QStringList columns = m_columns.names;
    for (const QString &name : unwrittenColumns())
        if (name != QLatin1String(COLUMN_ID))
            columns.removeOne(name);
    columns.removeOne(m_referenceColumn);
    const QString sql = buildWaypointQuery(m_table, columns, {m_referenceColumn}, limit, area, searchText);
    try {
        m_statement->Prepare(sql);
        int index = 1;
        m_statement->BindInt64(index++, referenceId);
        if (area.isValid()) {
            const QGeoRectangle box = area.boundingGeoRectangle();
            m_statement->BindDouble(index++, box.topLeft().latitude());
            if (crossesDateLine(box)) {
                m_statement->BindDouble(index++, box.topLeft().longitude());
                m_statement->BindDouble(index++, box.bottomRight().longitude());
                m_statement->BindDouble(index++, box.bottomRight().latitude());
            } else {
                m_statement->BindDouble(index++, box.topLeft().longitude());
                m_statement->BindDouble(index++, box.bottomRight().latitude());
                m_statement->BindDouble(index++, box.bottomRight().longitude());
            }
        }
        if (!searchText.isNull()) {
            m_statement->BindString(index++, searchText);
            m_statement->BindString(index++, searchText);
        }
        while (m_statement->FetchRow()) {
            const double altitude = m_statement->IsColumnNull(5) ? qQNaN() : m_statement->GetColumnDouble(5);
            const QDateTime time = m_statement->IsColumnNull(6)
                                       ? QDateTime()
                                       : QDateTime::fromMSecsSinceEpoch(m_statement->GetColumnInt64(6));
            const QString icon = m_statement->GetColumnString(10);
            const QVariantMap map = deserializeMap(m_statement->GetColumnByteArray(12));
            // A waypoint stored without a usable position keeps its record but no place: it is
            // never put at 0° N 0° E.
            const double latitude = m_statement->GetColumnDouble(3);
            const double longitude = m_statement->GetColumnDouble(4);
            const bool located =
                !m_statement->IsColumnNull(3) && !m_statement->IsColumnNull(4) && isOnGlobe(latitude, longitude);
            auto *waypoint = new TrackWaypoint(
                located ? QGeoCoordinate(latitude, longitude, knownAltitudeOrNaN(altitude)) : QGeoCoordinate());
            waypoint->setDbRowId(m_statement->GetColumnInt64(0));
            waypoint->update_name(m_statement->GetColumnString(1));
            waypoint->update_description(m_statement->GetColumnString(2));
            waypoint->update_time(time);
            waypoint->update_waypointType(static_cast<AbstractWaypoint::WaypointType>(m_statement->GetColumnInt(7)));
            waypoint->update_url(m_statement->GetColumnString(8));
            waypoint->update_visible(m_statement->GetColumnInt(9) == 1);
            waypoint->update_icon(m_settings ? m_settings->toAbsolutePath(icon) : icon);
            waypoint->update_distance(float(m_statement->GetColumnDouble(11)));
            waypoint->loadFromMap(map);
            result.append(waypoint);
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

#include "moc_waypointdatabasehandler.cpp"

#include "core/storage/overlaydatabasehandler.h"

#include "core/storage/storagelogging.h"
#include "core/storage/waypointdatabasehandler.h"
#include "platform/sqlite/sqliteexception.h"
#include "platform/sqlite/sqlitestatement.h"
#include "waypoints/bookmarkoverlay.h"

namespace {

const char *const SOURCE = "core/storage/overlaydatabasehandler";
const char *const TABLE = "OVERLAYS_2";
const char *const TABLE_WAYPOINTS = "OVERLAY_WAYPOINTS";

const char *const COLUMN_ID = "overlay_id";
const char *const COLUMN_NAME = "overlay_name";
const char *const COLUMN_TYPE = "overlay_type";
const char *const COLUMN_DATE = "overlay_date";
const char *const COLUMN_PARAMETERS = "overlay_parameters";

using storagetext::latin;

AbstractOverlay *createOverlay(int type, const std::function<AbstractOverlay *(int)> &makeOverlay)
{
    if (type == AbstractOverlay::ET_Bookmark)
        return new BookmarkOverlay();
    return makeOverlay ? makeOverlay(type) : nullptr;
}

} // namespace

OverlayDatabaseHandler::OverlayDatabaseHandler(int storedVersion, vdsqlite::SQLiteDatabase *database,
                                               vdsqlite::SQLiteStatement *statement, QObject *parent)
    : AbstractDatabaseManager(database, statement, parent)
{
    m_waypointHandler = new WaypointDatabaseHandler(latin(TABLE_WAYPOINTS), latin(COLUMN_ID), latin(TABLE),
                                                    storedVersion, database, statement, this);
    addColumnDefinition(m_columns, latin(COLUMN_ID), DatabaseColumn::CT_Int64, true);
    addColumnDefinition(m_columns, latin(COLUMN_NAME), DatabaseColumn::CT_Text);
    addColumnDefinition(m_columns, latin(COLUMN_TYPE), DatabaseColumn::CT_Int);
    addColumnDefinition(m_columns, latin(COLUMN_DATE), DatabaseColumn::CT_Int64);
    addColumnDefinition(m_columns, latin(COLUMN_PARAMETERS), DatabaseColumn::CT_Blob);
    createOrExtendTable(latin(TABLE), m_columns.orderedColumns());
}

OverlayDatabaseHandler::~OverlayDatabaseHandler() = default;

void OverlayDatabaseHandler::fillOverlayColumns(DatabaseColumnMap &row, AbstractOverlay *overlay) const
{
    row.setValue(latin(COLUMN_ID), overlay->dbRowId());
    row.setValue(latin(COLUMN_NAME), overlay->name());
    row.setValue(latin(COLUMN_TYPE), int(overlay->overlayType()));
    row.setValue(latin(COLUMN_DATE), overlay->dateAdded().toMSecsSinceEpoch());
    row.setValue(latin(COLUMN_PARAMETERS), serializeMap(overlay->toMap()));
}

bool OverlayDatabaseHandler::saveOverlay(AbstractOverlay *overlay)
{
    if (!overlay)
        return false;
    DatabaseColumnMap row = m_columns;
    fillOverlayColumns(row, overlay);
    return saveItemRow(overlay, &AbstractOverlay::update_dbRowId, latin(TABLE), row, latin(COLUMN_ID));
}

bool OverlayDatabaseHandler::deleteOverlay(AbstractOverlay *overlay)
{
    if (!overlay)
        return false;
    DatabaseColumn key = m_columns.column(latin(COLUMN_ID));
    key.value = overlay->dbRowId();
    return deleteRows(latin(TABLE), {key});
}

QList<AbstractOverlay *> OverlayDatabaseHandler::loadOverlays(const std::function<AbstractOverlay *(int)> &makeOverlay,
                                                              bool *ok)
{
    QList<AbstractOverlay *> result;
    if (ok)
        *ok = false;
    if (!m_statement)
        return result;
    const QString sql = buildSelect(latin(TABLE), m_columns.names, {}, {}, -1);
    try {
        m_statement->Prepare(sql);
        while (m_statement->FetchRow()) {
            const qint64 id = m_statement->GetColumnInt64(0);
            const QString name = m_statement->GetColumnString(1);
            const int type = m_statement->GetColumnInt(2);
            const QDateTime date = QDateTime::fromMSecsSinceEpoch(m_statement->GetColumnInt64(3));
            const QVariantMap parameters = deserializeMap(m_statement->GetColumnByteArray(4));
            AbstractOverlay *overlay = createOverlay(type, makeOverlay);
            if (!overlay) {
                qCWarning(lcStorage) << "DB: AbstractOverlay object is nullptr";
                continue;
            }
            overlay->update_name(name);
            overlay->update_dbRowId(id);
            overlay->update_dateAdded(date);
            overlay->loadFromMap(parameters);
            result.append(overlay);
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

bool OverlayDatabaseHandler::saveOverlayWaypoint(AbstractComplexWaypoint *waypoint, qint64 overlayId)
{
    return m_waypointHandler && m_waypointHandler->saveWaypoint(waypoint, overlayId);
}

bool OverlayDatabaseHandler::saveOverlayWaypoints(const QList<TrackWaypoint *> &waypoints, qint64 overlayId)
{
    return m_waypointHandler && m_waypointHandler->saveWaypoints(waypoints, overlayId, true);
}

bool OverlayDatabaseHandler::deleteOverlayWaypoint(AbstractComplexWaypoint *waypoint)
{
    return m_waypointHandler && m_waypointHandler->deleteWaypoint(waypoint);
}

bool OverlayDatabaseHandler::deleteOverlayWaypoints(qint64 overlayId)
{
    return m_waypointHandler && m_waypointHandler->deleteWaypointsOf(overlayId);
}

QList<TrackWaypoint *> OverlayDatabaseHandler::loadOverlayWaypoints(qint64 overlayId, int limit, const QGeoShape &area,
                                                                    const QString &searchText, bool *ok)
{
    if (!m_waypointHandler) {
        if (ok)
            *ok = false;
        return {};
    }
    return m_waypointHandler->loadWaypoints(overlayId, limit, area, searchText, ok);
}

#include "moc_overlaydatabasehandler.cpp"

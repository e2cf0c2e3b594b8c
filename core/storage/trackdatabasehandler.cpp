#include "core/storage/trackdatabasehandler.h"

#include <cmath>
#include <memory>

#include "core/storage/storagelogging.h"
#include "core/storage/waypointdatabasehandler.h"
#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqliteexception.h"
#include "platform/sqlite/sqlitestatement.h"
#include "platform/sqlite/sqlitetransaction.h"
#include "search/routinginstruction.h"
#include "tracks/decimaltext.h"
#include "tracks/track.h"

namespace {

const char *const SOURCE = "core/storage/trackdatabasehandler";

const char *const TABLE_TRACKS = "TRACKS";
const char *const TABLE_SEGMENTS = "TRACK_SEGMENT";
const char *const TABLE_POINTS = "TRACK_POINT";
const char *const TABLE_WAYPOINTS = "TRACK_WAYPOINTS";
const char *const INDEX_SEGMENTS = "index_seg_trackid";
const char *const INDEX_POINTS = "index_tp_segid";

const char *const TRACK_ID = "track_id";
const char *const TRACK_NAME = "track_name";
const char *const TRACK_DESCRIPTION = "track_description";
const char *const TRACK_TIME = "track_time";
const char *const TRACK_DURATION = "track_duration";
const char *const TRACK_DISTANCE = "track_distance";
const char *const TRACK_CATEGORY = "track_cat_id";
const char *const TRACK_COLOR = "track_color";
const char *const TRACK_LINE_WIDTH = "track_line_width";
const char *const TRACK_OPACITY = "track_opacity";
const char *const TRACK_TEXTURE = "tack_texture";
const char *const TRACK_CUSTOM_STYLING = "track_customstyling";
const char *const TRACK_FOLDER = "track_folder";
const char *const TRACK_ROUTING = "track_routing_instructions";
const char *const TRACK_FLAGS = "track_flags";

const char *const SEGMENT_ID = "segment_id";
const char *const SEGMENT_DISTANCE = "seg_distance";
const char *const SEGMENT_TIME = "seg_time";
const char *const SEGMENT_DURATION = "seg_duration";
const char *const SEGMENT_NAME = "seg_name";
const char *const SEGMENT_DESCRIPTION = "seg_description";
const char *const SEGMENT_AVG_SPEED = "seg_avgspeed";
const char *const SEGMENT_ASCENT = "seg_ascent";
const char *const SEGMENT_DESCENT = "seg_descent";
const char *const SEGMENT_COLOR = "seg_color";

const char *const POINT_ID = "tp_id";
const char *const POINT_TIME = "tp_time";

/// The colour value that upgrades of older databases wrote into seg_color for "no colour".
constexpr int UPGRADE_NO_COLOR = -1;

using storagetext::latin;

QVariant colorValue(const QColor &color)
{
    return color.isValid() ? QVariant(int(color.rgba())) : QVariant();
}

QVariant timeValue(const QDateTime &time)
{
    return time.isValid() ? QVariant(time.toMSecsSinceEpoch()) : QVariant();
}

QDateTime timeAt(const vdsqlite::SQLiteStatement *statement, int column)
{
    return statement->IsColumnNull(column) ? QDateTime()
                                           : QDateTime::fromMSecsSinceEpoch(statement->GetColumnInt64(column));
}

} // namespace

TrackDatabaseHandler::TrackDatabaseHandler(int storedVersion, vdsqlite::SQLiteDatabase *database,
                                           vdsqlite::SQLiteStatement *statement, QObject *parent)
    : AbstractDatabaseManager(database, statement, parent)
{
    // Routing instructions and the route start travel as streamed variants.
    RoutingInstruction::registerMetaType();
    m_waypointHandler = new WaypointDatabaseHandler(latin(TABLE_WAYPOINTS), latin(TRACK_ID), latin(TABLE_TRACKS),
                                                    storedVersion, database, statement, this);
    createTrackPointTable();
    createTrackSegmentTable();
    createTracksTable();
}

TrackDatabaseHandler::~TrackDatabaseHandler() = default;

void TrackDatabaseHandler::createTrackPointTable()
{
    const QList<QPair<const char *, int>> columns{
        {POINT_ID, DatabaseColumn::CT_Int64},
        {SEGMENT_ID, DatabaseColumn::CT_Int64},
        {"tp_lat", DatabaseColumn::CT_Numeric},
        {"tp_lon", DatabaseColumn::CT_Numeric},
        {"tp_alt", DatabaseColumn::CT_Numeric},
        {POINT_TIME, DatabaseColumn::CT_Int64},
        {"tp_speed", DatabaseColumn::CT_Numeric},
        {"tp_course", DatabaseColumn::CT_Numeric},
        {"tp_distance", DatabaseColumn::CT_Numeric},
        {"tp_watt", DatabaseColumn::CT_Numeric},
        {"tp_bpm", DatabaseColumn::CT_Int},
        {"tp_cadence", DatabaseColumn::CT_Int},
        {"tp_temperature", DatabaseColumn::CT_Numeric},
        {"tp_lightintensity", DatabaseColumn::CT_Numeric},
        {"tp_humidity", DatabaseColumn::CT_Numeric},
        {"tp_heartbeats", DatabaseColumn::CT_Int},
        {"tp_calories", DatabaseColumn::CT_Int},
        {"tp_airpressure", DatabaseColumn::CT_Int},
        {"tp_steps", DatabaseColumn::CT_Int},
    };
    for (const auto &column : columns)
        addColumnDefinition(m_pointColumns, latin(column.first), column.second, column.first == POINT_ID);
    if (createOrExtendTable(latin(TABLE_POINTS), m_pointColumns.orderedColumns()))
        createIndex(latin(TABLE_POINTS), m_pointColumns.columnsNamed({latin(SEGMENT_ID), latin(POINT_TIME)}),
                    latin(INDEX_POINTS), false);
}

void TrackDatabaseHandler::createTrackSegmentTable()
{
    const QList<QPair<const char *, int>> columns{
        {SEGMENT_ID, DatabaseColumn::CT_Int64},         {SEGMENT_DISTANCE, DatabaseColumn::CT_Numeric},
        {SEGMENT_TIME, DatabaseColumn::CT_Int64},       {TRACK_ID, DatabaseColumn::CT_Int64},
        {SEGMENT_DURATION, DatabaseColumn::CT_Int64},   {SEGMENT_NAME, DatabaseColumn::CT_Text},
        {SEGMENT_DESCRIPTION, DatabaseColumn::CT_Text}, {SEGMENT_AVG_SPEED, DatabaseColumn::CT_Numeric},
        {SEGMENT_ASCENT, DatabaseColumn::CT_Numeric},   {SEGMENT_DESCENT, DatabaseColumn::CT_Numeric},
        {SEGMENT_COLOR, DatabaseColumn::CT_Int},
    };
    for (const auto &column : columns)
        addColumnDefinition(m_segmentColumns, latin(column.first), column.second, column.first == SEGMENT_ID);
    // Rows of a table that gains seg_color are marked "no colour", as older versions did.
    if (createOrExtendMarkingNewColumn(latin(TABLE_SEGMENTS), m_segmentColumns, latin(SEGMENT_COLOR), UPGRADE_NO_COLOR))
        createIndex(latin(TABLE_SEGMENTS), {m_segmentColumns.column(latin(TRACK_ID))}, latin(INDEX_SEGMENTS), false);
}

void TrackDatabaseHandler::createTracksTable()
{
    const QList<QPair<const char *, int>> columns{
        {TRACK_ID, DatabaseColumn::CT_Int64},         {TRACK_NAME, DatabaseColumn::CT_Text},
        {TRACK_DESCRIPTION, DatabaseColumn::CT_Text}, {TRACK_TIME, DatabaseColumn::CT_Int64},
        {TRACK_DURATION, DatabaseColumn::CT_Int64},   {TRACK_DISTANCE, DatabaseColumn::CT_Numeric},
        {TRACK_CATEGORY, DatabaseColumn::CT_Int64},   {TRACK_COLOR, DatabaseColumn::CT_Int},
        {TRACK_LINE_WIDTH, DatabaseColumn::CT_Int},   {TRACK_OPACITY, DatabaseColumn::CT_Numeric},
        {TRACK_TEXTURE, DatabaseColumn::CT_Text},     {TRACK_CUSTOM_STYLING, DatabaseColumn::CT_Int},
        {TRACK_FOLDER, DatabaseColumn::CT_Int64},     {TRACK_ROUTING, DatabaseColumn::CT_Blob},
        {TRACK_FLAGS, DatabaseColumn::CT_Blob},
    };
    for (const auto &column : columns)
        addColumnDefinition(m_trackColumns, latin(column.first), column.second, column.first == TRACK_ID);
    // Tracks of a table that gains track_folder are in no folder (-1).
    createOrExtendMarkingNewColumn(latin(TABLE_TRACKS), m_trackColumns, latin(TRACK_FOLDER), -1);
}

bool TrackDatabaseHandler::createOrExtendMarkingNewColumn(const QString &table, const DatabaseColumnMap &columns,
                                                          const QString &markedColumn, const QVariant &markValue)
{
    bool ok = false;
    if (!tableExists(table, &ok) && ok)
        return createTable(table, columns.orderedColumns());
    if (!ok)
        return false;
    // Only when the column is really added now: rows of a table that had it keep their values.
    QStringList added;
    ensureColumns(table, columns.orderedColumns(), &added);
    if (added.contains(markedColumn)) {
        DatabaseColumn marked = columns.column(markedColumn);
        marked.value = markValue;
        updateRow(table, {marked}, {});
    }
    return false;
}

bool TrackDatabaseHandler::saveTrack(Track *track)
{
    if (!track)
        return false;
    DatabaseColumnMap row = m_trackColumns;
    row.setValue(latin(TRACK_ID), track->dbRowId());
    row.setValue(latin(TRACK_NAME), track->name());
    row.setValue(latin(TRACK_DESCRIPTION), track->description());
    row.setValue(latin(TRACK_TIME), timeValue(track->time()));
    row.setValue(latin(TRACK_DURATION), track->duration());
    row.setValue(latin(TRACK_DISTANCE), double(track->distance()));
    row.setValue(latin(TRACK_CATEGORY), track->cat_activity_id());
    row.setValue(latin(TRACK_COLOR), colorValue(track->color()));
    row.setValue(latin(TRACK_LINE_WIDTH), track->line_width());
    row.setValue(latin(TRACK_OPACITY), double(track->opacity()));
    row.setValue(latin(TRACK_TEXTURE), track->texture());
    row.setValue(latin(TRACK_CUSTOM_STYLING), track->customStyling() ? 1 : 0);
    row.setValue(latin(TRACK_FOLDER), track->folderId());
    row.setValue(latin(TRACK_ROUTING), serializeMap(track->getRoutingInstructionsAsMap()));
    row.setValue(latin(TRACK_FLAGS), serializeMap(track->getFlagsAsMap()));
    return saveItemRow(track, &Track::set_dbRowId, latin(TABLE_TRACKS), row, latin(TRACK_ID), true);
}

QList<Track *> TrackDatabaseHandler::loadTracks(bool *ok)
{
    QList<Track *> result;
    if (ok)
        *ok = false;
    if (!m_statement)
        return result;
    try {
        m_statement->Prepare(buildSelect(latin(TABLE_TRACKS), m_trackColumns.names, {}, {}, -1));
        const vdsqlite::SQLiteStatement *s = m_statement;
        while (m_statement->FetchRow()) {
            auto *track = new Track(QDateTime::currentDateTime(), QString(), QString(), 0, 0, 0);
            track->set_dbRowId(s->GetColumnInt64(0));
            track->set_name(s->GetColumnString(1));
            track->set_description(s->GetColumnString(2));
            track->set_time(timeAt(s, 3));
            track->set_duration(s->GetColumnInt64(4));
            track->set_distance(float(s->GetColumnDouble(5)));
            track->set_cat_activity_id(s->GetColumnInt64(6));
            track->set_color(s->IsColumnNull(7) ? QColor() : QColor::fromRgba(quint32(s->GetColumnInt(7))));
            track->set_line_width(s->GetColumnInt(8));
            track->set_opacity(float(s->GetColumnDouble(9)));
            track->set_texture(s->GetColumnString(10));
            track->set_customStyling(s->GetColumnInt(11) == 1);
            track->set_folderId(s->IsColumnNull(12) ? -1 : s->GetColumnInt64(12));
            track->setRoutingInstructionsFromMap(deserializeMap(s->GetColumnByteArray(13)));
            track->setFlagsFromMap(deserializeMap(s->GetColumnByteArray(14)));
            result.append(track);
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

bool TrackDatabaseHandler::deleteTrack(Track *track)
{
    if (!track || !m_database)
        return false;
    try {
        vdsqlite::SQLiteTransaction transaction(m_database);
        bool ok = false;
        QList<TrackSegment *> segments = loadTrackSegments(track->dbRowId(), &ok);
        for (TrackSegment *segment : qAsConst(segments))
            ok = ok && deleteTrackSegment(segment);
        qDeleteAll(segments);
        ok = ok && deleteTrackWaypoints(track->dbRowId());
        DatabaseColumn key = m_trackColumns.column(latin(TRACK_ID));
        key.value = track->dbRowId();
        ok = ok && deleteRows(latin(TABLE_TRACKS), {key});
        if (!ok) {
            transaction.Rollback();
            return false;
        }
        transaction.Commit();
        return true;
    } catch (const vdsqlite::SQLiteException &e) {
        logException(e, SOURCE, __LINE__);
        m_statement->FreeQuery();
    }
    return false;
}

bool TrackDatabaseHandler::saveTrackSegment(TrackSegment *segment, qint64 trackId)
{
    if (!segment)
        return false;
    if (!rowExists(latin(TABLE_TRACKS), latin(TRACK_ID), trackId)) {
        qCWarning(lcStorage).nospace() << "TRACK_SEGMENT: track " << trackId << " is not stored; nothing saved";
        return false;
    }
    DatabaseColumnMap row = m_segmentColumns;
    row.setValue(latin(SEGMENT_ID), segment->dbRowId());
    row.setValue(latin(SEGMENT_DISTANCE), double(segment->distance()));
    row.setValue(latin(SEGMENT_TIME), timeValue(segment->time()));
    row.setValue(latin(TRACK_ID), trackId);
    row.setValue(latin(SEGMENT_DURATION), segment->duration());
    row.setValue(latin(SEGMENT_NAME), segment->name());
    row.setValue(latin(SEGMENT_DESCRIPTION), segment->description());
    row.setValue(latin(SEGMENT_AVG_SPEED), double(segment->avg_speed()));
    row.setValue(latin(SEGMENT_ASCENT), double(segment->ascent()));
    row.setValue(latin(SEGMENT_DESCENT), double(segment->descent()));
    row.setValue(latin(SEGMENT_COLOR), colorValue(segment->color()));
    return saveItemRow(segment, &TrackSegment::update_dbRowId, latin(TABLE_SEGMENTS), row, latin(SEGMENT_ID), true);
}

QList<TrackSegment *> TrackDatabaseHandler::loadTrackSegments(qint64 trackId, bool *ok)
{
    QList<TrackSegment *> result;
    if (ok)
        *ok = false;
    if (!m_statement)
        return result;
    QStringList columns = m_segmentColumns.names;
    columns.removeOne(latin(TRACK_ID));
    try {
        m_statement->Prepare(buildSelect(latin(TABLE_SEGMENTS), columns, {latin(TRACK_ID)},
                                         {m_segmentColumns.column(latin(SEGMENT_ID))}, -1));
        m_statement->BindInt64(1, trackId);
        const vdsqlite::SQLiteStatement *s = m_statement;
        while (m_statement->FetchRow()) {
            auto *segment = new TrackSegment();
            segment->update_dbRowId(s->GetColumnInt64(0));
            segment->update_distance(float(s->GetColumnDouble(1)));
            segment->update_time(timeAt(s, 2));
            segment->update_duration(s->GetColumnInt64(3));
            segment->update_name(s->GetColumnString(4));
            segment->update_description(s->GetColumnString(5));
            segment->update_avg_speed(float(s->GetColumnDouble(6)));
            segment->update_ascent(float(s->GetColumnDouble(7)));
            segment->update_descent(float(s->GetColumnDouble(8)));
            const bool noColor = s->IsColumnNull(9) || s->GetColumnInt(9) == UPGRADE_NO_COLOR;
            segment->update_color(noColor ? QColor() : QColor::fromRgba(quint32(s->GetColumnInt(9))));
            result.append(segment);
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

bool TrackDatabaseHandler::deleteTrackSegment(TrackSegment *segment)
{
    if (!segment || !deleteSegmentPoints(segment->dbRowId()))
        return false;
    DatabaseColumn key = m_segmentColumns.column(latin(SEGMENT_ID));
    key.value = segment->dbRowId();
    return deleteRows(latin(TABLE_SEGMENTS), {key});
}

QStringList TrackDatabaseHandler::pointColumns(bool withSegment) const
{
    QStringList names = m_pointColumns.names;
    names.removeOne(latin(POINT_ID));
    if (!withSegment)
        names.removeOne(latin(SEGMENT_ID));
    return names;
}

void TrackDatabaseHandler::bindTrackPoint(TrackPoint *point, qint64 segmentId, bool withSegment)
{
    vdsqlite::SQLiteStatement *s = m_statement;
    int index = 1;
    if (withSegment)
        s->BindInt64(index++, segmentId);
    s->BindDouble(index++, point->latitude());
    s->BindDouble(index++, point->longitude());
    if (std::isnan(point->altitude()))
        s->BindNull(index++);
    else
        s->BindDouble(index++, point->altitude());
    if (point->time.isValid())
        s->BindInt64(index++, point->time.toMSecsSinceEpoch());
    else
        s->BindNull(index++);
    s->BindDouble(index++, double(point->speed));
    s->BindDouble(index++, double(point->course));
    s->BindDouble(index++, double(point->distance));
    s->BindDouble(index++, double(point->watt));
    s->BindInt(index++, point->bpm);
    s->BindInt(index++, point->cadence);
    s->BindDouble(index++, double(point->temperature));
    s->BindDouble(index++, double(point->lightintensity));
    s->BindDouble(index++, double(point->humidity));
    s->BindInt(index++, point->heartBeats);
    s->BindInt(index++, point->calories);
    s->BindInt(index++, point->airPressure);
    s->BindInt(index++, point->steps);
}

bool TrackDatabaseHandler::saveTrackPoint(TrackPoint *point, qint64 segmentId, QString *error)
{
    if (!point || !m_statement)
        return false;
    const bool update = point->dbRowId > 0;
    const bool withSegment = segmentId > 0;
    if ((withSegment || !update) && !rowExists(latin(TABLE_SEGMENTS), latin(SEGMENT_ID), segmentId)) {
        const QString reason = QStringLiteral("segment %1 is not stored").arg(segmentId);
        if (error)
            *error = reason;
        else
            qCWarning(lcStorage).noquote().nospace() << "TRACK_POINT: " << reason << "; nothing saved";
        return false;
    }
    const QStringList columns = pointColumns(withSegment);
    const QString sql = update ? buildUpdate(latin(TABLE_POINTS), columns, {latin(POINT_ID)})
                               : buildInsert(latin(TABLE_POINTS), columns);
    try {
        m_statement->Prepare(sql);
        bindTrackPoint(point, segmentId, withSegment);
        if (update)
            m_statement->BindInt64(columns.size() + 1, point->dbRowId);
        m_statement->ExecuteAndFree();
    } catch (const vdsqlite::SQLiteException &e) {
        if (error) {
            *error = e.GetResultText();
            qCDebug(lcStorage).noquote() << "TRACK_POINT:" << e.GetString();
        } else {
            logException(e, SOURCE, __LINE__);
        }
        m_statement->FreeQuery();
        return false;
    }
    if (update)
        return rowWasUpdated(latin(TABLE_POINTS), point->dbRowId);
    const qlonglong oldId = point->dbRowId;
    point->dbRowId = m_database->GetLastInsertRowId();
    // Points are plain values: the undo holds the pointer and relies on the caller keeping
    // the point alive for the length of its transaction.
    onRollback([point, oldId]() { point->dbRowId = oldId; });
    return true;
}

bool TrackDatabaseHandler::insertTrackPoints(const QList<TrackPoint *> &points, qint64 segmentId, bool ownTransaction)
{
    if (!m_statement)
        return false;
    if (!rowExists(latin(TABLE_SEGMENTS), latin(SEGMENT_ID), segmentId)) {
        qCWarning(lcStorage).nospace() << "TRACK_POINT: segment " << segmentId << " is not stored; nothing saved";
        return false;
    }
    // The undo outlives this call when an outer transaction rolls back later.
    const auto previousIds = std::make_shared<QList<QPair<TrackPoint *, qlonglong>>>();
    previousIds->reserve(points.size());
    try {
        QScopedPointer<vdsqlite::SQLiteTransaction> transaction;
        if (ownTransaction)
            transaction.reset(new vdsqlite::SQLiteTransaction(m_database));
        // One undo for the whole list, registered before the first row is written.
        onRollback([previousIds]() {
            // Newest first, so that a point listed twice gets its first id back.
            for (auto it = previousIds->crbegin(); it != previousIds->crend(); ++it)
                it->first->dbRowId = it->second;
        });
        m_statement->Prepare(buildInsert(latin(TABLE_POINTS), pointColumns(true)));
        for (TrackPoint *point : points) {
            if (!point)
                continue;
            bindTrackPoint(point, segmentId, true);
            m_statement->Execute();
            previousIds->append(qMakePair(point, qlonglong(point->dbRowId)));
            point->dbRowId = m_database->GetLastInsertRowId();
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

bool TrackDatabaseHandler::updateTrackPoints(const QList<TrackPoint *> &points)
{
    if (!m_statement || !m_database)
        return false;
    const QStringList columns = pointColumns(false);
    bool allStored = true;
    try {
        vdsqlite::SQLiteTransaction transaction(m_database);
        m_statement->Prepare(buildUpdate(latin(TABLE_POINTS), columns, {latin(POINT_ID)}));
        for (TrackPoint *point : points) {
            if (!point)
                continue;
            bindTrackPoint(point, -1, false);
            m_statement->BindInt64(columns.size() + 1, point->dbRowId);
            m_statement->Execute();
            if (!rowWasUpdated(latin(TABLE_POINTS), point->dbRowId))
                allStored = false;
            m_statement->Reset();
        }
        m_statement->FreeQuery();
        transaction.Commit();
        return allStored;
    } catch (const vdsqlite::SQLiteException &e) {
        logException(e, SOURCE, __LINE__);
        m_statement->FreeQuery();
    }
    return false;
}

bool TrackDatabaseHandler::deleteTrackPoint(TrackPoint *point)
{
    if (!point)
        return false;
    DatabaseColumn key = m_pointColumns.column(latin(POINT_ID));
    key.value = point->dbRowId;
    return deleteRows(latin(TABLE_POINTS), {key});
}

bool TrackDatabaseHandler::deleteSegmentPoints(qint64 segmentId)
{
    DatabaseColumn key = m_pointColumns.column(latin(SEGMENT_ID));
    key.value = segmentId;
    return deleteRows(latin(TABLE_POINTS), {key});
}

QList<TrackPoint *> TrackDatabaseHandler::loadSegmentPoints(qint64 segmentId, bool *ok)
{
    QList<TrackPoint *> result;
    if (ok)
        *ok = false;
    if (!m_statement)
        return result;
    QStringList columns = m_pointColumns.names;
    columns.removeOne(latin(SEGMENT_ID));
    // The row id breaks ties, so that points of equal time keep the order they were stored in.
    const QList<DatabaseColumn> order = m_pointColumns.columnsNamed({latin(POINT_TIME), latin(POINT_ID)});
    try {
        m_statement->Prepare(buildSelect(latin(TABLE_POINTS), columns, {latin(SEGMENT_ID)}, order, -1));
        m_statement->BindInt64(1, segmentId);
        const vdsqlite::SQLiteStatement *s = m_statement;
        int skipped = 0;
        while (m_statement->FetchRow()) {
            // A point stored without a position (older versions stored off-globe points so) is
            // no point at 0° N 0° E: it is left out.
            const double latitude = s->GetColumnDouble(1);
            const double longitude = s->GetColumnDouble(2);
            if (s->IsColumnNull(1) || s->IsColumnNull(2) || !isOnGlobe(latitude, longitude)) {
                ++skipped;
                continue;
            }
            auto *point = new TrackPoint();
            point->dbRowId = s->GetColumnInt64(0);
            point->setLatitude(latitude);
            point->setLongitude(longitude);
            const double altitude = s->IsColumnNull(3) ? qQNaN() : s->GetColumnDouble(3);
            point->setAltitude(knownAltitudeOrNaN(altitude));
            point->time = timeAt(s, 4);
            point->speed = float(s->GetColumnDouble(5));
            point->course = float(s->GetColumnDouble(6));
            point->distance = float(s->GetColumnDouble(7));
            point->watt = float(s->GetColumnDouble(8));
            point->bpm = short(s->GetColumnInt(9));
            point->cadence = short(s->GetColumnInt(10));
            point->temperature = float(s->GetColumnDouble(11));
            point->lightintensity = float(s->GetColumnDouble(12));
            point->humidity = float(s->GetColumnDouble(13));
            point->heartBeats = short(s->GetColumnInt(14));
            point->calories = s->GetColumnInt(15);
            point->airPressure = s->GetColumnInt(16);
            point->steps = s->GetColumnInt(17);
            result.append(point);
        }
        m_statement->FreeQuery();
        if (skipped > 0)
            qCWarning(lcStorage).noquote()
                << QStringLiteral("Segment %1: %2 points without a position left out").arg(segmentId).arg(skipped);
        if (ok)
            *ok = true;
    } catch (const vdsqlite::SQLiteException &e) {
        logException(e, SOURCE, __LINE__);
        m_statement->FreeQuery();
    }
    return result;
}

bool TrackDatabaseHandler::saveTrackWaypoint(TrackWaypoint *waypoint, qint64 trackId)
{
    return m_waypointHandler && m_waypointHandler->saveWaypoint(waypoint, trackId);
}

bool TrackDatabaseHandler::saveTrackWaypoints(const QList<TrackWaypoint *> &waypoints, qint64 trackId,
                                              bool ownTransaction)
{
    return m_waypointHandler && m_waypointHandler->saveWaypoints(waypoints, trackId, ownTransaction);
}

bool TrackDatabaseHandler::deleteTrackWaypoint(TrackWaypoint *waypoint)
{
    return m_waypointHandler && m_waypointHandler->deleteWaypoint(waypoint);
}

bool TrackDatabaseHandler::deleteTrackWaypoints(qint64 trackId)
{
    return m_waypointHandler && m_waypointHandler->deleteWaypointsOf(trackId);
}

QList<TrackWaypoint *> TrackDatabaseHandler::loadTrackWaypoints(qint64 trackId, int limit, bool *ok)
{
    if (!m_waypointHandler) {
        if (ok)
            *ok = false;
        return {};
    }
    return m_waypointHandler->loadWaypoints(trackId, limit, QGeoShape(), QString(), ok);
}

#include "moc_trackdatabasehandler.cpp"

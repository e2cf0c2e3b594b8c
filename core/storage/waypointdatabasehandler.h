#pragma once

#include <QGeoShape>
#include <QList>
#include <QString>

#include "core/storage/abstractdatabasemanager.h"

class AbstractComplexWaypoint;
class TrackWaypoint;

/// Handler of one waypoint table (TRACK_WAYPOINTS of tracks, OVERLAY_WAYPOINTS of overlays):
/// each row belongs to the owner whose row id its reference column holds. Created and owned
/// by the track or overlay handler; reached only through the facade, under its mutex.
///
/// Owners: a waypoint is inserted only for an owner id that names a stored owner; an update
/// with an owner id of 0 or less leaves the row's owner as it is. Removed waypoints' media
/// files are removed from the disk only once the deletion is committed.
class WaypointDatabaseHandler : public AbstractDatabaseManager
{
    Q_OBJECT

public:
    /// table and referenceColumn name the waypoint table and its owner column; ownerTable is
    /// the owners' table, whose key column has the same name as the reference column.
    WaypointDatabaseHandler(const QString &table, const QString &referenceColumn, const QString &ownerTable,
                            int storedVersion, vdsqlite::SQLiteDatabase *database, vdsqlite::SQLiteStatement *statement,
                            QObject *parent = nullptr);
    ~WaypointDatabaseHandler() override;

    QString table() const { return m_table; }

    /// Updates the waypoint's row when its row id is above 0 (an update that finds no row
    /// stores nothing and fails), otherwise inserts a row and gives it the new id.
    bool saveWaypoint(AbstractComplexWaypoint *waypoint, qint64 referenceId);
    /// Inserts a row for every waypoint and gives each its new row id without a signal. With
    /// ownTransaction the list is written in one transaction of its own; on failure nothing
    /// of the list stays written and every waypoint keeps its previous row id (inside an
    /// outer transaction, once that rolls back).
    bool saveWaypoints(const QList<TrackWaypoint *> &waypoints, qint64 referenceId, bool ownTransaction);
    bool deleteWaypoint(AbstractComplexWaypoint *waypoint);
    /// Deletes every waypoint of an owner; their media files go after the commit.
    bool deleteWaypointsOf(qint64 referenceId);
    /// New parentless waypoints of an owner, owned by the caller. limit 0 or less: no limit;
    /// an invalid area: no area (an area whose west edge lies east of its east edge crosses
    /// the 180th meridian); a null search text: no search (a LIKE pattern otherwise).
    QList<TrackWaypoint *> loadWaypoints(qint64 referenceId, int limit, const QGeoShape &area,
                                         const QString &searchText, bool *ok = nullptr);

    static QString buildWaypointQuery(const QString &table, const QStringList &columns, const QStringList &keys,
                                      int limit, const QGeoShape &area, const QString &searchText);

private:
    void initTable();
    QStringList writingColumns(bool withReference) const;
    void bindWaypointValues(AbstractComplexWaypoint *waypoint, qint64 referenceId, bool withReference);
    bool ownerExists(qint64 referenceId);

    QString m_table;
    QString m_referenceColumn;
    QString m_ownerTable;
    DatabaseColumnMap m_columns;
};

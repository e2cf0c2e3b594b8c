#pragma once

#include <functional>

#include <QGeoShape>
#include <QList>
#include <QPointer>

#include "core/storage/abstractdatabasemanager.h"

class AbstractComplexWaypoint;
class AbstractOverlay;
class TrackWaypoint;
class WaypointDatabaseHandler;

/// Handler of the table OVERLAYS_2 (one row per overlay, its parameters as a serialised map)
/// and, through a waypoint handler of its own, of OVERLAY_WAYPOINTS. Reached only through
/// the facade, which holds its mutex for each whole call.
class OverlayDatabaseHandler : public AbstractDatabaseManager
{
    Q_OBJECT

public:
    OverlayDatabaseHandler(int storedVersion, vdsqlite::SQLiteDatabase *database, vdsqlite::SQLiteStatement *statement,
                           QObject *parent = nullptr);
    ~OverlayDatabaseHandler() override;

    /// Inserts an overlay whose row id is not above 0 and updates the row of any other; an
    /// update that finds no row stores nothing and fails. Row ids behave as for maps.
    bool saveOverlay(AbstractOverlay *overlay);
    /// Deletes the overlay's row; its waypoints stay until deleteOverlayWaypoints.
    bool deleteOverlay(AbstractOverlay *overlay);
    /// New parentless overlays by kind: bookmark overlays made here, every other kind by
    /// makeOverlay; rows of a kind that nothing makes are skipped.
    QList<AbstractOverlay *> loadOverlays(const std::function<AbstractOverlay *(int)> &makeOverlay, bool *ok = nullptr);

    bool saveOverlayWaypoint(AbstractComplexWaypoint *waypoint, qint64 overlayId);
    /// Writes the list in one transaction of its own.
    bool saveOverlayWaypoints(const QList<TrackWaypoint *> &waypoints, qint64 overlayId);
    bool deleteOverlayWaypoint(AbstractComplexWaypoint *waypoint);
    bool deleteOverlayWaypoints(qint64 overlayId);
    QList<TrackWaypoint *> loadOverlayWaypoints(qint64 overlayId, int limit, const QGeoShape &area,
                                                const QString &searchText, bool *ok = nullptr);

private:
    void fillOverlayColumns(DatabaseColumnMap &row, AbstractOverlay *overlay) const;

    DatabaseColumnMap m_columns;
    QPointer<WaypointDatabaseHandler> m_waypointHandler;
};

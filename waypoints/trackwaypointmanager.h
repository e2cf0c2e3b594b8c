#pragma once

#include <QObject>
#include <QPointer>

#include "app/listmanagerinterface.h"
#include "tracks/track.h"
#include "waypoints/abstractcomplexwaypointmanager.h"

class DatabaseManager;

/// The manager of the page that lists the waypoints of one track and adds, edits, copies and
/// deletes them. QML creates one per page and sets appManager and track; the sorted view then
/// shows the track's own waypoint list, and the changes go to the track waypoint rows of the
/// storage facade (DatabaseManager::instance() at construction). It loads nothing itself and
/// does not look at the storage results: the facade logs its failures.
///
/// The track is not owned: QML must keep it while the page shows it. Calls while no track is
/// set do nothing. Closing the page drops the waypoints and segments of a track the map does
/// not show. GUI thread only.
class TrackWaypointManager : public AbstractComplexWaypointManager, public ListManagerInterface<TrackWaypoint>
{
    Q_OBJECT
    Q_PROPERTY(Track *track READ track WRITE set_track NOTIFY trackChanged)

public:
    explicit TrackWaypointManager(QObject *parent = nullptr);
    ~TrackWaypointManager() override;

    Track *track() const { return m_track; }

    void addNewWaypoint(const QGeoCoordinate &position) override;
    QString getWaypointEditorTitle(bool isNew) override;
    void unloadWaypoints() override;
    void deleteWaypoint(TrackWaypoint *wp) override;
    void cloneWaypoint(TrackWaypoint *wp) override;
    void saveWaypoint(TrackWaypoint *wp) override;

    /// The row pop-up of the base (createWaypointPopupMenu).
    Q_INVOKABLE void createPopupMenuForListEntry(TrackWaypoint *wp) override;

public slots:
    /// Stores a differing track, emits trackChanged and returns true; false otherwise.
    bool set_track(Track *track);

signals:
    void trackChanged(Track *track);

private slots:
    void updateDistancesToReferencePosition() override;

private:
    void bindTrack();

    QPointer<Track> m_track;
    QPointer<DatabaseManager> m_database;
};

#pragma once

#include <QGeoCoordinate>
#include <QList>
#include <QPair>
#include <QPointer>

class AbstractElevationDataProvider;
class DatabaseManager;
class GlobalSettings;
class ProgressObject;
class Track;
class TrackLoader;
class TrackManager;
class TrackPoint;
class TrackSegment;
class TrackWaypoint;

/// Changes to the points and waypoints of a stored track for the track manager, each stored
/// at once: the track being drawn (editTrack, finishDrawing), a point appended, a waypoint
/// moved, the altitudes replaced by elevation data, points moved, added and removed.
///
/// Life: made and owned by the track manager; the progress objects and elevation providers
/// it makes belong to the manager, and its requests are the manager's signals. GUI thread
/// only.
class TrackEditor
{
public:
    TrackEditor(TrackManager *manager, TrackLoader *loader, DatabaseManager *database, GlobalSettings *settings);

    /// See the members of the same names of TrackManager.
    void editTrack(Track *track);
    void finishDrawing();
    void updateTrackWaypointPosition(TrackWaypoint *wp, Track *track, const QGeoCoordinate &position);
    void fixTrackHeights(Track *track);
    void appendTrackPoint(Track *track, TrackPoint *point);
    void removeCurrentEditingPoint();
    void addPointToCurrentEditedTrack(const QGeoCoordinate &position);
    void updateTrackPoint(Track *track, const QGeoCoordinate &position, int index);
    void removeTrackPoint(Track *track, int index);
    void addTrackPoint(Track *track, const QGeoCoordinate &position, int index);
    void insertTrackPoint(Track *track, const QGeoCoordinate &position, int index);

private:
    /// The last segment of the track; a track without segments first gets a new one, stored.
    TrackSegment *lastSegment(Track *track);
    /// The track of the setting lastEditTrackId in the list of all tracks, or null.
    Track *editedTrack() const;
    /// Recomputes the statistics of the track and its segments, then stores the points (each
    /// with its segment id, -1 in place), deletes the row of removed and stores the track and
    /// the segment, all in one transaction. False when that failed: reportStoreFailure() has
    /// run, and the track's segments and points are new objects.
    bool storeEdit(Track *track, TrackSegment *segment, const QList<QPair<TrackPoint *, qlonglong>> &points,
                   TrackPoint *removed);
    /// A change to the track's points was not stored: logs it, shows the error naming the
    /// track and, while its points are loaded, reads them (with its segments and waypoints)
    /// again from the database, so the track shows what is stored.
    void reportStoreFailure(Track *track);

    /// Ends a height fix: closes its progress, releases its provider and drops the data of a
    /// track that is not on the map again.
    void finishHeightFix(Track *track, ProgressObject *progress, AbstractElevationDataProvider *provider);

    TrackManager *m_manager;
    TrackLoader *m_loader;
    QPointer<DatabaseManager> m_database;
    QPointer<GlobalSettings> m_settings;
};

#pragma once

#include <QGeoShape>
#include <QList>
#include <QPointer>

#include "core/storage/abstractdatabasemanager.h"

class Track;
class TrackPoint;
class TrackSegment;
class TrackWaypoint;
class WaypointDatabaseHandler;

/// Handler of everything that belongs to a track: TRACKS, TRACK_SEGMENT, TRACK_POINT and,
/// through a waypoint handler of its own, TRACK_WAYPOINTS. Reached only through the
/// facade, which holds its mutex for each whole call.
///
/// Stored values: an invalid colour, a NaN altitude and an invalid time are stored as NULL
/// and load as they were; rows written before hold 0 there and load as before.
/// Owners: a segment is written only for a stored track, a point only for a stored
/// segment. Saves return false when nothing (or not everything) was stored; a failed insert
/// leaves the object's row id as it was, and so does a rollback of the running transaction.
class TrackDatabaseHandler : public AbstractDatabaseManager
{
    Q_OBJECT

public:
    TrackDatabaseHandler(int storedVersion, vdsqlite::SQLiteDatabase *database, vdsqlite::SQLiteStatement *statement,
                         QObject *parent = nullptr);
    ~TrackDatabaseHandler() override;

    /// Writes the TRACKS row of one track; segments, points and waypoints are not touched.
    bool saveTrack(Track *track);
    /// Every track, without segments, points or waypoints; new parentless objects.
    QList<Track *> loadTracks(bool *ok = nullptr);
    /// Deletes the track's points, segments, waypoints and row in one transaction: all or
    /// nothing. The waypoints' media files are removed only after the commit.
    bool deleteTrack(Track *track);

    bool saveTrackSegment(TrackSegment *segment, qint64 trackId);
    /// The segments of a track in the order they were first stored, without points.
    QList<TrackSegment *> loadTrackSegments(qint64 trackId, bool *ok = nullptr);
    bool deleteTrackSegment(TrackSegment *segment);

    /// Inserts a point of a stored segment or updates a stored point; segmentId 0 or less
    /// on an update leaves the point's segment as it is. With error given, a failure is not
    /// logged here: error receives why, and the caller reports it.
    bool saveTrackPoint(TrackPoint *point, qint64 segmentId, QString *error = nullptr);
    /// Inserts every point as a new row of a stored segment on one prepared statement,
    /// inside a transaction of its own when asked: all or nothing.
    bool insertTrackPoints(const QList<TrackPoint *> &points, qint64 segmentId, bool ownTransaction);
    /// Updates every listed point (all values but its segment) in one transaction. A point
    /// whose row is gone is logged and makes the result false; the others are stored.
    bool updateTrackPoints(const QList<TrackPoint *> &points);
    bool deleteTrackPoint(TrackPoint *point);
    bool deleteSegmentPoints(qint64 segmentId);
    /// The points of a segment by time; points of equal time in the order they were stored.
    QList<TrackPoint *> loadSegmentPoints(qint64 segmentId, bool *ok = nullptr);

    bool saveTrackWaypoint(TrackWaypoint *waypoint, qint64 trackId);
    bool saveTrackWaypoints(const QList<TrackWaypoint *> &waypoints, qint64 trackId, bool ownTransaction);
    bool deleteTrackWaypoint(TrackWaypoint *waypoint);
    bool deleteTrackWaypoints(qint64 trackId);
    QList<TrackWaypoint *> loadTrackWaypoints(qint64 trackId, int limit, bool *ok = nullptr);

private:
    void createTrackPointTable();
    void createTrackSegmentTable();
    void createTracksTable();
    /// Creates the table or adds the columns it lacks; when `markedColumn` was really added
    /// now, every existing row gets `markValue` in it. True only when the table was created.
    bool createOrExtendMarkingNewColumn(const QString &table, const DatabaseColumnMap &columns,
                                        const QString &markedColumn, const QVariant &markValue);
    void bindTrackPoint(TrackPoint *point, qint64 segmentId, bool withSegment);
    QStringList pointColumns(bool withSegment) const;

    DatabaseColumnMap m_trackColumns;
    DatabaseColumnMap m_segmentColumns;
    DatabaseColumnMap m_pointColumns;
    QPointer<WaypointDatabaseHandler> m_waypointHandler;
};

#pragma once

#include <QDateTime>
#include <QGeoCoordinate>
#include <QGeoPath>
#include <QList>
#include <QPointer>
#include <QString>

#include "search/routinginstruction.h"

class AbstractWaypoint;
class DatabaseManager;
class GlobalSettings;
class Track;
class TrackManager;
class TrackWaypoint;

/// New tracks for the track manager: an empty track to draw or record into, a named track
/// drawn from a point of the map, the route track of an accepted route search, and one
/// track merged from the ticked tracks of the track list.
///
/// Every new track is stored with all its details at once, gets the folder selected in
/// trackFolders and is appended to trackListSource, which owns it from then on. A failed
/// store is logged by the storage; the track is listed all the same.
///
/// Life: made and owned by the track manager; its text inputs are the manager's children and
/// its requests the manager's signals. GUI thread only.
class TrackCreator
{
public:
    TrackCreator(TrackManager *manager, DatabaseManager *database, GlobalSettings *settings);

    /// See the members of the same names of TrackManager.
    Track *createTrack(const QString &name, const QGeoCoordinate &firstPoint);
    void showNewTrackDialog(const QGeoCoordinate &position);
    void mergeSelectedTracks();

    /// The route the user accepted in the route search: a stored track of one segment whose
    /// points lie one second apart, the markers as its waypoints (copies: the route search
    /// deletes its own) and the route's instructions; it replaces the previous route on the
    /// map and the map centres on its start.
    void addAndLoadRoute(const QGeoPath &path, const QList<AbstractWaypoint *> &waypoints, const QString &name,
                         const QList<RoutingInstruction> &instructions);
    /// Merges the tracks ticked among the rows of the track list, in the order shown, into a
    /// new stored track named name, lists it and returns it without its details. The ticked
    /// tracks stay as they are; those not on the map drop the details loaded for the merge.
    Track *mergeCheckedTracks(const QString &name);

private:
    /// A new track with the given time and name in the selected folder, its details marked
    /// loaded; not stored, not listed.
    Track *newTrack(const QDateTime &time, const QString &name) const;
    /// Stores the whole track and appends it to trackListSource.
    void storeAndList(Track *track);
    /// Copies of every waypoint of a ticked track, for the merged track. A track on the map
    /// holds no more waypoints than trackWaypointLimit: when it holds that many, the stored
    /// ones are copied instead, so that none is lost.
    QList<TrackWaypoint *> waypointCopiesForMerge(Track *track, bool loadedForMerge) const;
    int waypointLimit() const;

    TrackManager *m_manager;
    QPointer<DatabaseManager> m_database;
    QPointer<GlobalSettings> m_settings;
};

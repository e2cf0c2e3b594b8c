#pragma once

#include <QFutureWatcher>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QPointer>
#include <QSet>

#include <functional>

#include "tracks/trackmanager.h"

class DatabaseManager;
class GlobalSettings;
class TrackCatalogue;
class TrackSegment;
class TrackWaypoint;

/// The tracks on the map for the track manager: loading a track's details and showing it in
/// a role (loadedTracks, the setting loadedTrackIds, lastRouteId, lastEditTrackId), taking
/// it off again, and the start-up load that lists every stored track and brings back the
/// tracks shown last.
///
/// Start-up: the first stage lists every stored track without details; its completion shows
/// the list and hands the row ids of loadedTrackIds to the second stage, which reads each
/// track's segments, points and waypoints into new objects and holds them until
/// loadTrackInternal attaches them on the GUI thread. A track the stage still holds is
/// claimed by whatever loads its details first (ensureTrackDetails): the stage then drops
/// what it read, so the details are loaded once.
///
/// Threads: the stages run on the global thread pool; they take their values from the GUI
/// thread when they start, change no object that QML can see and hand their results back
/// through the watchers and the manager's requestTrackLoadInternal (emitted on the worker).
/// Life: made and owned by the track manager; its destructor waits for both stages.
class TrackLoader
{
public:
    TrackLoader(TrackManager *manager, TrackCatalogue *catalogue, DatabaseManager *database, GlobalSettings *settings);
    /// Waits for both stages, then deletes what they read and nobody took.
    ~TrackLoader();

    /// Starts the first stage; the manager's track category manager must exist.
    void start();
    /// See the members of the same names of TrackManager.
    bool isLoadingTracks() const;
    void setPointStageSeam(std::function<void(qlonglong trackId)> seam);
    void loadTrack(Track *track, Track::LoadedType type, int waypointLimit, bool gotoStart);
    void unloadTrack(Track *track, bool unloadData);
    void unloadAllTracks();
    void gotoTrackStart(Track *track);
    void moveTrackToTop(Track *track);
    /// Shows a track whose details the second stage has read.
    void loadTrackInternal(Track *track);
    /// Loads the track's segments, points and waypoints when its points are not loaded.
    void ensureTrackDetails(Track *track, int waypointLimit);

private:
    /// The details of one restored track that the second stage read.
    struct HeldDetails {
        bool ready = false;
        QPointer<Track> track;
        QList<TrackSegment *> segments;
        QList<TrackWaypoint *> waypoints;
    };

    QList<Track *> loadAllTracks(const QSet<qlonglong> &categoryIds, qlonglong defaultCategoryId);
    void onTracksLoaded();
    void loadPointsOfTracks(const QList<QPair<qlonglong, Track *>> &tracks, int waypointLimit);
    /// Takes the track from the second stage when the stage still holds it; true when it did.
    bool claimHeldTrack(qlonglong trackId);

    TrackManager *m_manager;
    TrackCatalogue *m_catalogue;
    QPointer<DatabaseManager> m_database;
    QPointer<GlobalSettings> m_settings;

    QFutureWatcher<QList<Track *>> m_trackLoadWatcher;
    QFutureWatcher<void> m_pointLoadWatcher;
    // Guards m_heldDetails: the second stage fills it, the GUI thread claims and empties it.
    mutable QMutex m_heldMutex;
    QHash<qlonglong, HeldDetails> m_heldDetails;
    std::function<void(qlonglong)> m_pointStageSeam;
    // From start until the second stage (or the first, when there is no second) ends.
    bool m_startupLoadRunning = false;
    // Whether the first stage's tracks reached trackListSource.
    bool m_tracksListed = false;
};

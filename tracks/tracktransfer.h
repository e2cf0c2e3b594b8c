#pragma once

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>

#include <memory>

class AbstractOnlineService;
class DatabaseManager;
class GlobalSettings;
class Track;
class TrackManager;

/// What a track's pop-up does with the whole track: export it to a file, store a copy of it,
/// and upload it to an online service.
///
/// Whole track: a track on the map holds at most trackWaypointLimit waypoints and one off the
/// map holds no details. Export and clone work on a private copy that reads what is missing
/// from the database (all waypoints), so the listed track keeps what it held. An upload hands
/// the listed track itself to the service: its details are loaded when it holds none and
/// dropped again when the upload ends and the track is still off the map.
///
/// Uploads: every upload counts one use of its service and one upload of its track. The end of
/// an upload is told by the service's trackUploadFinished(track), which names the track but not
/// the caller (the activity service is shared), so each end settles one counted upload of that
/// track on that service: it releases one use of the service, and the track drops its details
/// when its last upload ended and it is off the map. An end for an upload this part did not
/// count does nothing. A track deleted meanwhile is left alone; its uploads still release.
///
/// Life: made and owned by the track manager; its dialog requests are the manager's signals.
/// The destructor cuts the connections to the services, which the manager deletes later as its
/// children. GUI thread only.
class TrackTransfer
{
public:
    TrackTransfer(TrackManager *manager, DatabaseManager *database, GlobalSettings *settings);
    ~TrackTransfer();

    /// A save picker starting in the export folder (lastTrackExportPath) that suggests the track's name with the
    /// suffix of trackExportFormat; the picked file is written whole or not at all.
    void exportTrack(Track *track);
    /// Writes a complete copy of the track to path in the format its suffix selects; false,
    /// with nothing written, on any failure.
    bool writeTrackFile(Track *track, const QString &path);
    /// Stores a complete copy of the track, named with " (2)" and in the selected folder, and
    /// lists it without its details; null (and an error message) when it could not be stored.
    Track *cloneTrack(Track *track);
    /// The choice of the upload service; see TrackManager::showUploadServiceSelection.
    void showUploadServiceSelection(Track *track);

    /// A parentless copy with the track's row ids and every stored detail: its points as
    /// held in memory (or read when not loaded) and all its stored waypoints; null when they
    /// could not be read.
    std::unique_ptr<Track> completeCopy(Track *track);

private:
    void startUpload(Track *track, int service);
    void onUploadFinished(AbstractOnlineService *service, Track *track);
    void showError(const QString &detail);

    TrackManager *m_manager;
    QPointer<DatabaseManager> m_database;
    QPointer<GlobalSettings> m_settings;

    /// Running uploads per service and track, per track, and the tracks they are of.
    QHash<QPair<AbstractOnlineService *, Track *>, int> m_serviceUploads;
    QHash<Track *, int> m_trackUploads;
    QHash<Track *, QPointer<Track>> m_uploadedTracks;
    /// The service objects heard since their first upload, and the connections to them.
    QSet<AbstractOnlineService *> m_connectedServices;
    QList<QMetaObject::Connection> m_connections;
};

#pragma once

#include <QFutureWatcher>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWaitCondition>

#include <memory>

class DatabaseManager;
class GlobalSettings;
class ProgressObject;
class Track;
class TrackCatalogue;
class TrackManager;

/// The import of track files (GPX, KML) for the track manager: one job per call on the global
/// thread pool, with a progress dialog and a message or toast at the end; the tracks read are
/// stored (split into one track per segment when the settings ask) and listed in
/// trackListSource.
///
/// Threads: a job takes the values it needs from the GUI thread when it starts (the selected
/// folder, the default category, the import settings), reports progress through queued calls
/// and hands its tracks back through its watcher, a child of the manager. A folder for the
/// pieces of a split track is created on the GUI thread while the job waits for it.
/// Life: made and owned by the track manager; its destructor waits for every job.
class TrackImporter
{
public:
    TrackImporter(TrackManager *manager, TrackCatalogue *catalogue, DatabaseManager *database,
                  GlobalSettings *settings);
    /// Waits for every job, serving the folders they ask for, then deletes the tracks no
    /// completion took and the watchers.
    ~TrackImporter();

    /// See the members of the same names of TrackManager.
    void importTrackFile(const QString &filePath);
    void importTracksAsync(const QStringList &filePaths);
    void importPickedTracks(const QStringList &filePaths);

private:
    /// What an import takes from the GUI thread when it starts.
    struct ImportContext {
        qlonglong folderId = -1;
        qlonglong categoryId = -1;
        bool splitSegments = false;
        bool newFolderForSegments = false;
        int defaultTrackWidth = 4;
        QString dataRoot;
    };
    /// What the import found wrong: the names of the files that failed. Written by the job,
    /// read by its completion once the job has ended.
    struct ImportOutcome {
        QStringList failedFiles;
    };
    /// A folder a worker asks the GUI thread to create.
    struct FolderRequest {
        QString label;
        qlonglong folderId = -1;
        bool done = false;
    };

    QList<Track *> importTracks(const QStringList &filePaths, ProgressObject *progress, const ImportContext &context,
                                ImportOutcome *outcome);
    /// Stores a read track (split into pieces when asked) and appends what was stored to
    /// result; false when a track could not be stored.
    bool storeImportedTrack(Track *track, const ImportContext &context, QList<Track *> &result);
    bool storeImportedPiece(Track *track, QList<Track *> &result);
    bool isRemovableDataFile(const QString &path) const;
    void onImportFinished(QFutureWatcher<QList<Track *>> *watcher, int fileCount, ProgressObject *progress,
                          const std::shared_ptr<ImportOutcome> &outcome);
    /// Asks the GUI thread for a new track folder and waits for its id (-1 for none).
    qlonglong requestFolder(const QString &label);
    /// Creates the folders workers asked for; GUI thread.
    void serveFolderRequests();

    TrackManager *m_manager;
    TrackCatalogue *m_catalogue;
    QPointer<DatabaseManager> m_database;
    QPointer<GlobalSettings> m_settings;
    QSet<QFutureWatcher<QList<Track *>> *> m_trackImportWatchers;

    // Guards m_folderRequests; m_folderServed wakes the workers that wait for their folder.
    QMutex m_folderMutex;
    QWaitCondition m_folderServed;
    QList<FolderRequest *> m_folderRequests;
};

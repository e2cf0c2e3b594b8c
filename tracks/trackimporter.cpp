#include "tracks/trackimporter.h"

#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QtConcurrent>

#include "app/progressobject.h"
#include "core/storage/databasemanager.h"
#include "settings/globalsettings.h"
#include "tracks/abstracttrackreader.h"
#include "tracks/genericcategory.h"
#include "tracks/trackcatalogue.h"
#include "tracks/trackcategorymanager.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"
#include "tracks/trackslogging.h"
#include "ui/translator.h"
#include "waypoints/genericfolder.h"
#include "waypoints/genericfoldermanager.h"
#include "waypoints/trackwaypoint.h"

namespace {

// How long the toast after an import stays, in milliseconds.
constexpr int IMPORT_TOAST_DURATION = 3000;

} // namespace

TrackImporter::TrackImporter(TrackManager *manager, TrackCatalogue *catalogue, DatabaseManager *database,
                             GlobalSettings *settings)
    : m_manager(manager)
    , m_catalogue(catalogue)
    , m_database(database)
    , m_settings(settings)
{
}

// An import may wait for a folder that only this thread creates: such requests are served
// while waiting. Tracks of jobs whose completion never ran belong to nobody else: they are
// stored, and go with the importer.
TrackImporter::~TrackImporter()
{
    for (QFutureWatcher<QList<Track *>> *watcher : qAsConst(m_trackImportWatchers)) {
        while (!watcher->future().isFinished()) {
            serveFolderRequests();
            QMutexLocker locker(&m_folderMutex);
            if (m_folderRequests.isEmpty())
                m_folderServed.wait(&m_folderMutex, 10);
        }
    }
    for (QFutureWatcher<QList<Track *>> *watcher : qAsConst(m_trackImportWatchers))
        qDeleteAll(watcher->future().result());
    qDeleteAll(m_trackImportWatchers);
    m_trackImportWatchers.clear();
}

void TrackImporter::importTrackFile(const QString &filePath)
{
    importTracksAsync(QStringList{filePath});
}

// An import: the values the job needs are taken here, on the GUI thread, so the job reads no
// object that the user may change meanwhile; the job reports progress per file through
// queued calls and its failed files through the outcome, which only its completion reads.
void TrackImporter::importTracksAsync(const QStringList &filePaths)
{
    Translator *texts = Translator::instance();
    auto *progress = new ProgressObject(texts->strImporting(), texts->strTrackImportProgress(), m_manager);
    progress->update_cancelable(false);
    emit m_manager->showProgressDialog(progress);

    ImportContext context;
    context.folderId = m_manager->trackFolders()->getSelectedFolderId();
    GenericCategory *defaultCategory = m_manager->trackCategoryManager()->defaultCategory();
    context.categoryId = defaultCategory ? defaultCategory->dbRowId() : -1;
    if (m_settings) {
        context.splitSegments = m_settings->importTrackSegmentsAsTracks();
        context.newFolderForSegments = m_settings->createNewFolderFoTrackSegments();
        context.defaultTrackWidth = m_settings->defaultTrackWidth();
    }

    auto outcome = std::make_shared<ImportOutcome>();
    auto *watcher = new QFutureWatcher<QList<Track *>>(m_manager);
    m_trackImportWatchers.insert(watcher);
    const int fileCount = filePaths.size();
    QObject::connect(
        watcher, &QFutureWatcher<QList<Track *>>::finished, m_manager,
        [this, watcher, fileCount, progress, outcome] { onImportFinished(watcher, fileCount, progress, outcome); });
    watcher->setFuture(QtConcurrent::run([this, filePaths, progress, context, outcome] {
        return importTracks(filePaths, progress, context, outcome.get());
    }));
}

void TrackImporter::importPickedTracks(const QStringList &filePaths)
{
    if (filePaths.isEmpty())
        return;
    if (m_settings)
        m_settings->update_lastTrackImportPath(QFileInfo(filePaths.first()).path());
    importTracksAsync(filePaths);
}

// The job (worker). A file counts as imported only when every track it gave was stored
// and the reader reached its end; only such a file is removed from the data folder.
QList<Track *> TrackImporter::importTracks(const QStringList &filePaths, ProgressObject *progress,
                                           const ImportContext &context, ImportOutcome *outcome)
{
    QList<Track *> result;
    for (int i = 0; i < filePaths.size(); ++i) {
        const QString &path = filePaths.at(i);
        const std::unique_ptr<AbstractTrackReader> reader(AbstractTrackReader::create(path, true));
        QFile file(path);
        bool imported = false;
        QString failure = QFileInfo(path).fileName();
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcTracks).noquote() << "Track file not opened:" << path << file.errorString();
        } else {
            Track *track = reader->read(&file, QFileInfo(path).completeBaseName(), -1);
            const QString readError = reader->errorString();
            if (!readError.isEmpty())
                qCWarning(lcTracks).noquote() << "Track file read in part:" << path << readError;
            if (!track) {
                qCWarning(lcTracks).noquote() << "No track in file:" << path;
                // The reader's reason (a file of which nothing could be read) goes with the name.
                if (!readError.isEmpty())
                    failure += QStringLiteral(": ") + readError;
            } else {
                imported = storeImportedTrack(track, context, result) && readError.isEmpty();
            }
            file.close();
        }

        if (!imported) {
            outcome->failedFiles.append(failure);
        } else if (isRemovableDataFile(path) && !QFile::remove(path)) {
            qCWarning(lcTracks).noquote() << "Error deleting map file: " + path;
        }

        const double done = double(i + 1) / filePaths.size();
        QMetaObject::invokeMethod(
            progress,
            [progress, done] {
                progress->update_indeterminant(false);
                progress->update_progress(done);
            },
            Qt::QueuedConnection);
    }
    return result;
}

// A file is removed only when it lies in the data folder itself: a symbolic link is judged
// by the file it points to, which may lie anywhere.
bool TrackImporter::isRemovableDataFile(const QString &path) const
{
    const QFileInfo file(path);
    if (!m_settings || !file.exists() || file.isSymLink())
        return false;
    return m_settings->isInDataRoot(file.canonicalFilePath(), true);
}

bool TrackImporter::storeImportedTrack(Track *track, const ImportContext &context, QList<Track *> &result)
{
    track->set_folderId(context.folderId);
    track->set_cat_activity_id(context.categoryId);
    TrackWaypointList *waypoints = track->waypointsSource();
    for (int i = 0; i < waypoints->count(); ++i)
        waypoints->at(i)->update_moveable(false);

    TrackSegmentList *segments = track->trackSegments();
    if (!context.splitSegments || segments->count() <= 1) {
        if (track->color().isValid()) {
            track->set_line_width(context.defaultTrackWidth);
            track->set_customStyling(true);
        }
        return storeImportedPiece(track, result);
    }

    qlonglong pieceFolderId = context.folderId;
    if (context.newFolderForSegments) {
        // A track without a name makes no folder: its pieces go to the selected folder.
        const qlonglong folderId = requestFolder(track->name());
        if (folderId != -1)
            pieceFolderId = folderId;
    }
    track->set_folderId(pieceFolderId);

    bool stored = true;
    int pieceNumber = 1;
    for (int i = 0; i < segments->count(); ++i) {
        const TrackSegment *segment = segments->at(i);
        if (segment->points().isEmpty())
            continue;
        const QString name = QStringLiteral("%1 (Seg. %2)")
                                 .arg(segment->name().isEmpty() ? track->name() : segment->name())
                                 .arg(pieceNumber);
        auto *piece = new Track(track->time(), name, track->description(), 0, 0, 0, QColor(), 4, 1.0f, QString(), -1);
        piece->set_folderId(pieceFolderId);
        piece->trackSegments()->append(segment->clone(false));
        piece->update_trackPointsLoaded(true);
        piece->updatePointDistances();
        piece->updateStatistics(true);
        piece->set_cat_activity_id(context.categoryId);
        if (segment->color().isValid()) {
            piece->set_color(segment->color());
            piece->set_line_width(context.defaultTrackWidth);
            piece->set_customStyling(true);
        }
        stored = storeImportedPiece(piece, result) && stored;
        ++pieceNumber;
    }

    if (waypoints->count() == 0) {
        delete track;
        return stored;
    }
    segments->clear();
    track->set_name(QStringLiteral("%1 (WP)").arg(track->name()));
    return storeImportedPiece(track, result) && stored;
}

// Stores one track with all its details; a track that could not be stored is deleted, so
// nothing that would vanish at the next start is listed.
bool TrackImporter::storeImportedPiece(Track *track, QList<Track *> &result)
{
    DatabaseManager *database = m_database.data();
    if (!database || !database->saveCompleteTrack(track)) {
        qCWarning(lcTracks).noquote() << "Imported track not stored:" << track->name();
        delete track;
        return false;
    }
    track->unloadData();
    track->moveToThread(m_manager->thread());
    result.append(track);
    return true;
}

void TrackImporter::onImportFinished(QFutureWatcher<QList<Track *>> *watcher, int fileCount, ProgressObject *progress,
                                     const std::shared_ptr<ImportOutcome> &outcome)
{
    const QList<Track *> tracks = watcher->result();
    m_manager->trackListSource()->append(tracks);

    Translator *texts = Translator::instance();
    if (!outcome->failedFiles.isEmpty() || tracks.size() < fileCount) {
        QString message = texts->strErrorLoadingTrackFiles();
        if (!outcome->failedFiles.isEmpty())
            message += QLatin1Char('\n') + outcome->failedFiles.join(QLatin1Char('\n'));
        emit m_manager->showMessageDialog(texts->strError(), message);
    } else {
        emit m_manager->showToast(texts->strFinishedImporting(), true, IMPORT_TOAST_DURATION);
        if (!tracks.isEmpty() && tracks.first()->folderId() != m_manager->trackFolders()->getSelectedFolderId())
            m_catalogue->selectFolderOfTrack(tracks.first());
    }

    emit progress->finished();
    progress->deleteLater();
    m_trackImportWatchers.remove(watcher);
    watcher->deleteLater();
}

// Called by an import job: the folder list belongs to the GUI thread, which creates the
// folder (and stores it) while the job waits for its id.
qlonglong TrackImporter::requestFolder(const QString &label)
{
    FolderRequest request;
    request.label = label;
    QMutexLocker locker(&m_folderMutex);
    m_folderRequests.append(&request);
    QMetaObject::invokeMethod(
        m_manager, [this] { serveFolderRequests(); }, Qt::QueuedConnection);
    m_folderServed.wakeAll();
    while (!request.done)
        m_folderServed.wait(&m_folderMutex);
    return request.folderId;
}

void TrackImporter::serveFolderRequests()
{
    QMutexLocker locker(&m_folderMutex);
    const QList<FolderRequest *> requests = m_folderRequests;
    m_folderRequests.clear();
    locker.unlock();
    if (requests.isEmpty())
        return;

    QList<qlonglong> ids;
    for (FolderRequest *request : requests) {
        GenericFolder *folder = m_manager->trackFolders()->addFolder(request->label);
        ids.append(folder ? folder->dbRowId() : -1);
    }

    locker.relock();
    for (int i = 0; i < requests.size(); ++i) {
        requests.at(i)->folderId = ids.at(i);
        requests.at(i)->done = true;
    }
    m_folderServed.wakeAll();
}

#include "tracks/tracktransfer.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

#include "app/filepickerobject.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "core/storage/databasemanager.h"
#include "genericonlinemap/utils.h"
#include "online/stravabackend.h"
#include "online/vordanthistrackuploadservice.h"
#include "platform/file/filewriter.h"
#include "settings/globalsettings.h"
#include "tracks/abstracttrackreader.h"
#include "tracks/categorymanager.h"
#include "tracks/track.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"
#include "tracks/trackslogging.h"
#include "ui/listselectionobject.h"
#include "ui/translator.h"
#include "waypoints/genericfoldermanager.h"
#include "waypoints/trackwaypointlist.h"

namespace {

enum UploadService : int {
    US_Strava = 0,
    US_TrackSharing = 1,
};

} // namespace

TrackTransfer::TrackTransfer(TrackManager *manager, DatabaseManager *database, GlobalSettings *settings)
    : m_manager(manager)
    , m_database(database)
    , m_settings(settings)
{
}

TrackTransfer::~TrackTransfer()
{
    for (const QMetaObject::Connection &connection : qAsConst(m_connections))
        QObject::disconnect(connection);
}

void TrackTransfer::exportTrack(Track *track)
{
    if (!track)
        return;
    Translator *translator = Translator::instance();
    FilePickerObject *picker =
        FilePickerObject::create(translator->strExport(), m_settings ? m_settings->lastTrackExportPath() : QString(),
                                 FilePickerObject::getTrackExtensions(false), FilePickerObject::FSM_Save);
    QString suffix = m_settings ? m_settings->trackExportFormat() : QString();
    if (suffix.isEmpty())
        suffix = QStringLiteral("gpx");
    picker->update_suggestedFilename(sanitizeFileName(track->name()) + QLatin1Char('.') + suffix);
    picker->update_fileType(FilePickerObject::FT_Track);
    // The manager holds the picker until its answer, which ends it.
    picker->setParent(m_manager);
    const QPointer<Track> guard(track);
    QObject::connect(
        picker, &FilePickerObject::pickingFinished, m_manager, [this, picker, guard](const QStringList &files) {
            picker->deleteLater();
            if (files.isEmpty() || !guard)
                return;
            const QString path = files.first();
            if (writeTrackFile(guard, path))
                emit m_manager->showToast(Translator::instance()->strSuccess(), false);
            else
                showError(Translator::instance()->strErrorCreatingFile().arg(QDir::toNativeSeparators(path)));
        });
    emit m_manager->requestFilePicker(picker);
}

bool TrackTransfer::writeTrackFile(Track *track, const QString &path)
{
    const std::unique_ptr<Track> copy = completeCopy(track);
    if (!copy)
        return false;
    const std::unique_ptr<AbstractTrackReader> writer(AbstractTrackReader::create(path, true));
    if (!writer)
        return false;
    // The file appears only when it was written whole; an earlier file stays otherwise.
    QString error;
    const auto write = [&writer, &copy](QIODevice &file) { return writer->write(&file, copy.get()); };
    if (!FileWriter::writeFile(path, write, &error)) {
        qCWarning(lcTracks).noquote() << "Track not exported:" << track->dbRowId() << error;
        return false;
    }
    return true;
}

Track *TrackTransfer::cloneTrack(Track *track)
{
    if (!track)
        return nullptr;
    const std::unique_ptr<Track> complete = completeCopy(track);
    std::unique_ptr<Track> copy(complete ? complete->clone(false) : nullptr);
    if (!copy || !m_database) {
        showError(Translator::instance()->strTrackNotCloned().arg(track->name()));
        return nullptr;
    }
    copy->set_name(track->name() + QLatin1String(CategoryManager::CLONE_SUFFIX));
    copy->set_folderId(m_manager->trackFolders()->getSelectedFolderId());
    if (!m_database->saveCompleteTrack(copy.get())) {
        qCWarning(lcTracks) << "Track copy not stored:" << track->dbRowId() << track->name();
        showError(Translator::instance()->strTrackNotCloned().arg(track->name()));
        return nullptr;
    }
    copy->unloadData();
    Track *listed = copy.release();
    m_manager->trackListSource()->append(listed);
    return listed;
}

std::unique_ptr<Track> TrackTransfer::completeCopy(Track *track)
{
    std::unique_ptr<Track> copy(track->clone(true));
    if (copy->dbRowId() < 0 || !m_database)
        return copy;
    if (!copy->trackPointsLoaded()) {
        copy->unloadData();
        if (!m_database->loadTrackDetails(copy.get(), -1, true)) {
            qCWarning(lcTracks) << "Track details not read:" << track->dbRowId();
            return nullptr;
        }
        return copy;
    }
    bool ok = true;
    QList<TrackWaypoint *> waypoints = m_database->loadTrackWaypoints(copy->dbRowId(), -1, &ok);
    if (!ok) {
        qDeleteAll(waypoints);
        qCWarning(lcTracks) << "Track waypoints not read:" << track->dbRowId();
        return nullptr;
    }
    copy->waypointsSource()->clear();
    copy->waypointsSource()->append(waypoints);
    copy->update_waypointsLoaded(true);
    return copy;
}

void TrackTransfer::showUploadServiceSelection(Track *track)
{
    if (!track)
        return;
    Translator *translator = Translator::instance();
    auto *choice = new ListSelectionObject(translator->strUpload(), ListSelectionObject::SM_SingleSelection, m_manager);
    choice->rows()->append(new KeyValueItem(translator->strStrava(), int(US_Strava)));
    choice->rows()->append(new KeyValueItem(QStringLiteral("Vordanthis track sharing"), int(US_TrackSharing)));
    const QPointer<Track> guard(track);
    QObject::connect(choice, &ListSelectionObject::finishedSingle, m_manager,
                     [this, choice, guard](KeyValueItem *selected) {
                         choice->deleteLater();
                         if (selected && guard)
                             startUpload(guard, selected->value().toInt());
                     });
    emit m_manager->showListSelectionDialog(choice);
}

void TrackTransfer::startUpload(Track *track, int service)
{
    AbstractOnlineService *uploader = nullptr;
    if (service == US_Strava)
        uploader = StravaBackend::instance(m_manager);
    else if (service == US_TrackSharing)
        uploader = new VordanthisTrackUploadService(m_manager);
    if (!uploader)
        return;
    if (!track->trackPointsLoaded() && m_database && !m_database->loadTrackDetails(track, -1, true))
        qCWarning(lcTracks) << "Track details not read for the upload:" << track->dbRowId();

    if (!m_connectedServices.contains(uploader)) {
        m_connectedServices.insert(uploader);
        m_connections.append(
            QObject::connect(uploader, &AbstractOnlineService::trackUploadFinished, m_manager,
                             [this, uploader](Track *finished) { onUploadFinished(uploader, finished); }));
        m_connections.append(QObject::connect(uploader, &QObject::destroyed, m_manager, [this, uploader]() {
            m_connectedServices.remove(uploader);
            for (auto it = m_serviceUploads.begin(); it != m_serviceUploads.end();) {
                if (it.key().first == uploader)
                    it = m_serviceUploads.erase(it);
                else
                    ++it;
            }
        }));
    }
    ++m_serviceUploads[qMakePair(uploader, track)];
    ++m_trackUploads[track];
    m_uploadedTracks.insert(track, track);
    uploader->uploadTrackAsync(track);
}

void TrackTransfer::onUploadFinished(AbstractOnlineService *service, Track *track)
{
    const auto key = qMakePair(service, track);
    auto uses = m_serviceUploads.find(key);
    if (uses == m_serviceUploads.end())
        return;
    if (--uses.value() == 0)
        m_serviceUploads.erase(uses);
    if (--m_trackUploads[track] == 0) {
        m_trackUploads.remove(track);
        const QPointer<Track> guard = m_uploadedTracks.take(track);
        if (guard && guard->loadedInMapType() == Track::LT_Unloaded)
            guard->unloadData();
    }
    service->release();
}

void TrackTransfer::showError(const QString &detail)
{
    Translator *translator = Translator::instance();
    emit m_manager->showMessageDialog(translator->strError(), detail);
}

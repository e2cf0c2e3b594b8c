#include "tracks/trackcatalogue.h"

#include "core/storage/databasemanager.h"
#include "tracks/sortedtracklist.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"
#include "tracks/trackslogging.h"
#include "waypoints/genericfolder.h"
#include "waypoints/genericfoldermanager.h"
#include "waypoints/sortedgenericfolderlist.h"

TrackCatalogue::TrackCatalogue(TrackManager *manager, DatabaseManager *database)
    : m_manager(manager)
    , m_database(database)
{
}

void TrackCatalogue::selectFolderOfTrack(Track *track)
{
    GenericFolderManager *folders = m_manager->trackFolders();
    GenericFolder *folder = folders->getFolderForId(track->folderId(), true);
    if (folder)
        folders->set_selectedIndex(folders->folders()->indexOf(folder));
}

// Content kept: the folder's tracks move to the root and are stored. Content deleted: the
// folder's tracks that are not on the map are deleted, each only once its rows are gone from
// the database; a track whose rows could not be deleted stays listed (it would come back at
// the next start otherwise), as do the folder's tracks on the map.
void TrackCatalogue::onFolderDeleted(qlonglong folderId, bool deleteContent)
{
    TrackList *source = m_manager->trackListSource();
    QList<Track *> tracks;
    for (int i = 0; i < source->count(); ++i) {
        Track *track = source->at(i);
        if (track && track->folderId() == folderId)
            tracks.append(track);
    }
    for (Track *track : qAsConst(tracks)) {
        if (!deleteContent) {
            if (folderId != -1) {
                track->set_folderId(-1);
                if (m_database)
                    m_database->saveTrack(track);
            }
        } else if (track->loadedInMapType() == Track::LT_Unloaded) {
            if (m_database && m_database->deleteTrack(track)) {
                m_manager->loadedTracks()->remove(track);
                const bool ownedByList = track->parent() == source;
                source->remove(track);
                if (!ownedByList)
                    track->deleteLater();
            } else {
                qCWarning(lcTracks) << "Track not deleted with its folder, kept:" << track->dbRowId() << track->name();
            }
        }
    }
}

void TrackCatalogue::onFolderSelected(int selectedIndex)
{
    if (GenericFolder *folder = m_manager->trackFolders()->folders()->get(selectedIndex))
        m_manager->trackList()->update_folderId(folder->dbRowId());
}

#pragma once

#include <QPointer>

class DatabaseManager;
class Track;
class TrackManager;

/// The stored tracks of the track list and their folders, for the track manager: the
/// selected folder filters the sorted list, a track's folder can be selected, and a deleted
/// folder's tracks move to the root or are deleted with their rows.
///
/// Life: made and owned by the track manager. GUI thread only.
class TrackCatalogue
{
public:
    TrackCatalogue(TrackManager *manager, DatabaseManager *database);

    /// Selects the folder of track in trackFolders (the first folder when its own is gone).
    void selectFolderOfTrack(Track *track);
    /// The list shows the folder at selectedIndex of the sorted folder view.
    void onFolderSelected(int selectedIndex);
    /// Content kept: the folder's tracks move to the root. Content deleted: its tracks that
    /// are not on the map are deleted once their rows are gone.
    void onFolderDeleted(qlonglong folderId, bool deleteContent);

private:
    TrackManager *m_manager;
    QPointer<DatabaseManager> m_database;
};

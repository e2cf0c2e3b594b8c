#pragma once

#include <QPointer>

class DatabaseManager;
class FontAwesomeSymbols;
class GlobalSettings;
class Track;
class TrackLoader;
class TrackManager;
class Translator;

/// The menus of the track page for the track manager and the actions of a track's pop-up
/// menu: showing the track on the map, opening the manager of its waypoints. The page's own
/// menu entries and the pop-up menu itself have no entries yet; the manager adds the Close
/// entry.
///
/// Life: made and owned by the track manager; its requests are the manager's signals. GUI
/// thread only.
class TrackMenus
{
public:
    TrackMenus(TrackManager *manager, TrackLoader *loader, DatabaseManager *database, GlobalSettings *settings);

    /// See AbstractManager::createMenus.
    void createMenus(FontAwesomeSymbols *symbols, Translator *translator);
    /// See the members of the same names of TrackManager.
    void createPopupMenuForListEntry(Track *track);
    void showTrackOnMap(Track *track);
    void manageTrackWaypoints(Track *track);

private:
    TrackManager *m_manager;
    TrackLoader *m_loader;
    QPointer<DatabaseManager> m_database;
    QPointer<GlobalSettings> m_settings;
};

#pragma once

#include <QList>
#include <QPointer>

#include <memory>

class DatabaseManager;
class FontAwesomeSymbols;
class GlobalSettings;
class MenuInfoItem;
class MenuInfoItemList;
class QObject;
class Track;
class TrackCatalogue;
class TrackCreator;
class TrackForms;
class TrackImporter;
class TrackLoader;
class TrackManager;
class TrackTransfer;
class TrackWaypoint;
class Translator;

/// The menus of the track manager and what their entries do: the track page's tool bar
/// (Search; Sort with its eight orders; More with import, select, filter and the entries that
/// act on the checked tracks), the compass menu of the map, which chooses how the map turns,
/// and the pop-up menus of a track of the list and of a waypoint of a track on the map.
///
/// Pop-up menus: each request clears its list (deleting the entries) and fills it for the
/// state of the track at that moment. An entry holds guarded pointers: triggered after its
/// track (or waypoint, or application manager) went away, it does nothing.
///
/// Checked tracks: the tracks ticked among the rows that trackList shows at that moment, in
/// the order shown; a ticked track that the view hides is left alone.
///
/// Rotation: the compass menu's entries set the manager's rotationMode; every change of it
/// checks the entry of the new mode, starts or stops the compass and course tracking, and
/// turns the map back to north for Off. The mode falls back to Off when the compass stops
/// (mode Compass) or course tracking stops (mode GPS).
///
/// Life: made and owned by the track manager after the other parts; the menus are built once
/// by createMenus and live as the manager's children; its requests are the manager's signals.
/// GUI thread only.
class TrackMenus
{
public:
    TrackMenus(TrackManager *manager, TrackCatalogue *catalogue, TrackLoader *loader, TrackImporter *importer,
               TrackCreator *creator, TrackForms *forms, TrackTransfer *transfer, DatabaseManager *database,
               GlobalSettings *settings);

    /// Appends the entries of the tool bar to topMenus and those of the compass menu to
    /// compassMenus, and connects the rotation handling. Runs once.
    void createMenus(FontAwesomeSymbols *symbols, Translator *translator);
    /// See the members of the same names of TrackManager.
    void createPopupMenuForListEntry(Track *track);
    void createMapPopupMenuForListEntry(TrackWaypoint *wp, Track *track, QObject *appManager);
    void showTrackOnMap(Track *track);
    void manageTrackWaypoints(Track *track);

private:
    void createSortMenu(MenuInfoItem *sort, FontAwesomeSymbols *symbols, Translator *translator);
    void createMoreMenu(MenuInfoItem *more, FontAwesomeSymbols *symbols, Translator *translator);
    void createCompassMenu(FontAwesomeSymbols *symbols, Translator *translator);

    /// The entries acting on checked tracks are shown exactly when a row of the view is
    /// checked.
    void updateCheckedTrackEntries();
    /// Only the tracks the view shows end up checked.
    void selectAllShown();
    /// The picker of track files; its answer is imported.
    void pickTracksToImport();
    /// Ask for the statistics or chart page of the track: for a track whose points are not
    /// loaded, of a complete copy that lives as long as the page needs it (see the .cpp).
    void showStatistics(Track *track);
    void showChart(Track *track);
    /// The complete copy of the track for a page; null, with the error shown, when it could
    /// not be read.
    std::unique_ptr<Track> copyForPage(Track *track);
    /// Shows the track as the route; the track shown as the route so far leaves the map first.
    void loadTrackAsRoute(Track *track);
    /// Asks, then deletes the track; a track whose rows could not be deleted stays listed.
    void askDeleteTrack(Track *track);
    /// Asks once, then deletes every checked track that is not on the map.
    void askDeleteCheckedTracks();
    /// Shows every checked track that is not on the map as a track; a track on the map keeps
    /// its role.
    void loadCheckedTracks();
    /// Takes every checked track off the map, except the one being recorded.
    void unloadCheckedTracks();
    /// The checked state of the compass entries, the sensors and the bearing for a new mode.
    void onRotationModeChanged(int mode);

    TrackManager *m_manager;
    TrackCatalogue *m_catalogue;
    TrackLoader *m_loader;
    TrackImporter *m_importer;
    TrackCreator *m_creator;
    TrackForms *m_forms;
    TrackTransfer *m_transfer;
    QPointer<DatabaseManager> m_database;
    QPointer<GlobalSettings> m_settings;

    /// The entries of "More" that act on checked tracks; children of topMenus.
    QList<QPointer<MenuInfoItem>> m_checkedTrackEntries;
    /// The compass menu's entries; children of compassMenus.
    QPointer<MenuInfoItem> m_compassEntry;
    QPointer<MenuInfoItem> m_gpsEntry;
    QPointer<MenuInfoItem> m_manualEntry;
    QPointer<MenuInfoItem> m_offEntry;
};

#pragma once

#include <QPointer>
#include <QStringList>

class FontAwesomeSymbols;
class GlobalSettings;
class MapCatalogue;
class MapFileObject;
class MapManager;
class MenuInfoItem;
class Translator;

/// The menus of the map list page for the map manager and what their entries do: the page's
/// tool bar (Search; Sort with its six orders; Filter by kind; More with the import, the
/// predefined and hand-made online maps, a new multi map and the download page), its Close
/// entry, and the pop-up menu of one map, whose entries follow the map's state when it opens
/// (shown in a layer, deletable, cached, offline).
///
/// New maps (by hand, multi map) open in the map settings form and are stored only when it is
/// saved; cancelling it drops them. A clone is stored and listed at once. Every new record that
/// may cache tiles gets a cache file of its own, so that no two maps share tiles.
///
/// Life: made and owned by the map manager after its other parts; the menus are built once by
/// createMenus and live as the manager's children; pickers, questions and forms belong to the
/// manager and are requested through its signals. GUI thread only.
class MapMenus
{
public:
    MapMenus(MapManager *manager, MapCatalogue *catalogue, GlobalSettings *settings);

    /// See AbstractManager::createMenus: the tool bar (the manager adds the Close entry first).
    void createMenus(FontAwesomeSymbols *symbols, Translator *translator);
    /// See MapManager::createPopupMenuForListEntry.
    void createPopupMenuForListEntry(MapFileObject *map);

    /// The answer of the import picker: one import per file in list order, the last into the
    /// main layer; the first file's folder becomes the next start folder. Nothing for an
    /// empty list (a cancelled picker).
    void importPickedMaps(const QStringList &files);

private:
    void createSortMenu(MenuInfoItem *sort, FontAwesomeSymbols *symbols, Translator *translator);
    void createFilterMenu(MenuInfoItem *filter, FontAwesomeSymbols *symbols, Translator *translator);
    void createMoreMenu(MenuInfoItem *more, FontAwesomeSymbols *symbols, Translator *translator);

    /// The file picker of map files (several at once); its answer goes to importPickedMaps.
    void pickMapsToImport();
    /// A new map of type with a cache file of its own, opened in the settings form.
    void addNewMap(int type);
    /// Asks once, then deletes map.
    void askDeleteMap(MapFileObject *map);
    /// The settings form of map; newMap adds a Cancel entry that drops the unsaved record.
    void showSettingsForm(MapFileObject *map, bool newMap);
    /// Stores and lists a deletable copy of map in its folder.
    void cloneMap(MapFileObject *map);
    /// The page that leads to the download catalogue, the map web site and a manual download.
    void showDownloadPage();

    MapManager *m_manager;
    MapCatalogue *m_catalogue;
    QPointer<GlobalSettings> m_settings;
};

#pragma once

class FontAwesomeSymbols;
class MapFileObject;
class Translator;

/// The menus of the map list page for the map manager: its top and bottom menus
/// (createMenus) and the pop-up menu of one map of the list (createPopupMenuForListEntry).
/// The page has no entries yet: both do nothing.
///
/// Life: made and owned by the map manager. GUI thread only.
class MapMenus
{
public:
    /// See AbstractManager::createMenus.
    void createMenus(FontAwesomeSymbols *symbols, Translator *translator);
    /// See MapManager::createPopupMenuForListEntry.
    void createPopupMenuForListEntry(MapFileObject *map);
};

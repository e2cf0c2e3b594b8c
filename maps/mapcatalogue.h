#pragma once

#include <QList>
#include <QPointer>
#include <QString>

class DatabaseManager;
class GlobalSettings;
class MapFileObject;
class MapManager;

/// The map catalogue of the map manager: the records of its list (mapFileListSource) as they
/// are looked up, stored, added and removed. It adds the maps of the first start and the
/// predefined online maps, downloads map files, follows the folders (the selected folder
/// filters the list, a deleted folder's maps are deleted or moved to the root), reads a map's
/// file facts again and deletes a map with its files.
///
/// Life: made and owned by the map manager, whose list, folders and signals it uses through
/// the manager's members; dialog requests and objects for QML are the manager's. GUI thread
/// only.
class MapCatalogue
{
public:
    MapCatalogue(MapManager *manager, DatabaseManager *database, GlobalSettings *settings);

    /// The map of the list with that row id, null when there is none.
    MapFileObject *findMap(qlonglong dbRowId) const;
    /// Stores map when there is a storage facade.
    void saveMapRecord(MapFileObject *map);

    /// A path for the disk tile cache of a new map in the cache folder: "db_" and a fresh
    /// random id with the suffix "sqlite", made unique against the files there and the cache
    /// files the maps of the list name.
    QString newCacheFileName() const;

    /// See the members of the same names of MapManager.
    void addBuiltInMaps();
    void showPredefinedOnlineMaps();
    void downloadMap(const QString &url);
    void refreshMapFromFile(MapFileObject *map);
    bool deleteMap(MapFileObject *map);
    void deleteMapCacheFiles(MapFileObject *map);
    /// Finishes the deletions that the end of the program cut short, before the stored maps
    /// are listed: a map file that a deletion set aside beside itself ("NAME.deleting") is put
    /// back while a record of stored still names its file and that file is gone, and is removed
    /// otherwise. Looks in the offline-maps folder and in the folders of the stored maps' own
    /// files inside the data root, the places deleteMap sets files aside.
    void finishInterruptedDeletions(const QList<MapFileObject *> &stored);

    /// The list shows the folder at index of the sorted folder view.
    void onFolderSelected(int index);
    /// A deleted folder's maps: with deleteContent those shown in no layer are deleted; the
    /// others move to the root and are stored.
    void onFolderDeleted(qlonglong folderId, bool deleteContent);

private:
    /// Whether a map of the list other than map names the same disk cache file.
    bool isCacheFileShared(const MapFileObject *map) const;
    /// Whether a map of the list other than except names cacheFile as its disk cache.
    bool isCacheFileNamed(const QString &cacheFile, const MapFileObject *except) const;
    /// Whether another map of the list names the map's file; warns for each multi map that
    /// lists map as a member.
    bool isFileUsedElsewhere(const MapFileObject *map) const;
    /// Whether path names a file that deletion may touch: absolute and inside the data root.
    bool isDeletableUserFile(const QString &path) const;

    MapManager *m_manager;
    QPointer<DatabaseManager> m_database;
    QPointer<GlobalSettings> m_settings;
};

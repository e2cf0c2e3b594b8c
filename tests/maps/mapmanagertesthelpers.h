#pragma once

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "core/storage/databasemanager.h"
#include "maps/mapfileobject.h"
#include "maps/mapfileobjectlist.h"
#include "maps/mapmanager.h"
#include "settings/globalsettings.h"

/// The first map of the manager's list with that name, null when none has it.
inline MapFileObject *findByName(const MapManager &manager, const QString &name)
{
    for (int i = 0; i < manager.mapFileListSource()->count(); ++i) {
        if (manager.mapFileListSource()->at(i)->name() == name)
            return manager.mapFileListSource()->at(i);
    }
    return nullptr;
}

/// The stored record with that row id, read anew from database; null when there is none.
inline std::unique_ptr<MapFileObject> storedMap(DatabaseManager *database, qlonglong id)
{
    std::unique_ptr<MapFileObject> found;
    const QList<MapFileObject *> maps = database->loadMaps();
    for (MapFileObject *map : maps) {
        if (map->dbRowId() == id && !found)
            found.reset(map);
        else
            delete map;
    }
    return found;
}

/// Forgets the maps an earlier test chose: no main or overlay map, the root folder.
inline void forgetChosenMaps()
{
    GlobalSettings *settings = GlobalSettings::instance();
    settings->update_lastMapId(-1);
    settings->update_lastOverlayMapId(-1);
    settings->set_lastSelectedMapFolderId(-1);
}

/// A new main database in `dir`, with the chosen maps forgotten; null when it does not open.
inline std::unique_ptr<DatabaseManager> openMapTestDatabase(const QTemporaryDir &dir)
{
    auto database = std::make_unique<DatabaseManager>(dir.filePath(QStringLiteral("maindb.sqlite")));
    if (!database->isOpen())
        return nullptr;
    forgetChosenMaps();
    return database;
}

/// Stores a map of `type` named `name`, its cache file in `cacheFolder`, after `edit` (when
/// given) changed it; its row id, -1 when it was not stored.
inline qlonglong storeMapRecord(DatabaseManager *database, const QString &name, MapFileObject::MapType type,
                                const QString &cacheFolder, const std::function<void(MapFileObject *)> &edit = {})
{
    std::unique_ptr<MapFileObject> map(MapFileObject::create(type));
    map->set_name(name);
    map->set_cacheDatabaseFile(cacheFolder + QLatin1Char('/') + name + QStringLiteral(".cache"));
    if (edit)
        edit(map.get());
    if (!database->saveMap(map.get()))
        return -1;
    return map->dbRowId();
}

#pragma once

#include <QString>

#include <memory>

#include "core/storage/databasemanager.h"
#include "maps/mapfileobject.h"
#include "maps/mapfileobjectlist.h"
#include "maps/mapmanager.h"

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

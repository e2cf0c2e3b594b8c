#include "maps/oruxmapsmapanalyzer.h"

#include <QtGlobal>

#include "genericonlinemap/sqlite/oruxmaps/oruxmapsqlitefile.h"
#include "genericonlinemap/utils.h"
#include "maps/mapfilefacts.h"
#include "maps/mapfileobject.h"

namespace {

// The zoom levels a map record can hold; the tile database's own levels are not checked by
// its reader.
constexpr int MIN_MAP_ZOOM = 0;
constexpr int MAX_MAP_ZOOM = 30;

MapFileFacts factsOf(const OruxmapsSqliteFile &reader, const QString &calibrationPath)
{
    MapFileFacts facts;
    facts.fileSize = reader.getFileSize();
    facts.timeModified = getFileCreationTime(calibrationPath).toMSecsSinceEpoch();
    facts.boundingBox = reader.getBoundingBox();
    facts.minZoom = qBound(MIN_MAP_ZOOM, reader.getMinZoom(), MAX_MAP_ZOOM);
    facts.maxZoom = qBound(facts.minZoom, reader.getMaxZoom(), MAX_MAP_ZOOM);
    facts.defaultZoom = facts.minZoom;
    return facts;
}

} // namespace

MapFileObject *OruxmapsMapAnalyzer::createMapFileObject(const QString &calibrationPath,
                                                        const QString &cacheDatabaseFile, QString *errorText)
{
    OruxmapsSqliteFile reader(calibrationPath);
    if (!reader.open(errorText))
        return nullptr;
    MapFileObject *map = MapFileObject::create(MapFileObject::MapType_Sqlite_Oruxmaps);
    map->set_name(reader.getName());
    map->set_mapFilePath(calibrationPath);
    map->set_cacheDatabaseFile(cacheDatabaseFile);
    factsOf(reader, calibrationPath).applyTo(map);
    return map;
}

bool OruxmapsMapAnalyzer::refreshMapFileObject(MapFileObject *map)
{
    if (!map)
        return false;
    OruxmapsSqliteFile reader(map->mapFilePath());
    if (!reader.open())
        return false;
    factsOf(reader, map->mapFilePath()).applyTo(map);
    return true;
}

#include "genericonlinemap/tilemapsnapshot.h"

#include "genericonlinemap/mappluginglobalsettings.h"
#include "maps/mapfileobject.h"

static_assert(int(MapFileObject::MapType_Online) == TileMapSnapshot::MT_Online
                  && int(MapFileObject::MapType_Mapsforge) == TileMapSnapshot::MT_Mapsforge
                  && int(MapFileObject::MapType_Sqlite_MBTiles) == TileMapSnapshot::MT_Sqlite_MBTiles
                  && int(MapFileObject::MapType_Online_Overlay) == TileMapSnapshot::MT_Online_Overlay
                  && int(MapFileObject::MapType_MapsforgeMultimap) == TileMapSnapshot::MT_MapsforgeMultimap
                  && int(MapFileObject::MapType_WMS) == TileMapSnapshot::MT_WMS
                  && int(MapFileObject::MapType_Sqlite_Locus) == TileMapSnapshot::MT_Sqlite_Locus
                  && int(MapFileObject::MapType_Hillshader) == TileMapSnapshot::MT_Hillshader
                  && int(MapFileObject::MapType_Relief) == TileMapSnapshot::MT_Relief
                  && int(MapFileObject::MapType_RMap) == TileMapSnapshot::MT_RMap
                  && int(MapFileObject::MapType_Sqlite_Oruxmaps) == TileMapSnapshot::MT_Sqlite_Oruxmaps
                  && int(MapFileObject::MapType_LASTENTRY) == TileMapSnapshot::MT_LastEntry,
              "the snapshot numbers map kinds as the catalogue does");
static_assert(int(MapFileObject::EPSG_4326) == TileMapSnapshot::MP_EPSG_4326
                  && int(MapFileObject::EPSG_900913) == TileMapSnapshot::MP_EPSG_900913,
              "the snapshot numbers projections as the catalogue does");

TileMapSnapshot TileMapSnapshot::fromMap(const MapFileObject *map, MapPluginGlobalSettings *settings)
{
    TileMapSnapshot snapshot;
    if (!map)
        return snapshot;
    snapshot.valid = true;
    snapshot.dbRowId = map->dbRowId();
    snapshot.mapType = int(map->mapType());
    snapshot.mapFilePath = map->mapFilePath();
    snapshot.fullMapFilePath = snapshot.isOnline() || snapshot.isWms() || !settings
                                   ? snapshot.mapFilePath
                                   : settings->convertOfflineMapsPathToFullPath(snapshot.mapFilePath, false);
    snapshot.minZoom = map->minZoom();
    snapshot.maxZoom = map->maxZoom();
    snapshot.userAgent = map->userAgent();
    snapshot.headers = map->headers();
    snapshot.mapProjection = int(map->mapProjection());
    snapshot.supportsCaching = map->supportsCaching();
    snapshot.cacheSize = map->cacheSize();
    snapshot.cacheDatabaseFile = map->cacheDatabaseFile();
    snapshot.preferedLanguage = map->preferedLanguage();
    snapshot.mapsforgeMultiMapDataPolicy = int(map->mapsforgeMultiMapDataPolicy());
    snapshot.flags2 = map->flags2();
    snapshot.multiMapIds = map->multiMapIds;
    return snapshot;
}

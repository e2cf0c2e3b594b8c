#include "genericonlinemap/tilepluginsettingssnapshot.h"

#include "genericonlinemap/mappluginglobalsettings.h"

TilePluginSettingsSnapshot TilePluginSettingsSnapshot::fromSettings(const MapPluginGlobalSettings *settings)
{
    TilePluginSettingsSnapshot snapshot;
    if (!settings)
        return snapshot;
    snapshot.tileSize = settings->tileSize();
    snapshot.mapsforgeTileSize = settings->mapsforgeTileSize();
    snapshot.limitMapsToZoomLevels = settings->limitMapsToZoomLevels();
    snapshot.sqliteHighZoomStitchingSubTiles = settings->sqliteHighZoomStitchingSubTiles();
    snapshot.highQualityRasterRendering = settings->highQualityRasterRendering();
    snapshot.mapsforgeUserScaleFactor = settings->mapsforgeUserScaleFactor();
    snapshot.mapsforgeTextScaleFactor = settings->mapsforgeTextScaleFactor();
    snapshot.mapsforgeShadingAlgorithm = int(settings->mapsforgeShadingAlgorithm());
    snapshot.mapsforgeEnableInterpolationOverlap = settings->mapsforgeEnableInterpolationOverlap();
    snapshot.elevationDataCachePath = settings->elevationDataCachePath();
    return snapshot;
}

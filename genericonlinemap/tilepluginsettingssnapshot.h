#pragma once

#include <QString>

class MapPluginGlobalSettings;

/// The plugin settings as plain values, copied on the GUI thread at each engine operation
/// for the worker threads of the plugin, which must not read the settings object.
struct TilePluginSettingsSnapshot {
    int tileSize = 256;
    int mapsforgeTileSize = 256;
    bool limitMapsToZoomLevels = false;
    int sqliteHighZoomStitchingSubTiles = 1000;
    bool highQualityRasterRendering = true;
    double mapsforgeUserScaleFactor = 1.0;
    double mapsforgeTextScaleFactor = 1.0;
    int mapsforgeShadingAlgorithm = 0;
    bool mapsforgeEnableInterpolationOverlap = false;
    QString elevationDataCachePath;

    /// The values of the settings object (GUI thread).
    static TilePluginSettingsSnapshot fromSettings(const MapPluginGlobalSettings *settings);
};

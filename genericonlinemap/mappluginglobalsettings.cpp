#include "genericonlinemap/mappluginglobalsettings.h"

MapPluginGlobalSettings::MapPluginGlobalSettings(QObject *parent)
    : QObject(parent)
{
    m_tileSize = 256;
    m_mapScaleFactor = 1.0;
    m_nightModeEnabled = false;
    m_mapViewMaxMemorySize = 16;
    m_mapViewMaxTextureMemorySize = 16;
    m_sqliteHighZoomStitchingSubTiles = 1000;
    m_limitMapsToZoomLevels = false;
    m_mapsforgeTileSize = 256;
    m_mapsforgeTextScaleFactor = 1.0;
    m_mapsforgeUserScaleFactor = 1.0;
    m_mapsforgeEnableInterpolationOverlap = false;
    m_mapsforgeShadingAlgorithm = SAT_SimpleShading;
    m_highQualityRasterRendering = true;
    m_srtmZoomLevelLimit = 0;
    m_hillshadingFilterFactor = 4;
    m_hillshadingAutomaticDownload = true;
}

MapPluginGlobalSettings::~MapPluginGlobalSettings() = default;

#include "moc_mappluginglobalsettings.cpp"

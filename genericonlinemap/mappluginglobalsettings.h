#pragma once

#include <QObject>
#include <QString>

#include "genericonlinemap/settingspropertymacros.h"

/// The settings that the tile plugin and the map renderer read: tile sizes, scale factors,
/// memory limits, rendering and hill-shading options and the elevation data folder.
/// The plugin reads them through a (guarded) pointer to this base and never writes them;
/// provider threads read them without a lock. This base neither loads nor saves: the
/// application's settings object derives from it and does both.
class MapPluginGlobalSettings : public QObject
{
    Q_OBJECT

public:
    /// Hill-shading algorithm, held as a plain int: readers take 1 as diffuse-light shading
    /// and every other value (also values outside the enumeration) as simple shading.
    enum ShadingAlgorithmType : int {
        SAT_SimpleShading = 0,
        SAT_DiffuseLightShading = 1
    };
    Q_ENUM(ShadingAlgorithmType)

private:
    VD_WRITABLE_PROPERTY(int, tileSize)
    VD_WRITABLE_PROPERTY(double, mapScaleFactor)
    VD_WRITABLE_PROPERTY(bool, nightModeEnabled)
    VD_WRITABLE_PROPERTY(int, mapViewMaxMemorySize)
    VD_WRITABLE_PROPERTY(int, mapViewMaxTextureMemorySize)
    VD_WRITABLE_PROPERTY(int, sqliteHighZoomStitchingSubTiles)
    VD_WRITABLE_PROPERTY(bool, limitMapsToZoomLevels)
    VD_WRITABLE_PROPERTY(int, mapsforgeTileSize)
    VD_WRITABLE_PROPERTY(double, mapsforgeTextScaleFactor)
    VD_WRITABLE_PROPERTY(double, mapsforgeUserScaleFactor)
    VD_WRITABLE_PROPERTY(QString, elevationDataCachePath)
    VD_WRITABLE_PROPERTY(bool, mapsforgeEnableInterpolationOverlap)
    VD_WRITABLE_PROPERTY(MapPluginGlobalSettings::ShadingAlgorithmType, mapsforgeShadingAlgorithm)
    VD_WRITABLE_PROPERTY(bool, highQualityRasterRendering)
    VD_READONLY_PROPERTY(int, srtmZoomLevelLimit)
    VD_WRITABLE_PROPERTY(int, hillshadingFilterFactor)
    VD_WRITABLE_PROPERTY(bool, hillshadingAutomaticDownload)

public:
    explicit MapPluginGlobalSettings(QObject *parent = nullptr);
    ~MapPluginGlobalSettings() override;

    /// The full path of a stored offline map path; provider threads call it before opening a map file.
    Q_INVOKABLE virtual QString convertOfflineMapsPathToFullPath(QString path, bool qmlFormat = false) = 0;
    /// The full path of a stored disk-cache path; the disk tile cache calls it before opening the file.
    Q_INVOKABLE virtual QString convertDatabaseCachePathToFullPath(QString path, bool qmlFormat = false) = 0;
    /// The full path of a stored render-theme path.
    Q_INVOKABLE virtual QString convertMapStylesPathToFullPath(QString path, bool qmlFormat = false) = 0;
};

#include "genericonlinemap/qgeotiledmappingmanagerenginegenericonlinemap.h"

#include <QCoreApplication>

#include <atomic>

#include "app/applicationevents.h"
#include "genericonlinemap/defaultmappluginglobalsettings.h"
#include "genericonlinemap/qgeocustomtilecache.h"
#include "genericonlinemap/qgeotiledmapgenericonlinemap.h"
#include "genericonlinemap/qgeotilefetchergenericonlinemap.h"
#include "maps/mapfileobject.h"
#include "maps/mapstyleobject.h"
#include "platform/location/geocameracapabilities.h"
#include "platform/location/geomaptype.h"

namespace {

const QString KEY_MAP_ID = QStringLiteral("mapId");

// Process-wide state of the plugin. The settings pointer is used on the GUI thread only; the
// tile version is raised there and may be read from any thread.
QPointer<MapPluginGlobalSettings> s_globalSettings;
std::atomic<int> s_tileVersion{0};

} // namespace

QGeoTiledMappingManagerEngineGenericOnlineMap::QGeoTiledMappingManagerEngineGenericOnlineMap(
    const QVariantMap &parameters, GeoServiceFactory::Error *error, QString *errorString)
    : GeoTiledMappingEngine(nullptr)
{
    m_mapId = parameters.value(KEY_MAP_ID).toString();
    m_copyrightText = QLatin1String("");

    MapPluginGlobalSettings *settings = globalSettings();
    const int tileSize = qMax(1, settings->tileSize());
    setTileSize(QSize(tileSize, tileSize));

    GeoCameraCapabilities capabilities;
    capabilities.setMinimumZoomLevel(0.0);
    capabilities.setMaximumZoomLevel(22.0);
    capabilities.setSupportsBearing(true);
    capabilities.setSupportsRolling(true);
    capabilities.setSupportsTilting(true);
    capabilities.setMinimumTilt(0.0);
    capabilities.setMaximumTilt(89.0);
    capabilities.setMinimumFieldOfView(1.0);
    capabilities.setMaximumFieldOfView(179.0);
    capabilities.setTileSize(tileSize);
    setCameraCapabilities(capabilities);
    setSupportedMapTypes({GeoMapType(GeoMapType::MS_NoMap, QString(), QString(), false, false, 0, QString(),
                                     capabilities, QVariantMap())});

    auto *fetcher = new QGeoTileFetcherGenericOnlineMap(s_globalSettings, this);
    connect(fetcher, &QGeoTileFetcherGenericOnlineMap::mapError, this,
            &QGeoTiledMappingManagerEngineGenericOnlineMap::mapError);
    connect(fetcher, &QGeoTileFetcherGenericOnlineMap::tileTransferFailed, this,
            &QGeoTiledMappingManagerEngineGenericOnlineMap::tileTransferFailed);
    connect(fetcher, &QGeoTileFetcherGenericOnlineMap::tileTransferSucceeded, this,
            &QGeoTiledMappingManagerEngineGenericOnlineMap::tileTransferSucceeded);
    setTileFetcher(fetcher);
    setTileCache(new QGeoCustomTileCache(s_globalSettings, this));

    if (error)
        *error = GeoServiceFactory::SE_NoError;
    if (errorString)
        errorString->clear();
    postInitializedEvent(false);
}

QGeoTiledMappingManagerEngineGenericOnlineMap::~QGeoTiledMappingManagerEngineGenericOnlineMap()
{
    postInitializedEvent(true);
}

void QGeoTiledMappingManagerEngineGenericOnlineMap::postInitializedEvent(bool destroyed)
{
    if (QCoreApplication *application = QCoreApplication::instance())
        QCoreApplication::postEvent(application, new MapInitializedEvent(this, destroyed, m_mapId),
                                    Qt::NormalEventPriority);
}

void QGeoTiledMappingManagerEngineGenericOnlineMap::setGlobalSettings(MapPluginGlobalSettings *settings)
{
    s_globalSettings = settings;
}

MapPluginGlobalSettings *QGeoTiledMappingManagerEngineGenericOnlineMap::globalSettings()
{
    return DefaultMapPluginGlobalSettings::orDefault(s_globalSettings);
}

int QGeoTiledMappingManagerEngineGenericOnlineMap::currentTileVersion()
{
    return s_tileVersion;
}

int QGeoTiledMappingManagerEngineGenericOnlineMap::raiseTileVersion()
{
    return ++s_tileVersion;
}

QGeoTileFetcherGenericOnlineMap *QGeoTiledMappingManagerEngineGenericOnlineMap::fetcher() const
{
    return static_cast<QGeoTileFetcherGenericOnlineMap *>(tileFetcher());
}

QGeoCustomTileCache *QGeoTiledMappingManagerEngineGenericOnlineMap::cache() const
{
    return static_cast<QGeoCustomTileCache *>(tileCache());
}

GeoTiledMap *QGeoTiledMappingManagerEngineGenericOnlineMap::createMap()
{
    return new QGeoTiledMapGenericOnlineMap(this, nullptr);
}

MapFileObject *QGeoTiledMappingManagerEngineGenericOnlineMap::getCurrentMap() const
{
    return m_currentMap;
}

MapStyleObject *QGeoTiledMappingManagerEngineGenericOnlineMap::getCurrentStyle() const
{
    return m_currentStyle;
}

void QGeoTiledMappingManagerEngineGenericOnlineMap::followMapRecord(MapFileObject *map)
{
    if (m_currentMap)
        disconnect(m_currentMap, nullptr, cache(), nullptr);
    m_currentMap = map;
    if (!map)
        return;
    connect(map, &MapFileObject::cacheSizeChanged, cache(), &QGeoCustomTileCache::setMapCacheSize);
    connect(map, &QObject::destroyed, cache(), &QGeoCustomTileCache::mapRecordDeleted);
}

void QGeoTiledMappingManagerEngineGenericOnlineMap::setMap(MapFileObject *map, MapStyleObject *style,
                                                           const QList<MapFileObject *> &allMaps)
{
    MapPluginGlobalSettings *settings = globalSettings();
    const TileMapSnapshot mapSnapshot = TileMapSnapshot::fromMap(map, settings);
    const TileStyleSnapshot styleSnapshot = TileStyleSnapshot::fromStyle(style, settings);
    QList<TileMapSnapshot> allSnapshots;
    allSnapshots.reserve(allMaps.size());
    for (const MapFileObject *other : allMaps)
        allSnapshots.append(TileMapSnapshot::fromMap(other, settings));
    setMap(mapSnapshot, styleSnapshot, allSnapshots);
    followMapRecord(map);
    m_currentStyle = style;
}

void QGeoTiledMappingManagerEngineGenericOnlineMap::setStyle(MapStyleObject *style)
{
    setStyle(TileStyleSnapshot::fromStyle(style, globalSettings()));
    m_currentStyle = style;
}

void QGeoTiledMappingManagerEngineGenericOnlineMap::setMap(const TileMapSnapshot &map, const TileStyleSnapshot &style,
                                                           const QList<TileMapSnapshot> &allMaps)
{
    followMapRecord(nullptr);
    m_currentStyle = nullptr;
    fetcher()->cancelAllRequests();
    const int version = raiseTileVersion();
    const QList<GeoTileSpec> cachedTiles = cache()->setMap(map, style, version, allMaps);
    fetcher()->setMap(map, style, version, allMaps, cachedTiles);
    setTileVersion(version);
}

void QGeoTiledMappingManagerEngineGenericOnlineMap::setStyle(const TileStyleSnapshot &style)
{
    m_currentStyle = nullptr;
    fetcher()->cancelAllRequests();
    const int version = raiseTileVersion();
    const QList<GeoTileSpec> cachedTiles = cache()->setStyle(style, version);
    fetcher()->setStyle(style, version, cachedTiles);
    setTileVersion(version);
}

void QGeoTiledMappingManagerEngineGenericOnlineMap::unloadMap()
{
    fetcher()->cancelAllRequests();
    const int version = raiseTileVersion();
    cache()->unloadMap(version);
    fetcher()->unloadMap(version);
    followMapRecord(nullptr);
    m_currentStyle = nullptr;
    setTileVersion(version);
}

void QGeoTiledMappingManagerEngineGenericOnlineMap::reloadStyle()
{
    // The record may have been edited since it was set (theme file, style menu, hill
    // shading); a deleted record, or a style set as a snapshot, keeps the last snapshot.
    const TileStyleSnapshot style =
        m_currentStyle ? TileStyleSnapshot::fromStyle(m_currentStyle, globalSettings()) : fetcher()->currentStyle();
    fetcher()->cancelAllRequests();
    const int version = raiseTileVersion();
    cache()->clearStyleCache(version);
    fetcher()->reloadStyle(version, style);
    setTileVersion(version);
}

void QGeoTiledMappingManagerEngineGenericOnlineMap::reloadMap()
{
    // As reloadStyle(): the map's values (its per-map options among them) taken anew.
    const TileMapSnapshot map =
        m_currentMap ? TileMapSnapshot::fromMap(m_currentMap, globalSettings()) : fetcher()->currentMap();
    fetcher()->cancelAllRequests();
    const int version = raiseTileVersion();
    cache()->clearCache(version);
    fetcher()->reloadMap(version, map);
    setTileVersion(version);
}

#include "moc_qgeotiledmappingmanagerenginegenericonlinemap.cpp"

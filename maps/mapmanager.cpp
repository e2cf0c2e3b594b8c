#include "maps/mapmanager.h"

#include <QDir>
#include <QFileInfo>

#include "app/questionobject.h"
#include "app/textinputobject.h"
#include "core/storage/databasemanager.h"
#include "elevation/abstractelevationdataprovider.h"
#include "genericonlinemap/qgeotiledmappingmanagerenginegenericonlinemap.h"
#include "genericonlinemap/mapsforge/mflatlong.h"
#include "genericonlinemap/mapsforge/mfmercatorprojection.h"
#include "genericonlinemap/mapsforge/mfpoint.h"
#include "genericonlinemap/utils.h"
#include "maps/builtinmaps.h"
#include "maps/genericonlinemaplayerengine.h"
#include "maps/mapfileobjectlist.h"
#include "maps/mapslogging.h"
#include "maps/sortedmapfileobjectlist.h"
#include "maps/stylemanager.h"
#include "online/backgroundfiledownloader.h"
#include "settings/filedownloadinfo.h"
#include "settings/globalsettings.h"
#include "settings/units/unithandler.h"
#include "ui/keyvalueitem.h"
#include "ui/listselectionobject.h"
#include "ui/translator.h"
#include "waypoints/genericfolder.h"
#include "waypoints/genericfoldermanager.h"
#include "waypoints/sortedgenericfolderlist.h"

namespace {

const char *const MAIN_MAP_ID = "main";
const char *const OVERLAY_MAP_ID = "overlay";
// What a background download is for (FileDownloadInfo::kind): a map file.
constexpr int DOWNLOAD_KIND_MAP = 1;

bool isMapsforgeMap(const MapFileObject *map)
{
    return map
           && (map->mapType() == MapFileObject::MapType_Mapsforge
               || map->mapType() == MapFileObject::MapType_MapsforgeMultimap);
}

} // namespace

MapManager::MapManager(DatabaseManager *database, QObject *parent)
    : AbstractListManager(parent)
    , m_database(database)
{
    m_styleManager = new StyleManager(this);
    m_mapFolders = new GenericFolderManager(AbstractDatabaseStorageItem::ST_MapFolder, true, database, this);
    qRegisterMetaType<MapManager::Layer>("MapManager::Layer");

    if (m_globalSettings)
        QGeoTiledMappingManagerEngineGenericOnlineMap::setGlobalSettings(m_globalSettings.data());

    m_mapFileListSource = new MapFileObjectList(this);
    m_mapFileList = new SortedMapFileObjectList(this);
    m_mapFileList->setSourceModel(m_mapFileListSource);

    if (m_database)
        m_mapFileListSource->append(m_database->loadMaps());
    if (m_mapFileListSource->count() == 0)
        addBuiltInMaps();

    if (m_globalSettings) {
        if (!findMap(m_globalSettings->lastMapId()))
            m_globalSettings->update_lastMapId(m_mapFileListSource->at(0)->dbRowId());
        if (m_globalSettings->lastOverlayMapId() != -1 && !findMap(m_globalSettings->lastOverlayMapId()))
            m_globalSettings->update_lastOverlayMapId(-1);
    }

    updateMenus();

    connect(this, &MapManager::visibleRegionChanged, this, &MapManager::autoSwitchMap);
    connect(m_mapFolders, &GenericFolderManager::folderDeleted, this, &MapManager::onFolderDeleted);
    connect(m_mapFolders, &GenericFolderManager::selectedIndexChanged, this, &MapManager::onFolderSelected);
    connect(m_mapFolders, &GenericFolderManager::showMessageDialog, this, &AbstractManager::showMessageDialog);
    connect(m_mapFolders, &GenericFolderManager::showQuestionDialog, this, &AbstractManager::showQuestionDialog);
    connect(m_mapFolders, &GenericFolderManager::showTextInputDialog, this, &AbstractManager::showTextInputDialog);
    connect(m_mapFolders, &GenericFolderManager::showListSelectionDialog, this,
            &AbstractManager::showListSelectionDialog);

    if (m_globalSettings)
        m_mapFolders->setSelectedFolderId(m_globalSettings->lastSelectedMapFolderId());

    m_elevationDataProvider = createElevationDataProvider(false, true);
    if (m_elevationDataProvider)
        connect(m_elevationDataProvider, &AbstractElevationDataProvider::altitudeDataReady, this,
                &MapManager::onAltitudeDataReady);
    connect(this, &MapManager::mapCenterChanged, this, &MapManager::onMapCenterChanged);
}

MapManager::~MapManager()
{
    saveCurrentMapPositions();
    qCDebug(lcMaps) << "Destroy MapManager";
}

void MapManager::addMapLayer(QObject *engine)
{
    auto *pluginEngine = qobject_cast<QGeoTiledMappingManagerEngineGenericOnlineMap *>(engine);
    if (!pluginEngine) {
        qCWarning(lcMaps) << "Invalid map layer added";
        return;
    }
    // The adapter is a child of the engine: it dies with it, which nulls the layer's entry.
    // An engine bound again keeps its one adapter, so its errors are shown once.
    auto *adapter = pluginEngine->findChild<GenericOnlineMapLayerEngine *>(QString(), Qt::FindDirectChildrenOnly);
    addMapLayer(adapter ? adapter : new GenericOnlineMapLayerEngine(pluginEngine));
}

void MapManager::addMapLayer(MapLayerEngine *engine)
{
    if (!engine)
        return;
    const QString mapId = engine->getMapId();
    Layer layer = L_NoLayer;
    qlonglong rememberedId = -1;
    if (mapId == QLatin1String(MAIN_MAP_ID)) {
        layer = L_Main;
        rememberedId = m_globalSettings ? m_globalSettings->lastMapId() : -1;
    } else if (mapId == QLatin1String(OVERLAY_MAP_ID)) {
        layer = L_Overlay;
        rememberedId = m_globalSettings ? m_globalSettings->lastOverlayMapId() : -1;
    } else {
        qCWarning(lcMaps) << "Invalid map layer added";
        return;
    }

    m_engines.insert(layer, engine);
    connect(engine, &MapLayerEngine::mapError, this, &MapManager::onEngineMapError, Qt::UniqueConnection);

    if (rememberedId < 0)
        return;
    MapFileObject *map = findMap(rememberedId);
    if (!map)
        return;
    loadMap(map, layer, QGeoCoordinate(map->lastLatitude(), map->lastLongitude()), map->lastZoom());
}

void MapManager::loadMap(MapFileObject *map, MapManager::Layer layer, const QGeoCoordinate &center, double zoom)
{
    if (!map || (layer != L_Main && layer != L_Overlay))
        return;
    MapLayerEngine *engine = engineForLayer(layer);

    if (MapFileObject *previous = mapShownInLayer(layer)) {
        saveMapPosition(previous);
        previous->update_loadedAsLayer(-1);
    }

    if (map->supportsCaching())
        ensureCacheFileInCacheFolder(map);

    if (engine) {
        QList<MapFileObject *> allMaps;
        allMaps.reserve(m_mapFileListSource->count());
        for (int i = 0; i < m_mapFileListSource->count(); ++i)
            allMaps.append(m_mapFileListSource->at(i));
        engine->setMap(map, nullptr, allMaps);
    }

    rememberLayerMap(layer, map->dbRowId());
    map->update_loadedAsLayer(layer);

    if (layer == L_Main) {
        if (zoom > -1)
            set_mapZoom(qMax(zoom, double(map->minZoom())));
        if (center.isValid() && center != m_mapCenter)
            set_mapCenter(center);
    }

    emit mapLoaded(layer, map);
    emit layerThemeStylingSupportChanged(layer, layerSupportsThemeStyling(layer));
    emit languageSupportChanged(layer, layerSupportsLanguages(layer));
}

void MapManager::unloadMap(MapFileObject *map)
{
    if (!map || map->loadedAsLayer() == -1)
        return;
    const Layer layer = (m_globalSettings && map->dbRowId() == m_globalSettings->lastOverlayMapId()) ? L_Overlay
                                                                                                    : L_Main;
    if (MapLayerEngine *engine = engineForLayer(layer))
        engine->unloadMap();
    rememberLayerMap(layer, -1);
    map->update_loadedAsLayer(-1);
    saveMapPosition(map);
    emit languageSupportChanged(layer, false);
    emit layerThemeStylingSupportChanged(layer, false);
}

void MapManager::reloadLayer(MapManager::Layer layer)
{
    if (MapLayerEngine *engine = engineForLayer(layer))
        engine->reloadMap();
}

void MapManager::reloadMapsforgeLayers()
{
    for (const QPointer<MapLayerEngine> &engine : qAsConst(m_engines)) {
        if (engine && isMapsforgeMap(engine->getCurrentMap()))
            engine->reloadMap();
    }
}

void MapManager::reloadAllLayers()
{
    for (const QPointer<MapLayerEngine> &engine : qAsConst(m_engines)) {
        if (engine)
            engine->reloadMap();
    }
}

void MapManager::saveMapPosition(MapFileObject *map)
{
    if (!map)
        return;
    qCDebug(lcMaps) << "Save last position";
    map->set_lastLatitude(m_mapCenter.latitude());
    map->set_lastLongitude(m_mapCenter.longitude());
    map->set_lastZoom(float(m_mapZoom));
    saveMapRecord(map);
}

// The map item (and with it the engine) may be gone before the manager at shut-down: the main
// layer's map is then the one the list marks as shown there.
void MapManager::saveCurrentMapPositions()
{
    if (MapFileObject *map = mapShownInLayer(L_Main))
        saveMapPosition(map);
}

// Plain fields first: automatic switching asks this on every frame of a pan.
bool MapManager::canReplaceAt(const MapFileObject *map, const QGeoCoordinate &coordinate) const
{
    return map->loadedAsLayer() < 0 && m_mapZoom >= map->minZoom() && m_mapZoom <= map->maxZoom()
           && map->boundingBox().contains(coordinate);
}

void MapManager::autoSwitchMap()
{
    if (!m_globalSettings || !m_globalSettings->automaticMapSwitching())
        return;
    const QGeoCoordinate center = m_visibleRegion.center();
    for (auto it = m_engines.cbegin(); it != m_engines.cend(); ++it) {
        MapLayerEngine *engine = it.value();
        if (!engine)
            continue;
        MapFileObject *current = engine->getCurrentMap();
        if (!current)
            continue;
        if (current->boundingBox().contains(center))
            continue;
        const Layer layer = it.key();
        const bool wantOverlay = layer == L_Overlay;
        // Runs on every frame of a pan: the flags (hash look-ups) last.
        for (int i = 0; i < m_mapFileListSource->count(); ++i) {
            MapFileObject *candidate = m_mapFileListSource->at(i);
            if (!canReplaceAt(candidate, center) || candidate->isOverlay() != wantOverlay
                || !candidate->isAutoMapSwitching())
                continue;
            loadMap(candidate, layer, m_mapCenter, m_mapZoom);
            break;
        }
    }
}

// The real centre is the point under the middle of the uncovered part of the view: the centre
// shifted back by the offset, in pixels of the Mercator map at the whole zoom level.
void MapManager::onMapCenterChanged(const QGeoCoordinate &center)
{
    if (m_globalSettings && m_globalSettings->showMapAltitudeData() && m_elevationDataProvider)
        m_elevationDataProvider->getAltitudeAsync(center);
    if (m_ignoreMapCenterUpdate)
        return;
    set_ignoreMapCenterUpdate(true);
    const QPointF offset = m_globalSettings ? m_globalSettings->mapCenterOffset() : QPointF();
    const int tileSize = m_globalSettings ? m_globalSettings->tileSize() : 256;
    const qint64 mapSize = MFMercatorProjection::getMapSize(int(m_mapZoom), tileSize);
    const MFPoint pixel = MFMercatorProjection::getPixel(MFLatLong(center), mapSize);
    const QGeoCoordinate realCenter =
        MFMercatorProjection::fromPixels(pixel.x - offset.x(), pixel.y - offset.y(), mapSize).toGeoCoordinate();
    set_mapRealCenter(realCenter);
    set_ignoreMapCenterUpdate(false);
}

void MapManager::onAltitudeDataReady(const QVector<double> &altitudeData)
{
    if (!altitudeData.isEmpty())
        update_mapAltitude(altitudeData.first());
}

void MapManager::updateScalebar(double distance, int targetWidth)
{
    if (distance == 0)
        return;
    UnitHandler *units = UnitHandler::instance();
    const double d = distance / units->getMetersPerShortUnit();
    const QVector<int> &steps = units->getScaleSteps();
    if (steps.isEmpty())
        return;
    int chosen = steps.last();
    for (int i = 0; i + 1 < steps.size(); ++i) {
        const int middle = (steps.at(i) + steps.at(i + 1)) / 2;
        if (middle > d && d > 0) {
            chosen = steps.at(i);
            break;
        }
    }
    update_scalebarWidth(int(targetWidth * chosen / d));
    update_scalebarText(units->getScaleText(chosen));
}

void MapManager::showSwitchMapDialog(const QGeoCoordinate &coordinate, bool includeOnline)
{
    auto *selection = new ListSelectionObject(Translator::instance()->strSwitchMap(),
                                              ListSelectionObject::SM_SingleSelection, this);
    for (int i = 0; i < m_mapFileListSource->count(); ++i) {
        MapFileObject *map = m_mapFileListSource->at(i);
        const bool online = map->mapType() == MapFileObject::MapType_Online
                            || map->mapType() == MapFileObject::MapType_Online_Overlay
                            || map->mapType() == MapFileObject::MapType_WMS;
        if ((online && !includeOnline) || !canReplaceAt(map, coordinate))
            continue;
        selection->rows()->append(new KeyValueItem(map->name(), map->dbRowId()));
    }
    // The list may change while the dialog is open: the choice is looked up by its id.
    connect(selection, &ListSelectionObject::finishedSingle, this, [this, selection](KeyValueItem *selectedItem) {
        if (selectedItem) {
            if (MapFileObject *chosen = findMap(selectedItem->value().toLongLong()))
                loadMap(chosen, L_Main, m_mapCenter, m_mapZoom);
        }
        selection->deleteLater();
    });
    emit showListSelectionDialog(selection);
}

bool MapManager::supportsReverseGeoCoding(MapManager::Layer layer) const
{
    if (!m_globalSettings)
        return true;
    switch (m_globalSettings->reverseGeoCodeMode()) {
    case ReverseGeoCodeConstants::PT_MapOnly: {
        MapLayerEngine *engine = engineForLayer(layer);
        return engine && isMapsforgeMap(engine->getCurrentMap());
    }
    default:
        return true;
    }
}

bool MapManager::layerSupportsThemeStyling(MapManager::Layer layer) const
{
    MapLayerEngine *engine = engineForLayer(layer);
    MapFileObject *map = engine ? engine->getCurrentMap() : nullptr;
    return map && map->supportsStyling();
}

bool MapManager::layerSupportsLanguages(MapManager::Layer layer) const
{
    MapLayerEngine *engine = engineForLayer(layer);
    MapFileObject *map = engine ? engine->getCurrentMap() : nullptr;
    return map && map->supportedLanguages().size() >= 2;
}

void MapManager::addBuiltInMaps()
{
    const QString cacheFolder = m_globalSettings ? m_globalSettings->mapCachePath() + QDir::separator() : QString();
    const QString appVersion = m_globalSettings ? m_globalSettings->appVersion() : QString();
    Translator *translator = Translator::instance();
    const QList<MapFileObject *> maps = createBuiltInMaps(cacheFolder, translator->strOfflineHillshader(),
                                                          translator->strOfflineReliefMap(),
                                                          builtInMapUserAgent(appVersion));
    for (MapFileObject *map : maps) {
        saveMapRecord(map);
        m_mapFileListSource->append(map);
    }
}

void MapManager::showPredefinedOnlineMaps()
{
    const QString cacheFolder = m_globalSettings ? m_globalSettings->mapCachePath() + QDir::separator() : QString();
    const QString appVersion = m_globalSettings ? m_globalSettings->appVersion() : QString();
    const QString apiKey = m_globalSettings ? m_globalSettings->thunderforestApiKey() : QString();

    auto *candidates = new MapFileObjectList(this);
    candidates->append(createPredefinedOnlineMaps(cacheFolder, builtInMapUserAgent(appVersion), apiKey));

    auto *selection = new ListSelectionObject(Translator::instance()->strAddOnlineMap(),
                                              ListSelectionObject::SM_SingleSelection, this);
    for (int i = 0; i < candidates->count(); ++i)
        selection->rows()->append(new KeyValueItem(candidates->at(i)->name(), i));

    connect(selection, &ListSelectionObject::finishedSingle, this,
            [this, selection, candidates](KeyValueItem *selectedItem) {
                MapFileObject *chosen = selectedItem ? candidates->at(selectedItem->value().toInt()) : nullptr;
                if (chosen) {
                    chosen->setParent(m_mapFileListSource);
                    chosen->setFolderId(m_mapFolders->getSelectedFolderId());
                    saveMapRecord(chosen);
                    m_mapFileListSource->append(chosen);
                }
                candidates->deleteLater();
                selection->deleteLater();
            });
    emit showListSelectionDialog(selection);
}

void MapManager::addMapToList(MapFileObject *map)
{
    m_mapFileListSource->append(map);
}

void MapManager::downloadMap(const QString &url)
{
    const QString target = m_globalSettings ? m_globalSettings->offlineMapsPath() : QString();
    BackgroundFileDownloader::instance(nullptr)->addDownload(
        FileDownloadInfo(url, target, false, false, DOWNLOAD_KIND_MAP));
}

void MapManager::importMapAsync(const QString &, MapManager::Layer)
{
}

void MapManager::createPopupMenuForListEntry(MapFileObject *)
{
}

void MapManager::createMenus(FontAwesomeSymbols *, Translator *)
{
}

void MapManager::onEngineMapError(const QString &message)
{
    emit showMessageDialog(Translator::instance()->strError(), message);
}

MapLayerEngine *MapManager::engineForLayer(MapManager::Layer layer) const
{
    return m_engines.value(layer).data();
}

MapFileObject *MapManager::mapShownInLayer(MapManager::Layer layer) const
{
    if (MapLayerEngine *engine = engineForLayer(layer))
        return engine->getCurrentMap();
    for (int i = 0; i < m_mapFileListSource->count(); ++i) {
        MapFileObject *map = m_mapFileListSource->at(i);
        if (map->loadedAsLayer() == layer)
            return map;
    }
    return nullptr;
}

MapFileObject *MapManager::findMap(qlonglong dbRowId) const
{
    for (int i = 0; i < m_mapFileListSource->count(); ++i) {
        MapFileObject *map = m_mapFileListSource->at(i);
        if (map->dbRowId() == dbRowId)
            return map;
    }
    return nullptr;
}

// A cache name without a folder is taken as lying outside the data root whatever the
// working folder is: the built-in relief and hill-shading maps carry bare names and must get
// their place in the cache folder on their first load.
void MapManager::ensureCacheFileInCacheFolder(MapFileObject *map)
{
    if (!m_globalSettings)
        return;
    const QString oldName = map->cacheDatabaseFile();
    if (QDir::isAbsolutePath(oldName) && m_globalSettings->isInDataRoot(oldName, true))
        return;
    const QString newName = getUniqueFileName(m_globalSettings->mapCachePath(), createRandomId(),
                                              QFileInfo(oldName).suffix());
    qCDebug(lcMaps).nospace().noquote() << "Updating invalid cache file from " << oldName << " to " << newName;
    map->set_cacheDatabaseFile(newName);
    saveMapRecord(map);
}

void MapManager::rememberLayerMap(MapManager::Layer layer, qlonglong mapId)
{
    if (!m_globalSettings)
        return;
    if (layer == L_Main)
        m_globalSettings->update_lastMapId(mapId);
    else if (layer == L_Overlay)
        m_globalSettings->update_lastOverlayMapId(mapId);
}

void MapManager::saveMapRecord(MapFileObject *map)
{
    if (m_database)
        m_database->saveMap(map);
}

void MapManager::onFolderSelected(int index)
{
    if (GenericFolder *folder = m_mapFolders->folders()->get(index))
        m_mapFileList->update_folderId(folder->dbRowId());
}

void MapManager::onFolderDeleted(qlonglong folderId, bool deleteContent)
{
    if (deleteContent) {
        QList<MapFileObject *> doomed;
        for (int i = 0; i < m_mapFileListSource->count(); ++i) {
            MapFileObject *map = m_mapFileListSource->at(i);
            if (map->folderId() == folderId && map->loadedAsLayer() == -1)
                doomed.append(map);
        }
        for (MapFileObject *map : qAsConst(doomed))
            deleteMap(map);
    }
    for (int i = 0; i < m_mapFileListSource->count(); ++i) {
        MapFileObject *map = m_mapFileListSource->at(i);
        if (map->folderId() == folderId) {
            map->setFolderId(-1);
            saveMapRecord(map);
        }
    }
}

// Map deletion (its files, its cache and its row) comes with the map settings; until then
// a map of a folder deleted with its content moves to the root like the shown ones.
void MapManager::deleteMap(MapFileObject *)
{
}

bool MapManager::update_mapFileList(SortedMapFileObjectList *mapFileList)
{
    if (m_mapFileList == mapFileList)
        return false;
    m_mapFileList = mapFileList;
    emit mapFileListChanged(m_mapFileList);
    return true;
}

bool MapManager::update_mapFileListSource(MapFileObjectList *mapFileListSource)
{
    if (m_mapFileListSource == mapFileListSource)
        return false;
    m_mapFileListSource = mapFileListSource;
    emit mapFileListSourceChanged(m_mapFileListSource);
    return true;
}

bool MapManager::set_mapCenter(const QGeoCoordinate &mapCenter)
{
    if (m_mapCenter == mapCenter)
        return false;
    m_mapCenter = mapCenter;
    emit mapCenterChanged(m_mapCenter);
    return true;
}

bool MapManager::set_mapRealCenter(const QGeoCoordinate &mapRealCenter)
{
    if (m_mapRealCenter == mapRealCenter)
        return false;
    m_mapRealCenter = mapRealCenter;
    emit mapRealCenterChanged(m_mapRealCenter);
    return true;
}

bool MapManager::set_ignoreMapCenterUpdate(bool ignoreMapCenterUpdate)
{
    if (m_ignoreMapCenterUpdate == ignoreMapCenterUpdate)
        return false;
    m_ignoreMapCenterUpdate = ignoreMapCenterUpdate;
    emit ignoreMapCenterUpdateChanged(m_ignoreMapCenterUpdate);
    return true;
}

bool MapManager::set_visibleRegion(const QGeoShape &visibleRegion)
{
    if (m_visibleRegion == visibleRegion)
        return false;
    m_visibleRegion = visibleRegion;
    emit visibleRegionChanged(m_visibleRegion);
    return true;
}

bool MapManager::set_mapZoom(double mapZoom)
{
    if (m_mapZoom == mapZoom)
        return false;
    m_mapZoom = mapZoom;
    emit mapZoomChanged(m_mapZoom);
    return true;
}

bool MapManager::set_mapBearing(double mapBearing)
{
    if (m_mapBearing == mapBearing)
        return false;
    m_mapBearing = mapBearing;
    emit mapBearingChanged(m_mapBearing);
    return true;
}

bool MapManager::update_mapAltitude(double mapAltitude)
{
    if (m_mapAltitude == mapAltitude)
        return false;
    m_mapAltitude = mapAltitude;
    emit mapAltitudeChanged(m_mapAltitude);
    return true;
}

bool MapManager::update_scalebarText(const QString &scalebarText)
{
    if (m_scalebarText == scalebarText)
        return false;
    m_scalebarText = scalebarText;
    emit scalebarTextChanged(m_scalebarText);
    return true;
}

bool MapManager::update_scalebarWidth(int scalebarWidth)
{
    if (m_scalebarWidth == scalebarWidth)
        return false;
    m_scalebarWidth = scalebarWidth;
    emit scalebarWidthChanged(m_scalebarWidth);
    return true;
}

bool MapManager::update_mapFolders(GenericFolderManager *mapFolders)
{
    if (m_mapFolders == mapFolders)
        return false;
    m_mapFolders = mapFolders;
    emit mapFoldersChanged(m_mapFolders);
    return true;
}

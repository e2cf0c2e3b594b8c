#include "maps/maplayers.h"

#include <QDir>
#include <QFileInfo>

#include "genericonlinemap/utils.h"
#include "maps/mapcatalogue.h"
#include "maps/mapfileobjectlist.h"
#include "maps/maplayerengine.h"
#include "maps/mapslogging.h"
#include "maps/mapstyleobject.h"
#include "maps/stylemanager.h"
#include "settings/globalsettings.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/listselectionobject.h"
#include "ui/translator.h"

namespace {

const char *const MAIN_MAP_ID = "main";
const char *const OVERLAY_MAP_ID = "overlay";

bool isMapsforgeMap(const MapFileObject *map)
{
    return map
           && (map->mapType() == MapFileObject::MapType_Mapsforge
               || map->mapType() == MapFileObject::MapType_MapsforgeMultimap);
}

} // namespace

MapLayers::MapLayers(MapManager *manager, MapCatalogue *catalogue, GlobalSettings *settings)
    : m_manager(manager)
    , m_catalogue(catalogue)
    , m_settings(settings)
{
}

MapManager::Layer MapLayers::bindEngine(MapLayerEngine *engine)
{
    const QString mapId = engine->getMapId();
    MapManager::Layer layer = MapManager::L_NoLayer;
    if (mapId == QLatin1String(MAIN_MAP_ID)) {
        layer = MapManager::L_Main;
    } else if (mapId == QLatin1String(OVERLAY_MAP_ID)) {
        layer = MapManager::L_Overlay;
    } else {
        qCWarning(lcMaps) << "Invalid map layer added";
        return MapManager::L_NoLayer;
    }
    m_engines.insert(layer, engine);
    return layer;
}

void MapLayers::loadRememberedMap(MapManager::Layer layer)
{
    qlonglong rememberedId = -1;
    if (layer == MapManager::L_Main)
        rememberedId = m_settings ? m_settings->lastMapId() : -1;
    else if (layer == MapManager::L_Overlay)
        rememberedId = m_settings ? m_settings->lastOverlayMapId() : -1;
    if (rememberedId < 0)
        return;
    MapFileObject *map = m_catalogue->findMap(rememberedId);
    if (!map)
        return;
    loadMap(map, layer, QGeoCoordinate(map->lastLatitude(), map->lastLongitude()), map->lastZoom());
}

void MapLayers::loadMap(MapFileObject *map, MapManager::Layer layer, const QGeoCoordinate &center, double zoom)
{
    if (!map || (layer != MapManager::L_Main && layer != MapManager::L_Overlay))
        return;
    // A map chosen after its file was removed is marked as such in the list.
    map->checkFile();
    MapLayerEngine *engine = engineForLayer(layer);

    // A Mapsforge map is drawn with the layer's style, its style menu read before the first
    // tile; every other map without one.
    MapStyleObject *style = nullptr;
    if (isMapsforgeMap(map)) {
        style = m_manager->styleManager()->getStyleForLayer(layer);
        style->update_loadedAsStyle(layer);
    }

    if (MapFileObject *previous = mapShownInLayer(layer)) {
        saveMapPosition(previous);
        previous->update_loadedAsLayer(-1);
    }

    if (map->supportsCaching())
        ensureCacheFileInCacheFolder(map);

    if (engine) {
        MapFileObjectList *maps = m_manager->mapFileListSource();
        QList<MapFileObject *> allMaps;
        allMaps.reserve(maps->count());
        for (int i = 0; i < maps->count(); ++i)
            allMaps.append(maps->at(i));
        engine->setMap(map, style, allMaps);
    }

    rememberLayerMap(layer, map->dbRowId());
    map->update_loadedAsLayer(layer);

    if (layer == MapManager::L_Main) {
        if (zoom > -1)
            m_manager->set_mapZoom(qMax(zoom, double(map->minZoom())));
        if (center.isValid() && center != m_manager->mapCenter())
            m_manager->set_mapCenter(center);
    }

    emit m_manager->mapLoaded(layer, map);
    emit m_manager->layerThemeStylingSupportChanged(layer, layerSupportsThemeStyling(layer));
    emit m_manager->languageSupportChanged(layer, layerSupportsLanguages(layer));
}

void MapLayers::unloadMap(MapFileObject *map)
{
    if (!map || map->loadedAsLayer() == -1)
        return;
    const MapManager::Layer layer =
        (m_settings && map->dbRowId() == m_settings->lastOverlayMapId()) ? MapManager::L_Overlay : MapManager::L_Main;
    if (MapLayerEngine *engine = engineForLayer(layer))
        engine->unloadMap();
    rememberLayerMap(layer, -1);
    map->update_loadedAsLayer(-1);
    saveMapPosition(map);
    emit m_manager->languageSupportChanged(layer, false);
    emit m_manager->layerThemeStylingSupportChanged(layer, false);
}

void MapLayers::reloadLayer(MapManager::Layer layer)
{
    if (MapLayerEngine *engine = engineForLayer(layer))
        engine->reloadMap();
}

void MapLayers::reloadMapsforgeLayers()
{
    for (const QPointer<MapLayerEngine> &engine : qAsConst(m_engines)) {
        if (engine && isMapsforgeMap(engine->getCurrentMap()))
            engine->reloadMap();
    }
}

void MapLayers::reloadAllLayers()
{
    for (const QPointer<MapLayerEngine> &engine : qAsConst(m_engines)) {
        if (engine)
            engine->reloadMap();
    }
}

void MapLayers::setLayerStyle(MapStyleObject *style, MapManager::Layer layer)
{
    if (MapLayerEngine *engine = engineForLayer(layer))
        engine->setStyle(style);
}

void MapLayers::reloadLayerStyle(MapManager::Layer layer)
{
    if (MapLayerEngine *engine = engineForLayer(layer))
        engine->reloadStyle();
}

void MapLayers::reloadMapWhereShown(MapFileObject *map)
{
    if (map->loadedAsLayer() < 0)
        return;
    if (MapLayerEngine *engine = engineForLayer(static_cast<MapManager::Layer>(map->loadedAsLayer())))
        engine->reloadMap();
}

void MapLayers::saveMapPosition(MapFileObject *map)
{
    if (!map)
        return;
    qCDebug(lcMaps) << "Save last position";
    map->set_lastLatitude(m_manager->mapCenter().latitude());
    map->set_lastLongitude(m_manager->mapCenter().longitude());
    map->set_lastZoom(float(m_manager->mapZoom()));
    m_catalogue->saveMapRecord(map);
}

// The map item (and with it the engine) may be gone before the manager at shut-down: the main
// layer's map is then the one the list marks as shown there.
void MapLayers::saveCurrentMapPositions()
{
    if (MapFileObject *map = mapShownInLayer(MapManager::L_Main))
        saveMapPosition(map);
}

// Plain fields first: automatic switching asks this on every frame of a pan.
bool MapLayers::canReplaceAt(const MapFileObject *map, const QGeoCoordinate &coordinate) const
{
    const double zoom = m_manager->mapZoom();
    return map->loadedAsLayer() < 0 && zoom >= map->minZoom() && zoom <= map->maxZoom()
           && map->boundingBox().contains(coordinate);
}

void MapLayers::autoSwitchMap()
{
    if (!m_settings || !m_settings->automaticMapSwitching())
        return;
    const QGeoCoordinate center = m_manager->visibleRegion().center();
    MapFileObjectList *maps = m_manager->mapFileListSource();
    for (auto it = m_engines.cbegin(); it != m_engines.cend(); ++it) {
        MapLayerEngine *engine = it.value();
        if (!engine)
            continue;
        MapFileObject *current = engine->getCurrentMap();
        if (!current)
            continue;
        if (current->boundingBox().contains(center))
            continue;
        const MapManager::Layer layer = it.key();
        const bool wantOverlay = layer == MapManager::L_Overlay;
        // Runs on every frame of a pan: the flags (hash look-ups) last.
        for (int i = 0; i < maps->count(); ++i) {
            MapFileObject *candidate = maps->at(i);
            if (!canReplaceAt(candidate, center) || candidate->isOverlay() != wantOverlay
                || !candidate->isAutoMapSwitching())
                continue;
            loadMap(candidate, layer, m_manager->mapCenter(), m_manager->mapZoom());
            break;
        }
    }
}

void MapLayers::showSwitchMapDialog(const QGeoCoordinate &coordinate, bool includeOnline)
{
    auto *selection = new ListSelectionObject(Translator::instance()->strSwitchMap(),
                                              ListSelectionObject::SM_SingleSelection, m_manager);
    MapFileObjectList *maps = m_manager->mapFileListSource();
    for (int i = 0; i < maps->count(); ++i) {
        MapFileObject *map = maps->at(i);
        const bool online = map->mapType() == MapFileObject::MapType_Online
                            || map->mapType() == MapFileObject::MapType_Online_Overlay
                            || map->mapType() == MapFileObject::MapType_WMS;
        if ((online && !includeOnline) || !canReplaceAt(map, coordinate))
            continue;
        selection->rows()->append(new KeyValueItem(map->name(), map->dbRowId()));
    }
    // The list may change while the dialog is open: the choice is looked up by its id.
    QObject::connect(selection, &ListSelectionObject::finishedSingle, m_manager,
                     [this, selection](KeyValueItem *selectedItem) {
                         if (selectedItem) {
                             if (MapFileObject *chosen = m_catalogue->findMap(selectedItem->value().toLongLong()))
                                 loadMap(chosen, MapManager::L_Main, m_manager->mapCenter(), m_manager->mapZoom());
                         }
                         selection->deleteLater();
                     });
    emit m_manager->showListSelectionDialog(selection);
}

bool MapLayers::supportsReverseGeoCoding(MapManager::Layer layer) const
{
    if (!m_settings)
        return true;
    switch (m_settings->reverseGeoCodeMode()) {
    case ReverseGeoCodeConstants::PT_MapOnly: {
        MapLayerEngine *engine = engineForLayer(layer);
        return engine && isMapsforgeMap(engine->getCurrentMap());
    }
    default:
        return true;
    }
}

bool MapLayers::layerSupportsThemeStyling(MapManager::Layer layer) const
{
    MapLayerEngine *engine = engineForLayer(layer);
    MapFileObject *map = engine ? engine->getCurrentMap() : nullptr;
    return map && map->supportsStyling();
}

bool MapLayers::layerSupportsLanguages(MapManager::Layer layer) const
{
    MapLayerEngine *engine = engineForLayer(layer);
    MapFileObject *map = engine ? engine->getCurrentMap() : nullptr;
    return map && map->supportedLanguages().size() >= 2;
}

MapLayerEngine *MapLayers::engineForLayer(MapManager::Layer layer) const
{
    return m_engines.value(layer).data();
}

MapFileObject *MapLayers::mapShownInLayer(MapManager::Layer layer) const
{
    if (MapLayerEngine *engine = engineForLayer(layer))
        return engine->getCurrentMap();
    MapFileObjectList *maps = m_manager->mapFileListSource();
    for (int i = 0; i < maps->count(); ++i) {
        MapFileObject *map = maps->at(i);
        if (map->loadedAsLayer() == layer)
            return map;
    }
    return nullptr;
}

// A cache name without a folder is taken as lying outside the data root whatever the
// working folder is: the built-in relief and hill-shading maps carry bare names and must get
// their place in the cache folder on their first load.
void MapLayers::ensureCacheFileInCacheFolder(MapFileObject *map)
{
    if (!m_settings)
        return;
    const QString oldName = map->cacheDatabaseFile();
    if (QDir::isAbsolutePath(oldName) && m_settings->isInDataRoot(oldName, true))
        return;
    const QString newName =
        getUniqueFileName(m_settings->mapCachePath(), createRandomId(), QFileInfo(oldName).suffix());
    qCDebug(lcMaps).nospace().noquote() << "Updating invalid cache file from " << oldName << " to " << newName;
    map->set_cacheDatabaseFile(newName);
    m_catalogue->saveMapRecord(map);
}

void MapLayers::rememberLayerMap(MapManager::Layer layer, qlonglong mapId)
{
    if (!m_settings)
        return;
    if (layer == MapManager::L_Main)
        m_settings->update_lastMapId(mapId);
    else if (layer == MapManager::L_Overlay)
        m_settings->update_lastOverlayMapId(mapId);
}

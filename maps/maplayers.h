#pragma once

#include <QGeoCoordinate>
#include <QMap>
#include <QPointer>

#include "maps/mapmanager.h"

class GlobalSettings;
class MapCatalogue;
class MapFileObject;
class MapLayerEngine;
class MapStyleObject;

/// The two layers of the map view (main and overlay) for the map manager: the tile engine
/// bound to each, the map each shows and the settings that remember it (lastMapId,
/// lastOverlayMapId), the last position of a map, reloads, and the switch to another map by
/// the visible region or by the user's choice. The main layer moves the manager's view
/// (mapCenter, mapZoom); changes and requests reach QML as the manager's signals.
///
/// Life: made and owned by the map manager, GUI thread only. An engine is only watched:
/// when it is destroyed its entry in the layer table becomes null and the layer is skipped
/// until another engine of the same id binds.
class MapLayers
{
public:
    MapLayers(MapManager *manager, MapCatalogue *catalogue, GlobalSettings *settings);

    /// Enters engine in the layer its "mapId" names and returns that layer; L_NoLayer (and a
    /// warning) for an id of no layer.
    MapManager::Layer bindEngine(MapLayerEngine *engine);
    /// Loads the map the settings remember for layer at its last position, when there is one.
    void loadRememberedMap(MapManager::Layer layer);

    /// See the members of the same names of MapManager.
    void loadMap(MapFileObject *map, MapManager::Layer layer, const QGeoCoordinate &center, double zoom);
    void unloadMap(MapFileObject *map);
    void reloadLayer(MapManager::Layer layer);
    void reloadMapsforgeLayers();
    void reloadAllLayers();
    void saveMapPosition(MapFileObject *map);
    void saveCurrentMapPositions();
    bool supportsReverseGeoCoding(MapManager::Layer layer) const;
    bool layerSupportsThemeStyling(MapManager::Layer layer) const;
    bool layerSupportsLanguages(MapManager::Layer layer) const;
    MapFileObject *mapShownInLayer(MapManager::Layer layer) const;
    void showSwitchMapDialog(const QGeoCoordinate &coordinate, bool includeOnline);

    /// The layer's engine draws with style from now on; nothing without a live engine.
    void setLayerStyle(MapStyleObject *style, MapManager::Layer layer);
    /// The layer's engine reads its style again; nothing without a live engine.
    void reloadLayerStyle(MapManager::Layer layer);
    /// The engine of the layer that shows map drops its tiles and takes the map anew.
    void reloadMapWhereShown(MapFileObject *map);
    /// With automatic switching on, a layer whose map does not cover the centre of the
    /// visible region takes the first map of the list that does.
    void autoSwitchMap();

private:
    /// Shown in no layer, holding the current zoom and covering coordinate: a map that could
    /// take a layer's place there.
    bool canReplaceAt(const MapFileObject *map, const QGeoCoordinate &coordinate) const;
    /// The live engine of the layer, null when none is bound or it was destroyed.
    MapLayerEngine *engineForLayer(MapManager::Layer layer) const;
    void ensureCacheFileInCacheFolder(MapFileObject *map);
    void rememberLayerMap(MapManager::Layer layer, qlonglong mapId);

    MapManager *m_manager;
    MapCatalogue *m_catalogue;
    QPointer<GlobalSettings> m_settings;
    /// One entry per layer that ever bound an engine, in layer order.
    QMap<MapManager::Layer, QPointer<MapLayerEngine>> m_engines;
};

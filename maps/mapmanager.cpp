#include "maps/mapmanager.h"

#include "maps/stylemanager.h"

MapManager::MapManager(QObject *parent)
    : AbstractListManager(parent)
    , m_styleManager(new StyleManager(this))
{
}

MapManager::~MapManager() = default;

void MapManager::addMapLayer(QObject *)
{
}

void MapManager::importMapAsync(const QString &, MapManager::Layer)
{
}

void MapManager::saveCurrentMapPositions()
{
}

void MapManager::createPopupMenuForListEntry(MapFileObject *)
{
}

void MapManager::createMenus(FontAwesomeSymbols *, Translator *)
{
}

bool MapManager::set_mapCenter(const QGeoCoordinate &mapCenter)
{
    if (m_mapCenter == mapCenter)
        return false;
    m_mapCenter = mapCenter;
    emit mapCenterChanged(m_mapCenter);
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

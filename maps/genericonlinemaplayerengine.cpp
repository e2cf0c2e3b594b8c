#include "maps/genericonlinemaplayerengine.h"

#include "genericonlinemap/qgeotiledmappingmanagerenginegenericonlinemap.h"

GenericOnlineMapLayerEngine::GenericOnlineMapLayerEngine(QGeoTiledMappingManagerEngineGenericOnlineMap *engine)
    : MapLayerEngine(engine)
    , m_engine(engine)
{
    connect(engine, &QGeoTiledMappingManagerEngineGenericOnlineMap::mapError, this, &MapLayerEngine::mapError);
    connect(engine, &QGeoTiledMappingManagerEngineGenericOnlineMap::tileTransferFailed, this,
            &MapLayerEngine::tileTransferFailed);
    connect(engine, &QGeoTiledMappingManagerEngineGenericOnlineMap::tileTransferSucceeded, this,
            &MapLayerEngine::tileTransferSucceeded);
}

GenericOnlineMapLayerEngine::~GenericOnlineMapLayerEngine() = default;

QString GenericOnlineMapLayerEngine::getMapId() const
{
    return m_engine ? m_engine->getMapId() : QString();
}

MapFileObject *GenericOnlineMapLayerEngine::getCurrentMap() const
{
    return m_engine ? m_engine->getCurrentMap() : nullptr;
}

void GenericOnlineMapLayerEngine::setMap(MapFileObject *map, MapStyleObject *style,
                                         const QList<MapFileObject *> &allMaps)
{
    if (m_engine)
        m_engine->setMap(map, style, allMaps);
}

void GenericOnlineMapLayerEngine::setStyle(MapStyleObject *style)
{
    if (m_engine)
        m_engine->setStyle(style);
}

void GenericOnlineMapLayerEngine::unloadMap()
{
    if (m_engine)
        m_engine->unloadMap();
}

void GenericOnlineMapLayerEngine::reloadStyle()
{
    if (m_engine)
        m_engine->reloadStyle();
}

void GenericOnlineMapLayerEngine::reloadMap()
{
    if (m_engine)
        m_engine->reloadMap();
}

#include "moc_genericonlinemaplayerengine.cpp"

#include "genericonlinemap/qgeotiledmapgenericonlinemap.h"

#include "genericonlinemap/qgeotiledmappingmanagerenginegenericonlinemap.h"

QGeoTiledMapGenericOnlineMap::QGeoTiledMapGenericOnlineMap(QGeoTiledMappingManagerEngineGenericOnlineMap *engine,
                                                           QObject *parent)
    : GeoTiledMap(engine, parent)
    , m_copyrightText(engine ? engine->getCopyright() : QString())
{
}

void QGeoTiledMapGenericOnlineMap::evaluateCopyrights(const QSet<GeoTileSpec> &visibleTiles)
{
    if (visibleTiles.isEmpty())
        return;
    const int mapId = visibleTiles.begin()->mapId();
    if (mapId == m_lastMapId)
        return;
    m_lastMapId = mapId;
    emit copyrightsChanged(m_copyrightText);
}

#include "moc_qgeotiledmapgenericonlinemap.cpp"

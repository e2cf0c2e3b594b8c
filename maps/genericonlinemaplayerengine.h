#pragma once

#include <QPointer>

#include "maps/maplayerengine.h"

class QGeoTiledMappingManagerEngineGenericOnlineMap;

/// The map manager's view of one engine of the tile plugin. It is a child of the engine, so
/// it goes with it; every call forwards to the engine, and the engine's open errors come out
/// as this object's mapError.
class GenericOnlineMapLayerEngine : public MapLayerEngine
{
    Q_OBJECT

public:
    explicit GenericOnlineMapLayerEngine(QGeoTiledMappingManagerEngineGenericOnlineMap *engine);
    ~GenericOnlineMapLayerEngine() override;

    QString getMapId() const override;
    MapFileObject *getCurrentMap() const override;
    void setMap(MapFileObject *map, MapStyleObject *style, const QList<MapFileObject *> &allMaps) override;
    void setStyle(MapStyleObject *style) override;
    void unloadMap() override;
    void reloadStyle() override;
    void reloadMap() override;

private:
    QPointer<QGeoTiledMappingManagerEngineGenericOnlineMap> m_engine;
};

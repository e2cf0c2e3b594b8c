#pragma once

#include <QString>

#include "platform/location/geotiledmap.h"

class QGeoTiledMappingManagerEngineGenericOnlineMap;

/// The tiled map of one map item of the plugin. It reports the engine's copyright text
/// (always empty) once, when tiles of a new map id first become visible.
class QGeoTiledMapGenericOnlineMap : public GeoTiledMap
{
    Q_OBJECT
public:
    QGeoTiledMapGenericOnlineMap(QGeoTiledMappingManagerEngineGenericOnlineMap *engine, QObject *parent = nullptr);

protected:
    void evaluateCopyrights(const QSet<GeoTileSpec> &visibleTiles) override;

private:
    int m_lastMapId = -1;
    QString m_copyrightText;
};

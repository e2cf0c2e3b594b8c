#pragma once

#include <QPointer>
#include <QStringList>

#include <functional>

#include "maps/mapfileobject.h"
#include "maps/maplayerengine.h"
#include "maps/mapstyleobject.h"

/// An engine behind the map manager's seam that records the calls it gets and shows what it
/// was given.
class FakeLayerEngine : public MapLayerEngine
{
public:
    explicit FakeLayerEngine(const QString &mapId)
        : m_mapId(mapId)
    {
    }

    QString getMapId() const override { return m_mapId; }
    MapFileObject *getCurrentMap() const override { return m_current; }
    void setMap(MapFileObject *map, MapStyleObject *style, const QList<MapFileObject *> &allMaps) override
    {
        calls << QStringLiteral("setMap:") + map->name();
        if (onSetMap)
            onSetMap(map);
        styleGiven = style != nullptr;
        givenStyle = style;
        allMapsGiven = allMaps.size();
        m_current = map;
    }
    void setStyle(MapStyleObject *style) override
    {
        calls << QStringLiteral("setStyle:") + (style ? style->name() : QString());
        givenStyle = style;
    }
    void unloadMap() override
    {
        calls << QStringLiteral("unloadMap");
        m_current = nullptr;
    }
    void reloadStyle() override { calls << QStringLiteral("reloadStyle"); }
    void reloadMap() override { calls << QStringLiteral("reloadMap"); }

    QStringList calls;
    std::function<void(MapFileObject *)> onSetMap;
    bool styleGiven = false;
    /// The style of the last setMap or setStyle.
    QPointer<MapStyleObject> givenStyle;
    int allMapsGiven = 0;

private:
    QString m_mapId;
    QPointer<MapFileObject> m_current;
};

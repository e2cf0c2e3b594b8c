#pragma once

#include "maps/mapfileobject.h"
#include "models/qqmlobjectlistmodel.h"

/// The list model of map records, without display or unique-id role.
class MapFileObjectList : public QQmlObjectListModel<MapFileObject>
{
    Q_OBJECT

public:
    explicit MapFileObjectList(QObject *parent = nullptr)
        : QQmlObjectListModel<MapFileObject>(parent)
    {
    }
};

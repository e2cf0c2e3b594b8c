#pragma once

#include "maps/mapstyleobject.h"
#include "models/qqmlobjectlistmodel.h"

/// The list model of style records, without display or unique-id role.
class MapStyleObjectList : public QQmlObjectListModel<MapStyleObject>
{
    Q_OBJECT

public:
    explicit MapStyleObjectList(QObject *parent = nullptr)
        : QQmlObjectListModel<MapStyleObject>(parent)
    {
    }
};

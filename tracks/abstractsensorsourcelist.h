#pragma once

#include "models/qqmlobjectlistmodel.h"
#include "tracks/abstractsensorsource.h"

/// The selectable position sources, without display or unique-id role. The sensor manager
/// owns the list; the sources are its children, the list only refers to them.
class AbstractSensorSourceList : public QQmlObjectListModel<AbstractSensorSource>
{
    Q_OBJECT

public:
    explicit AbstractSensorSourceList(QObject *parent = nullptr)
        : QQmlObjectListModel<AbstractSensorSource>(parent)
    {
    }
};

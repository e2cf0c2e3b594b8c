#pragma once

#include "models/qqmlobjectlistmodel.h"
#include "online/abstractlivetrackingservice.h"

/// The live-tracking services of the live-tracking manager, without display or unique-id role.
/// It parents the services appended without a parent and deletes them later when they leave it.
class AbstractLiveTrackingServiceList : public QQmlObjectListModel<AbstractLiveTrackingService>
{
    Q_OBJECT

public:
    explicit AbstractLiveTrackingServiceList(QObject *parent = nullptr)
        : QQmlObjectListModel<AbstractLiveTrackingService>(parent)
    {
    }
};

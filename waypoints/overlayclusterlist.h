#pragma once

#include "models/qqmlobjectlistmodel.h"
#include "waypoints/overlaycluster.h"

/// The list model of the cluster markers that the map draws. A cluster appended without a
/// parent gets the list as parent and is deleted later when it is removed.
class OverlayClusterList : public QQmlObjectListModel<OverlayCluster>
{
    Q_OBJECT

public:
    explicit OverlayClusterList(QObject *parent = nullptr)
        : QQmlObjectListModel<OverlayCluster>(parent, QByteArray(), QByteArray())
    {
    }
};

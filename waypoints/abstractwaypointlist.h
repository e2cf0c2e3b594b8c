#pragma once

#include <QGeoCoordinate>

#include "models/qqmlobjectlistmodel.h"
#include "waypoints/abstractwaypoint.h"

/// The list model of waypoints of any kind.
class AbstractWaypointList : public QQmlObjectListModel<AbstractWaypoint>
{
    Q_OBJECT

public:
    explicit AbstractWaypointList(QObject *parent = nullptr)
        : QQmlObjectListModel<AbstractWaypoint>(parent)
    {
    }

    /// Gives every item its distance to reference (updateDistanceToLocation), in list order,
    /// over the items listed when the call began.
    void updateDistancesToLocation(const QGeoCoordinate &reference);
};

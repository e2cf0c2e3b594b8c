#pragma once

#include "models/qqmlobjectlistmodel.h"
#include "waypoints/abstractwaypoint.h"

/// The list model of waypoints of any kind.
class AbstractWaypointList : public QQmlObjectListModel<AbstractWaypoint>
{
    Q_OBJECT

public:
    explicit AbstractWaypointList(QObject *parent = nullptr) : QQmlObjectListModel<AbstractWaypoint>(parent) {}
};

#pragma once

#include "models/qqmlobjectlistmodel.h"
#include "waypoints/trackwaypoint.h"

/// The list model of the waypoints of one track.
class TrackWaypointList : public QQmlObjectListModel<TrackWaypoint>
{
    Q_OBJECT

public:
    explicit TrackWaypointList(QObject *parent = nullptr)
        : QQmlObjectListModel<TrackWaypoint>(parent)
    {
    }
};

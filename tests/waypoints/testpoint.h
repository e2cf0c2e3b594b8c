#pragma once

#include "waypoints/abstractwaypoint.h"
#include "waypoints/trackwaypoint.h"

// A plain point kind for the waypoint tests: counts its handleIconChanged() calls and
// turns into a track waypoint with its name and position.
class TestPoint : public AbstractWaypoint
{
    Q_OBJECT

public:
    explicit TestPoint(const QGeoCoordinate &position = QGeoCoordinate(), QObject *parent = nullptr)
        : AbstractWaypoint(WP_SearchResult, position, parent)
    {
    }

    AbstractWaypoint *clone(AbstractWaypoint *target) override { return target; }
    TrackWaypoint *toTrackWaypoint() override
    {
        auto *waypoint = new TrackWaypoint(position());
        waypoint->update_name(name());
        return waypoint;
    }

    int iconHandled = 0;

protected:
    void handleIconChanged() override { ++iconHandled; }
};

#pragma once

#include <QGeoCoordinate>
#include <QObject>

#include "waypoints/abstractwaypoint.h"

/// One marker of the interactive route search: a search-result waypoint at a position, with
/// an empty name and moveable so that the map lets the user drag it. Never stored and cannot
/// be cloned; toTrackWaypoint() keeps it as a waypoint of the track made from the route.
/// Owned by the route search manager's marker list. GUI thread only.
class RouteSearchMarker : public AbstractWaypoint
{
    Q_OBJECT

public:
    explicit RouteSearchMarker(const QGeoCoordinate &position = QGeoCoordinate(), QObject *parent = nullptr);
    ~RouteSearchMarker() override;

    /// Copies nothing: logs a warning and returns target as given.
    AbstractWaypoint *clone(AbstractWaypoint *target) override;
    /// A new parentless track waypoint at the marker's position with its name; the caller owns it.
    TrackWaypoint *toTrackWaypoint() override;
};

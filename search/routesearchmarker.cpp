#include "search/routesearchmarker.h"

#include "search/searchlogging.h"
#include "waypoints/trackwaypoint.h"

RouteSearchMarker::RouteSearchMarker(const QGeoCoordinate &position, QObject *parent)
    : AbstractWaypoint(WP_SearchResult, position, parent)
{
}

RouteSearchMarker::~RouteSearchMarker() = default;

AbstractWaypoint *RouteSearchMarker::clone(AbstractWaypoint *target)
{
    qCWarning(lcSearch) << "RouteSearchMarker::clone() not supported.";
    return target;
}

TrackWaypoint *RouteSearchMarker::toTrackWaypoint()
{
    auto *waypoint = new TrackWaypoint(position());
    waypoint->update_name(name());
    return waypoint;
}

#include "moc_routesearchmarker.cpp"

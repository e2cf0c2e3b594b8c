#include "search/searchresultwaypoint.h"

#include "search/searchlogging.h"
#include "waypoints/trackwaypoint.h"

SearchResultWaypoint::SearchResultWaypoint(const QGeoCoordinate &position, QObject *parent)
    : AbstractWaypoint(WP_SearchResult, position, parent)
{
    setMoveableQuietly(false);
}

SearchResultWaypoint::~SearchResultWaypoint() = default;

AbstractWaypoint *SearchResultWaypoint::clone(AbstractWaypoint *target)
{
    qCWarning(lcSearch) << "SearchResultWaypoint::clone() not supported.";
    return target;
}

TrackWaypoint *SearchResultWaypoint::toTrackWaypoint()
{
    auto *waypoint = new TrackWaypoint(position());
    waypoint->update_name(name());
    return waypoint;
}

#include "moc_searchresultwaypoint.cpp"

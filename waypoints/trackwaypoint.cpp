#include "waypoints/trackwaypoint.h"

TrackWaypoint::TrackWaypoint(const QGeoCoordinate &position, QObject *parent)
    : AbstractComplexWaypoint(WP_Track, position, parent)
{
}

TrackWaypoint::~TrackWaypoint() = default;

TrackWaypoint *TrackWaypoint::clone(TrackWaypoint *target) const
{
    TrackWaypoint *copy = target ? target : new TrackWaypoint(position());
    copy->update_position(position());
    copy->update_name(name());
    copy->update_time(time());
    copy->update_distance(distance());
    copy->update_visible(visible());
    copy->update_icon(icon());
    copy->update_description(description());
    copy->update_url(url());
    copy->loadFromMap(toMap());
    return copy;
}

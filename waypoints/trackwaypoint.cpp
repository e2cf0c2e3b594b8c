#include "waypoints/trackwaypoint.h"

#include "waypoints/waypointslogging.h"

TrackWaypoint::TrackWaypoint(const QGeoCoordinate &position, QObject *parent)
    : AbstractComplexWaypoint(WP_Track, position, parent)
{
    setPreferredZIndexQuietly(3);
}

TrackWaypoint::~TrackWaypoint() = default;

AbstractWaypoint *TrackWaypoint::clone(AbstractWaypoint *target)
{
    if (!target)
        return copyTo(new TrackWaypoint(QGeoCoordinate()));
    auto *complexTarget = qobject_cast<AbstractComplexWaypoint *>(target);
    if (!complexTarget) {
        qCWarning(lcWaypoints).noquote().nospace()
            << "TrackWaypoint::clone(): target is not a complex waypoint: " << target->metaObject()->className();
        return target;
    }
    return copyTo(complexTarget);
}

TrackWaypoint *TrackWaypoint::toTrackWaypoint()
{
    return static_cast<TrackWaypoint *>(clone(nullptr));
}

#include "moc_trackwaypoint.cpp"

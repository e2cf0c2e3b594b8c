#pragma once

#include "waypoints/abstractcomplexwaypoint.h"

/// A waypoint of a track or a bookmark of a bookmark overlay, as the waypoint tables keep it.
class TrackWaypoint : public AbstractComplexWaypoint
{
    Q_OBJECT

public:
    explicit TrackWaypoint(const QGeoCoordinate &position = QGeoCoordinate(), QObject *parent = nullptr);
    ~TrackWaypoint() override;

    /// Copies the stored fields (not the row id) into target, or into a new parentless
    /// waypoint when target is null, and returns the copy.
    TrackWaypoint *clone(TrackWaypoint *target = nullptr) const;
};

#pragma once

#include "waypoints/abstractcomplexwaypoint.h"

/// A waypoint of a track or a bookmark of a bookmark overlay, and the editable form into
/// which every other point kind turns (toTrackWaypoint) before the user stores or edits it.
/// Drawn above other points (preferredZIndex 3).
class TrackWaypoint : public AbstractComplexWaypoint
{
    Q_OBJECT

public:
    explicit TrackWaypoint(const QGeoCoordinate &position = QGeoCoordinate(), QObject *parent = nullptr);
    ~TrackWaypoint() override;

    /// Copies this waypoint (copyTo) into target, which must be a complex waypoint, or into
    /// a new parentless TrackWaypoint when target is null: the copy starts unstored
    /// (dbRowId -1), moveable, without special fields, and with its own copies of the media
    /// files. Another kind of target is left alone (a warning) and returned as given.
    AbstractWaypoint *clone(AbstractWaypoint *target) override;
    /// clone(nullptr): a new TrackWaypoint that the caller owns.
    TrackWaypoint *toTrackWaypoint() override;
};

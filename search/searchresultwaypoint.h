#pragma once

#include <QGeoCoordinate>
#include <QObject>

#include "waypoints/abstractwaypoint.h"

class TrackWaypoint;

/// One place of an online place search: a point with a name that the search results list
/// and the map show. It is not moveable and cannot be cloned; toTrackWaypoint() turns it
/// into a bookmark. The provider sets its name after construction.
class SearchResultWaypoint : public AbstractWaypoint
{
    Q_OBJECT

public:
    explicit SearchResultWaypoint(const QGeoCoordinate &position = QGeoCoordinate(), QObject *parent = nullptr);
    ~SearchResultWaypoint() override;

    /// Copies nothing: logs a warning and returns target as given.
    AbstractWaypoint *clone(AbstractWaypoint *target) override;
    /// A new parentless track waypoint at this position with this name; the caller owns it.
    TrackWaypoint *toTrackWaypoint() override;
};

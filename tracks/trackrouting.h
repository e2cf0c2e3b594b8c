#pragma once

#include <QGeoCoordinate>

class Track;
class TrackManager;

/// Routes for the track manager: a route search from the current position to a point, and
/// guidance along a route track (not built yet: startRouting does nothing).
///
/// Life: made and owned by the track manager. GUI thread only.
class TrackRouting
{
public:
    explicit TrackRouting(TrackManager *manager);

    /// See the members of the same names of TrackManager.
    void navigateToPosition(const QGeoCoordinate &coord);
    void startRouting(Track *route);

private:
    TrackManager *m_manager;
};

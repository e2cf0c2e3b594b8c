#pragma once

#include <QGeoCoordinate>
#include <QList>
#include <QMetaObject>
#include <QPointer>

class AbstractRoutingProvider;
class DatabaseManager;
class Track;
class TrackManager;

/// Routes for the track manager: a route search from the current position to a point, and
/// guidance along a route track.
///
/// Guidance: the manager holds at most one routing provider (its routingProvider, the manager
/// its parent), loaded from its stored entry or made new on the first start. The provider
/// hears the sensor manager's positions and ends (deleted later, forgotten by the manager)
/// when the track it was first started for stops being the route on the map, or when it asks
/// to be deleted; the handlers of both live as long as the provider.
///
/// Life: made and owned by the track manager. GUI thread only.
class TrackRouting
{
public:
    TrackRouting(TrackManager *manager, DatabaseManager *database);
    /// Cuts the provider's handlers off, which call back into this object.
    ~TrackRouting();

    /// See the members of the same names of TrackManager.
    void navigateToPosition(const QGeoCoordinate &coord);
    void startRouting(Track *route);

private:
    AbstractRoutingProvider *loadOrCreateProvider();
    void dropProvider(AbstractRoutingProvider *provider);

    TrackManager *m_manager;
    QPointer<DatabaseManager> m_database;
    QList<QMetaObject::Connection> m_providerConnections;
};

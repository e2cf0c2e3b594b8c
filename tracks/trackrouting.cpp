#include "tracks/trackrouting.h"

#include "search/routesearchmanager.h"
#include "tracks/sensormanager.h"
#include "tracks/trackmanager.h"

TrackRouting::TrackRouting(TrackManager *manager)
    : m_manager(manager)
{
}

void TrackRouting::navigateToPosition(const QGeoCoordinate &coord)
{
    SensorManager *sensors = m_manager->sensorManager();
    QGeoCoordinate start = sensors ? sensors->currentGeoPosition() : QGeoCoordinate();
    if (!start.isValid())
        start = m_manager->mapCenter();
    m_manager->routeSearchManager()->startRouteSearch(start, coord);
}

void TrackRouting::startRouting(Track *) {}

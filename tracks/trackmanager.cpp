#include "tracks/trackmanager.h"

#include "online/livetrackingmanager.h"
#include "search/routesearchmanager.h"
#include "tracks/sensormanager.h"
#include "tracks/trackcategorymanager.h"

TrackManager::TrackManager(DatabaseManager *database, QObject *parent)
    : AbstractListManager(parent)
    , m_trackCategoryManager(new TrackCategoryManager(database, this))
    , m_routeSearchManager(new RouteSearchManager(this))
    , m_liveTrackingManager(new LiveTrackingManager(this))
{
    m_sensorManager = new SensorManager(m_liveTrackingManager, this);
}

TrackManager::~TrackManager() = default;

void TrackManager::importTrackFile(const QString &)
{
}

void TrackManager::toggleTracking()
{
}

void TrackManager::createPopupMenuForListEntry(Track *)
{
}

bool TrackManager::update_mapCenter(const QGeoCoordinate &mapCenter)
{
    if (m_mapCenter == mapCenter)
        return false;
    m_mapCenter = mapCenter;
    emit mapCenterChanged(m_mapCenter);
    return true;
}

void TrackManager::navigateToPosition(const QGeoCoordinate &)
{
}

void TrackManager::createMenus(FontAwesomeSymbols *, Translator *)
{
}

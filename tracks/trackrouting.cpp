#include "tracks/trackrouting.h"

#include "core/storage/databasemanager.h"
#include "search/routesearchmanager.h"
#include "search/trackroutingprovider.h"
#include "tracks/sensormanager.h"
#include "tracks/track.h"
#include "tracks/trackmanager.h"
#include "tracks/trackslogging.h"

#include <algorithm>

TrackRouting::TrackRouting(TrackManager *manager, DatabaseManager *database)
    : m_manager(manager)
    , m_database(database)
{
}

TrackRouting::~TrackRouting()
{
    for (const QMetaObject::Connection &connection : qAsConst(m_providerConnections))
        QObject::disconnect(connection);
}

void TrackRouting::navigateToPosition(const QGeoCoordinate &coord)
{
    SensorManager *sensors = m_manager->sensorManager();
    QGeoCoordinate start = sensors ? sensors->currentGeoPosition() : QGeoCoordinate();
    if (!start.isValid())
        start = m_manager->mapCenter();
    m_manager->routeSearchManager()->startRouteSearch(start, coord);
}

void TrackRouting::startRouting(Track *route)
{
    if (!route) {
        qCWarning(lcTracks) << "startRouting: track is nullptr";
        return;
    }
    AbstractRoutingProvider *provider = m_manager->routingProvider();
    if (!provider) {
        provider = loadOrCreateProvider();
        m_manager->update_routingProvider(provider);
        if (SensorManager *sensors = m_manager->sensorManager())
            QObject::connect(sensors, &SensorManager::currentGeoPositionInfoChanged, provider,
                             &AbstractRoutingProvider::updatePositionInfo);
        // Bound to this first track for the provider's whole life, even when it is later
        // started for another one.
        // Connections of earlier providers are gone with them.
        m_providerConnections.erase(std::remove_if(m_providerConnections.begin(), m_providerConnections.end(),
                                                   [](const QMetaObject::Connection &c) { return !c; }),
                                    m_providerConnections.end());
        m_providerConnections << QObject::connect(route, &Track::loadedInMapTypeChanged, provider,
                                                  [this, provider](Track::LoadedType type) {
                                                      if (type != Track::LT_Route)
                                                          dropProvider(provider);
                                                  });
        m_providerConnections << QObject::connect(provider, &AbstractRoutingProvider::requestDelete, provider,
                                                  [this, provider]() { dropProvider(provider); });
        // Alerts that cannot be spoken and the notice that nothing is spoken reach the user.
        QObject::connect(provider, &AbstractRoutingProvider::showToast, m_manager, &AbstractManager::showToast);
    }
    provider->setTrack(route);
    provider->showSettings(m_manager);
}

AbstractRoutingProvider *TrackRouting::loadOrCreateProvider()
{
    QList<AbstractDatabaseStorageItem *> stored;
    if (m_database) {
        TrackRoutingProvider prototype;
        stored = m_database->loadStorageItems(&prototype);
    }
    AbstractRoutingProvider *provider = nullptr;
    for (AbstractDatabaseStorageItem *item : qAsConst(stored)) {
        auto *loaded = qobject_cast<AbstractRoutingProvider *>(item);
        if (!provider && loaded) {
            provider = loaded;
            provider->setParent(m_manager);
        } else {
            // Only the first stored entry is used; nothing else owns the others.
            delete item;
        }
    }
    if (!provider) {
        provider = new TrackRoutingProvider(m_manager);
        provider->initialize();
    }
    return provider;
}

void TrackRouting::dropProvider(AbstractRoutingProvider *provider)
{
    provider->deleteLater();
    if (m_manager->routingProvider() == provider)
        m_manager->update_routingProvider(nullptr);
}

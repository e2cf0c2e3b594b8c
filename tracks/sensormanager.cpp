#include "tracks/sensormanager.h"

SensorManager::SensorManager(LiveTrackingManager *liveTrackingManager, QObject *parent)
    : QObject(parent)
    , m_liveTrackingManager(liveTrackingManager)
{
}

SensorManager::~SensorManager() = default;

void SensorManager::setApplicationActive(bool)
{
}

bool SensorManager::update_isTracking(bool isTracking)
{
    if (m_isTracking == isTracking)
        return false;
    m_isTracking = isTracking;
    emit isTrackingChanged(m_isTracking);
    return true;
}

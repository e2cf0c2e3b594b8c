#include "tracks/abstractsensorsource.h"

#include "settings/globalsettings.h"
#include "tracks/sensormanager.h"
#include "tracks/trackslogging.h"

AbstractSensorSource::AbstractSensorSource(SensorManager *sensorManager, SensorConstants::SensorPluginType pluginType,
                                           QObject *parent)
    : SensorConstants(parent)
    , m_sensorManager(sensorManager)
    , m_settings(GlobalSettings::instance())
    , m_pluginType(pluginType)
{
}

AbstractSensorSource::~AbstractSensorSource() = default;

void AbstractSensorSource::setHQMode(bool)
{
    qCDebug(lcTracks) << "setHQMode not implemented for this location source";
}

bool AbstractSensorSource::update_name(const QString &name)
{
    if (m_name == name)
        return false;
    m_name = name;
    emit nameChanged(m_name);
    return true;
}

bool AbstractSensorSource::update_pluginType(SensorConstants::SensorPluginType pluginType)
{
    if (m_pluginType == pluginType)
        return false;
    m_pluginType = pluginType;
    emit pluginTypeChanged(m_pluginType);
    return true;
}

bool AbstractSensorSource::update_isActive(bool isActive)
{
    if (m_isActive == isActive)
        return false;
    m_isActive = isActive;
    emit isActiveChanged(m_isActive);
    return true;
}

bool AbstractSensorSource::deliverPosition(const QGeoPositionInfo &geoPosition)
{
    return !m_sensorManager || m_sensorManager->updateGeoPosition(geoPosition);
}

#include "moc_abstractsensorsource.cpp"

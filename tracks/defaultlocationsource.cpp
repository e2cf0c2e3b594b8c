#include "tracks/defaultlocationsource.h"

#include <QtGlobal>

#include <memory>

#include "settings/globalsettings.h"
#include "tracks/trackslogging.h"
#include "ui/translator.h"

namespace {

const char *const NMEA_SERIAL_PORT_VARIABLE = "QT_NMEA_SERIAL_PORT";
const int MINIMUM_UPDATE_INTERVAL_MS = 1000;

QGeoPositionInfoSource *createPlatformDefaultSource(QObject *parent)
{
    return QGeoPositionInfoSource::createDefaultSource(parent);
}

} // namespace

DefaultLocationSource::DefaultLocationSource(SensorManager *sensorManager, QObject *parent)
    : AbstractSensorSource(sensorManager, SPT_DefaultLocation, parent)
{
    update_name(Translator::instance()->strDefaultLocationSource());
    if (!m_settings)
        return;
    connect(m_settings, &GlobalSettings::locationGpsComPortChanged, this,
            [](const QString &port) { qputenv(NMEA_SERIAL_PORT_VARIABLE, port.toLocal8Bit()); });
    // A port that the environment already names at start-up stays until the setting changes.
    if (qEnvironmentVariableIsEmpty(NMEA_SERIAL_PORT_VARIABLE))
        qputenv(NMEA_SERIAL_PORT_VARIABLE, m_settings->locationGpsComPort().toLocal8Bit());
}

DefaultLocationSource::~DefaultLocationSource() = default;

void DefaultLocationSource::setPlatformSourceFactory(PlatformSourceFactory factory)
{
    platformSourceFactory() = factory ? std::move(factory) : PlatformSourceFactory(createPlatformDefaultSource);
}

DefaultLocationSource::PlatformSourceFactory &DefaultLocationSource::platformSourceFactory()
{
    static PlatformSourceFactory factory(createPlatformDefaultSource);
    return factory;
}

bool DefaultLocationSource::isAvailable()
{
    if (m_platformSource)
        return true;
    std::unique_ptr<QGeoPositionInfoSource> probe(platformSourceFactory()(nullptr));
    return probe != nullptr;
}

void DefaultLocationSource::setApplicationActive(bool) {}

void DefaultLocationSource::start()
{
    update_isActive(true);
    if (m_platformSource) {
        m_platformSource->startUpdates();
        return;
    }
    m_platformSource = platformSourceFactory()(this);
    if (!m_platformSource) {
        // No positioning backend on this machine: the same as a source that fails at once.
        qCWarning(lcTracks) << "DefaultLocationSource: the platform offers no position source";
        if (isActive())
            emit errorMessage(Translator::instance()->strGPSError());
        stop();
        return;
    }
    connect(m_platformSource, QOverload<QGeoPositionInfoSource::Error>::of(&QGeoPositionInfoSource::error), this,
            &DefaultLocationSource::positionError);
    connect(m_platformSource, &QGeoPositionInfoSource::positionUpdated, this, &DefaultLocationSource::deliverPosition);
    connect(m_platformSource, &QGeoPositionInfoSource::updateTimeout, this,
            [this]() { positionError(QGeoPositionInfoSource::ClosedError); });
    m_platformSource->setPreferredPositioningMethods(QGeoPositionInfoSource::AllPositioningMethods);
    const int interval = m_settings ? m_settings->recordingMinLocationInterval() : 0;
    m_platformSource->setUpdateInterval(qMax(MINIMUM_UPDATE_INTERVAL_MS, interval));
    m_platformSource->startUpdates();
}

void DefaultLocationSource::stop()
{
    if (m_platformSource) {
        m_platformSource->stopUpdates();
        m_platformSource->deleteLater();
        m_platformSource.clear();
    }
    update_isActive(false);
}

void DefaultLocationSource::deactivate()
{
    if (isActive())
        stop();
}

void DefaultLocationSource::activate() {}

void DefaultLocationSource::positionError(QGeoPositionInfoSource::Error error)
{
    qCWarning(lcTracks).nospace() << "DefaultLocationSource error: " << int(error);
    if (error == QGeoPositionInfoSource::NoError)
        return;
    if (isActive())
        emit errorMessage(Translator::instance()->strGPSError());
    stop();
}

#include "moc_defaultlocationsource.cpp"

#pragma once

#include <functional>

#include <QGeoPositionInfoSource>
#include <QPointer>

#include "tracks/abstractsensorsource.h"

/// The platform's default position source of Qt Positioning. The serial port that the
/// platform's NMEA plugin reads is named by the environment variable "QT_NMEA_SERIAL_PORT",
/// which this source fills from the setting locationGpsComPort.
///
/// Lifecycle: the platform source exists only between start() and stop(); every start after
/// a stop creates a new one (so a changed recordingMinLocationInterval takes effect then). An
/// error or update time-out of the platform source, or a platform without any source, tells
/// the user (while active) and stops. GUI thread only.
class DefaultLocationSource : public AbstractSensorSource
{
    Q_OBJECT

public:
    /// Makes the platform source, with the given parent; null when the platform has none.
    using PlatformSourceFactory = std::function<QGeoPositionInfoSource *(QObject *parent)>;

    explicit DefaultLocationSource(SensorManager *sensorManager, QObject *parent = nullptr);
    ~DefaultLocationSource() override;

    /// Replaces how start() makes the platform source (tests inject a source of their own);
    /// an empty function restores QGeoPositionInfoSource::createDefaultSource.
    static void setPlatformSourceFactory(PlatformSourceFactory factory);

    /// The running platform source; null while stopped.
    QGeoPositionInfoSource *platformSource() const { return m_platformSource; }
    /// Whether the platform offers a position source: a running one, or one made and
    /// dropped again to find out.
    bool isAvailable() override;

public slots:
    void setApplicationActive(bool active) override;
    void start() override;
    void stop() override;
    void deactivate() override;
    void activate() override;

private slots:
    void positionError(QGeoPositionInfoSource::Error error);

private:
    static PlatformSourceFactory &platformSourceFactory();

    QPointer<QGeoPositionInfoSource> m_platformSource;
};

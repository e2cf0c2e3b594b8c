#pragma once

#include <QCompass>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>
#include <QSensorBackend>
#include <QSensorManager>
#include <QSettings>
#include <QStringList>
#include <QTcpServer>

#include <functional>

#include "online/livetrackingmanager.h"
#include "settings/globalsettings.h"
#include "tracks/defaultlocationsource.h"
#include "tracks/trackpoint.h"

// Helpers of the sensor manager, position source and endpoint tests.
namespace sensortest {

/// A live-tracking manager that records every hand-over as "live:<row id>:<force>:<distance>"
/// into a log shared with the test, so the order against other events shows.
class FakeLiveTrackingManager : public LiveTrackingManager
{
public:
    explicit FakeLiveTrackingManager(QStringList *log, QObject *parent = nullptr)
        : LiveTrackingManager(parent)
        , m_log(log)
    {
    }

    void handleNewTrackPoint(TrackPoint *point, bool force) override
    {
        m_log->append(QStringLiteral("live:%1:%2:%3")
                          .arg(point->dbRowId)
                          .arg(force ? QStringLiteral("force") : QStringLiteral("asked"))
                          .arg(double(point->distance)));
        points.append(*point);
    }

    QList<TrackPoint> points;

private:
    QStringList *m_log;
};

/// A platform position source that the test drives: counts its starts and stops and keeps
/// the update interval it was given.
class FakePositionSource : public QGeoPositionInfoSource
{
public:
    explicit FakePositionSource(QObject *parent)
        : QGeoPositionInfoSource(parent)
    {
        ++s_created;
    }

    QGeoPositionInfo lastKnownPosition(bool) const override { return QGeoPositionInfo(); }
    PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    int minimumUpdateInterval() const override { return 0; }
    Error error() const override { return NoError; }
    void startUpdates() override { ++startCount; }
    void stopUpdates() override { ++stopCount; }
    void requestUpdate(int) override {}

    void deliver(const QGeoPositionInfo &info) { emit positionUpdated(info); }
    void fail(Error error) { emit QGeoPositionInfoSource::error(error); }
    void timeOut() { emit updateTimeout(); }

    int startCount = 0;
    int stopCount = 0;

    static inline int s_created = 0;
    static inline FakePositionSource *s_last = nullptr;
};

/// A factory for DefaultLocationSource that makes fake sources and remembers the last one.
inline QGeoPositionInfoSource *makeFakeSource(QObject *parent)
{
    FakePositionSource::s_last = new FakePositionSource(parent);
    return FakePositionSource::s_last;
}

/// A compass that starts and stops and never reads anything.
class FakeCompassBackend : public QSensorBackend
{
public:
    explicit FakeCompassBackend(QSensor *sensor)
        : QSensorBackend(sensor)
    {
        setReading<QCompassReading>(&m_reading);
        addDataRate(1, 10);
    }
    void start() override {}
    void stop() override {}

private:
    QCompassReading m_reading;
};

class FakeCompassFactory : public QSensorBackendFactory
{
public:
    QSensorBackend *createBackend(QSensor *sensor) override { return new FakeCompassBackend(sensor); }
};

/// Makes the fake compass the default one: sensor managers made afterwards find a compass.
inline void useFakeCompass()
{
    static FakeCompassFactory factory;
    static const QByteArray name = "vordanthis.test.compass";
    if (!QSensorManager::isBackendRegistered(QCompass::type, name))
        QSensorManager::registerBackend(QCompass::type, name, &factory);
    QSensorManager::setDefaultBackend(QCompass::type, name);
}

/// A position at a coordinate and time (milliseconds since 1970) with optional attributes.
inline QGeoPositionInfo position(const QGeoCoordinate &coordinate, qint64 ms,
                                 const QList<QPair<QGeoPositionInfo::Attribute, double>> &attributes = {})
{
    QGeoPositionInfo info(coordinate, QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC));
    for (const auto &attribute : attributes)
        info.setAttribute(attribute.first, attribute.second);
    return info;
}

/// Fresh settings with their defaults: the store of the test's private HOME is emptied and
/// the settings object made anew.
inline GlobalSettings *freshSettings()
{
    delete GlobalSettings::instance();
    QSettings(QCoreApplication::organizationName(), QCoreApplication::applicationName()).clear();
    return GlobalSettings::instance();
}

/// Gives the test a settings store of its own name; false unless HOME is the private one
/// that CTest's runner makes (the tests empty the store).
inline bool useTestSettingsStore(const QString &applicationName)
{
    QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
    QCoreApplication::setApplicationName(applicationName);
    return QDir::homePath().startsWith(QDir::tempPath());
}

/// Before each test: fresh settings, and default sources that make fake platform sources.
inline GlobalSettings *resetSettingsAndSources()
{
    DefaultLocationSource::setPlatformSourceFactory(makeFakeSource);
    FakePositionSource::s_created = 0;
    FakePositionSource::s_last = nullptr;
    return freshSettings();
}

/// A loopback port that nothing listens on just now.
inline quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::Any, 0);
    return probe.serverPort();
}

} // namespace sensortest

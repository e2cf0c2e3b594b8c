// The platform's default position source: the serial-port variable, one platform source per
// start, its update interval, errors and time-outs, a platform without any source, and the
// positions of a recorded NMEA log played back through the sensor manager.

#include <QFile>
#include <QNmeaPositionInfoSource>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "support/testpaths.h"
#include "support/testwait.h"
#include "support/warningrecorder.h"
#include "tracks/defaultlocationsource.h"
#include "tracks/sensormanager.h"
#include "tracks/sensortestsupport.h"
#include "ui/translator.h"

using namespace sensortest;

namespace {

const char *const PORT_VARIABLE = "QT_NMEA_SERIAL_PORT";

} // namespace

class TestDefaultLocationSource : public QObject
{
    Q_OBJECT

private:
    GlobalSettings *m_settings = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY2(useTestSettingsStore(QStringLiteral("VordanthisSourceTest")),
                 "run through CTest: the test clears the settings store");
    }

    void init() { m_settings = resetSettingsAndSources(); }

    void cleanup() { DefaultLocationSource::setPlatformSourceFactory(nullptr); }

    void cleanupTestCase() { delete GlobalSettings::instance(); }

    void serialPortVariable_data()
    {
        QTest::addColumn<QVariant>("environment");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unset takes the default setting") << QVariant() << QString() << "COM10";
        QTest::newRow("unset takes the setting") << QVariant() << "/dev/ttyUSB1"
                                                 << "/dev/ttyUSB1";
        QTest::newRow("empty takes the setting") << QVariant(QString()) << "/dev/ttyUSB1"
                                                 << "/dev/ttyUSB1";
        QTest::newRow("set stays") << QVariant("/dev/ttyACM0") << "/dev/ttyUSB1"
                                   << "/dev/ttyACM0";
    }

    void serialPortVariable()
    {
        QFETCH(QVariant, environment);
        QFETCH(QString, setting);
        if (environment.isNull())
            qunsetenv(PORT_VARIABLE);
        else
            qputenv(PORT_VARIABLE, environment.toString().toLocal8Bit());
        if (!setting.isEmpty())
            m_settings->set_locationGpsComPort(setting);

        DefaultLocationSource source(nullptr);
        QTEST(qEnvironmentVariable(PORT_VARIABLE), "expected");
        QCOMPARE(source.pluginType(), SensorConstants::SPT_DefaultLocation);
        QCOMPARE(source.name(), Translator::instance()->strDefaultLocationSource());
        // A change of the setting always wins.
        m_settings->set_locationGpsComPort(QStringLiteral("/dev/ttyS7"));
        QCOMPARE(qEnvironmentVariable(PORT_VARIABLE), QStringLiteral("/dev/ttyS7"));
    }

    void oneStartOnePlatformSource()
    {
        DefaultLocationSource source(nullptr);
        QSignalSpy active(&source, &AbstractSensorSource::isActiveChanged);
        source.deactivate();
        source.activate();
        QCOMPARE(active.count(), 0);

        source.start();
        source.start();
        QCOMPARE(active.count(), 1);
        QCOMPARE(FakePositionSource::s_created, 1);
        QPointer<FakePositionSource> first = FakePositionSource::s_last;
        QCOMPARE(first->startCount, 2);
        QCOMPARE(first->parent(), &source);
        QCOMPARE(first->preferredPositioningMethods(), QGeoPositionInfoSource::AllPositioningMethods);

        source.deactivate();
        QVERIFY(!source.isActive());
        QCOMPARE(active.count(), 2);
        QCOMPARE(first->stopCount, 1);
        QVERIFY(!source.platformSource());
        TRY_VERIFY(first.isNull());

        // Every start after a stop makes a new one.
        source.start();
        QCOMPARE(FakePositionSource::s_created, 2);
        QCOMPARE(source.platformSource(), FakePositionSource::s_last);
    }

    void updateInterval_data()
    {
        QTest::addColumn<int>("minInterval");
        QTest::addColumn<int>("expected");
        QTest::newRow("250 ms gives the least, 1000 ms") << 250 << 1000;
        QTest::newRow("1000 ms") << 1000 << 1000;
        QTest::newRow("5000 ms") << 5000 << 5000;
    }

    void updateInterval()
    {
        QFETCH(int, minInterval);
        m_settings->set_recordingMinLocationInterval(minInterval);
        DefaultLocationSource source(nullptr);
        source.start();
        QTEST(FakePositionSource::s_last->updateInterval(), "expected");
        // Set only when the platform source is made.
        m_settings->set_recordingMinLocationInterval(7000);
        source.start();
        QTEST(FakePositionSource::s_last->updateInterval(), "expected");
    }

    void errors_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("timeOut");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QStringList>("events");
        const QStringList reported{"message after 1 warning", "inactive"};
        QTest::newRow("access error") << int(QGeoPositionInfoSource::AccessError) << false << true
                                      << "DefaultLocationSource error: 0" << reported;
        QTest::newRow("closed") << int(QGeoPositionInfoSource::ClosedError) << false << true
                                << "DefaultLocationSource error: 1" << reported;
        QTest::newRow("unknown source error") << int(QGeoPositionInfoSource::UnknownSourceError) << false << true
                                              << "DefaultLocationSource error: 2" << reported;
        QTest::newRow("update time-out") << 0 << true << true << "DefaultLocationSource error: 1" << reported;
        QTest::newRow("no error") << int(QGeoPositionInfoSource::NoError) << false << true
                                  << "DefaultLocationSource error: 3" << QStringList();
        QTest::newRow("error while inactive") << int(QGeoPositionInfoSource::AccessError) << false << false
                                              << "DefaultLocationSource error: 0" << QStringList();
    }

    void errors()
    {
        QFETCH(int, error);
        QFETCH(bool, timeOut);
        QFETCH(bool, active);
        QFETCH(QString, warning);
        DefaultLocationSource source(nullptr);
        source.start();
        QPointer<FakePositionSource> platform = FakePositionSource::s_last;
        if (!active)
            source.update_isActive(false);

        WarningRecorder warnings;
        QStringList events;
        connect(&source, &AbstractSensorSource::errorMessage, this, [&](const QString &message) {
            QCOMPARE(message, Translator::instance()->strGPSError());
            events << QStringLiteral("message after %1 warning").arg(warnings.warnings().size());
        });
        connect(&source, &AbstractSensorSource::isActiveChanged, this,
                [&](bool on) { events << (on ? "active" : "inactive"); });
        if (timeOut)
            platform->timeOut();
        else
            platform->fail(QGeoPositionInfoSource::Error(error));
        QCOMPARE(warnings.take(), QStringList{warning});
        QTEST(events, "events");
        const bool stopped = error != QGeoPositionInfoSource::NoError || timeOut;
        QCOMPARE(source.platformSource() == nullptr, stopped);
        QCOMPARE(source.isActive(), active && !stopped);
    }

    void platformWithoutSource()
    {
        DefaultLocationSource::setPlatformSourceFactory([](QObject *) { return nullptr; });
        DefaultLocationSource source(nullptr);
        QStringList events;
        connect(&source, &AbstractSensorSource::errorMessage, this, [&](const QString &message) {
            events << (message == Translator::instance()->strGPSError() ? "gps error" : message);
        });
        connect(&source, &AbstractSensorSource::isActiveChanged, this,
                [&](bool on) { events << (on ? "active" : "inactive"); });
        WarningRecorder warnings;
        source.start();
        QCOMPARE(events, QStringList({"active", "gps error", "inactive"}));
        QVERIFY(!source.isActive());
        QCOMPARE(warnings.take().size(), 1);
    }

    void nmeaLogPlayedBack()
    {
        DefaultLocationSource::setPlatformSourceFactory([](QObject *parent) {
            auto *source = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode, parent);
            auto *log = new QFile(testpaths::source(VORDANTHIS_TEST_DATA "/tracks/short.nmea"), source);
            log->open(QIODevice::ReadOnly);
            source->setDevice(log);
            return source;
        });
        SensorManager manager(nullptr);
        QSignalSpy updates(&manager, &SensorManager::currentGeoPositionInfoChanged);
        manager.startTracking();
        QCOMPARE(manager.gpsState(), SensorManager::GS_Waiting);
        const QDateTime last(QDate(2017, 7, 14), QTime(2, 40, 2), Qt::UTC);
        QTRY_COMPARE_WITH_TIMEOUT(manager.timestamp(), last, 10000);
        QCOMPARE(manager.gpsState(), SensorManager::GS_Ready);
        QVERIFY(qAbs(manager.currentGeoPosition().latitude() - (47.5 + 0.02 / 60)) < 1e-9);
        QVERIFY(qAbs(manager.currentGeoPosition().longitude() - 8.5) < 1e-9);
        // 2 knots.
        QVERIFY2(qAbs(manager.speed() - 3.704f) < 0.001f, qPrintable(QString::number(manager.speed())));
        QVERIFY(updates.count() >= 1);
        manager.stopTracking();
        QVERIFY(!manager.currentSource()->isActive());
    }
};

QTEST_GUILESS_MAIN(TestDefaultLocationSource)
#include "tst_defaultlocationsource.moc"

// The sensor manager: position values from updates, the users of the position and the
// state of the receiver, recording with its filters and its order (stored, appended,
// announced, handed on), the error and inactivity cascades, switching sources, a chosen
// kind without a source, live tracking on request, the compass and the endpoint token.

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

#include "core/storage/databasemanager.h"
#include "support/warningrecorder.h"
#include "tracks/abstractsensorsourcelist.h"
#include "tracks/defaultlocationsource.h"
#include "tracks/positiontcpserver.h"
#include "tracks/sensormanager.h"
#include "tracks/track.h"
#include "tracks/webserverlocationsource.h"
#include "tracks/sensortestsupport.h"
#include "ui/translator.h"

using namespace sensortest;

namespace {

const QGeoCoordinate START(47.5, 8.5, 400);
const qint64 T0 = 1500000000000LL;

double absent()
{
    return qQNaN();
}

} // namespace

class TestSensorManager : public QObject
{
    Q_OBJECT

private:
    GlobalSettings *m_settings = nullptr;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DatabaseManager> m_database;
    std::unique_ptr<FakeLiveTrackingManager> m_live;
    std::unique_ptr<SensorManager> m_manager;
    QStringList m_log;

    SensorManager *createManager()
    {
        m_manager.reset(new SensorManager(m_live.get()));
        m_manager->setDatabaseManager(m_database.get());
        return m_manager.get();
    }

    /// A stored track with the given number of stored segments, each with one stored point
    /// 10 s apart.
    Track *storedTrack(int segments)
    {
        auto *track = new Track(QDateTime::fromMSecsSinceEpoch(T0, Qt::UTC), "recorded", QString(), 0, 0, 0);
        track->setParent(m_manager.get());
        m_database->saveTrack(track);
        for (int i = 0; i < segments; ++i) {
            auto *segment = new TrackSegment();
            segment->points().append(new TrackPoint(START.atDistanceAndAzimuth(100.0 * i, 90),
                                                    QDateTime::fromMSecsSinceEpoch(T0 + 10000 * i)));
            track->trackSegments()->append(segment);
            m_database->saveTrackSegment(segment, track->dbRowId());
            m_database->insertTrackPoints(segment->points(), segment->dbRowId());
        }
        return track;
    }

    /// Starts recording into a new stored track and records two points 50 m and 5 s apart.
    Track *recordTwoPoints()
    {
        Track *track = storedTrack(0);
        m_manager->startTrackRecording(track);
        platformSource()->deliver(position(START, T0));
        platformSource()->deliver(position(START.atDistanceAndAzimuth(50, 0), T0 + 5000));
        return track;
    }

    int storedPoints(TrackSegment *segment) const
    {
        const QList<TrackPoint *> points = m_database->loadSegmentPoints(segment->dbRowId());
        qDeleteAll(points);
        return points.size();
    }

    static TrackSegment *lastSegment(Track *track)
    {
        return track->trackSegments()->at(track->trackSegments()->count() - 1);
    }

    FakePositionSource *platformSource() const { return FakePositionSource::s_last; }

    /// Records the users of the position and the messages into the log, in order.
    void logUsers()
    {
        connect(m_manager.get(), &SensorManager::isCourseTrackingChanged, this,
                [this](bool on) { m_log << QStringLiteral("courseTracking:%1").arg(on ? "true" : "false"); });
        connect(m_manager.get(), &SensorManager::isRecordingChanged, this,
                [this](bool on) { m_log << QStringLiteral("recording:%1").arg(on ? "true" : "false"); });
        connect(m_manager.get(), &SensorManager::isTrackingChanged, this,
                [this](bool on) { m_log << QStringLiteral("tracking:%1").arg(on ? "true" : "false"); });
        connect(m_manager.get(), &SensorManager::showErrorMessage, this,
                [this](const QString &message) { m_log << QStringLiteral("message:") + message; });
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(useTestSettingsStore(QStringLiteral("VordanthisSensorTest")),
                 "run through CTest: the test clears the settings store");
    }

    void init()
    {
        m_settings = resetSettingsAndSources();
        m_dir.reset(new QTemporaryDir);
        m_database.reset(new DatabaseManager(m_dir->filePath("maindb.sqlite")));
        QVERIFY(m_database->isOpen());
        m_log.clear();
        m_live.reset(new FakeLiveTrackingManager(&m_log));
    }

    void cleanup()
    {
        m_manager.reset();
        m_live.reset();
        m_database.reset();
        m_dir.reset();
        DefaultLocationSource::setPlatformSourceFactory(nullptr);
    }

    void cleanupTestCase() { delete GlobalSettings::instance(); }

    void construction()
    {
        SensorManager *manager = createManager();
        QCOMPARE(manager->gpsState(), SensorManager::GS_Idle);
        QCOMPARE(manager->horizontalAccuracy(), 1000.0f);
        QVERIFY(!manager->currentGeoPosition().isValid());
        QVERIFY(manager->timestamp().isNull());
        QCOMPARE(manager->activeLocationListenersCount(), 0);
        AbstractSensorSourceList *sources = manager->locationSensorList();
        QCOMPARE(sources->count(), 2);
        QCOMPARE(sources->at(0)->pluginType(), SensorConstants::SPT_DefaultLocation);
        QCOMPARE(sources->at(0)->name(), Translator::instance()->strDefaultLocationSource());
        QCOMPARE(sources->at(1)->pluginType(), SensorConstants::SPT_WebserverLocation);
        QCOMPARE(sources->at(1)->name(), Translator::instance()->strWebserverLocationSource());
        QCOMPARE(manager->currentSource(), sources->at(0));
        QVERIFY(!sources->at(0)->isActive() && !sources->at(1)->isActive());
        QCOMPARE(FakePositionSource::s_created, 0);
        QVERIFY(QMetaType::type("GpsState") != QMetaType::UnknownType);
        QVERIFY(QMetaType::type("QGeoPositionInfo") != QMetaType::UnknownType);
    }

    void positionValues_data()
    {
        QTest::addColumn<double>("groundSpeed");
        QTest::addColumn<double>("direction");
        QTest::addColumn<double>("accuracy");
        QTest::addColumn<double>("altitude");
        QTest::addColumn<float>("speed");
        QTest::addColumn<float>("expectedAltitude");
        QTest::addColumn<double>("heading");
        QTest::addColumn<float>("horizontalAccuracy");

        QTest::newRow("no attributes, no altitude")
            << absent() << absent() << absent() << absent() << 0.0f << 0.0f << 0.0 << 100.0f;
        QTest::newRow("2.5 m/s is 9 km/h") << 2.5 << absent() << absent() << absent() << 9.0f << 0.0f << 0.0 << 100.0f;
        QTest::newRow("3000 m/s is implausible")
            << 3000.0 << absent() << absent() << absent() << 0.0f << 0.0f << 0.0 << 100.0f;
        QTest::newRow("negative speed") << -1.0 << absent() << absent() << absent() << 0.0f << 0.0f << 0.0 << 100.0f;
        QTest::newRow("altitude 408") << absent() << absent() << absent() << 408.0 << 0.0f << 408.0f << 0.0 << 100.0f;
        QTest::newRow("altitude 120000") << absent() << absent() << absent() << 120000.0 << 0.0f << 0.0f << 0.0
                                         << 100.0f;
        QTest::newRow("altitude -10001") << absent() << absent() << absent() << -10001.0 << 0.0f << 0.0f << 0.0
                                         << 100.0f;
        QTest::newRow("direction 90") << absent() << 90.0 << absent() << absent() << 0.0f << 0.0f << 90.0 << 100.0f;
        QTest::newRow("direction 400") << absent() << 400.0 << absent() << absent() << 0.0f << 0.0f << 0.0 << 100.0f;
        QTest::newRow("accuracy as delivered")
            << absent() << absent() << 100.5 << absent() << 0.0f << 0.0f << 0.0 << 100.5f;
    }

    void positionValues()
    {
        QFETCH(double, groundSpeed);
        QFETCH(double, direction);
        QFETCH(double, accuracy);
        QFETCH(double, altitude);
        QList<QPair<QGeoPositionInfo::Attribute, double>> attributes;
        if (!std::isnan(groundSpeed))
            attributes.append({QGeoPositionInfo::GroundSpeed, groundSpeed});
        if (!std::isnan(direction))
            attributes.append({QGeoPositionInfo::Direction, direction});
        if (!std::isnan(accuracy))
            attributes.append({QGeoPositionInfo::HorizontalAccuracy, accuracy});
        const QGeoCoordinate coordinate(47.5, 8.5, altitude);

        SensorManager *manager = createManager();
        manager->updateGeoPosition(position(coordinate, T0, attributes));
        QTEST(manager->speed(), "speed");
        QTEST(manager->altitude(), "expectedAltitude");
        QTEST(manager->heading(), "heading");
        QTEST(manager->horizontalAccuracy(), "horizontalAccuracy");
        QCOMPARE(manager->currentGeoPosition(), coordinate);
        QCOMPARE(manager->timestamp(), QDateTime::fromMSecsSinceEpoch(T0, Qt::UTC));
        QCOMPARE(manager->gpsState(), SensorManager::GS_Ready);
    }

    void signalsPerUpdate()
    {
        SensorManager *manager = createManager();
        QStringList order;
        const auto record = [&order, manager](auto signal, const char *name) {
            connect(manager, signal, manager, [&order, name]() { order << QString::fromLatin1(name); });
        };
        record(&SensorManager::gpsStateChanged, "gpsState");
        record(&SensorManager::currentGeoPositionInfoChanged, "info");
        record(&SensorManager::currentGeoPositionChanged, "position");
        record(&SensorManager::timestampChanged, "timestamp");
        record(&SensorManager::altitudeChanged, "altitude");
        record(&SensorManager::speedChanged, "speed");
        record(&SensorManager::headingChanged, "heading");
        record(&SensorManager::horizontalAccuracyChanged, "accuracy");
        const QList<QPair<QGeoPositionInfo::Attribute, double>> attributes{{QGeoPositionInfo::GroundSpeed, 2.5},
                                                                           {QGeoPositionInfo::Direction, 10},
                                                                           {QGeoPositionInfo::HorizontalAccuracy, 5}};

        manager->updateGeoPosition(position(START, T0, attributes));
        QCOMPARE(order, QStringList(
                            {"gpsState", "info", "position", "timestamp", "altitude", "speed", "heading", "accuracy"}));
        order.clear();
        manager->updateGeoPosition(position(START.atDistanceAndAzimuth(10, 0), T0 + 1000, attributes));
        QCOMPARE(order, QStringList({"info", "position", "timestamp"}));
        order.clear();

        // Invalid updates leave no trace: an invalid coordinate, or no time.
        manager->updateGeoPosition(position(QGeoCoordinate(91, 8.5), T0 + 2000));
        manager->updateGeoPosition(QGeoPositionInfo(START, QDateTime()));
        QVERIFY(order.isEmpty());
        QCOMPARE(manager->timestamp(), QDateTime::fromMSecsSinceEpoch(T0 + 1000, Qt::UTC));
    }

    void accuracyFilter_data()
    {
        QTest::addColumn<double>("accuracy");
        QTest::addColumn<bool>("recorded");
        QTest::newRow("none given counts as 100") << absent() << true;
        QTest::newRow("100 equals the minimum") << 100.0 << true;
        QTest::newRow("100.5 is too coarse") << 100.5 << false;
    }

    void accuracyFilter()
    {
        QFETCH(double, accuracy);
        QFETCH(bool, recorded);
        SensorManager *manager = createManager();
        Track *track = storedTrack(0);
        manager->startTrackRecording(track);
        QList<QPair<QGeoPositionInfo::Attribute, double>> attributes;
        if (!std::isnan(accuracy))
            attributes.append({QGeoPositionInfo::HorizontalAccuracy, accuracy});
        platformSource()->deliver(position(START, T0, attributes));
        QCOMPARE(lastSegment(track)->points().size(), recorded ? 1 : 0);
        QCOMPARE(storedPoints(lastSegment(track)), recorded ? 1 : 0);
        QCOMPARE(m_live->points.size(), recorded ? 1 : 0);
    }

    void recordingFilters_data()
    {
        QTest::addColumn<int>("minDistance");
        QTest::addColumn<int>("minInterval");
        QTest::addColumn<double>("metres");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("recorded");

        QTest::newRow("0.5 m apart") << 1 << 1000 << 0.5 << 2000 << false;
        QTest::newRow("same coordinate 2 s later") << 1 << 1000 << 0.0 << 2000 << true;
        QTest::newRow("5 m after 400 ms") << 1 << 1000 << 5.0 << 400 << false;
        QTest::newRow("5 m after exactly the interval") << 1 << 1000 << 5.0 << 1000 << true;
        QTest::newRow("no filters") << 0 << 0 << 0.5 << 0 << true;
    }

    void recordingFilters()
    {
        QFETCH(int, minDistance);
        QFETCH(int, minInterval);
        QFETCH(double, metres);
        QFETCH(int, delayMs);
        QFETCH(bool, recorded);
        m_settings->set_recordingMinLocationDistance(minDistance);
        m_settings->set_recordingMinLocationInterval(minInterval);
        SensorManager *manager = createManager();
        Track *track = storedTrack(0);
        manager->startTrackRecording(track);
        const QGeoCoordinate second = START.atDistanceAndAzimuth(metres, 0);

        platformSource()->deliver(position(START, T0));
        QCOMPARE(track->duration(), qlonglong(0));
        QCOMPARE(track->distance(), 0.0f);
        platformSource()->deliver(position(second, T0 + delayMs));
        TrackSegment *segment = lastSegment(track);
        QCOMPARE(segment->points().size(), recorded ? 2 : 1);
        QCOMPARE(storedPoints(segment), recorded ? 2 : 1);
        QCOMPARE(m_live->points.size(), recorded ? 2 : 1);
        // The position values follow every update, recorded or not.
        QCOMPARE(manager->currentGeoPosition(), second);
        if (recorded) {
            QCOMPARE(segment->points().last()->distance, float(second.distanceTo(START)));
            QCOMPARE(track->duration(), qlonglong(delayMs));
            QCOMPARE(track->distance(), float(second.distanceTo(START)));
        } else {
            QCOMPARE(track->duration(), qlonglong(0));
        }
    }

    void filteredPositionLeavesNoTrace()
    {
        SensorManager *manager = createManager();
        Track *track = storedTrack(0);
        manager->startTrackRecording(track);
        platformSource()->deliver(position(START, T0));
        platformSource()->deliver(position(START.atDistanceAndAzimuth(5, 0), T0 + 400));
        // The next update is compared with the first point again.
        const QGeoCoordinate third = START.atDistanceAndAzimuth(10, 0);
        platformSource()->deliver(position(third, T0 + 1500));
        TrackSegment *segment = lastSegment(track);
        QCOMPARE(segment->points().size(), 2);
        QCOMPARE(segment->points().at(1)->distance, float(third.distanceTo(START)));
        QCOMPARE(track->duration(), qlonglong(1500));
    }

    void recordingOrder()
    {
        SensorManager *manager = createManager();
        Track *track = storedTrack(0);
        manager->startTrackRecording(track);
        QCOMPARE(track->trackSegments()->count(), 1);
        TrackSegment *segment = lastSegment(track);
        QVERIFY(segment->dbRowId() > 0);
        QCOMPARE(segment->parent(), track->trackSegments());

        connect(track, &Track::distanceChanged, this, [this]() { m_log << "distance"; });
        connect(track, &Track::durationChanged, this, [this]() { m_log << "duration"; });
        connect(track, &Track::trackPointAdded, this, [this, segment](const QGeoCoordinate &coordinate, int index) {
            // Announced once stored and appended.
            QCOMPARE(coordinate, segment->points().last()->coordinate());
            m_log << QStringLiteral("added:%1:rows=%2").arg(index).arg(storedPoints(segment));
        });

        const QGeoCoordinate second = START.atDistanceAndAzimuth(100, 0);
        platformSource()->deliver(position(START, T0, {{QGeoPositionInfo::GroundSpeed, 2.5}}));
        platformSource()->deliver(position(second, T0 + 2000));
        QCOMPARE(segment->points().size(), 2);
        const qlonglong first = segment->points().at(0)->dbRowId;
        const qlonglong next = segment->points().at(1)->dbRowId;
        QVERIFY(first > 0 && next > first);
        QCOMPARE(
            m_log,
            QStringList({QStringLiteral("added:0:rows=1"), QStringLiteral("live:%1:asked:0").arg(first), "distance",
                         "duration", QStringLiteral("added:1:rows=2"),
                         QStringLiteral("live:%1:asked:%2").arg(next).arg(double(float(second.distanceTo(START))))}));

        // The point keeps the coordinate as delivered and the values of the update.
        const TrackPoint *point = segment->points().at(0);
        QCOMPARE(point->altitude(), 400.0);
        QCOMPARE(point->speed, 9.0f);
        QCOMPARE(point->time, QDateTime::fromMSecsSinceEpoch(T0, Qt::UTC));
    }

    void implausibleAltitudeKeptInThePoint()
    {
        SensorManager *manager = createManager();
        Track *track = storedTrack(0);
        manager->startTrackRecording(track);
        platformSource()->deliver(position(QGeoCoordinate(47.5, 8.5, 120000), T0));
        QCOMPARE(manager->altitude(), 0.0f);
        QCOMPARE(lastSegment(track)->points().at(0)->altitude(), 120000.0);
    }

    void recordingContinuesTheLastSegment()
    {
        SensorManager *manager = createManager();
        Track *track = storedTrack(2);
        QSignalSpy added(track, &Track::trackPointAdded);
        manager->startTrackRecording(track);
        QCOMPARE(track->trackSegments()->count(), 2);
        const QGeoCoordinate next = START.atDistanceAndAzimuth(100, 90).atDistanceAndAzimuth(50, 0);
        platformSource()->deliver(position(next, T0 + 12000));
        TrackSegment *segment = lastSegment(track);
        QCOMPARE(segment->points().size(), 2);
        QCOMPARE(storedPoints(segment), 2);
        QCOMPARE(added.count(), 1);
        QCOMPARE(added.at(0).at(1).toInt(), 2);
        // Measured from the last point of the segment.
        QCOMPARE(track->duration(), qlonglong(2000));
        QCOMPARE(segment->points().at(1)->distance, float(next.distanceTo(segment->points().at(0)->coordinate())));
    }

    void recordingStoresWhatIsNotStored_data()
    {
        QTest::addColumn<bool>("trackStored");
        QTest::addColumn<bool>("segmentGiven");
        QTest::newRow("unstored last segment") << true << true;
        QTest::newRow("unstored track without segment") << false << false;
        QTest::newRow("unstored track and segment") << false << true;
    }

    void recordingStoresWhatIsNotStored()
    {
        QFETCH(bool, trackStored);
        QFETCH(bool, segmentGiven);
        SensorManager *manager = createManager();
        auto *track = new Track(QDateTime::fromMSecsSinceEpoch(T0, Qt::UTC), "new", QString(), 0, 0, 0, QColor(), 4,
                                1.0f, QString(), -1, manager);
        if (trackStored)
            m_database->saveTrack(track);
        if (segmentGiven)
            track->trackSegments()->append(new TrackSegment());
        manager->startTrackRecording(track);
        QVERIFY(track->dbRowId() > 0);
        TrackSegment *segment = lastSegment(track);
        QVERIFY(segment->dbRowId() > 0);
        platformSource()->deliver(position(START, T0));
        QCOMPARE(storedPoints(segment), 1);
    }

    void trackingFollowsRecording_data()
    {
        QTest::addColumn<int>("delay");
        QTest::addColumn<QString>("then");
        QTest::newRow("recording goes on") << 0 << "wait";
        QTest::newRow("recording stopped within the delay") << 0 << "stop";
        // An hour: tracking cannot start while the test looks, however slow the machine.
        QTest::newRow("tracking waits for the delay") << 3600000 << "look";
    }

    void trackingFollowsRecording()
    {
        QFETCH(int, delay);
        QFETCH(QString, then);
        SensorManager *manager = createManager();
        QCOMPARE(manager->trackingStartDelay(), 500);
        manager->setTrackingStartDelay(delay);
        manager->startTrackRecording(storedTrack(0));
        QVERIFY(!manager->isTracking());
        QVERIFY(manager->isTrackingStartPending());
        QCOMPARE(manager->gpsState(), SensorManager::GS_Waiting);
        QCOMPARE(platformSource()->startCount, 1);
        if (then == "stop") {
            manager->stopTrackRecording();
            QCOMPARE(manager->gpsState(), SensorManager::GS_Idle);
            QTRY_VERIFY_WITH_TIMEOUT(!manager->isTrackingStartPending(), 20000);
            QVERIFY(!manager->isTracking());
            QCOMPARE(manager->activeLocationListenersCount(), 0);
        } else if (then == "look") {
            QTest::qWait(100);
            QVERIFY(manager->isTrackingStartPending());
            QVERIFY(!manager->isTracking());
            QCOMPARE(manager->activeLocationListenersCount(), 1);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(manager->isTracking(), 20000);
            QVERIFY(!manager->isTrackingStartPending());
            QCOMPARE(manager->activeLocationListenersCount(), 2);
            QCOMPARE(FakePositionSource::s_created, 1);
        }
    }

    void sourceEndsEveryUse_data()
    {
        QTest::addColumn<bool>("error");
        QTest::newRow("error") << true;
        QTest::newRow("inactive by itself") << false;
    }

    void sourceEndsEveryUse()
    {
        QFETCH(bool, error);
        SensorManager *manager = createManager();
        manager->startTracking();
        manager->startCourseTracking();
        recordTwoPoints();
        QCOMPARE(manager->activeLocationListenersCount(), 3);
        logUsers();

        WarningRecorder warnings;
        if (error)
            platformSource()->fail(QGeoPositionInfoSource::AccessError);
        else
            manager->currentSource()->stop();
        QStringList expected{"courseTracking:false", "recording:false", "tracking:false"};
        if (error)
            expected << QStringLiteral("message:") + Translator::instance()->strGPSError();
        QCOMPARE(m_log.mid(m_log.size() - expected.size()), expected);
        QCOMPARE(manager->gpsState(), SensorManager::GS_Idle);
        QVERIFY(!manager->currentSource()->isActive());
        QCOMPARE(manager->activeLocationListenersCount(), 0);
        // Recording ended properly: the track row carries what was recorded.
        bool ok = false;
        const QList<Track *> stored = m_database->loadTracks(&ok);
        QVERIFY(ok);
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.at(0)->duration(), qlonglong(5000));
        qDeleteAll(stored);
    }

    void switchingWhileRecording()
    {
        SensorManager *manager = createManager();
        Track *track = recordTwoPoints();
        QTRY_VERIFY_WITH_TIMEOUT(manager->isTracking(), 20000);
        m_log.clear();
        logUsers();

        m_settings->set_locationPluginType(SensorConstants::SPT_WebserverLocation);
        QCOMPARE(m_log, QStringList({"recording:false", "tracking:false"}));
        auto *webserver = qobject_cast<WebserverLocationSource *>(manager->currentSource());
        QVERIFY(webserver);
        QVERIFY(!webserver->isActive());
        QVERIFY(!webserver->server()->isListening());
        QCOMPARE(manager->gpsState(), SensorManager::GS_Idle);
        bool ok = false;
        const QList<Track *> stored = m_database->loadTracks(&ok);
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.at(0)->duration(), qlonglong(5000));
        QCOMPARE(stored.at(0)->distance(), track->distance());
        qDeleteAll(stored);
    }

    void usersOfThePosition()
    {
        SensorManager *manager = createManager();
        manager->startTracking();
        QCOMPARE(manager->gpsState(), SensorManager::GS_Waiting);
        QCOMPARE(platformSource()->startCount, 1);
        platformSource()->deliver(position(START, T0));
        QCOMPARE(manager->gpsState(), SensorManager::GS_Ready);

        // Another user while the source delivers: the position again, no second start.
        QSignalSpy positions(manager, &SensorManager::currentGeoPositionChanged);
        manager->startCourseTracking();
        QCOMPARE(positions.count(), 1);
        manager->startTracking();
        QCOMPARE(positions.count(), 2);
        QCOMPARE(positions.at(1).at(0).value<QGeoCoordinate>(), START);
        QCOMPARE(FakePositionSource::s_created, 1);
        QCOMPARE(platformSource()->startCount, 1);

        manager->startTrackRecording(storedTrack(0));
        QCOMPARE(manager->activeLocationListenersCount(), 3);
        // Stopping one user keeps the source for the others.
        manager->stopTracking();
        manager->stopCourseTracking();
        QVERIFY(manager->currentSource()->isActive());
        QCOMPARE(manager->gpsState(), SensorManager::GS_Ready);
        QCOMPARE(manager->activeLocationListenersCount(), 1);
        manager->stopTrackRecording();
        QVERIFY(!manager->currentSource()->isActive());
        QCOMPARE(manager->gpsState(), SensorManager::GS_Idle);
        QCOMPARE(manager->activeLocationListenersCount(), 0);
    }

    void noSourceOfTheChosenKind_data()
    {
        QTest::addColumn<QString>("use");
        QTest::newRow("tracking") << "tracking";
        QTest::newRow("course tracking") << "courseTracking";
        QTest::newRow("recording") << "recording";
    }

    void noSourceOfTheChosenKind()
    {
        QFETCH(QString, use);
        m_settings->set_locationPluginType(SensorConstants::SPT_DefaultCompass);
        {
            WarningRecorder warnings;
            createManager();
            QVERIFY(warnings.take().contains("Plugin not found. This should never happen!"));
        }
        SensorManager *manager = m_manager.get();
        QVERIFY(!manager->currentSource());
        logUsers();
        WarningRecorder warnings;
        if (use == "tracking")
            manager->startTracking();
        else if (use == "courseTracking")
            manager->startCourseTracking();
        else
            manager->startTrackRecording(storedTrack(0));
        QCOMPARE(m_log, QStringList({use + ":true", use + ":false",
                                     QStringLiteral("message:") + Translator::instance()->strGPSError()}));
        QCOMPARE(manager->gpsState(), SensorManager::GS_Idle);
        QCOMPARE(FakePositionSource::s_created, 0);
        // A recording's delayed start of tracking finds the recording ended.
        QTRY_VERIFY_WITH_TIMEOUT(!manager->isTrackingStartPending(), 20000);
        QCOMPARE(manager->activeLocationListenersCount(), 0);
    }

    void platformWithoutSource()
    {
        DefaultLocationSource::setPlatformSourceFactory([](QObject *) { return nullptr; });
        SensorManager *manager = createManager();
        logUsers();
        WarningRecorder warnings;
        manager->startTracking();
        QCOMPARE(m_log, QStringList({"tracking:true", "tracking:false",
                                     QStringLiteral("message:") + Translator::instance()->strGPSError()}));
        QVERIFY(!manager->currentSource()->isActive());
        QCOMPARE(manager->gpsState(), SensorManager::GS_Idle);
    }

    void liveTrackingOnRequest()
    {
        SensorManager *manager = createManager();
        QSignalSpy messages(manager, &SensorManager::showErrorMessage);
        QVERIFY(!manager->addCurrentPositionToLiveTracking());
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), Translator::instance()->strErrorNoValidPositionAvailable());
        QVERIFY(m_log.isEmpty());

        manager->updateGeoPosition(position(START, T0));
        QVERIFY(manager->addCurrentPositionToLiveTracking());
        QCOMPARE(m_log, QStringList{"live:-1:force:0"});
        QCOMPARE(m_live->points.at(0).coordinate(), START);

        // Without a live-tracking manager there is nobody to tell.
        m_live.reset();
        QVERIFY(manager->addCurrentPositionToLiveTracking());
    }

    void withoutStorageNothingIsRecorded()
    {
        SensorManager *manager = createManager();
        Track *track = storedTrack(0);
        manager->startTrackRecording(track);
        manager->setDatabaseManager(nullptr);
        WarningRecorder warnings;
        platformSource()->deliver(position(START, T0));
        QCOMPARE(warnings.take(), QStringList{"Track, segment, settings, or DB nullptr or invalid position"});
        QVERIFY(lastSegment(track)->points().isEmpty());
        manager->stopTrackRecording();
        WarningRecorder more;
        manager->processQueuedPoints();
        QCOMPARE(more.take(), QStringList{"track is null in processQueuedPoints()"});
    }

    void queuedPointsRefreshTheTrack()
    {
        SensorManager *manager = createManager();
        Track *track = storedTrack(0);
        manager->startTrackRecording(track);
        QSignalSpy distance(track, &Track::distanceChanged);
        QSignalSpy duration(track, &Track::durationChanged);
        manager->processQueuedPoints();
        QCOMPARE(distance.count(), 1);
        QCOMPARE(duration.count(), 1);
    }

    void compassOnThisMachine()
    {
        SensorManager *manager = createManager();
        if (manager->isCompassSupported())
            QSKIP("this machine has a compass backend");
        QSignalSpy messages(manager, &SensorManager::showErrorMessage);
        QSignalSpy active(manager, &SensorManager::isCompassActiveChanged);
        manager->startCompass();
        QVERIFY(!manager->isCompassActive());
        QCOMPARE(active.count(), 2);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), Translator::instance()->strCompassError());
        // The setting turning on starts it too; the application becoming active as well.
        m_settings->set_showMagneticCompass(true);
        QCOMPARE(messages.count(), 2);
        manager->setApplicationActive(true);
        QCOMPARE(messages.count(), 3);
        manager->setApplicationActive(false);
        QCOMPARE(messages.count(), 3);
        manager->stopCompass();
        QVERIFY(!manager->isCompassActive());
    }

    void activeApplicationRepeatsThePosition()
    {
        SensorManager *manager = createManager();
        manager->startTracking();
        platformSource()->deliver(position(START, T0));
        QSignalSpy positions(manager, &SensorManager::currentGeoPositionChanged);
        manager->setApplicationActive(false);
        QCOMPARE(positions.count(), 0);
        manager->setApplicationActive(true);
        QCOMPARE(positions.count(), 1);
        QVERIFY(manager->currentSource()->isActive());
    }

    void endpointToken()
    {
        const QString token = SensorManager::createLocationWebserverToken();
        QVERIFY2(QRegularExpression("^[0-9a-f]{32}$").match(token).hasMatch(), qPrintable(token));
        QVERIFY(SensorManager::createLocationWebserverToken() != token);

        m_settings->set_locationWebserverPort(5123);
        SensorManager *manager = createManager();
        const QRegularExpression withoutToken("^http://[^/:]+:5123/\\?lat=\\{lat\\}&lon=\\{lon\\}&ts=\\{ts\\}$");
        QVERIFY2(withoutToken.match(manager->locationWebserverRequestTemplate()).hasMatch(),
                 qPrintable(manager->locationWebserverRequestTemplate()));
        m_settings->set_locationWebserverToken(token);
        QVERIFY(manager->locationWebserverRequestTemplate().endsWith(
            QStringLiteral(":5123/?token=%1&lat={lat}&lon={lon}&ts={ts}").arg(token)));
    }
};

QTEST_GUILESS_MAIN(TestSensorManager)
#include "tst_sensormanager.moc"

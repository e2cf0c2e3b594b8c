#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "core/storage/databasemanager.h"
#include "search/routinginstruction.h"
#include "settings/globalsettings.h"
#include "tracks/trackpoint.h"
#include "ui/translator.h"
#include "waypoints/trackwaypoint.h"
#include "waypoints/trackwaypointlist.h"

#include "trackguidancetestsupport.h"

#include <cmath>
#include <memory>

using guidancetest::Leg;
using guidancetest::TestTrackRoutingProvider;

namespace {

constexpr double STEP = 50.0;
constexpr double NORTH = 0.0;
constexpr double EAST = 90.0;
constexpr double SOUTH = 180.0;
constexpr double WEST = 270.0;

/// 18 steps north and 18 east, 50 m each: one right turn 900 m from the start.
QList<QGeoCoordinate> rightAngle()
{
    return guidancetest::walk({{NORTH, 18}, {EAST, 18}}, STEP);
}

/// The point `metres` along the track's first leg (north of the origin).
QGeoCoordinate onFirstLeg(double metres)
{
    return guidancetest::origin().atDistanceAndAzimuth(metres, NORTH);
}

/// A coordinate whose measured distance from `from` is `metres` or, where rounding allows no
/// exact hit, the nearest one below it.
QGeoCoordinate atDistance(const QGeoCoordinate &from, double metres, double azimuth)
{
    double step = metres;
    QGeoCoordinate to = from.atDistanceAndAzimuth(step, azimuth);
    for (int i = 0; i < 1000 && from.distanceTo(to) > metres; ++i) {
        step = std::nextafter(step, 0.0);
        to = from.atDistanceAndAzimuth(step, azimuth);
    }
    return to;
}

} // namespace

Q_DECLARE_METATYPE(QList<guidancetest::Leg>)

/// Guidance along a track: the one-second throttle, waypoint, route-range and turn alerts,
/// stored instructions, reversal, edits of the guided track while guidance runs, and the
/// stored settings.
class TestTrackGuidance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startWithoutTrackStaysStopped();
    void stoppedIgnoresPositions();
    void throttle();
    void waypointAtDistance_data();
    void waypointAtDistance();
    void waypointCount();
    void deletedWaypointSkipped();
    void routeRange_data();
    void routeRange();
    void routeRangeInterval();
    void turnDetection_data();
    void turnDetection();
    void turnAnnouncedOnceWithDistance_data();
    void turnAnnouncedOnceWithDistance();
    void turnSound();
    void turnBehindUser();
    void routeInstructions();
    void reverseSwapsTurns();
    void twoPointTrackAnnouncesWaypointsOnly();
    void pointRemovedWhileRouting();
    void pointsUnloadedWhileRouting();
    void trackDeletedWhileRouting();

    void storedRoundTrip();
    void soundFileStoredWithPlaceholder();
    void storedValuesBounded_data();
    void storedValuesBounded();

private:
    std::unique_ptr<TestTrackRoutingProvider> startedOn(Track *track);
    void processDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QTemporaryDir m_dir;
    GlobalSettings *m_settings = nullptr;
};

void TestTrackGuidance::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(m_dir.isValid());
    DatabaseManager::init(m_dir.path(), QStringLiteral("guidance.db"));
    QVERIFY(DatabaseManager::instance() && DatabaseManager::instance()->isOpen());
    m_settings = GlobalSettings::instance();
    QVERIFY(m_settings);
}

void TestTrackGuidance::init()
{
    m_settings->set_distanceMetric(UnitConstants::Metric);
}

void TestTrackGuidance::cleanup()
{
    processDeletes();
}

std::unique_ptr<TestTrackRoutingProvider> TestTrackGuidance::startedOn(Track *track)
{
    auto provider = std::make_unique<TestTrackRoutingProvider>();
    provider->initialize();
    provider->setTrack(track);
    provider->startRouting();
    provider->takeSaid();
    return provider;
}

void TestTrackGuidance::startWithoutTrackStaysStopped()
{
    TestTrackRoutingProvider provider;
    provider.initialize();
    QSignalSpy states(&provider, &AbstractRoutingProvider::routingStateChanged);
    provider.startRouting();
    QCOMPARE(provider.routingState(), AbstractRoutingProvider::RS_Stopped);
    QCOMPARE(states.count(), 0);
}

void TestTrackGuidance::stoppedIgnoresPositions()
{
    auto track = guidancetest::makeTrack(rightAngle());
    auto *hut = new TrackWaypoint(onFirstLeg(300));
    hut->update_name(QStringLiteral("Hut"));
    track->waypointsSource()->append(hut);
    auto provider = startedOn(track.get());
    provider->stopRouting();
    QCOMPARE(provider->routingState(), AbstractRoutingProvider::RS_Stopped);
    provider->positionAt(2000000, onFirstLeg(300));
    QVERIFY(provider->takeSaid().isEmpty());
}

void TestTrackGuidance::throttle()
{
    auto track = guidancetest::makeTrack(rightAngle());
    auto *hut = new TrackWaypoint(onFirstLeg(300));
    hut->update_name(QStringLiteral("Hut"));
    track->waypointsSource()->append(hut);
    auto provider = startedOn(track.get());
    provider->setWaypointMaxCount(0);
    const QGeoCoordinate near = onFirstLeg(300);
    const qint64 t = 5000000;

    provider->positionAt(t, near);
    QCOMPARE(provider->takeSaid().size(), 1);
    provider->positionAt(t + 999, near);
    QVERIFY(provider->takeSaid().isEmpty());
    // The ignored position did not move the last evaluation.
    provider->positionAt(t + 1000, near);
    QCOMPARE(provider->takeSaid().size(), 1);

    // The clock goes back: nothing until it has passed the last evaluation again.
    provider->positionAt(t - 60000, near);
    QVERIFY(provider->takeSaid().isEmpty());
    provider->positionAt(t + 1999, near);
    QVERIFY(provider->takeSaid().isEmpty());
    provider->positionAt(t + 2000, near);
    QCOMPARE(provider->takeSaid().size(), 1);
}

void TestTrackGuidance::waypointAtDistance_data()
{
    QTest::addColumn<double>("metres");
    QTest::addColumn<bool>("announced");

    QTest::newRow("at the waypoint") << 0.0 << true;
    QTest::newRow("150 m") << 150.0 << true;
    QTest::newRow("exactly 200 m") << 200.0 << true;
    QTest::newRow("201 m") << 201.0 << false;
}

void TestTrackGuidance::waypointAtDistance()
{
    QFETCH(double, metres);
    QFETCH(bool, announced);

    auto track = guidancetest::makeTrack(rightAngle());
    auto *hut = new TrackWaypoint(onFirstLeg(300));
    hut->update_name(QStringLiteral("Hut"));
    track->waypointsSource()->append(hut);
    auto provider = startedOn(track.get());

    const QGeoCoordinate position = atDistance(hut->position(), metres, WEST);
    QVERIFY(hut->position().distanceTo(position) <= metres);
    QVERIFY(hut->position().distanceTo(position) > metres - 1e-6);
    provider->positionAt(provider->now + 1000, position);
    const QStringList expected = announced ? QStringList{QStringLiteral("Close to waypoint 'Hut'.")} : QStringList();
    QCOMPARE(provider->takeSaid(), expected);
}

void TestTrackGuidance::waypointCount()
{
    auto track = guidancetest::makeTrack(rightAngle());
    auto *hut = new TrackWaypoint(onFirstLeg(300));
    hut->update_name(QStringLiteral("Hut"));
    track->waypointsSource()->append(hut);
    auto provider = startedOn(track.get());
    QCOMPARE(provider->waypointMaxCount(), 1);

    qint64 t = provider->now + 1000;
    provider->positionAt(t, onFirstLeg(250));
    QCOMPARE(provider->takeSaid(), QStringList{QStringLiteral("Close to waypoint 'Hut'.")});
    for (double metres : {280.0, 300.0, 320.0}) {
        t += 1000;
        provider->positionAt(t, onFirstLeg(metres));
    }
    QVERIFY(provider->takeSaid().isEmpty());

    // A new start counts anew; with no limit every evaluation near the waypoint announces it.
    provider->setWaypointMaxCount(0);
    provider->startRouting();
    for (double metres : {280.0, 300.0, 320.0}) {
        t += 1000;
        provider->positionAt(t, onFirstLeg(metres));
    }
    QCOMPARE(provider->takeSaid().size(), 3);

    // A sound instead of the text.
    provider->setWaypointUseSound(true);
    provider->setWaypointSoundFile(QStringLiteral("/sounds/hut.wav"));
    t += 1000;
    provider->positionAt(t, onFirstLeg(300));
    QVERIFY(provider->takeSaid().isEmpty());
    QCOMPARE(provider->player()->calls, QStringList{QStringLiteral("setMedia file:///sounds/hut.wav")});
}

void TestTrackGuidance::deletedWaypointSkipped()
{
    auto track = guidancetest::makeTrack(rightAngle());
    auto *hut = new TrackWaypoint(onFirstLeg(300));
    hut->update_name(QStringLiteral("Hut"));
    track->waypointsSource()->append(hut);
    auto provider = startedOn(track.get());

    track->waypointsSource()->remove(hut);
    processDeletes();
    provider->positionAt(provider->now + 1000, onFirstLeg(300));
    QVERIFY(provider->takeSaid().isEmpty());
}

void TestTrackGuidance::routeRange_data()
{
    QTest::addColumn<double>("offTrack");
    QTest::addColumn<bool>("announced");

    QTest::newRow("on the track") << 0.0 << false;
    // The measured distance of a position placed 100 m off lies a hair above 100 m.
    QTest::newRow("at the lower end") << 99.999 << false;
    QTest::newRow("just above the lower end") << 100.01 << true;
    QTest::newRow("500 m") << 500.0 << true;
    QTest::newRow("just below the upper end") << 999.99 << true;
    QTest::newRow("1000 m") << 1000.0 << false;
    QTest::newRow("3 km") << 3000.0 << false;
}

void TestTrackGuidance::routeRange()
{
    QFETCH(double, offTrack);
    QFETCH(bool, announced);

    // A straight track 2 km to the north; the user is west of its middle.
    auto track = guidancetest::makeTrack(guidancetest::walk({{NORTH, 40}}, STEP));
    auto provider = startedOn(track.get());
    const QGeoCoordinate beside = onFirstLeg(1025).atDistanceAndAzimuth(offTrack, WEST);
    provider->positionAt(provider->now + 10000, beside);
    const QStringList expected = announced ? QStringList{QStringLiteral("Route range left!")} : QStringList();
    QCOMPARE(provider->takeSaid(), expected);
}

void TestTrackGuidance::routeRangeInterval()
{
    auto track = guidancetest::makeTrack(guidancetest::walk({{NORTH, 40}}, STEP));
    auto provider = startedOn(track.get());
    const qint64 start = provider->now;
    const QGeoCoordinate off = onFirstLeg(1000).atDistanceAndAzimuth(500, EAST);

    QStringList said;
    for (qint64 t = start + 1000; t <= start + 35000; t += 1000) {
        provider->positionAt(t, off);
        if (!provider->takeSaid().isEmpty())
            said << QString::number((t - start) / 1000);
    }
    // Nothing within 10 s of the start, then every 10 s while the user stays off the track.
    QCOMPARE(said, QStringList({QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30")}));

    provider->setCorridorUseSound(true);
    provider->setCorridorSoundFile(QStringLiteral("/sounds/off.wav"));
    provider->positionAt(start + 40000, off);
    QCOMPARE(provider->player()->calls, QStringList{QStringLiteral("setMedia file:///sounds/off.wav")});
}

void TestTrackGuidance::turnDetection_data()
{
    QTest::addColumn<QList<Leg>>("legs");
    QTest::addColumn<int>("threshold");
    QTest::addColumn<int>("turns");

    const QList<Leg> straight{{NORTH, 20}};
    const auto bend = [](double change) { return QList<Leg>{{NORTH, 10}, {change, 10}}; };

    QTest::newRow("straight line") << straight << 45 << 0;
    QTest::newRow("bend of 30 degrees") << bend(30) << 45 << 0;
    QTest::newRow("right angle, right") << bend(EAST) << 45 << 1;
    QTest::newRow("right angle, left") << bend(WEST) << 45 << 1;
    QTest::newRow("bend of 60 degrees") << bend(60) << 45 << 1;
    QTest::newRow("hairpin of 170 degrees") << bend(170) << 45 << 0;
    QTest::newRow("right angles 40 m apart") << QList<Leg>{{NORTH, 10}, {EAST, 1}, {SOUTH, 10}} << 45 << 1;
    QTest::newRow("right angles 100 m apart") << QList<Leg>{{NORTH, 10}, {EAST, 2}, {SOUTH, 10}} << 45 << 2;
    QTest::newRow("threshold 80, right angle") << bend(EAST) << 80 << 1;
    QTest::newRow("threshold 80, bend of 85 degrees") << bend(85) << 80 << 1;
    QTest::newRow("threshold 80, bend of 60 degrees") << bend(60) << 80 << 0;
    QTest::newRow("threshold 80, bend of 105 degrees") << bend(105) << 80 << 0;
}

void TestTrackGuidance::turnDetection()
{
    QFETCH(QList<Leg>, legs);
    QFETCH(int, threshold);
    QFETCH(int, turns);

    // The right angles 40 m apart need steps of 40 m.
    const double step = QByteArray(QTest::currentDataTag()).contains("40 m") ? 40.0 : STEP;
    auto track = guidancetest::makeTrack(guidancetest::walk(legs, step));
    TestTrackRoutingProvider provider;
    provider.initialize();
    provider.setTurnAngle(threshold);
    provider.setTrack(track.get());
    provider.startRouting();
    QCOMPARE(provider.turnNodeCount(), turns);
    QCOMPARE(provider.trackPointNodeCount(), track->getAllPoints().size() - 2);
}

void TestTrackGuidance::turnAnnouncedOnceWithDistance_data()
{
    QTest::addColumn<double>("turnAzimuth");
    QTest::addColumn<int>("metric");
    QTest::addColumn<QString>("expected");

    QTest::newRow("left, metric") << WEST << int(UnitConstants::Metric) << "Turn left in '150 meters'.";
    QTest::newRow("right, metric") << EAST << int(UnitConstants::Metric) << "Turn right in '150 meters'.";
    QTest::newRow("left, imperial") << WEST << int(UnitConstants::Imperial) << "Turn left in '493 feet'.";
}

void TestTrackGuidance::turnAnnouncedOnceWithDistance()
{
    QFETCH(double, turnAzimuth);
    QFETCH(int, metric);
    QFETCH(QString, expected);

    m_settings->set_distanceMetric(UnitConstants::DistanceMetric(metric));
    auto track = guidancetest::makeTrack(guidancetest::walk({{NORTH, 18}, {turnAzimuth, 18}}, STEP));
    auto provider = startedOn(track.get());
    provider->setTurnAlerts(true);

    qint64 t = provider->now;
    // 250 m before the turn: beyond the alert distance of 200 m.
    provider->positionAt(t += 1000, onFirstLeg(650));
    QVERIFY(provider->takeSaid().isEmpty());
    // 150.4 m before it along the track.
    provider->positionAt(t += 1000, onFirstLeg(749.6));
    QCOMPARE(provider->takeSaid(), QStringList{expected});
    // Once per turn.
    provider->positionAt(t += 1000, onFirstLeg(800));
    provider->positionAt(t += 1000, onFirstLeg(880));
    QVERIFY(provider->takeSaid().isEmpty());
}

void TestTrackGuidance::turnSound()
{
    auto track = guidancetest::makeTrack(guidancetest::walk({{NORTH, 18}, {WEST, 18}}, STEP));
    auto provider = startedOn(track.get());
    provider->setTurnAlerts(true);
    provider->setTurnUseSound(true);
    provider->setTurnSoundFileLeft(QStringLiteral("/sounds/left.wav"));
    provider->setTurnSoundFileRight(QStringLiteral("/sounds/right.wav"));
    provider->positionAt(provider->now + 1000, onFirstLeg(800));
    QVERIFY(provider->takeSaid().isEmpty());
    QCOMPARE(provider->player()->calls, QStringList{QStringLiteral("setMedia file:///sounds/left.wav")});
}

void TestTrackGuidance::turnBehindUser()
{
    auto track = guidancetest::makeTrack(rightAngle());
    auto provider = startedOn(track.get());
    provider->setTurnAlerts(true);
    // 50 m past the turn, on the second leg: the turn is 50 m away but behind.
    const QGeoCoordinate past = onFirstLeg(900).atDistanceAndAzimuth(50, EAST);
    provider->positionAt(provider->now + 1000, past);
    QVERIFY(provider->takeSaid().isEmpty());
}

void TestTrackGuidance::routeInstructions()
{
    auto track = guidancetest::makeTrack(guidancetest::walk({{NORTH, 40}}, STEP));
    RoutingInstruction near(RoutingInstruction::RI_TurnLeft, onFirstLeg(500), QStringLiteral("Turn left onto Alpweg"));
    near.setDistance(30.0);
    RoutingInstruction far(RoutingInstruction::RI_TurnRight, onFirstLeg(1500), QStringLiteral("Turn right onto Ried"));
    far.setDistance(300.0);
    track->getRoutingInstructions() << near << far;

    auto provider = startedOn(track.get());
    QVERIFY(provider->useRouteInstructions());
    QCOMPARE(provider->turnNodeCount(), 2);
    provider->setTurnAlerts(true);
    // The stored texts are spoken even when sounds are asked for.
    provider->setTurnUseSound(true);
    provider->setTurnSoundFileLeft(QStringLiteral("/sounds/left.wav"));

    qint64 t = provider->now;
    provider->positionAt(t += 1000, onFirstLeg(440));
    QVERIFY(provider->takeSaid().isEmpty());
    provider->positionAt(t += 1000, onFirstLeg(460));
    QCOMPARE(provider->takeSaid(), QStringList{QStringLiteral("Turn left onto Alpweg")});
    provider->positionAt(t += 1000, onFirstLeg(1190));
    QVERIFY(provider->takeSaid().isEmpty());
    provider->positionAt(t += 1000, onFirstLeg(1210));
    QCOMPARE(provider->takeSaid(), QStringList{QStringLiteral("Turn right onto Ried")});
    QVERIFY(provider->player()->calls.isEmpty());
}

void TestTrackGuidance::reverseSwapsTurns()
{
    auto track = guidancetest::makeTrack(rightAngle());
    auto provider = startedOn(track.get());
    provider->setTurnAlerts(true);
    qint64 t = provider->now;
    provider->positionAt(t += 1000, onFirstLeg(750));
    QCOMPARE(provider->takeSaid(), QStringList{QStringLiteral("Turn right in '150 meters'.")});

    // Reversing restarts guidance from the other end: the same corner is now a left turn.
    track->set_reverse(true);
    QCOMPARE(provider->routingState(), AbstractRoutingProvider::RS_Routing);
    const QGeoCoordinate beforeCorner = onFirstLeg(900).atDistanceAndAzimuth(150, EAST);
    provider->positionAt(t += 1000, beforeCorner);
    QCOMPARE(provider->takeSaid(), QStringList{QStringLiteral("Turn left in '150 meters'.")});
}

void TestTrackGuidance::twoPointTrackAnnouncesWaypointsOnly()
{
    auto track = guidancetest::makeTrack(guidancetest::walk({{NORTH, 1}}, 1000.0));
    auto *hut = new TrackWaypoint(onFirstLeg(500));
    hut->update_name(QStringLiteral("Hut"));
    track->waypointsSource()->append(hut);
    auto provider = startedOn(track.get());
    provider->setTurnAlerts(true);
    QCOMPARE(provider->trackPointNodeCount(), 0);
    QCOMPARE(provider->turnNodeCount(), 0);

    provider->positionAt(provider->now + 20000, onFirstLeg(500).atDistanceAndAzimuth(150, EAST));
    QCOMPARE(provider->takeSaid(), QStringList{QStringLiteral("Close to waypoint 'Hut'.")});
    provider->positionAt(provider->now + 20000, onFirstLeg(500).atDistanceAndAzimuth(500, EAST));
    QVERIFY(provider->takeSaid().isEmpty());
}

void TestTrackGuidance::pointRemovedWhileRouting()
{
    auto track = guidancetest::makeTrack(rightAngle());
    auto provider = startedOn(track.get());
    provider->setTurnAlerts(true);
    const int before = provider->guidedPointCount();

    // The point editor deletes the point, then reports it.
    TrackSegment *segment = track->trackSegments()->at(0);
    delete segment->points().takeAt(5);
    emit track->trackPointRemoved(5);
    QCOMPARE(provider->guidedPointCount(), before - 1);
    QCOMPARE(provider->trackPointNodeCount(), before - 3);

    // Guidance goes on along the current points.
    provider->positionAt(provider->now + 1000, onFirstLeg(750));
    QCOMPARE(provider->takeSaid(), QStringList{QStringLiteral("Turn right in '150 meters'.")});
    QCOMPARE(provider->routingState(), AbstractRoutingProvider::RS_Routing);

    // The path reloaded: the last announced turn is forgotten with the data it came from.
    emit track->trackReloadPath();
    provider->positionAt(provider->now + 2000, onFirstLeg(800));
    QCOMPARE(provider->takeSaid(), QStringList{QStringLiteral("Turn right in '100 meters'.")});
}

void TestTrackGuidance::pointsUnloadedWhileRouting()
{
    auto track = guidancetest::makeTrack(rightAngle());
    auto *hut = new TrackWaypoint(onFirstLeg(300));
    hut->update_name(QStringLiteral("Hut"));
    track->waypointsSource()->append(hut);
    auto provider = startedOn(track.get());
    provider->setTurnAlerts(true);

    track->trackSegments()->clear();
    track->update_trackPointsLoaded(false);
    QCOMPARE(provider->guidedPointCount(), 0);
    QCOMPARE(provider->trackPointNodeCount(), 0);
    QCOMPARE(provider->turnNodeCount(), 0);
    provider->positionAt(provider->now + 20000, onFirstLeg(750));
    QVERIFY(provider->takeSaid().isEmpty());
    QCOMPARE(provider->routingState(), AbstractRoutingProvider::RS_Routing);

    // Loaded again, the points are guided along again; the waypoint's count was kept.
    guidancetest::appendSegment(track.get(), rightAngle());
    QCOMPARE(provider->guidedPointCount(), rightAngle().size());
    provider->positionAt(provider->now + 21000, onFirstLeg(750));
    QCOMPARE(provider->takeSaid(), QStringList{QStringLiteral("Turn right in '150 meters'.")});
}

void TestTrackGuidance::trackDeletedWhileRouting()
{
    auto track = guidancetest::makeTrack(rightAngle());
    auto provider = startedOn(track.get());
    provider->setTurnAlerts(true);
    track.reset();
    QCOMPARE(provider->routingState(), AbstractRoutingProvider::RS_Stopped);
    QCOMPARE(provider->guidedPointCount(), 0);
    provider->startRouting();
    QCOMPARE(provider->routingState(), AbstractRoutingProvider::RS_Stopped);
    provider->positionAt(provider->now + 20000, onFirstLeg(750));
    QVERIFY(provider->takeSaid().isEmpty());
}

void TestTrackGuidance::storedRoundTrip()
{
    QTemporaryDir sounds;
    QVERIFY(sounds.isValid());
    const QString soundFile = sounds.filePath(QStringLiteral("beep.wav"));
    QFile file(soundFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    TestTrackRoutingProvider provider;
    provider.initialize();
    const QVariantMap defaults = provider.toMap();
    QCOMPARE(defaults.size(), 6 + 21);
    QCOMPARE(defaults.value(QStringLiteral("t_wptxt")).toString(), Translator::instance()->strSpeak_CloseToWaypoint());
    QCOMPARE(defaults.value(QStringLiteral("t_coralertint")).toInt(), 10);

    provider.setWaypointAlerts(false);
    provider.setWaypointDistance(321);
    provider.setWaypointMaxCount(4);
    provider.setWaypointText(QStringLiteral("Near %1"));
    provider.setWaypointUseSound(true);
    provider.setWaypointSoundFile(soundFile);
    provider.setCorridorAlerts(false);
    provider.setCorridorText(QStringLiteral("Off"));
    provider.setCorridorUseSound(true);
    provider.setCorridorSoundFile(soundFile);
    provider.setCorridorAlertInterval(30);
    provider.setCorridorFrom(50);
    provider.setCorridorTo(700);
    provider.setTurnAlerts(true);
    provider.setTurnUseSound(true);
    provider.setTurnTextLeft(QStringLiteral("Left %1"));
    provider.setTurnTextRight(QStringLiteral("Right %1"));
    provider.setTurnSoundFileLeft(soundFile);
    provider.setTurnSoundFileRight(soundFile);
    provider.setTurnAlertDistance(120);
    provider.setTurnAngle(60);
    QVERIFY(DatabaseManager::instance()->saveStorageItem(&provider));

    TestTrackRoutingProvider prototype;
    const QList<AbstractDatabaseStorageItem *> loaded = DatabaseManager::instance()->loadStorageItems(&prototype);
    QCOMPARE(loaded.size(), 1);
    auto *copy = qobject_cast<TrackRoutingProvider *>(loaded.first());
    QVERIFY(copy);
    QCOMPARE(copy->toMap(), provider.toMap());
    QCOMPARE(copy->waypointSoundFile(), soundFile);
    QVERIFY(!copy->useRouteInstructions());
    QVERIFY(DatabaseManager::instance()->deleteStorageItem(copy));
    qDeleteAll(loaded);
}

void TestTrackGuidance::soundFileStoredWithPlaceholder()
{
    const QString root = m_settings->appRootPath();
    QVERIFY(QDir().mkpath(root));
    const QString soundFile = root + QStringLiteral("/guidance-test.wav");
    QFile file(soundFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    TestTrackRoutingProvider provider;
    provider.initialize();
    provider.setWaypointSoundFile(soundFile);
    const QVariantMap map = provider.toMap();
    QCOMPARE(map.value(QStringLiteral("t_wpsndfile")).toString(), QStringLiteral("/::REPLACE_ME::/guidance-test.wav"));

    TestTrackRoutingProvider loaded;
    loaded.initialize();
    loaded.loadFromMap(map);
    QCOMPARE(loaded.waypointSoundFile(), soundFile);
    QFile::remove(soundFile);
}

void TestTrackGuidance::storedValuesBounded_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("loaded");

    const Translator *texts = Translator::instance();
    QTest::newRow("empty route-range text")
        << "t_cortxt" << QVariant(QString()) << QVariant(texts->strSpeak_CorridorLeft());
    QTest::newRow("empty left-turn text")
        << "t_rttextleft" << QVariant(QString()) << QVariant(texts->strSpeak_TurnLeft());
    QTest::newRow("text of 1001 characters")
        << "t_wptxt" << QVariant(QString(1001, QLatin1Char('x'))) << QVariant(texts->strSpeak_CloseToWaypoint());
    QTest::newRow("text of 1000 characters")
        << "t_wptxt" << QVariant(QString(1000, QLatin1Char('x'))) << QVariant(QString(1000, QLatin1Char('x')));
    QTest::newRow("sound that is no file")
        << "t_wpsndfile" << QVariant(QStringLiteral("/no/such/sound.wav")) << QVariant(QString());
    QTest::newRow("sound that is a folder") << "t_corsndfile" << QVariant(QDir::tempPath()) << QVariant(QString());
    QTest::newRow("angle above 80") << "t_rtangle" << QVariant(500) << QVariant(80);
    QTest::newRow("angle below 10") << "t_rtangle" << QVariant(-4) << QVariant(10);
    QTest::newRow("negative distance") << "t_wpdist" << QVariant(-5) << QVariant(3);
    QTest::newRow("distance too far") << "t_corto" << QVariant(1000000) << QVariant(10000);
    QTest::newRow("count above 1000") << "t_wpcnt" << QVariant(5000) << QVariant(1000);
    QTest::newRow("interval of 0") << "t_coralertint" << QVariant(0) << QVariant(10);
    QTest::newRow("number as text") << "t_rtalertdist" << QVariant(QStringLiteral("abc")) << QVariant(3);
}

void TestTrackGuidance::storedValuesBounded()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, loaded);

    TestTrackRoutingProvider provider;
    provider.initialize();
    provider.loadFromMap({{key, stored}});
    QCOMPARE(provider.toMap().value(key), loaded);
}

QTEST_MAIN(TestTrackGuidance)

#include "tst_trackroutingprovider.moc"

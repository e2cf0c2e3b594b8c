// Guidance along a synthetic winding track of 100,000 points (one about every 15 metres, with
// a right angle every 500 points) and 200 waypoints, with turn alerts on:
// - start: TrackRoutingProvider::startRouting (turn detection and the three trees) followed by
//   the first evaluated position, which builds the trees, against a bare loop that inserts the
//   same points into one QKDTree and asks it once for the nearest node;
// - evaluate: one evaluated position (waypoint, route-range and turn checks) against three bare
//   nearest() calls on trees of the same nodes, over the same 1,000 positions near the track.
// The summary prints both pairs and their ratios. Goals: the start within 3x of the bare
// build, an evaluation within 5x of the bare searches.
// Usage: bench_trackguidance [QTest options]

#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>
#include <QtMath>

#include "search/geokdtreedistancemetric.h"
#include "search/qkdtree.h"
#include "search/qkdtreenode.h"
#include "search/trackroutingprovider.h"
#include "tests/search/trackguidancetestsupport.h"
#include "tracks/track.h"
#include "waypoints/trackwaypoint.h"
#include "waypoints/trackwaypointlist.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace {

constexpr int POINTS = 100000;
constexpr int WAYPOINTS = 200;
constexpr int POSITIONS = 1000;

/// A provider without speech and sound output whose clock moves one second per reading.
class SilentProvider : public TrackRoutingProvider
{
public:
    SilentProvider()
    {
        setClock([this]() { return m_now += 1000; });
    }
    AbstractDatabaseStorageItem *createInstance() override { return new SilentProvider; }
    void evaluate(const QGeoCoordinate &position) { updatePosition(position, 0.0); }

protected:
    SpeechEngine *createSpeechEngine() override { return nullptr; }
    SoundPlayer *createSoundPlayer() override { return nullptr; }

private:
    qint64 m_now = 1000000000;
};

QList<QGeoCoordinate> windingTrack()
{
    QList<QGeoCoordinate> points;
    points.reserve(POINTS);
    QGeoCoordinate at(46.0, 9.0);
    double azimuth = 30.0;
    for (int i = 0; i < POINTS; ++i) {
        points.append(at);
        if (i % 500 == 499)
            azimuth += 90.0 * ((i / 500) % 2 == 0 ? 1 : -1);
        at = at.atDistanceAndAzimuth(15.0, azimuth + 20.0 * qSin(i / 40.0));
    }
    return points;
}

std::unique_ptr<Track> makeTrack(const QList<QGeoCoordinate> &coordinates)
{
    std::unique_ptr<Track> track = guidancetest::makeTrack(coordinates);
    for (int i = 0; i < WAYPOINTS; ++i)
        track->waypointsSource()->append(new TrackWaypoint(coordinates.at(i * (POINTS / WAYPOINTS))));
    return track;
}

QVector<double> keyOf(const QGeoCoordinate &coordinate)
{
    return {coordinate.longitude(), coordinate.latitude()};
}

std::unique_ptr<QKDTree> bareTree(const QList<QGeoCoordinate> &coordinates)
{
    auto tree = std::make_unique<QKDTree>(2, true, new GeoKDTreeDistanceMetric);
    for (const QGeoCoordinate &coordinate : coordinates)
        tree->insert(new QKDTreeNode(keyOf(coordinate)));
    return tree;
}

} // namespace

class BenchTrackGuidance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void start();
    void bareBuild();
    void evaluate();
    void bareSearches();
    void summary();

private:
    QList<QGeoCoordinate> m_points;
    QList<QGeoCoordinate> m_positions;
    std::unique_ptr<Track> m_track;
};

void BenchTrackGuidance::initTestCase()
{
    m_points = windingTrack();
    m_track = makeTrack(m_points);
    QRandomGenerator random(17);
    for (int i = 0; i < POSITIONS; ++i) {
        const QGeoCoordinate &at = m_points.at(random.bounded(POINTS));
        m_positions.append(at.atDistanceAndAzimuth(random.bounded(300.0), random.bounded(360.0)));
    }
}

void BenchTrackGuidance::start()
{
    SilentProvider provider;
    provider.initialize();
    provider.setTurnAlerts(true);
    provider.setTrack(m_track.get());
    QBENCHMARK
    {
        provider.startRouting();
        provider.evaluate(m_positions.first());
    }
    QCOMPARE(provider.trackPointNodeCount(), POINTS - 2);
    QVERIFY(provider.turnNodeCount() > 0);
    qInfo("turns found: %d", provider.turnNodeCount());
}

void BenchTrackGuidance::bareBuild()
{
    QBENCHMARK
    {
        const std::unique_ptr<QKDTree> tree = bareTree(m_points);
        QKDTreeNode *node = nullptr;
        tree->nearest(m_positions.first(), &node);
        QVERIFY(node);
    }
}

void BenchTrackGuidance::evaluate()
{
    SilentProvider provider;
    provider.initialize();
    provider.setTurnAlerts(true);
    provider.setWaypointMaxCount(0);
    provider.setTrack(m_track.get());
    provider.startRouting();
    provider.evaluate(m_positions.first());
    QBENCHMARK
    {
        for (const QGeoCoordinate &position : qAsConst(m_positions))
            provider.evaluate(position);
    }
}

void BenchTrackGuidance::bareSearches()
{
    QList<QGeoCoordinate> waypoints;
    for (int i = 0; i < WAYPOINTS; ++i)
        waypoints.append(m_points.at(i * (POINTS / WAYPOINTS)));
    SilentProvider provider;
    provider.initialize();
    provider.setTrack(m_track.get());
    provider.startRouting();
    QList<QGeoCoordinate> turns = provider.turnPositions();
    const std::unique_ptr<QKDTree> waypointTree = bareTree(waypoints);
    const std::unique_ptr<QKDTree> pointTree = bareTree(m_points.mid(1, POINTS - 2));
    const std::unique_ptr<QKDTree> turnTree = bareTree(turns);
    QKDTreeNode *node = nullptr;
    waypointTree->nearest(m_positions.first(), &node);
    pointTree->nearest(m_positions.first(), &node);
    turnTree->nearest(m_positions.first(), &node);
    double checksum = 0.0;
    QBENCHMARK
    {
        for (const QGeoCoordinate &position : qAsConst(m_positions)) {
            waypointTree->nearest(position, &node);
            checksum += node->getKey().at(0);
            pointTree->nearest(position, &node);
            checksum += node->getKey().at(0);
            turnTree->nearest(position, &node);
            checksum += node->getKey().at(0);
        }
    }
    QVERIFY(checksum != 0.0);
}

void BenchTrackGuidance::summary()
{
    const auto median = [](const std::function<void()> &run) {
        QVector<qint64> times;
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer timer;
            timer.start();
            run();
            times.append(timer.nsecsElapsed());
        }
        std::sort(times.begin(), times.end());
        return double(times.at(2)) / 1e6;
    };

    SilentProvider provider;
    provider.initialize();
    provider.setTurnAlerts(true);
    provider.setWaypointMaxCount(0);
    provider.setTrack(m_track.get());
    const double startMs = median([&]() {
        provider.startRouting();
        provider.evaluate(m_positions.first());
    });
    const double bareBuildMs = median([&]() {
        const std::unique_ptr<QKDTree> tree = bareTree(m_points);
        QKDTreeNode *node = nullptr;
        tree->nearest(m_positions.first(), &node);
    });

    const double evaluateMs = median([&]() {
        for (const QGeoCoordinate &position : qAsConst(m_positions))
            provider.evaluate(position);
    });
    QList<QGeoCoordinate> waypoints;
    for (int i = 0; i < WAYPOINTS; ++i)
        waypoints.append(m_points.at(i * (POINTS / WAYPOINTS)));
    const std::unique_ptr<QKDTree> waypointTree = bareTree(waypoints);
    const std::unique_ptr<QKDTree> pointTree = bareTree(m_points.mid(1, POINTS - 2));
    const std::unique_ptr<QKDTree> turnTree = bareTree(provider.turnPositions());
    QKDTreeNode *node = nullptr;
    const double bareSearchMs = median([&]() {
        for (const QGeoCoordinate &position : qAsConst(m_positions)) {
            waypointTree->nearest(position, &node);
            pointTree->nearest(position, &node);
            turnTree->nearest(position, &node);
        }
    });

    qInfo("start: %.1f ms, bare build and one search: %.1f ms, ratio %.2f", startMs, bareBuildMs,
          startMs / bareBuildMs);
    qInfo("evaluation: %.2f us, three bare searches: %.2f us, ratio %.2f", evaluateMs * 1000.0 / POSITIONS,
          bareSearchMs * 1000.0 / POSITIONS, evaluateMs / bareSearchMs);
}

QTEST_MAIN(BenchTrackGuidance)

#include "bench_trackguidance.moc"

#include <QRandomGenerator>
#include <QTest>
#include <QtMath>

#include "search/geokdtreedistancemetric.h"
#include "search/qkdtree.h"
#include "search/qkdtreedistancemetric.h"
#include "search/qkdtreenode.h"
#include "search/routingkdtreenode.h"
#include "search/trackpointkdtreenode.h"
#include "search/waypointkdtreenode.h"
#include "tracks/trackpoint.h"
#include "waypoints/trackwaypoint.h"

#include <cmath>
#include <limits>
#include <memory>

Q_DECLARE_METATYPE(QVector<double>)

namespace {

/// The smallest distance from key to any of the keys, by a scan.
double scanNearest(const QKDTreeDistanceMetric &metric, const QVector<QVector<double>> &keys,
                   const QVector<double> &key)
{
    double best = std::numeric_limits<double>::infinity();
    for (const QVector<double> &candidate : keys)
        best = std::min(best, metric.distance(candidate, key));
    return best;
}

QVector<double> randomKey(QRandomGenerator &random, double lonMin, double lonMax, double latMin, double latMax)
{
    return {lonMin + random.generateDouble() * (lonMax - lonMin), latMin + random.generateDouble() * (latMax - latMin)};
}

} // namespace

/// The k-d tree: refusals, nearest against a scan with both metrics (also across the 180th
/// meridian and near the poles), the great-circle metric, and the three node kinds.
class TestQKDTree : public QObject
{
    Q_OBJECT

private slots:
    void insertRefusals_data();
    void insertRefusals();
    void emptyTree();
    void nearestDimensionMismatch();
    void invalidPosition();
    void clearThenInsertAgain();

    void nearestMatchesScan_data();
    void nearestMatchesScan();
    void sortedTrackNearAntimeridian();

    void greatCircleDistance_data();
    void greatCircleDistance();
    void greatCircleDimensionWarning();

    void trackPointSegments_data();
    void trackPointSegments();
    void trackPointSegmentOfNoLength();
    void waypointNode();
    void routingNode();
};

void TestQKDTree::insertRefusals_data()
{
    QTest::addColumn<bool>("nullNode");
    QTest::addColumn<QVector<double>>("key");
    QTest::addColumn<bool>("allowDuplicates");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("errorText");

    const QVector<double> existing{10.0, 20.0};
    QTest::newRow("null node") << true << QVector<double>() << false << false << "Cannot add null node";
    QTest::newRow("three coordinates") << false << QVector<double>{1.0, 2.0, 3.0} << false << false
                                       << "Node dimension 3 does not match tree dimension 2";
    QTest::newRow("one coordinate") << false << QVector<double>{1.0} << true << false
                                    << "Node dimension 1 does not match tree dimension 2";
    QTest::newRow("duplicate refused") << false << existing << false << false << "Cannot add duplicate";
    QTest::newRow("duplicate allowed") << false << existing << true << true << QString();
    QTest::newRow("new key") << false << QVector<double>{10.0, 20.5} << false << true << QString();
}

void TestQKDTree::insertRefusals()
{
    QFETCH(bool, nullNode);
    QFETCH(QVector<double>, key);
    QFETCH(bool, allowDuplicates);
    QFETCH(bool, accepted);
    QFETCH(QString, errorText);

    QKDTree tree(2, allowDuplicates);
    QVERIFY(tree.insert(new QKDTreeNode({10.0, 20.0})));
    std::unique_ptr<QKDTreeNode> node(nullNode ? nullptr : new QKDTreeNode(key));
    QString error;
    QCOMPARE(tree.insert(node.get(), &error), accepted);
    QCOMPARE(error, errorText);
    if (accepted)
        node.release();
    QCOMPARE(tree.size(), accepted ? 2 : 1);
    // Without an error text a refusal is the same.
    if (!accepted)
        QVERIFY(!tree.insert(node.get()));
}

void TestQKDTree::emptyTree()
{
    QKDTree tree(2, true, new GeoKDTreeDistanceMetric);
    auto *untouched = reinterpret_cast<QKDTreeNode *>(0x1);
    QKDTreeNode *node = untouched;
    QString error;
    QVERIFY(!tree.nearest(QGeoCoordinate(1.0, 2.0), &node, &error));
    QCOMPARE(error, QStringLiteral("Tree is empty"));
    QCOMPARE(node, untouched);
}

void TestQKDTree::nearestDimensionMismatch()
{
    QKDTree tree(3, true);
    QVERIFY(tree.insert(new QKDTreeNode({1.0, 2.0, 3.0})));
    QKDTreeNode *node = nullptr;
    QString error;
    QVERIFY(!tree.nearest(QGeoCoordinate(2.0, 1.0), &node, &error));
    QCOMPARE(error, QStringLiteral("Key dimension 2 does not match tree dimension 3"));
    QCOMPARE(node, nullptr);
    QVERIFY(tree.nearest(QVector<double>{1.0, 2.0, 2.5}, &node));
    QCOMPARE(node->getKey(), (QVector<double>{1.0, 2.0, 3.0}));
}

void TestQKDTree::invalidPosition()
{
    QKDTree tree(2, true, new GeoKDTreeDistanceMetric);
    QVERIFY(tree.insert(new QKDTreeNode({1.0, 2.0})));
    QKDTreeNode *node = nullptr;
    QString error;
    QVERIFY(!tree.nearest(QGeoCoordinate(), &node, &error));
    QCOMPARE(error, QStringLiteral("Position is not valid"));
    QCOMPARE(node, nullptr);
}

void TestQKDTree::clearThenInsertAgain()
{
    QKDTree tree(2, false, new GeoKDTreeDistanceMetric);
    QVERIFY(tree.insert(new QKDTreeNode({5.0, 5.0})));
    QVERIFY(tree.insert(new QKDTreeNode({6.0, 6.0})));
    QKDTreeNode *node = nullptr;
    QVERIFY(tree.nearest(QGeoCoordinate(5.9, 5.9), &node));
    QCOMPARE(node->getKey(), (QVector<double>{6.0, 6.0}));

    tree.clear();
    QVERIFY(tree.isEmpty());
    QString error;
    QVERIFY(!tree.nearest(QGeoCoordinate(5.9, 5.9), &node, &error));
    QCOMPARE(error, QStringLiteral("Tree is empty"));

    // The keys of deleted nodes no longer count as duplicates.
    QVERIFY(tree.insert(new QKDTreeNode({5.0, 5.0})));
    QVERIFY(tree.nearest(QGeoCoordinate(5.9, 5.9), &node));
    QCOMPARE(node->getKey(), (QVector<double>{5.0, 5.0}));
    // Nodes added after a search take part in the next one.
    QVERIFY(tree.insert(new QKDTreeNode({6.0, 6.0})));
    QVERIFY(tree.nearest(QGeoCoordinate(5.9, 5.9), &node));
    QCOMPARE(node->getKey(), (QVector<double>{6.0, 6.0}));
}

void TestQKDTree::nearestMatchesScan_data()
{
    QTest::addColumn<bool>("geo");
    QTest::addColumn<bool>("duplicates");
    QTest::addColumn<double>("lonMin");
    QTest::addColumn<double>("lonMax");
    QTest::addColumn<double>("latMin");
    QTest::addColumn<double>("latMax");
    QTest::addColumn<int>("count");

    for (const bool geo : {true, false}) {
        const char *metric = geo ? "great circle" : "euclidean";
        for (const bool duplicates : {false, true}) {
            const QByteArray suffix = QByteArray(metric) + (duplicates ? ", duplicates" : "");
            QTest::newRow(("world, " + suffix).constData())
                << geo << duplicates << -180.0 << 180.0 << -90.0 << 90.0 << 2000;
            QTest::newRow(("alps, " + suffix).constData()) << geo << duplicates << 10.0 << 12.0 << 46.0 << 48.0 << 3000;
            QTest::newRow(("antimeridian, " + suffix).constData())
                << geo << duplicates << -180.0 << 180.0 << -20.0 << 20.0 << 1500;
            QTest::newRow(("north pole, " + suffix).constData())
                << geo << duplicates << -180.0 << 180.0 << 85.0 << 90.0 << 1500;
            QTest::newRow(("south pole, " + suffix).constData())
                << geo << duplicates << -180.0 << 180.0 << -90.0 << -86.0 << 500;
            QTest::newRow(("few, " + suffix).constData()) << geo << duplicates << 0.0 << 1.0 << 0.0 << 1.0 << 3;
        }
    }
}

void TestQKDTree::nearestMatchesScan()
{
    QFETCH(bool, geo);
    QFETCH(bool, duplicates);
    QFETCH(double, lonMin);
    QFETCH(double, lonMax);
    QFETCH(double, latMin);
    QFETCH(double, latMax);
    QFETCH(int, count);

    QRandomGenerator random(4711);
    QKDTree tree(2, duplicates, geo ? new GeoKDTreeDistanceMetric : nullptr);
    const std::unique_ptr<QKDTreeDistanceMetric> metric(geo ? new GeoKDTreeDistanceMetric : new QKDTreeDistanceMetric);
    QVector<QVector<double>> keys;
    const bool nearAntimeridian = QByteArray(QTest::currentDataTag()).startsWith("antimeridian");
    for (int i = 0; i < count; ++i) {
        QVector<double> key = randomKey(random, lonMin, lonMax, latMin, latMax);
        if (nearAntimeridian) // Within two degrees of the 180th meridian, on both sides.
            key[0] = (key[0] < 0 ? -180.0 : 180.0) - std::fmod(key[0], 2.0);
        // With duplicates, every tenth key repeats an earlier one.
        if (duplicates && i % 10 == 9)
            key = keys.at(random.bounded(keys.size()));
        QVERIFY(tree.insert(new QKDTreeNode(key)));
        keys.append(key);
    }
    for (int q = 0; q < 400; ++q) {
        QVector<double> query = randomKey(random, lonMin, lonMax, latMin, latMax);
        if (nearAntimeridian)
            query[0] = (query[0] < 0 ? -180.0 : 180.0) - std::fmod(query[0], 3.0);
        QKDTreeNode *node = nullptr;
        QVERIFY(tree.nearest(QGeoCoordinate(query.at(1), query.at(0)), &node));
        QVERIFY(node);
        const double expected = scanNearest(*metric, keys, query);
        const double found = metric->distance(node->getKey(), query);
        if (!qFuzzyCompare(1.0 + found, 1.0 + expected))
            QFAIL(qPrintable(QStringLiteral("query %1, %2: found %3, a scan finds %4")
                                 .arg(query.at(0), 0, 'g', 17)
                                 .arg(query.at(1), 0, 'g', 17)
                                 .arg(found, 0, 'g', 17)
                                 .arg(expected, 0, 'g', 17)));
    }
}

void TestQKDTree::sortedTrackNearAntimeridian()
{
    // A track running east along the equator towards the 180th meridian, inserted in order.
    QKDTree tree(2, false, new GeoKDTreeDistanceMetric);
    for (int i = 0; i < 20000; ++i)
        QVERIFY(tree.insert(new QKDTreeNode({179.0 - 20000 * 0.0001 + i * 0.0001, 0.001 * std::sin(i * 0.01)})));
    QVERIFY(tree.insert(new QKDTreeNode({-179.9999, 0.0})));
    QKDTreeNode *node = nullptr;
    // Just west of the meridian the nearest point lies on its other side.
    QVERIFY(tree.nearest(QGeoCoordinate(0.0, 179.99995), &node));
    QCOMPARE(node->getKey(), (QVector<double>{-179.9999, 0.0}));
    QVERIFY(tree.nearest(QGeoCoordinate(0.0, -179.5), &node));
    QCOMPARE(node->getKey(), (QVector<double>{-179.9999, 0.0}));
}

void TestQKDTree::greatCircleDistance_data()
{
    QTest::addColumn<QVector<double>>("a");
    QTest::addColumn<QVector<double>>("b");
    QTest::addColumn<double>("metres");

    const double degree = 6371007.2 * M_PI / 180.0;
    QTest::newRow("one degree of longitude on the equator")
        << QVector<double>{10.0, 0.0} << QVector<double>{11.0, 0.0} << degree;
    QTest::newRow("across the 180th meridian") << QVector<double>{179.5, 0.0} << QVector<double>{-179.5, 0.0} << degree;
    QTest::newRow("pole to equator") << QVector<double>{0.0, 90.0} << QVector<double>{37.0, 0.0} << 90.0 * degree;
    QTest::newRow("antipodes") << QVector<double>{0.0, 0.0} << QVector<double>{180.0, 0.0} << 180.0 * degree;
    QTest::newRow("same point") << QVector<double>{7.0, 47.0} << QVector<double>{7.0, 47.0} << 0.0;
}

void TestQKDTree::greatCircleDistance()
{
    QFETCH(QVector<double>, a);
    QFETCH(QVector<double>, b);
    QFETCH(double, metres);

    GeoKDTreeDistanceMetric metric;
    QVERIFY(std::fabs(metric.distance(a, b) - metres) < 1e-6);
    QVERIFY(std::fabs(metric.distance(b, a) - metres) < 1e-6);
    // The same as the positioning library's distance on its sphere of the same radius.
    const QGeoCoordinate from(a.at(1), a.at(0));
    const QGeoCoordinate to(b.at(1), b.at(0));
    QVERIFY(std::fabs(metric.distance(a, b) - from.distanceTo(to)) < 0.01);
}

void TestQKDTree::greatCircleDimensionWarning()
{
    GeoKDTreeDistanceMetric metric;
    QTest::ignoreMessage(QtWarningMsg, "Dimension has to be 2 for greateCircleDistance!");
    QCOMPARE(metric.distance({1.0, 2.0, 3.0}, {1.0, 2.0, 3.0}), -1.0);
    QTest::ignoreMessage(QtWarningMsg, "Dimension has to be 2 for greateCircleDistance!");
    QCOMPARE(metric.distance({1.0}, {1.0, 2.0}), -1.0);
}

void TestQKDTree::trackPointSegments_data()
{
    QTest::addColumn<QGeoCoordinate>("position");
    QTest::addColumn<QGeoCoordinate>("previousFoot");
    QTest::addColumn<QGeoCoordinate>("nextFoot");

    // previous (10, 45) - point (11, 45) - next (11, 46), as (longitude, latitude).
    const QGeoCoordinate none;
    QTest::newRow("inside the previous segment") << QGeoCoordinate(44.99, 10.5) << QGeoCoordinate(45.0, 10.5) << none;
    QTest::newRow("inside both") << QGeoCoordinate(45.01, 10.5) << QGeoCoordinate(45.0, 10.5)
                                 << QGeoCoordinate(45.01, 11.0);
    QTest::newRow("inside the next segment") << QGeoCoordinate(45.5, 11.02) << none << QGeoCoordinate(45.5, 11.0);
    QTest::newRow("on the point, previous segment")
        << QGeoCoordinate(44.99, 11.0) << QGeoCoordinate(45.0, 11.0) << none;
    QTest::newRow("on the point, next segment") << QGeoCoordinate(45.0, 11.01) << none << QGeoCoordinate(45.0, 11.0);
    QTest::newRow("on the previous point") << QGeoCoordinate(44.8, 10.0) << QGeoCoordinate(45.0, 10.0) << none;
    QTest::newRow("before the previous point") << QGeoCoordinate(44.9, 9.9) << none << none;
    QTest::newRow("past the next point") << QGeoCoordinate(46.1, 11.5) << none << none;
}

void TestQKDTree::trackPointSegments()
{
    QFETCH(QGeoCoordinate, position);
    QFETCH(QGeoCoordinate, previousFoot);
    QFETCH(QGeoCoordinate, nextFoot);

    TrackPoint previous(QGeoCoordinate(45.0, 10.0));
    TrackPoint point(QGeoCoordinate(45.0, 11.0));
    TrackPoint next(QGeoCoordinate(46.0, 11.0));
    const TrackPointKDTreeNode node(&point, &previous, &next, 7);

    QCOMPARE(node.getTrackPoint(), &point);
    QCOMPARE(node.getPointIndex(), 7);
    QCOMPARE(node.getKey(), (QVector<double>{11.0, 45.0}));

    const double toPrevious = node.distanceToPreviousSegment(position);
    const double toNext = node.distanceToNextSegment(position);
    if (previousFoot.isValid())
        QVERIFY2(std::fabs(toPrevious - previousFoot.distanceTo(position)) < 0.01,
                 qPrintable(QString::number(toPrevious)));
    else
        QCOMPARE(toPrevious, -1.0);
    if (nextFoot.isValid())
        QVERIFY2(std::fabs(toNext - nextFoot.distanceTo(position)) < 0.01, qPrintable(QString::number(toNext)));
    else
        QCOMPARE(toNext, -1.0);
}

void TestQKDTree::trackPointSegmentOfNoLength()
{
    TrackPoint previous(QGeoCoordinate(45.0, 10.0));
    TrackPoint point(QGeoCoordinate(45.0, 10.0));
    TrackPoint next(QGeoCoordinate(45.0, 10.5));
    const TrackPointKDTreeNode node(&point, &previous, &next, 1);
    QCOMPARE(node.distanceToPreviousSegment(QGeoCoordinate(45.0, 10.0)), -1.0);
    QVERIFY(node.distanceToNextSegment(QGeoCoordinate(45.001, 10.2)) > 0.0);
}

void TestQKDTree::waypointNode()
{
    auto *waypoint = new TrackWaypoint(QGeoCoordinate(47.0, 8.0));
    WaypointKDTreeNode node(waypoint);
    QCOMPARE(node.getKey(), (QVector<double>{8.0, 47.0}));
    QCOMPARE(node.getWaypoint(), waypoint);
    QCOMPARE(node.getAlertCount(), 0);
    node.increaseAlertCount();
    node.increaseAlertCount();
    QCOMPARE(node.getAlertCount(), 2);
    delete waypoint;
    QCOMPARE(node.getWaypoint(), nullptr);
    QCOMPARE(node.getKey(), (QVector<double>{8.0, 47.0}));
}

void TestQKDTree::routingNode()
{
    RoutingInstruction instruction(RoutingInstruction::RI_TurnLeft, QGeoCoordinate(), QStringLiteral("Turn left"));
    instruction.setDistance(30.0);
    const QGeoCoordinate where(46.5, 9.5);
    const RoutingKDTreeNode fromPosition(where, instruction);
    QCOMPARE(fromPosition.getKey(), (QVector<double>{9.5, 46.5}));
    QCOMPARE(fromPosition.getTrackPoint(), nullptr);
    QCOMPARE(fromPosition.getRoutingInstruction(), instruction);
    const QGeoCoordinate elsewhere(46.6, 9.5);
    QCOMPARE(fromPosition.distanceTo(elsewhere), where.distanceTo(elsewhere));

    TrackPoint point(QGeoCoordinate(46.0, 9.0, 800.0));
    const RoutingKDTreeNode fromPoint(&point, instruction);
    QCOMPARE(fromPoint.getTrackPoint(), &point);
    QCOMPARE(fromPoint.getKey(), (QVector<double>{9.0, 46.0}));
    QCOMPARE(fromPoint.getPosition(), point.coordinate());

    // Both kinds find their way through a tree.
    QKDTree tree(2, true, new GeoKDTreeDistanceMetric);
    QVERIFY(tree.insert(new RoutingKDTreeNode(where, instruction)));
    QVERIFY(tree.insert(new RoutingKDTreeNode(&point, instruction)));
    QKDTreeNode *found = nullptr;
    QVERIFY(tree.nearest(QGeoCoordinate(46.1, 9.0), &found));
    QCOMPARE(static_cast<RoutingKDTreeNode *>(found)->getTrackPoint(), &point);
}

QTEST_MAIN(TestQKDTree)
#include "tst_qkdtree.moc"

// Overlay clustering: the Mercator projection onto the unit square, the search span per zoom,
// the candidate loop (isolated and near points, competing candidates, points beyond the
// square), repeatability, the cluster object with destroyed children, and the cluster list.

#include <QAbstractItemModelTester>
#include <QGeoPolygon>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <cmath>
#include <memory>
#include <vector>

#include "support/testwait.h"
#include "testpoint.h"
#include "waypoints/gmclusteralgorithm.h"
#include "waypoints/gmsphericalmercatorprojection.h"
#include "waypoints/overlaycluster.h"
#include "waypoints/overlayclusterlist.h"

namespace {

using Points = std::vector<std::unique_ptr<TestPoint>>;

// Longitude of a point whose projected x is exactly 0.5 + offset when offset is a power of two.
double longitudeAt(double offset)
{
    return offset * 360.0;
}

QList<AbstractWaypoint *> raw(const Points &points)
{
    QList<AbstractWaypoint *> result;
    for (const auto &point : points)
        result.append(point.get());
    return result;
}

// Each cluster as "count@index of its first child in points" ("count@-" for no child).
QStringList describe(const QList<OverlayCluster *> &clusters, const Points &points)
{
    QStringList result;
    for (OverlayCluster *cluster : clusters) {
        const QList<AbstractWaypoint *> items = cluster->getItems();
        QString first = QStringLiteral("-");
        if (!items.isEmpty()) {
            for (size_t i = 0; i < points.size(); ++i) {
                if (points[i].get() == items.first())
                    first = QString::number(i);
            }
        }
        result.append(QStringLiteral("%1@%2").arg(cluster->childCount()).arg(first));
    }
    return result;
}

} // namespace

class TestOverlayClustering : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void projection_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::newRow("equator, meridian") << 0.0 << 0.0;
        QTest::newRow("Alps") << 47.2692 << 11.4041;
        QTest::newRow("south, west") << -33.9 << -70.6;
        QTest::newRow("85 north") << 85.0 << 179.9;
        QTest::newRow("85 south") << -85.0 << -179.9;
    }

    void projection()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        const GMSphericalMercatorProjection projection(1.0);
        const GMPoint point = projection.toPoint(QGeoCoordinate(latitude, longitude));
        QVERIFY(point.x >= 0.0 && point.x <= 1.0);
        QVERIFY(point.y >= 0.0 && point.y <= 1.0);
        QCOMPARE(point.y<0.5, latitude> 0.0);
        const QGeoCoordinate back = projection.toLatLng(point);
        QVERIFY2(std::abs(back.latitude() - latitude) < 1e-9, qPrintable(QString::number(back.latitude(), 'g', 17)));
        QVERIFY(std::abs(back.longitude() - longitude) < 1e-9);
    }

    void projectionLandmarks()
    {
        const GMSphericalMercatorProjection unit(1.0);
        QCOMPARE(unit.toPoint(QGeoCoordinate(0.0, 0.0)).y, 0.5);
        QCOMPARE(unit.toPoint(QGeoCoordinate(0.0, 0.0)).x, 0.5);
        QCOMPARE(unit.toPoint(QGeoCoordinate(10.0, -180.0)).x, 0.0);
        QVERIFY(unit.toPoint(QGeoCoordinate(60.0, 0.0)).y < unit.toPoint(QGeoCoordinate(30.0, 0.0)).y);
        // Nothing is clamped.
        QVERIFY(unit.toPoint(QGeoCoordinate(89.0, 0.0)).y < 0.0);
        QVERIFY(unit.toPoint(QGeoCoordinate(-89.0, 0.0)).y > 1.0);
        const GMSphericalMercatorProjection wide(256.0);
        QCOMPARE(wide.toPoint(QGeoCoordinate(0.0, 90.0)).x, 192.0);
        QCOMPARE(wide.toPoint(QGeoCoordinate(0.0, 90.0)).y, 128.0);
    }

    void span_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("span");
        QTest::newRow("0") << 0.0 << 0.390625;
        QTest::newRow("12") << 12.0 << 100.0 / 4096.0 / 256.0;
        QTest::newRow("12.9") << 12.9 << 100.0 / 4096.0 / 256.0;
        QTest::newRow("19") << 19.0 << 100.0 / 524288.0 / 256.0;
    }

    void span()
    {
        QFETCH(double, zoom);
        QFETCH(double, span);
        GMClusterAlgorithm algorithm;
        QCOMPARE(algorithm.maxDistanceAtZoom(), 100);
        QCOMPARE(algorithm.spanAtZoom(zoom), span);
        const GMBounds square = GMClusterAlgorithm::createBoundsFromSpan(GMPoint{0.5, 0.25}, span);
        QCOMPARE(square.maxX - square.minX, span);
        QCOMPARE(square.midY, 0.25);
        QCOMPARE(GMClusterAlgorithm::distanceSquared(GMPoint{1.0, 2.0}, GMPoint{4.0, -2.0}), 25.0);
    }

    // Two points 1/32768 apart in x: within the half span up to zoom 12, apart from 13 on.
    void zoomIsTruncated_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QStringList>("clusters");
        QTest::newRow("12") << 12.0 << QStringList{"2@0"};
        QTest::newRow("12.9") << 12.9 << QStringList{"2@0"};
        QTest::newRow("13") << 13.0 << QStringList{"1@0", "1@1"};
    }

    void zoomIsTruncated()
    {
        QFETCH(double, zoom);
        QFETCH(QStringList, clusters);
        Points points;
        points.emplace_back(new TestPoint(QGeoCoordinate(45.0, 0.0)));
        points.emplace_back(new TestPoint(QGeoCoordinate(45.0, longitudeAt(1.0 / 32768.0))));
        GMClusterAlgorithm algorithm;
        algorithm.addItems(raw(points));
        const QList<OverlayCluster *> result = algorithm.getClusters(zoom);
        QCOMPARE(describe(result, points), clusters);
        qDeleteAll(result);
    }

    void isolatedAndNearPoints()
    {
        Points points;
        points.emplace_back(new TestPoint(QGeoCoordinate(47.0, 11.0)));
        points.emplace_back(new TestPoint(QGeoCoordinate(47.0001, 11.0001)));
        points.emplace_back(new TestPoint(QGeoCoordinate(46.0, 12.0)));
        GMClusterAlgorithm algorithm;
        algorithm.addItems(raw(points));
        QCOMPARE(int(algorithm.getItems().size()), 3);
        const QList<OverlayCluster *> result = algorithm.getClusters(14);
        QCOMPARE(describe(result, points), (QStringList{"2@0", "1@2"}));
        // A cluster stands at its first candidate, an isolated point's at the point.
        QCOMPARE(result[0]->position(), points[0]->position());
        QCOMPARE(result[0]->getItems(), (QList<AbstractWaypoint *>{points[0].get(), points[1].get()}));
        QCOMPARE(result[1]->position(), points[2]->position());
        for (OverlayCluster *cluster : result)
            QCOMPARE(cluster->parent(), nullptr);
        qDeleteAll(result);
    }

    // A at x 0.5, B at 0.5 + 1/2048 (outside A's square at zoom 9, half span 50/131072),
    // C between them: in both squares.
    void competingCandidates_data()
    {
        QTest::addColumn<double>("offsetOfC");
        QTest::addColumn<QStringList>("clusters");
        QTest::newRow("nearer to A") << 1.0 / 4096.0 - 1.0 / 65536.0 << QStringList{"2@0", "1@1"};
        QTest::newRow("equally near") << 1.0 / 4096.0 << QStringList{"1@0", "2@1"};
        QTest::newRow("nearer to B") << 1.0 / 4096.0 + 1.0 / 65536.0 << QStringList{"1@0", "2@1"};
    }

    void competingCandidates()
    {
        QFETCH(double, offsetOfC);
        QFETCH(QStringList, clusters);
        Points points;
        points.emplace_back(new TestPoint(QGeoCoordinate(45.0, 0.0)));
        points.emplace_back(new TestPoint(QGeoCoordinate(45.0, longitudeAt(1.0 / 2048.0))));
        points.emplace_back(new TestPoint(QGeoCoordinate(45.0, longitudeAt(offsetOfC))));
        GMClusterAlgorithm algorithm;
        algorithm.addItems(raw(points));
        const QList<OverlayCluster *> result = algorithm.getClusters(9);
        QCOMPARE(describe(result, points), clusters);
        QCOMPARE(result[1]->position(), points[1]->position());
        QCOMPARE(result.last()->getItems().contains(points[2].get()), clusters.last() == "2@1");
        qDeleteAll(result);
    }

    void pointsBeyondTheSquare()
    {
        Points points;
        points.emplace_back(new TestPoint(QGeoCoordinate(89.0, 10.0)));
        points.emplace_back(new TestPoint(QGeoCoordinate(89.0, 10.0)));
        points.emplace_back(new TestPoint(QGeoCoordinate()));
        GMClusterAlgorithm algorithm;
        algorithm.addItems(raw(points));
        QCOMPARE(int(algorithm.getItems().size()), 3);
        // Never found: each starts a cluster at its own position without children.
        const QList<OverlayCluster *> result = algorithm.getClusters(0);
        QCOMPARE(describe(result, points), (QStringList{"0@-", "0@-", "0@-"}));
        QCOMPARE(result[0]->position(), points[0]->position());
        qDeleteAll(result);
    }

    void sameItemsGiveSameClusters()
    {
        Points points;
        quint32 seed = 12345;
        for (int i = 0; i < 400; ++i) {
            seed = seed * 1103515245u + 12345u;
            const double dx = (seed >> 8) % 10000 / 10000.0;
            seed = seed * 1103515245u + 12345u;
            const double dy = (seed >> 8) % 10000 / 10000.0;
            points.emplace_back(new TestPoint(QGeoCoordinate(47.2 + dy * 0.1, 11.3 + dx * 0.15)));
        }
        QList<QList<uint>> runs;
        for (int run = 0; run < 2; ++run) {
            GMClusterAlgorithm algorithm;
            algorithm.addItems(raw(points));
            const QList<OverlayCluster *> result = algorithm.getClusters(13.5);
            QList<uint> hashes;
            int children = 0;
            for (OverlayCluster *cluster : result) {
                hashes.append(cluster->getPositionHash() ^ uint(cluster->childCount()));
                children += cluster->childCount();
            }
            // Every point ends in exactly one cluster.
            QCOMPARE(children, 400);
            QVERIFY(result.size() < 400);
            runs.append(hashes);
            qDeleteAll(result);
        }
        QCOMPARE(runs[0], runs[1]);
    }

    void removeAndClearItems()
    {
        Points points;
        points.emplace_back(new TestPoint(QGeoCoordinate(47.0, 11.0)));
        points.emplace_back(new TestPoint(QGeoCoordinate(47.0, 11.0)));
        GMClusterAlgorithm algorithm;
        algorithm.addItems(raw(points));
        algorithm.addItem(points[0].get());
        algorithm.removeItem(points[0].get());
        QCOMPARE(int(algorithm.getItems().size()), 2);
        QCOMPARE(algorithm.getItems()[0]->waypoint(), points[1].get());
        QCOMPARE(algorithm.getItems()[1]->waypoint(), points[0].get());
        QList<OverlayCluster *> result = algorithm.getClusters(10);
        QCOMPARE(describe(result, points), (QStringList{"2@1"}));
        qDeleteAll(result);

        algorithm.clearItems();
        QVERIFY(algorithm.getItems().empty());
        result = algorithm.getClusters(10);
        QVERIFY(result.isEmpty());
    }

    void quadTreeItemFollowsItsWaypoint()
    {
        auto point = std::make_unique<TestPoint>(QGeoCoordinate(1.0, 2.0));
        const OverlayQuadTreeItem item(GMPoint{0.1, 0.2}, point.get());
        const OverlayQuadTreeItem same(GMPoint{0.9, 0.9}, point.get());
        const OverlayQuadTreeItem none(GMPoint{0.1, 0.2}, nullptr);
        QVERIFY(item.equals(same));
        QVERIFY(!item.equals(none));
        QCOMPARE(item.position(), QGeoCoordinate(1.0, 2.0));
        point.reset();
        QCOMPARE(item.waypoint(), nullptr);
        QVERIFY(!item.position().isValid());
        // Both gone: equal.
        QVERIFY(item.equals(none));
    }

    void clusterConstructors()
    {
        TestPoint a(QGeoCoordinate(47.0, 11.0));
        TestPoint b(QGeoCoordinate(47.1, 11.1));
        QObject owner;

        OverlayCluster atPosition(QGeoCoordinate(1.0, 2.0), &owner);
        QCOMPARE(atPosition.position(), QGeoCoordinate(1.0, 2.0));
        QCOMPARE(atPosition.childCount(), 0);
        QCOMPARE(atPosition.selfPtr(), &atPosition);
        QCOMPARE(atPosition.parent(), &owner);

        OverlayCluster ofOne(&a);
        QCOMPARE(ofOne.position(), a.position());
        QCOMPARE(ofOne.childCount(), 1);
        QCOMPARE(ofOne.selfPtr(), &ofOne);

        OverlayCluster ofNull(static_cast<AbstractWaypoint *>(nullptr));
        QVERIFY(!ofNull.position().isValid());
        QCOMPARE(ofNull.childCount(), 0);

        OverlayCluster ofList(QList<AbstractWaypoint *>{&a, nullptr, &b});
        QVERIFY(!ofList.position().isValid());
        QCOMPARE(ofList.childCount(), 3);
        QCOMPARE(ofList.getItems(), (QList<AbstractWaypoint *>{&a, &b}));
        QCOMPARE(ofList.getPositionHash(), qHash(QGeoCoordinate(), 0));
    }

    void clusterSignalsOnlyChangedCounts()
    {
        TestPoint a(QGeoCoordinate(47.0, 11.0));
        TestPoint b(QGeoCoordinate(47.1, 11.1));
        OverlayCluster cluster(QGeoCoordinate(47.0, 11.0));
        QSignalSpy counts(&cluster, &OverlayCluster::childCountChanged);
        QSignalSpy positions(&cluster, &OverlayCluster::positionChanged);

        cluster.addItem(&a);
        cluster.addItem(nullptr);
        QCOMPARE(cluster.childCount(), 2);
        QCOMPARE(counts.count(), 2);
        cluster.removeItem(&b);
        QCOMPARE(counts.count(), 2);
        cluster.setItems({&b, &a});
        QCOMPARE(counts.count(), 2);
        QCOMPARE(cluster.getItems(), (QList<AbstractWaypoint *>{&b, &a}));
        cluster.removeItem(&b);
        QCOMPARE(counts.count(), 3);
        QCOMPARE(counts.last().first().toInt(), 1);
        QCOMPARE(cluster.getItems(), (QList<AbstractWaypoint *>{&a}));

        QVERIFY(!cluster.update_position(QGeoCoordinate(47.0, 11.0)));
        QVERIFY(cluster.update_position(QGeoCoordinate(48.0, 11.0)));
        QCOMPARE(positions.count(), 1);
        QVERIFY(!cluster.update_childCount(1));
        QVERIFY(!cluster.update_selfPtr(&cluster));
        QCOMPARE(positions.count(), 1);
        QCOMPARE(counts.count(), 3);
    }

    void destroyedChildStaysCounted()
    {
        auto a = std::make_unique<TestPoint>(QGeoCoordinate(47.0, 11.0));
        auto b = std::make_unique<TestPoint>(QGeoCoordinate(47.1, 11.1));
        auto c = std::make_unique<TestPoint>(QGeoCoordinate(47.0, 11.2));
        OverlayCluster cluster(a.get());
        cluster.addItem(b.get());
        cluster.addItem(c.get());
        b.reset();
        QCOMPARE(cluster.childCount(), 3);
        QCOMPARE(cluster.getItems(), (QList<AbstractWaypoint *>{a.get(), c.get()}));
        const QGeoShape shape = cluster.getBoundingBox();
        QCOMPARE(shape.type(), QGeoShape::PolygonType);
        const QGeoPolygon polygon(shape);
        QCOMPARE(polygon.path(), (QList<QGeoCoordinate>{a->position(), c->position()}));
        // Removing the destroyed child takes the first gone one.
        cluster.removeItem(nullptr);
        QCOMPARE(cluster.childCount(), 2);
    }

    void clusterList()
    {
        OverlayClusterList list;
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
        QPointer<OverlayCluster> first = new OverlayCluster(QGeoCoordinate(1.0, 1.0));
        auto *second = new OverlayCluster(QGeoCoordinate(2.0, 2.0));
        list.append(QList<OverlayCluster *>{first, second});
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(list.count(), 2);
        QCOMPARE(first->parent(), &list);
        QCOMPARE(list.get(1), second);
        list.remove(first.data());
        QCOMPARE(list.count(), 1);
        TRY_VERIFY(first.isNull());
    }
};

QTEST_GUILESS_MAIN(TestOverlayClustering)
#include "tst_overlayclustering.moc"

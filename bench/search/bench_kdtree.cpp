// Nearest-point search over a synthetic winding track of 100,000 points (one about every
// 15 metres, near the Alps) with the great-circle metric: building the tree (insertion of
// every node and the balanced build that the first search triggers), 100,000 searches near the
// track, and the same searches by a linear scan over the points with the same metric (on the
// first 1,000 queries, since a scan of all would take minutes). The summary prints build time,
// time per search of both and their ratio. Goals: a build well under 100 ms, searches at least
// 100x faster than the scan.
// Usage: bench_kdtree [QTest options]

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>
#include <QtMath>

#include "search/geokdtreedistancemetric.h"
#include "search/qkdtree.h"
#include "search/qkdtreenode.h"

#include <limits>
#include <memory>

namespace {

constexpr int POINTS = 100000;
constexpr int QUERIES = 100000;
constexpr int SCAN_QUERIES = 1000;

QVector<QVector<double>> windingTrack()
{
    QVector<QVector<double>> keys;
    keys.reserve(POINTS);
    for (int i = 0; i < POINTS; ++i) {
        const double t = i * 0.00012;
        keys.append({9.0 + t * 0.6 + 0.02 * qSin(i / 300.0), 46.0 + t * 0.4 + 0.015 * qCos(i / 170.0)});
    }
    return keys;
}

/// Positions within about 300 metres of random points of the track.
QVector<QVector<double>> queriesNear(const QVector<QVector<double>> &track)
{
    QRandomGenerator random(17);
    QVector<QVector<double>> queries;
    queries.reserve(QUERIES);
    for (int i = 0; i < QUERIES; ++i) {
        const QVector<double> &at = track.at(random.bounded(track.size()));
        queries.append(
            {at.at(0) + (random.generateDouble() - 0.5) * 0.008, at.at(1) + (random.generateDouble() - 0.5) * 0.005});
    }
    return queries;
}

std::unique_ptr<QKDTree> buildTree(const QVector<QVector<double>> &track)
{
    auto tree = std::make_unique<QKDTree>(2, true, new GeoKDTreeDistanceMetric);
    for (const QVector<double> &key : track)
        tree->insert(new QKDTreeNode(key));
    QKDTreeNode *node = nullptr;
    tree->nearest(track.first(), &node); // builds the tree
    return tree;
}

double searchAll(QKDTree &tree, const QVector<QVector<double>> &queries, int count)
{
    double checksum = 0.0;
    for (int i = 0; i < count; ++i) {
        QKDTreeNode *node = nullptr;
        tree.nearest(queries.at(i), &node);
        checksum += node->getKey().at(0);
    }
    return checksum;
}

double scanAll(const QVector<QVector<double>> &track, const QVector<QVector<double>> &queries, int count)
{
    const GeoKDTreeDistanceMetric metric;
    double checksum = 0.0;
    for (int i = 0; i < count; ++i) {
        double best = std::numeric_limits<double>::infinity();
        int bestIndex = 0;
        for (int k = 0; k < track.size(); ++k) {
            const double d = metric.distance(track.at(k), queries.at(i));
            if (d < best) {
                best = d;
                bestIndex = k;
            }
        }
        checksum += track.at(bestIndex).at(0);
    }
    return checksum;
}

} // namespace

class BenchKDTree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void build();
    void search();
    void scan();
    void summary();

private:
    QVector<QVector<double>> m_track;
    QVector<QVector<double>> m_queries;
};

void BenchKDTree::initTestCase()
{
    m_track = windingTrack();
    m_queries = queriesNear(m_track);
}

void BenchKDTree::build()
{
    QBENCHMARK
    {
        const std::unique_ptr<QKDTree> tree = buildTree(m_track);
        QCOMPARE(tree->size(), POINTS);
    }
}

void BenchKDTree::search()
{
    const std::unique_ptr<QKDTree> tree = buildTree(m_track);
    double checksum = 0.0;
    QBENCHMARK
    {
        checksum = searchAll(*tree, m_queries, QUERIES);
    }
    QVERIFY(checksum > 0.0);
}

void BenchKDTree::scan()
{
    double checksum = 0.0;
    QBENCHMARK_ONCE
    {
        checksum = scanAll(m_track, m_queries, SCAN_QUERIES);
    }
    QVERIFY(checksum > 0.0);
}

void BenchKDTree::summary()
{
    double buildMs = std::numeric_limits<double>::infinity();
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer timer;
        timer.start();
        const std::unique_ptr<QKDTree> tree = buildTree(m_track);
        buildMs = std::min(buildMs, timer.nsecsElapsed() / 1e6);
    }
    const std::unique_ptr<QKDTree> tree = buildTree(m_track);
    QElapsedTimer timer;
    timer.start();
    const double treeChecksum = searchAll(*tree, m_queries, SCAN_QUERIES);
    searchAll(*tree, m_queries, QUERIES);
    const double treeUs = timer.nsecsElapsed() / 1e3 / (QUERIES + SCAN_QUERIES);
    timer.restart();
    const double scanChecksum = scanAll(m_track, m_queries, SCAN_QUERIES);
    const double scanUs = timer.nsecsElapsed() / 1e3 / SCAN_QUERIES;
    // Both find points of the same longitudes (ties aside).
    QVERIFY(qAbs(treeChecksum - scanChecksum) < 1e-6 * SCAN_QUERIES);
    qInfo("%d points: build %.1f ms (goal < 100 ms); search %.2f us, scan %.0f us per query: %.0fx (goal >= 100x)",
          POINTS, buildMs, treeUs, scanUs, scanUs / treeUs);
}

QTEST_GUILESS_MAIN(BenchKDTree)
#include "bench_kdtree.moc"

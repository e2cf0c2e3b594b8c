// Clusters overlay waypoints (evenly spread over a city-sized area, and crowded around a few
// points) at zoom 10 and 15 with the quad-tree clustering, side by side with the same
// candidate loop that tests every item instead of asking the tree, and prints both times and
// their ratio. Goal: under 50 ms for 10,000 waypoints and at least 10x faster than the brute
// force there.
// Usage: bench_overlayclustering [waypoint count...]   (default 5000 10000 20000)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTextStream>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "bench/waypoints/fastestrun.h"
#include "waypoints/gmclusteralgorithm.h"
#include "waypoints/overlaycluster.h"
#include "waypoints/trackwaypoint.h"

namespace {

constexpr int ROUNDS = 3;

using ItemPtr = GMClusterAlgorithm::ItemPtr;

// The candidate loop of GMClusterAlgorithm::getClusters with a scan of all items in place of
// the tree search.
QList<OverlayCluster *> bruteForceClusters(const std::vector<ItemPtr> &items, double span)
{
    const GMBounds unit(0.0, 1.0, 0.0, 1.0);
    return GMClusterAlgorithm::clusterItems(items, span, [&items, &unit](const GMBounds &box) {
        GMPointQuadTree::ItemList found;
        for (const ItemPtr &item : items) {
            if (unit.contains(item->point()) && box.contains(item->point()))
                found.push_back(item);
        }
        return found;
    });
}

// Waypoints over about 20 km x 20 km; crowded: around five centres, most within a few hundred
// metres.
std::vector<std::unique_ptr<TrackWaypoint>> makeWaypoints(int count, bool crowded)
{
    std::vector<std::unique_ptr<TrackWaypoint>> waypoints;
    quint32 seed = 12345;
    const auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return double(seed >> 8) / double(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        QGeoCoordinate position;
        if (crowded) {
            const int centre = i % 5;
            const double radius = 0.004 * std::pow(next(), 3.0);
            const double angle = next() * 6.283185307179586;
            position = QGeoCoordinate(48.15 + 0.04 * centre + radius * std::sin(angle),
                                      16.30 + 0.05 * centre + radius * 1.5 * std::cos(angle));
        } else {
            position = QGeoCoordinate(48.10 + 0.18 * next(), 16.25 + 0.27 * next());
        }
        waypoints.emplace_back(new TrackWaypoint(position));
    }
    return waypoints;
}

QStringList describe(const QList<OverlayCluster *> &clusters)
{
    QStringList result;
    for (OverlayCluster *cluster : clusters)
        result.append(QString::number(cluster->childCount()));
    return result;
}

// The shortest of a few runs, in milliseconds; the result of the last run is kept.
double fastest(const std::function<QList<OverlayCluster *>()> &work, QList<OverlayCluster *> &result)
{
    return fastestRun(
        ROUNDS, [&result]() { qDeleteAll(result); }, [&work, &result]() { result = work(); });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QList<int> counts;
    for (int i = 1; i < argc; ++i)
        counts.append(QByteArray(argv[i]).toInt());
    if (counts.isEmpty())
        counts = {5000, 10000, 20000};
    QTextStream out(stdout);

    for (int count : counts) {
        for (bool crowded : {false, true}) {
            const auto waypoints = makeWaypoints(count, crowded);
            QList<AbstractWaypoint *> raw;
            for (const auto &waypoint : waypoints)
                raw.append(waypoint.get());
            for (int zoom : {10, 15}) {
                // Filling is timed apart: both loops below start from the same projected items.
                QElapsedTimer fillTimer;
                fillTimer.start();
                GMClusterAlgorithm filled;
                filled.addItems(raw);
                const double fillMs = double(fillTimer.nsecsElapsed()) / 1e6;
                QList<OverlayCluster *> treeClusters;
                const double treeMs = fastest([&filled, zoom]() { return filled.getClusters(zoom); }, treeClusters);
                const std::vector<ItemPtr> items = filled.getItems();
                const double span = filled.spanAtZoom(zoom);
                QList<OverlayCluster *> bruteClusters;
                const double bruteMs =
                    fastest([&items, span]() { return bruteForceClusters(items, span); }, bruteClusters);
                const bool same = describe(treeClusters) == describe(bruteClusters);
                out << count << (crowded ? " crowded" : " spread ") << " zoom " << zoom << ": " << treeClusters.size()
                    << " clusters, fill " << QString::number(fillMs, 'f', 2) << " ms, getClusters: quad tree "
                    << QString::number(treeMs, 'f', 2) << " ms, brute force " << QString::number(bruteMs, 'f', 2)
                    << " ms, ratio " << QString::number(bruteMs / treeMs, 'f', 1) << (same ? "" : "  (CLUSTERS DIFFER)")
                    << "\n";
                out.flush();
                qDeleteAll(treeClusters);
                qDeleteAll(bruteClusters);
            }
        }
    }
    return 0;
}

#include "waypoints/gmclusteralgorithm.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

#include "waypoints/abstractwaypoint.h"
#include "waypoints/overlaycluster.h"

GMClusterAlgorithm::GMClusterAlgorithm()
    : m_quadTree(std::make_shared<GMPointQuadTree>(0.0, 1.0, 0.0, 1.0))
    , m_projection(1.0)
{
}

void GMClusterAlgorithm::addItem(AbstractWaypoint *waypoint)
{
    const GMPoint point = m_projection.toPoint(waypoint ? waypoint->position() : QGeoCoordinate());
    auto item = std::make_shared<OverlayQuadTreeItem>(point, waypoint);
    m_items.push_back(item);
    m_quadTree->add(item);
}

void GMClusterAlgorithm::addItems(const QList<AbstractWaypoint *> &waypoints)
{
    m_items.reserve(m_items.size() + size_t(waypoints.size()));
    for (AbstractWaypoint *waypoint : waypoints)
        addItem(waypoint);
}

void GMClusterAlgorithm::removeItem(AbstractWaypoint *waypoint)
{
    const GMPoint point = m_projection.toPoint(waypoint ? waypoint->position() : QGeoCoordinate());
    auto probe = std::make_shared<OverlayQuadTreeItem>(point, waypoint);
    const auto it =
        std::find_if(m_items.begin(), m_items.end(), [&probe](const ItemPtr &item) { return item->equals(*probe); });
    if (it != m_items.end())
        m_items.erase(it);
    m_quadTree->remove(probe);
}

void GMClusterAlgorithm::clearItems()
{
    m_items.clear();
    m_quadTree->clear();
}

double GMClusterAlgorithm::spanAtZoom(double zoom) const
{
    const int z = int(zoom);
    return (m_maxDistanceAtZoom / std::pow(2.0, z)) * 0.00390625;
}

QList<OverlayCluster *> GMClusterAlgorithm::getClusters(double zoom) const
{
    const GMPointQuadTree &tree = *m_quadTree;
    return clusterItems(m_items, spanAtZoom(zoom), [&tree](const GMBounds &box) { return tree.search(box); });
}

QList<OverlayCluster *> GMClusterAlgorithm::clusterItems(const std::vector<ItemPtr> &items, double span,
                                                         const SearchFunction &search)
{
    QList<OverlayCluster *> clusters;
    // Per-run tables keyed by item identity; the items outlive the run through the list.
    QSet<const GMAbstractPointQuadTreeItem *> visited;
    QHash<const GMAbstractPointQuadTreeItem *, double> distances;
    QHash<const GMAbstractPointQuadTreeItem *, OverlayCluster *> clusterOf;
    visited.reserve(int(items.size()));
    distances.reserve(int(items.size()));

    for (const ItemPtr &candidate : items) {
        if (visited.contains(candidate.get()))
            continue;
        const GMPoint candidatePoint = candidate->point();
        const GMPointQuadTree::ItemList found = search(createBoundsFromSpan(candidatePoint, span));

        if (found.size() == 1) {
            clusters.append(new OverlayCluster(candidate->waypoint()));
            visited.insert(candidate.get());
            distances.insert(candidate.get(), 0.0);
            continue;
        }

        auto *cluster = new OverlayCluster(candidate->position());
        clusters.append(cluster);
        for (const GMPointQuadTree::ItemPtr &entry : found) {
            const auto *item = static_cast<const OverlayQuadTreeItem *>(entry.get());
            const double d = distanceSquared(item->point(), candidatePoint);
            const auto recorded = distances.constFind(item);
            if (recorded != distances.constEnd()) {
                if (recorded.value() < d)
                    continue;
                if (OverlayCluster *previous = clusterOf.value(item))
                    previous->removeItem(item->waypoint());
            }
            distances.insert(item, d);
            cluster->addItem(item->waypoint());
            clusterOf.insert(item, cluster);
        }
        for (const GMPointQuadTree::ItemPtr &entry : found)
            visited.insert(entry.get());
    }
    return clusters;
}

GMBounds GMClusterAlgorithm::createBoundsFromSpan(const GMPoint &point, double span)
{
    const double half = span / 2.0;
    return GMBounds(point.x - half, point.x + half, point.y - half, point.y + half);
}

double GMClusterAlgorithm::distanceSquared(const GMPoint &a, const GMPoint &b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

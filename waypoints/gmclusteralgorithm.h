#pragma once

#include <QList>

#include <functional>
#include <memory>
#include <vector>

#include "waypoints/gmbounds.h"
#include "waypoints/gmpointquadtree.h"
#include "waypoints/gmsphericalmercatorprojection.h"
#include "waypoints/overlayquadtreeitem.h"

class AbstractWaypoint;
class OverlayCluster;

/// Distance-based clustering of overlay waypoints over a point quad tree of the Mercator unit
/// square. One object serves one clustering run: fill it, ask getClusters() once, drop it.
/// Waypoints are held through guards only and never deleted; they must stay alive from
/// addItems() to the end of getClusters(). GUI thread only.
class GMClusterAlgorithm
{
public:
    using ItemPtr = std::shared_ptr<OverlayQuadTreeItem>;

    GMClusterAlgorithm();

    /// Projects the waypoint, appends its item and adds it to the tree (which keeps only
    /// points inside the unit square).
    void addItem(AbstractWaypoint *waypoint);
    void addItems(const QList<AbstractWaypoint *> &waypoints);
    /// Removes the first item that refers to the waypoint, from the list and from the tree.
    void removeItem(AbstractWaypoint *waypoint);
    std::vector<ItemPtr> getItems() const { return m_items; }
    void clearItems();

    /// The clusters for the zoom (truncated to an integer), one-child clusters included, in
    /// creation order and without parent: the caller owns them. Each candidate, in the order
    /// added and not yet taken, gathers the items within a square of 100 pixels of 256-pixel
    /// tiles around it; an item already in a cluster moves to the new one unless it lies
    /// strictly nearer to its own. A cluster stays where its first candidate is.
    QList<OverlayCluster *> getClusters(double zoom) const;

    /// The items within a search square; getClusters() asks the quad tree.
    using SearchFunction = std::function<GMPointQuadTree::ItemList(const GMBounds &)>;
    /// The candidate loop of getClusters() over items with the given span and search, for
    /// comparing other searches with the tree. search must answer with entries of items.
    static QList<OverlayCluster *> clusterItems(const std::vector<ItemPtr> &items, double span,
                                                const SearchFunction &search);

    /// The square of side span centred on point.
    static GMBounds createBoundsFromSpan(const GMPoint &point, double span);
    static double distanceSquared(const GMPoint &a, const GMPoint &b);
    /// The side of the search square at the zoom, in unit-square coordinates.
    double spanAtZoom(double zoom) const;

    int maxDistanceAtZoom() const { return m_maxDistanceAtZoom; }

private:
    int m_maxDistanceAtZoom = 100;
    std::vector<ItemPtr> m_items;
    std::shared_ptr<GMPointQuadTree> m_quadTree;
    GMSphericalMercatorProjection m_projection;
};

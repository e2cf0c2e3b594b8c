#pragma once

#include <memory>
#include <vector>

#include "waypoints/gmabstractpointquadtreeitem.h"
#include "waypoints/gmbounds.h"

/// A region quad tree over the points of a fixed rectangle; every node, the root included,
/// is a GMPointQuadTree. A leaf splits into four children once it holds more than 50 items,
/// unless it lies at depth 40, where it keeps growing. Children, in this order, cover
/// [minX, midX] x [minY, midY], [midX, maxX] x [minY, midY], [minX, midX] x [midY, maxY] and
/// [midX, maxX] x [midY, maxY]; a point on a middle line belongs to the larger side.
///
/// A node owns its children; items are shared with whoever built the tree. Nodes never merge:
/// after a split a node holds no items until clear(). Recursion is bounded by the depth cap.
/// Not thread-safe: one thread at a time.
class GMPointQuadTree
{
public:
    using ItemPtr = std::shared_ptr<GMAbstractPointQuadTreeItem>;
    using ItemList = std::vector<ItemPtr>;

    GMPointQuadTree(double minX, double maxX, double minY, double maxY);
    explicit GMPointQuadTree(const GMBounds &bounds);
    GMPointQuadTree(double minX, double maxX, double minY, double maxY, int depth);

    /// Stores item when the bounds (edges included) contain its point; otherwise nothing.
    void add(const ItemPtr &item);
    /// Removes the first stored item equal to item from the leaf that item's point leads to.
    bool remove(const ItemPtr &item);
    /// The items whose points lie in box: depth first in child order, in insertion order
    /// within a leaf. Nodes that only touch the box along an edge are not visited.
    ItemList search(const GMBounds &box) const;
    /// Drops all children and items: the node becomes an empty leaf.
    void clear();

    const GMBounds &bounds() const { return m_bounds; }
    int depth() const { return m_depth; }
    int capacity() const { return m_capacity; }
    int maxDepth() const { return m_maxDepth; }
    const ItemList &items() const { return m_items; }
    const std::vector<std::shared_ptr<GMPointQuadTree>> &children() const { return m_children; }

private:
    void insert(double x, double y, const ItemPtr &item);
    void split();
    GMPointQuadTree *leafFor(double x, double y);
    void search(const GMBounds &box, ItemList &found) const;

    GMBounds m_bounds;
    int m_depth = 0;
    int m_capacity = 50;
    ItemList m_items;
    int m_maxDepth = 40;
    std::vector<std::shared_ptr<GMPointQuadTree>> m_children;
};

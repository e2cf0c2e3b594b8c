#include "waypoints/gmpointquadtree.h"

#include <algorithm>

GMPointQuadTree::GMPointQuadTree(double minX, double maxX, double minY, double maxY)
    : GMPointQuadTree(minX, maxX, minY, maxY, 0)
{
}

GMPointQuadTree::GMPointQuadTree(const GMBounds &bounds)
    : GMPointQuadTree(bounds.minX, bounds.maxX, bounds.minY, bounds.maxY, 0)
{
}

GMPointQuadTree::GMPointQuadTree(double minX, double maxX, double minY, double maxY, int depth)
    : m_bounds(minX, maxX, minY, maxY)
    , m_depth(depth)
{
}

void GMPointQuadTree::add(const ItemPtr &item)
{
    if (!item)
        return;
    const GMPoint point = item->point();
    if (m_bounds.contains(point))
        insert(point.x, point.y, item);
}

bool GMPointQuadTree::remove(const ItemPtr &item)
{
    if (!item)
        return false;
    const GMPoint point = item->point();
    if (!m_bounds.contains(point))
        return false;
    GMPointQuadTree *leaf = leafFor(point.x, point.y);
    const auto it = std::find_if(leaf->m_items.begin(), leaf->m_items.end(),
                                 [&item](const ItemPtr &stored) { return stored->equals(*item); });
    if (it == leaf->m_items.end())
        return false;
    leaf->m_items.erase(it);
    return true;
}

GMPointQuadTree::ItemList GMPointQuadTree::search(const GMBounds &box) const
{
    ItemList found;
    search(box, found);
    return found;
}

void GMPointQuadTree::clear()
{
    m_children.clear();
    m_items.clear();
}

GMPointQuadTree *GMPointQuadTree::leafFor(double x, double y)
{
    GMPointQuadTree *node = this;
    while (!node->m_children.empty()) {
        const GMBounds &b = node->m_bounds;
        const int index = (y < b.midY ? 0 : 2) + (x < b.midX ? 0 : 1);
        node = node->m_children[size_t(index)].get();
    }
    return node;
}

void GMPointQuadTree::insert(double x, double y, const ItemPtr &item)
{
    GMPointQuadTree *leaf = leafFor(x, y);
    leaf->m_items.push_back(item);
    if (int(leaf->m_items.size()) > leaf->m_capacity && leaf->m_depth < leaf->m_maxDepth)
        leaf->split();
}

void GMPointQuadTree::split()
{
    const GMBounds &b = m_bounds;
    const int childDepth = m_depth + 1;
    m_children.reserve(4);
    m_children.push_back(std::make_shared<GMPointQuadTree>(b.minX, b.midX, b.minY, b.midY, childDepth));
    m_children.push_back(std::make_shared<GMPointQuadTree>(b.midX, b.maxX, b.minY, b.midY, childDepth));
    m_children.push_back(std::make_shared<GMPointQuadTree>(b.minX, b.midX, b.midY, b.maxY, childDepth));
    m_children.push_back(std::make_shared<GMPointQuadTree>(b.midX, b.maxX, b.midY, b.maxY, childDepth));

    ItemList taken;
    taken.swap(m_items);
    // Each item descends into a child; a child that overflows splits in turn, at most down
    // to the depth cap.
    for (const ItemPtr &item : taken) {
        const GMPoint point = item->point();
        insert(point.x, point.y, item);
    }
}

void GMPointQuadTree::search(const GMBounds &box, ItemList &found) const
{
    if (!m_bounds.intersects(box))
        return;
    if (!m_children.empty()) {
        for (const auto &child : m_children)
            child->search(box, found);
        return;
    }
    if (m_items.empty())
        return;
    if (box.contains(m_bounds)) {
        found.insert(found.end(), m_items.begin(), m_items.end());
        return;
    }
    for (const ItemPtr &item : m_items) {
        if (box.contains(item->point()))
            found.push_back(item);
    }
}

#pragma once

#include "waypoints/gmpoint.h"

/// What the point quad tree stores: a fixed point and an equality test that tells the tree
/// which stored item a removal names.
class GMAbstractPointQuadTreeItem
{
public:
    explicit GMAbstractPointQuadTreeItem(const GMPoint &point)
        : m_point(point)
    {
    }
    virtual ~GMAbstractPointQuadTreeItem();

    /// True when this item stands for the same thing as other.
    virtual bool equals(const GMAbstractPointQuadTreeItem &other) const = 0;

    GMPoint point() const { return m_point; }

private:
    GMPoint m_point;
};

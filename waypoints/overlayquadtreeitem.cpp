#include "waypoints/overlayquadtreeitem.h"

OverlayQuadTreeItem::OverlayQuadTreeItem(const GMPoint &point, AbstractWaypoint *waypoint)
    : GMAbstractPointQuadTreeItem(point)
    , m_waypoint(waypoint)
{
}

OverlayQuadTreeItem::~OverlayQuadTreeItem() = default;

bool OverlayQuadTreeItem::equals(const GMAbstractPointQuadTreeItem &other) const
{
    const auto *item = dynamic_cast<const OverlayQuadTreeItem *>(&other);
    return item && item->m_waypoint.data() == m_waypoint.data();
}

QGeoCoordinate OverlayQuadTreeItem::position() const
{
    return m_waypoint ? m_waypoint->position() : QGeoCoordinate();
}

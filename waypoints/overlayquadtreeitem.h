#pragma once

#include <QGeoCoordinate>
#include <QPointer>

#include "waypoints/abstractwaypoint.h"
#include "waypoints/gmabstractpointquadtreeitem.h"

/// One overlay waypoint in the point quad tree, at its projected position. It holds the
/// waypoint through a guard only: the guard turns null when the waypoint is destroyed, and the
/// item never deletes it.
class OverlayQuadTreeItem : public GMAbstractPointQuadTreeItem
{
public:
    OverlayQuadTreeItem(const GMPoint &point, AbstractWaypoint *waypoint);
    ~OverlayQuadTreeItem() override;

    /// True when both items refer to the same waypoint; two items whose waypoints are both
    /// gone (or were null) are equal.
    bool equals(const GMAbstractPointQuadTreeItem &other) const override;

    /// The waypoint, or null once it no longer exists.
    AbstractWaypoint *waypoint() const { return m_waypoint.data(); }
    /// The waypoint's position; an invalid coordinate once the waypoint is gone.
    QGeoCoordinate position() const;

private:
    QPointer<AbstractWaypoint> m_waypoint;
};

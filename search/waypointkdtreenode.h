#pragma once

#include <QPointer>

#include "search/qkdtreenode.h"

class AbstractWaypoint;

/// A waypoint of a guided track, keyed by (longitude, latitude) of its position when the
/// node was made, with the number of alerts given for it. The waypoint is held through a
/// guarded pointer and not owned.
class WaypointKDTreeNode : public QKDTreeNode
{
public:
    explicit WaypointKDTreeNode(AbstractWaypoint *waypoint);
    ~WaypointKDTreeNode() override;

    /// The waypoint, or null once it has been deleted.
    AbstractWaypoint *getWaypoint() const;
    int getAlertCount() const { return m_alertCount; }
    void increaseAlertCount() { ++m_alertCount; }

private:
    QPointer<AbstractWaypoint> m_waypoint;
    int m_alertCount = 0;
};

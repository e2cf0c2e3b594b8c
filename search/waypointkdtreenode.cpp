#include "search/waypointkdtreenode.h"

#include "waypoints/abstractwaypoint.h"

namespace {

QVector<double> keyOf(const AbstractWaypoint *waypoint)
{
    if (!waypoint)
        return {qQNaN(), qQNaN()};
    return {waypoint->position().longitude(), waypoint->position().latitude()};
}

} // namespace

WaypointKDTreeNode::WaypointKDTreeNode(AbstractWaypoint *waypoint)
    : QKDTreeNode(keyOf(waypoint))
    , m_waypoint(waypoint)
{
}

WaypointKDTreeNode::~WaypointKDTreeNode() = default;

AbstractWaypoint *WaypointKDTreeNode::getWaypoint() const
{
    return m_waypoint.data();
}

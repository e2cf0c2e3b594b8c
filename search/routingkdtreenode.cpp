#include "search/routingkdtreenode.h"

#include "tracks/trackpoint.h"

namespace {

QGeoCoordinate positionOf(const TrackPoint *point)
{
    return point ? point->coordinate() : QGeoCoordinate();
}

} // namespace

RoutingKDTreeNode::RoutingKDTreeNode(const QGeoCoordinate &position, const RoutingInstruction &instruction)
    : QKDTreeNode({position.longitude(), position.latitude()})
    , m_position(position)
    , m_instruction(instruction)
{
}

RoutingKDTreeNode::RoutingKDTreeNode(TrackPoint *point, const RoutingInstruction &instruction)
    : QKDTreeNode({positionOf(point).longitude(), positionOf(point).latitude()})
    , m_position(positionOf(point))
    , m_instruction(instruction)
    , m_point(point)
{
}

RoutingKDTreeNode::~RoutingKDTreeNode() = default;

double RoutingKDTreeNode::distanceTo(const QGeoCoordinate &position) const
{
    return m_position.distanceTo(position);
}

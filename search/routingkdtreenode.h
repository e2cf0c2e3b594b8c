#pragma once

#include <QGeoCoordinate>

#include "search/qkdtreenode.h"
#include "search/routinginstruction.h"

class TrackPoint;

/// A turn of a guided track, keyed by (longitude, latitude): a copy of its instruction and
/// either the track point where the turn was found or, for an instruction that a route search
/// stored, only its position. The track point is the track's and not owned.
class RoutingKDTreeNode : public QKDTreeNode
{
public:
    RoutingKDTreeNode(const QGeoCoordinate &position, const RoutingInstruction &instruction);
    RoutingKDTreeNode(TrackPoint *point, const RoutingInstruction &instruction);
    ~RoutingKDTreeNode() override;

    QGeoCoordinate getPosition() const { return m_position; }
    /// The great-circle distance in metres from the node's position.
    double distanceTo(const QGeoCoordinate &position) const;
    RoutingInstruction getRoutingInstruction() const { return m_instruction; }
    /// The track point, null for a node made from a position.
    TrackPoint *getTrackPoint() const { return m_point; }

private:
    QGeoCoordinate m_position;
    RoutingInstruction m_instruction;
    TrackPoint *m_point = nullptr;
};

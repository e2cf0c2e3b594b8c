#pragma once

#include <QGeoCoordinate>

#include "search/qkdtreenode.h"

class TrackPoint;

/// A point of a guided track with its neighbours, keyed by (longitude, latitude). It measures
/// how far a position lies from the segment before and the segment after the point. The
/// three points are the track's: the node neither owns them nor outlives them.
class TrackPointKDTreeNode : public QKDTreeNode
{
public:
    /// index is the point's place among the guided points.
    TrackPointKDTreeNode(TrackPoint *point, TrackPoint *previous, TrackPoint *next, int index);
    ~TrackPointKDTreeNode() override;

    TrackPoint *getTrackPoint() const { return m_point; }
    int getPointIndex() const { return m_index; }

    /// The distance in metres from position to the foot of its perpendicular on the segment
    /// from the previous point to the point, in the plane of (longitude, latitude) degrees;
    /// -1 when the foot lies outside the segment's longitude or latitude range (its ends
    /// count as inside) or is no valid coordinate.
    double distanceToPreviousSegment(const QGeoCoordinate &position) const;
    /// The same for the segment from the point to the next point.
    double distanceToNextSegment(const QGeoCoordinate &position) const;

private:
    static double distanceToSegment(const TrackPoint *from, const TrackPoint *to, double unitLon, double unitLat,
                                    const QGeoCoordinate &position);

    TrackPoint *m_point;
    TrackPoint *m_previous;
    TrackPoint *m_next;
    int m_index;
    // Unit vectors (longitude, latitude) from the previous point to the point and from the
    // point to the next one; NaN for a segment of no length.
    double m_previousUnitLon = 0.0;
    double m_previousUnitLat = 0.0;
    double m_nextUnitLon = 0.0;
    double m_nextUnitLat = 0.0;
};

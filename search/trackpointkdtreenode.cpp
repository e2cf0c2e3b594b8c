#include "search/trackpointkdtreenode.h"

#include "tracks/trackpoint.h"

#include <algorithm>
#include <cmath>

namespace {

/// Keys of points that are no longer there: the node still needs one.
QVector<double> keyOf(const TrackPoint *point)
{
    if (!point)
        return {qQNaN(), qQNaN()};
    return {point->longitude(), point->latitude()};
}

void unitVector(const TrackPoint *from, const TrackPoint *to, double *lon, double *lat)
{
    if (!from || !to) {
        *lon = *lat = qQNaN();
        return;
    }
    const double dLon = to->longitude() - from->longitude();
    const double dLat = to->latitude() - from->latitude();
    const double length = std::hypot(dLon, dLat);
    *lon = dLon / length;
    *lat = dLat / length;
}

/// Rounding may put a foot that lies on a segment's end a hair outside it.
constexpr double RANGE_TOLERANCE_DEGREES = 1e-9;

bool inRange(double value, double a, double b)
{
    return value >= std::min(a, b) - RANGE_TOLERANCE_DEGREES && value <= std::max(a, b) + RANGE_TOLERANCE_DEGREES;
}

} // namespace

TrackPointKDTreeNode::TrackPointKDTreeNode(TrackPoint *point, TrackPoint *previous, TrackPoint *next, int index)
    : QKDTreeNode(keyOf(point))
    , m_point(point)
    , m_previous(previous)
    , m_next(next)
    , m_index(index)
{
    unitVector(previous, point, &m_previousUnitLon, &m_previousUnitLat);
    unitVector(point, next, &m_nextUnitLon, &m_nextUnitLat);
}

TrackPointKDTreeNode::~TrackPointKDTreeNode() = default;

double TrackPointKDTreeNode::distanceToPreviousSegment(const QGeoCoordinate &position) const
{
    return distanceToSegment(m_previous, m_point, m_previousUnitLon, m_previousUnitLat, position);
}

double TrackPointKDTreeNode::distanceToNextSegment(const QGeoCoordinate &position) const
{
    return distanceToSegment(m_point, m_next, m_nextUnitLon, m_nextUnitLat, position);
}

double TrackPointKDTreeNode::distanceToSegment(const TrackPoint *from, const TrackPoint *to, double unitLon,
                                               double unitLat, const QGeoCoordinate &position)
{
    if (!from || !to)
        return -1;
    const double along =
        (position.longitude() - from->longitude()) * unitLon + (position.latitude() - from->latitude()) * unitLat;
    const double footLon = from->longitude() + along * unitLon;
    const double footLat = from->latitude() + along * unitLat;
    if (!inRange(footLon, from->longitude(), to->longitude()) || !inRange(footLat, from->latitude(), to->latitude()))
        return -1;
    const QGeoCoordinate foot(footLat, footLon);
    if (!foot.isValid())
        return -1;
    return foot.distanceTo(position);
}

#pragma once

#include "mapsforge/core/mfpoint.h"
#include "mapsforge/core/mfrectangle.h"

/// A straight segment between two map pixels (y grows downwards), as label placement cuts
/// ways into. A value type; the default value is the invalid segment that clipping answers
/// when nothing remains (both ends (-1, -1)).
class MFLineSegment
{
public:
    /// The invalid segment.
    MFLineSegment();
    MFLineSegment(const MFPoint &start, const MFPoint &end);
    /// From start to the point at distance along the line towards direction (see pointAlong).
    MFLineSegment(const MFPoint &start, const MFPoint &direction, double distance);

    /// The Cohen-Sutherland outcode of the point against the rectangle: 1 left, 2 right,
    /// 4 below, 8 above; 0 inside or on an edge (and for NaN coordinates).
    static int regionCode(const MFPoint &point, const MFRectangle &rectangle);

    /// The part inside the rectangle, in the segment's direction, or the invalid segment.
    MFLineSegment clipToRectangle(const MFRectangle &rectangle) const;
    /// True when both ends are inside, false when both lie beyond the same edge, otherwise
    /// bias (the segment may or may not cross the rectangle).
    bool intersectsRectangle(const MFRectangle &rectangle, bool bias) const;
    double length() const;
    /// The point at distance along the line. Vertical segments (and those of length 0) are
    /// measured from their upper end downwards; on others only the distance's magnitude
    /// counts. A distance beyond the end gives a point beyond it.
    MFPoint pointAlong(double distance) const;
    /// From pointAlong(offset) to pointAlong(offset + length).
    MFLineSegment subSegment(double offset, double length) const;
    MFLineSegment reverse() const;
    bool isValid() const { return valid; }

    /// Bitwise equal ends; validity is not compared.
    bool equals(const MFLineSegment &other) const;
    bool operator==(const MFLineSegment &other) const { return equals(other); }
    bool operator!=(const MFLineSegment &other) const { return !equals(other); }
    /// (hash of start + 31) x 31 + hash of end.
    uint hashCode() const;

    MFPoint start;
    MFPoint end;
    bool valid;
};

uint qHash(const MFLineSegment &segment, uint seed = 0);

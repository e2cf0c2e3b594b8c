#include "mapsforge/render/mflinesegment.h"

#include <cmath>

namespace {

const int LEFT = 1;
const int RIGHT = 2;
const int BOTTOM = 4;
const int TOP = 8;

} // namespace

MFLineSegment::MFLineSegment()
    : start(-1.0, -1.0)
    , end(-1.0, -1.0)
    , valid(false)
{
}

MFLineSegment::MFLineSegment(const MFPoint &start, const MFPoint &end)
    : start(start)
    , end(end)
    , valid(true)
{
}

MFLineSegment::MFLineSegment(const MFPoint &start, const MFPoint &direction, double distance)
    : start(start)
    , end(MFLineSegment(start, direction).pointAlong(distance))
    , valid(true)
{
}

int MFLineSegment::regionCode(const MFPoint &point, const MFRectangle &rectangle)
{
    int code = 0;
    if (point.x < rectangle.left)
        code |= LEFT;
    else if (point.x > rectangle.right)
        code |= RIGHT;
    if (point.y > rectangle.bottom)
        code |= BOTTOM;
    else if (point.y < rectangle.top)
        code |= TOP;
    return code;
}

MFLineSegment MFLineSegment::clipToRectangle(const MFRectangle &r) const
{
    MFPoint a = start;
    MFPoint b = end;
    int ca = regionCode(a, r);
    int cb = regionCode(b, r);
    for (;;) {
        if ((ca | cb) == 0)
            return MFLineSegment(a, b);
        if ((ca & cb) != 0)
            return MFLineSegment();
        const int o = ca != 0 ? ca : cb;
        double x = 0;
        double y = 0;
        if (o & TOP) {
            y = r.top;
            x = a.x + ((b.x - a.x) * (r.top - a.y)) / (b.y - a.y);
        } else if (o & BOTTOM) {
            y = r.bottom;
            x = a.x + ((b.x - a.x) * (r.bottom - a.y)) / (b.y - a.y);
        } else if (o & RIGHT) {
            x = r.right;
            y = a.y + ((b.y - a.y) * (r.right - a.x)) / (b.x - a.x);
        } else {
            x = r.left;
            y = a.y + ((b.y - a.y) * (r.left - a.x)) / (b.x - a.x);
        }
        if (o == ca) {
            a = MFPoint(x, y);
            ca = regionCode(a, r);
        } else {
            b = MFPoint(x, y);
            cb = regionCode(b, r);
        }
    }
}

bool MFLineSegment::intersectsRectangle(const MFRectangle &rectangle, bool bias) const
{
    const int codeStart = regionCode(start, rectangle);
    const int codeEnd = regionCode(end, rectangle);
    if ((codeStart | codeEnd) == 0)
        return true;
    if ((codeStart & codeEnd) != 0)
        return false;
    return bias;
}

double MFLineSegment::length() const
{
    return start.distance(end);
}

MFPoint MFLineSegment::pointAlong(double distance) const
{
    if (start.x == end.x) {
        if (start.y > end.y)
            return MFPoint(end.x, end.y + distance);
        return MFPoint(start.x, start.y + distance);
    }
    const double slope = (end.y - start.y) / (end.x - start.x);
    double dx = std::sqrt((distance * distance) / (slope * slope + 1));
    if (end.x < start.x)
        dx = -dx;
    return MFPoint(start.x + dx, start.y + slope * dx);
}

MFLineSegment MFLineSegment::subSegment(double offset, double length) const
{
    return MFLineSegment(pointAlong(offset), pointAlong(offset + length));
}

MFLineSegment MFLineSegment::reverse() const
{
    return MFLineSegment(end, start);
}

bool MFLineSegment::equals(const MFLineSegment &other) const
{
    if (this == &other)
        return true;
    return start.equals(other.start) && end.equals(other.end);
}

uint MFLineSegment::hashCode() const
{
    return (quint32(start.hashCode()) + 31u) * 31u + quint32(end.hashCode());
}

uint qHash(const MFLineSegment &segment, uint seed)
{
    return segment.hashCode() ^ seed;
}

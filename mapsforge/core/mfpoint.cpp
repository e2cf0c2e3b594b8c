#include "mapsforge/core/mfpoint.h"

#include <cmath>
#include <limits>

#include "mapsforge/core/mfnumberutils.h"

MFPoint::MFPoint()
    : x(std::numeric_limits<double>::quiet_NaN())
    , y(std::numeric_limits<double>::quiet_NaN())
{
}

MFPoint::MFPoint(double x, double y)
    : x(x)
    , y(y)
{
}

int MFPoint::compareTo(const MFPoint &other) const
{
    if (x > other.x)
        return 1;
    if (other.x > x)
        return -1;
    if (y > other.y)
        return 1;
    if (other.y > y)
        return -1;
    return 0;
}

double MFPoint::distance(const MFPoint &other) const
{
    return std::hypot(x - other.x, y - other.y);
}

bool MFPoint::equals(const MFPoint &other) const
{
    if (this == &other)
        return true;
    return MFNumberUtils::doubleToBits(x) == MFNumberUtils::doubleToBits(other.x)
           && MFNumberUtils::doubleToBits(y) == MFNumberUtils::doubleToBits(other.y);
}

uint MFPoint::hashCode() const
{
    quint32 result = 31u + mfFoldDouble(x);
    return result * 31u + mfFoldDouble(y);
}

MFPoint MFPoint::offset(double dx, double dy) const
{
    if (dx == 0.0 && dy == 0.0)
        return *this;
    return MFPoint(x + dx, y + dy);
}

bool MFPoint::isValid() const
{
    return !std::isnan(x) && !std::isnan(y);
}

QString MFPoint::toString() const
{
    return QStringLiteral("x=%1, y=%2").arg(x).arg(y);
}

uint qHash(const MFPoint &point, uint seed)
{
    return point.hashCode() ^ seed;
}

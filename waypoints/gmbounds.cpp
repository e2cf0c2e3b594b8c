#include "waypoints/gmbounds.h"

GMBounds::GMBounds(double minX, double maxX, double minY, double maxY)
    : minX(minX)
    , minY(minY)
    , maxX(maxX)
    , maxY(maxY)
    , midX((minX + maxX) * 0.5)
    , midY((minY + maxY) * 0.5)
{
}

bool GMBounds::contains(double x, double y) const
{
    return minX <= x && x <= maxX && minY <= y && y <= maxY;
}

bool GMBounds::contains(const GMBounds &other) const
{
    return other.minX >= minX && other.maxX <= maxX && other.minY >= minY && other.maxY <= maxY;
}

bool GMBounds::intersects(const GMBounds &other) const
{
    return intersects(other.minX, other.maxX, other.minY, other.maxY);
}

bool GMBounds::intersects(double otherMinX, double otherMaxX, double otherMinY, double otherMaxY) const
{
    return maxX > otherMinX && otherMaxX > minX && maxY > otherMinY && otherMaxY > minY;
}

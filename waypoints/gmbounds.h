#pragma once

#include "waypoints/gmpoint.h"

/// An axis-parallel rectangle in projected coordinates. Built from its limits in the order
/// (minX, maxX, minY, maxY); the middle lines are computed once. contains() includes all four
/// edges, intersects() is strict: rectangles that only share an edge or a corner do not
/// intersect. Any comparison with NaN is false, so a NaN point lies in no rectangle.
class GMBounds
{
public:
    GMBounds() = default;
    GMBounds(double minX, double maxX, double minY, double maxY);

    bool contains(const GMPoint &point) const { return contains(point.x, point.y); }
    bool contains(double x, double y) const;
    bool contains(const GMBounds &other) const;
    bool intersects(const GMBounds &other) const;
    bool intersects(double minX, double maxX, double minY, double maxY) const;

    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
    double midX = 0.0;
    double midY = 0.0;
};

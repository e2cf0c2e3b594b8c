#pragma once

#include "mapsforge/core/mfpoint.h"

/// A rectangle in pixels (x to the right, y downwards). Default: all four edges -1.
class MFRectangle
{
public:
    MFRectangle();
    /// Warns when left > right (else when top > bottom) and keeps the values.
    MFRectangle(double left, double top, double right, double bottom);

    /// right > left and bottom > top.
    bool isValid() const { return right > left && bottom > top; }
    /// Edges included.
    bool contains(const MFPoint &point) const;
    MFRectangle expand(double amount) const;
    MFRectangle enlarge(double left, double top, double right, double bottom) const;
    bool equals(const MFRectangle &other) const;
    bool operator==(const MFRectangle &other) const { return equals(other); }
    bool operator!=(const MFRectangle &other) const { return !equals(other); }
    MFPoint getCenter() const;
    double getCenterX() const;
    double getCenterY() const;
    double getWidth() const { return right - left; }
    double getHeight() const { return bottom - top; }
    uint hashCode() const;
    /// Touching rectangles intersect.
    bool intersects(const MFRectangle &other) const
    {
        return this == &other
               || (left <= other.right && other.left <= right && top <= other.bottom && other.top <= bottom);
    }
    /// The circle against the rectangle, edges included.
    bool intersectsCircle(double pointX, double pointY, double radius) const;
    MFRectangle shift(const MFPoint &point) const;
    QString toString() const;

    double bottom;
    double left;
    double right;
    double top;
};

uint qHash(const MFRectangle &rectangle, uint seed = 0);

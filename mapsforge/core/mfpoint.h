#pragma once

#include <QString>

/// A position in pixels: x grows to the right, y downwards. Unset: (NaN, NaN).
class MFPoint
{
public:
    MFPoint();
    MFPoint(double x, double y);

    /// 1 or -1 by x, then by y; 0 when neither decides (NaN compares as equal).
    int compareTo(const MFPoint &other) const;
    bool operator<(const MFPoint &other) const { return compareTo(other) == -1; }
    double distance(const MFPoint &other) const;
    /// Equal bit patterns of x and of y.
    bool equals(const MFPoint &other) const;
    bool operator==(const MFPoint &other) const { return equals(other); }
    bool operator!=(const MFPoint &other) const { return !equals(other); }
    uint hashCode() const;
    MFPoint offset(double dx, double dy) const;
    bool isValid() const;
    QString toString() const;

    double x;
    double y;
};

uint qHash(const MFPoint &point, uint seed = 0);

#pragma once

#include "mapsforge/core/mfpoint.h"

/// A size in whole pixels. Default: width and height -1.
class MFDimension
{
public:
    MFDimension();
    /// Warns about a negative width (else a negative height) and keeps the values.
    MFDimension(int width, int height);

    MFPoint getCenter() const;
    bool equals(const MFDimension &other) const;
    bool operator==(const MFDimension &other) const { return equals(other); }
    bool operator!=(const MFDimension &other) const { return !equals(other); }
    uint hashCode() const;

    int height;
    int width;
};

uint qHash(const MFDimension &dimension, uint seed = 0);

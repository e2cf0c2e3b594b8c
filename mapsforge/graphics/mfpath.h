#pragma once

#include "mapsforge/graphics/mffillrule.h"

/// A shape of straight segments in canvas pixels, made of one or more sub-paths.
class MFPath
{
public:
    virtual ~MFPath() = default;

    virtual void clear() = 0;
    /// Closes the current sub-path.
    virtual void close() = 0;
    virtual bool isEmpty() const = 0;
    virtual void lineTo(float x, float y) = 0;
    /// Starts a new sub-path.
    virtual void moveTo(float x, float y) = 0;
    virtual void setFillRule(MFFillRule fillRule) = 0;
};

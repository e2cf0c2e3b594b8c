#pragma once

#include "mapsforge/core/mfboundingbox.h"
#include "mapsforge/graphics/mfbitmap.h"

/// The grey shading of one elevation cell: the data pixels cover the area, surrounded by a
/// border of padding pixels taken from the neighbouring cells.
class MFHillshadingBitmap : public MFBitmap
{
public:
    MFHillshadingBitmap()
        : MFBitmap(2)
    {
    }

    /// The box the data pixels cover.
    virtual MFBoundingBox getArea() const = 0;
    /// The width of the border in pixels.
    virtual int getPadding() const = 0;
};

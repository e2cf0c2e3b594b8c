#pragma once

#include <QPair>

#include "mapsforge/graphics/mffilter.h"

/// Static colour and size helpers of the portable renderer.
class MFGraphicUtils
{
public:
    /// The alpha byte of an ARGB colour.
    static int getAlpha(int color);
    /// The size of a symbol picture: (width, height) when both are given; one given keeps
    /// the picture's aspect ratio; neither scales the picture by scaleFactor. A percent
    /// other than 100 then scales both.
    static QPair<double, double> imageSize(float picWidth, float picHeight, float scaleFactor, int width, int height,
                                           int percent);
    /// The colour through the filter, alpha kept: GRAYSCALE the luminance in red, green and
    /// blue, GRAYSCALE_INVERT 255 minus it, INVERT each channel inverted, else unchanged.
    static int filterColor(int color, MFFilter filter);
};

#pragma once

/// Whole pixels of positions relative to a tile's top-left corner.
///
/// A label or way that crosses a tile border is drawn on both tiles, each time relative to
/// that tile's origin: 255.4 on the left tile is -0.6 on the right one. Rounding both down
/// puts them on the same pixel of the map (255 and -1); truncation would move the negative
/// one toward zero and leave a one-pixel step at the border.
class MFPixelUtils
{
public:
    /// The pixel a tile-relative position lies in, rounded down. Positions beyond the int
    /// range are clamped to it; NaN gives 0.
    static int tilePixel(double position);
    /// The whole part of a pixel length or position (truncated toward zero), for values
    /// that are not positions across tile borders. Clamped to the int range; NaN gives 0.
    static int truncatedPixel(double value);
};

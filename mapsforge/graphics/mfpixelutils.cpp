#include "mapsforge/graphics/mfpixelutils.h"

#include <cmath>
#include <limits>

namespace {

int clampedToInt(double wholeNumber)
{
    if (std::isnan(wholeNumber))
        return 0;
    if (wholeNumber <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (wholeNumber >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(wholeNumber);
}

} // namespace

int MFPixelUtils::tilePixel(double position)
{
    return clampedToInt(std::floor(position));
}

int MFPixelUtils::truncatedPixel(double value)
{
    return clampedToInt(std::trunc(value));
}

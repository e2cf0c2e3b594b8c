#include "genericonlinemap/mapsforge/mfpixelutils.h"

#include <cmath>
#include <limits>

int MFPixelUtils::tilePixel(double position)
{
    if (std::isnan(position))
        return 0;
    const double pixel = std::floor(position);
    if (pixel <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (pixel >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(pixel);
}

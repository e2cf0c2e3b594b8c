#include "mapsforge/core/mfdimension.h"

#include "mapsforge/core/mapsforgelogging.h"

MFDimension::MFDimension()
    : height(-1)
    , width(-1)
{
}

MFDimension::MFDimension(int width, int height)
    : height(height)
    , width(width)
{
    if (width < 0)
        qCWarning(lcMapsforge).nospace() << "width must not be negative: " << width;
    else if (height < 0)
        qCWarning(lcMapsforge).nospace() << "height must not be negative: " << height;
}

MFPoint MFDimension::getCenter() const
{
    return MFPoint(width * 0.5, height * 0.5);
}

bool MFDimension::equals(const MFDimension &other) const
{
    return this == &other || (width == other.width && height == other.height);
}

uint MFDimension::hashCode() const
{
    const quint32 result = 31u + quint32(width);
    return result * 31u + quint32(height);
}

uint qHash(const MFDimension &dimension, uint seed)
{
    return dimension.hashCode() ^ seed;
}

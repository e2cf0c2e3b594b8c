#include "mapsforge/core/mfnumberutils.h"

#include <cstring>

qint64 MFNumberUtils::doubleToBits(double value)
{
    qint64 bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

qint32 MFNumberUtils::floatToBits(float value)
{
    qint32 bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

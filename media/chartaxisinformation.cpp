#include "media/chartaxisinformation.h"

#include <limits>

bool ChartAxisInformation::isValid() const
{
    return maxX > minX && maxY > minY;
}

ChartAxisInformation ChartAxisInformation::emptyRange()
{
    constexpr double largest = std::numeric_limits<double>::max();
    ChartAxisInformation result;
    result.minX = largest;
    result.maxX = -largest;
    result.minY = largest;
    result.maxY = -largest;
    return result;
}

void ChartAxisInformation::include(double x, double y)
{
    if (x < minX)
        minX = x;
    if (x > maxX)
        maxX = x;
    if (y < minY)
        minY = y;
    if (y > maxY)
        maxY = y;
}

void ChartAxisInformation::registerMetaType()
{
    qRegisterMetaType<ChartAxisInformation>("ChartAxisInformation");
}

#include "moc_chartaxisinformation.cpp"

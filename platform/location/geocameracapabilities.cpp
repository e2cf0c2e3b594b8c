#include "platform/location/geocameracapabilities.h"

#include <cmath>
#include <tuple>

void GeoCameraCapabilities::setMinimumZoomLevel(double level)
{
    m_minimumZoomLevel = level;
    m_valid = true;
}

void GeoCameraCapabilities::setMaximumZoomLevel(double level)
{
    m_maximumZoomLevel = level;
    m_valid = true;
}

bool GeoCameraCapabilities::containsZoom(int zoom) const
{
    return zoom >= std::floor(m_minimumZoomLevel) && zoom <= std::ceil(m_maximumZoomLevel);
}

bool GeoCameraCapabilities::operator==(const GeoCameraCapabilities &other) const
{
    return std::tie(m_valid, m_minimumZoomLevel, m_maximumZoomLevel, m_tileSize, m_supportsBearing, m_supportsRolling,
                    m_supportsTilting, m_minimumTilt, m_maximumTilt, m_minimumFieldOfView, m_maximumFieldOfView)
           == std::tie(other.m_valid, other.m_minimumZoomLevel, other.m_maximumZoomLevel, other.m_tileSize,
                       other.m_supportsBearing, other.m_supportsRolling, other.m_supportsTilting, other.m_minimumTilt,
                       other.m_maximumTilt, other.m_minimumFieldOfView, other.m_maximumFieldOfView);
}

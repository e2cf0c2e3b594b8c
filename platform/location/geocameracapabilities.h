#pragma once

/// What a mapping engine's maps can show: zoom range, tile size, and the camera
/// movements (bearing, rolling, tilting) with their ranges. A plain value.
class GeoCameraCapabilities
{
public:
    /// True once a zoom range has been set.
    bool isValid() const { return m_valid; }

    double minimumZoomLevel() const { return m_minimumZoomLevel; }
    void setMinimumZoomLevel(double level);
    double maximumZoomLevel() const { return m_maximumZoomLevel; }
    void setMaximumZoomLevel(double level);
    int tileSize() const { return m_tileSize; }
    void setTileSize(int size) { m_tileSize = size; }

    bool supportsBearing() const { return m_supportsBearing; }
    void setSupportsBearing(bool supported) { m_supportsBearing = supported; }
    bool supportsRolling() const { return m_supportsRolling; }
    void setSupportsRolling(bool supported) { m_supportsRolling = supported; }
    bool supportsTilting() const { return m_supportsTilting; }
    void setSupportsTilting(bool supported) { m_supportsTilting = supported; }
    double minimumTilt() const { return m_minimumTilt; }
    void setMinimumTilt(double tilt) { m_minimumTilt = tilt; }
    double maximumTilt() const { return m_maximumTilt; }
    void setMaximumTilt(double tilt) { m_maximumTilt = tilt; }
    double minimumFieldOfView() const { return m_minimumFieldOfView; }
    void setMinimumFieldOfView(double degrees) { m_minimumFieldOfView = degrees; }
    double maximumFieldOfView() const { return m_maximumFieldOfView; }
    void setMaximumFieldOfView(double degrees) { m_maximumFieldOfView = degrees; }

    /// True when the integer tile zoom lies inside the zoom range.
    bool containsZoom(int zoom) const;

    bool operator==(const GeoCameraCapabilities &other) const;
    bool operator!=(const GeoCameraCapabilities &other) const { return !(*this == other); }

private:
    bool m_valid = false;
    double m_minimumZoomLevel = 0.0;
    double m_maximumZoomLevel = 30.0;
    int m_tileSize = 256;
    bool m_supportsBearing = false;
    bool m_supportsRolling = false;
    bool m_supportsTilting = false;
    double m_minimumTilt = 0.0;
    double m_maximumTilt = 0.0;
    double m_minimumFieldOfView = 45.0;
    double m_maximumFieldOfView = 45.0;
};

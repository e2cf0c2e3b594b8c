#pragma once

#include <QString>

/// One "CalibrationPoint" of an Oruxmaps layer: a corner of the layer image ("TL", "TR", "BR",
/// "BL" in the files we know) and its WGS 84 position in degrees.
class OruxmapsCalibrationPoint
{
public:
    double latitude = 0.0;
    double longitude = 0.0;
    QString corner;
};

#include "mapsforge/hillshading/mfdiffuselightshadingalgorithm.h"

#include <cmath>

#include <QtMath>

#include "mapsforge/core/mfmercatorprojection.h"

MFDiffuseLightShadingAlgorithm::MFDiffuseLightShadingAlgorithm(float heightAngle)
    : heightAngle(heightAngle)
    , relativeHeight(std::tan(qDegreesToRadians(double(heightAngle))) * std::sqrt(2.0))
    , lightNorm(std::sqrt(relativeHeight * relativeHeight + 2))
    , neutral(0)
{
    neutral = rawLight(0, 0);
}

double MFDiffuseLightShadingAlgorithm::rawLight(double a, double b) const
{
    const double light = (a + b + relativeHeight) / (lightNorm * std::sqrt(a * a + b * b + 1));
    return light > 0 ? light : 0;
}

int MFDiffuseLightShadingAlgorithm::lightToShade(double a, double b) const
{
    const double d = rawLight(a, b) - neutral;
    if (d < 0)
        return roundHalfUp(d / neutral * 128);
    if (d > 0)
        return roundHalfUp(d / (1 - neutral) * 127);
    return 0;
}

unsigned char MFDiffuseLightShadingAlgorithm::shade(int north, int east, double mpp) const
{
    return uchar(qBound(0, lightToShade(north / mpp, east / mpp) + 127, 255));
}

QSharedPointer<MFShadingGrid> MFDiffuseLightShadingAlgorithm::computeRawShading(MFRawHillTileSource *source,
                                                                                int padding)
{
    const int n = getAxisLength(source);
    if (n < 1)
        return QSharedPointer<MFShadingGrid>();
    const double resSouth = MFMercatorProjection::calculateGroundResolution(source->southLatitude(), 170 * qint64(n));
    const double resNorth = MFMercatorProjection::calculateGroundResolution(source->northLatitude(), 170 * qint64(n));
    int currentLine = 0;
    double mpp = 0;
    return walkSamples<qint16>(source, n, padding, [&](int north, int east, int line) {
        if (line != currentLine) {
            // Half the ground resolution, from the north edge (line 0) to the south edge (n).
            currentLine = line;
            mpp = line * resSouth / (2.0 * n) + (n - line) * resNorth / (2.0 * n);
        }
        return shade(north, east, mpp);
    });
}

#pragma once

#include "mapsforge/hillshading/mfshadingalgorithm.h"

/// Shading by a light model: the sun stands in the north-west at heightAngle degrees above
/// the horizon, and the slopes take the ground distance between samples into account. Flat
/// ground gives 127, a pixel without light 0, full light 254.
class MFDiffuseLightShadingAlgorithm : public MFShadingAlgorithm
{
public:
    explicit MFDiffuseLightShadingAlgorithm(float heightAngle);

    QSharedPointer<MFShadingGrid> computeRawShading(MFRawHillTileSource *source, int padding) override;

    float getHeightAngle() const { return heightAngle; }
    double getRelativeHeight() const { return relativeHeight; }
    double getLightNorm() const { return lightNorm; }
    double getNeutral() const { return neutral; }

    /// The cosine between the surface normal of slopes (a, b) and the light, at least 0.
    double rawLight(double a, double b) const;
    /// The shade offset of slopes (a, b) from flat ground: -128 .. 127.
    int lightToShade(double a, double b) const;
    /// The shade byte of one window (N and E as in the sample walk) at mpp metres per step.
    unsigned char shade(int north, int east, double mpp) const;

private:
    float heightAngle;
    double relativeHeight;
    double lightNorm;
    double neutral;
};

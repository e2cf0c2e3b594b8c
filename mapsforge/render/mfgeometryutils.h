#pragma once

#include <QVector>

#include "mapsforge/core/mfpoint.h"

/// Geometry helpers of the renderer.
class MFGeometryUtils
{
public:
    /// The centre of the points' bounding box; unset (NaN) for no points.
    static MFPoint calculateCenterOfBoundingBox(const QVector<MFPoint> &points);
};

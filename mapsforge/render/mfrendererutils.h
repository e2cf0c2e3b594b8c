#pragma once

#include <QVector>

#include "mapsforge/core/mfpoint.h"

/// Polyline helpers shared by the shape rasteriser and the placement of labels along ways.
class MFRendererUtils
{
public:
    /// The polyline moved sideways by distance pixels, vertex by vertex (a positive distance
    /// moves it to the right of its direction on screen, y pointing down); each inner vertex
    /// lies where the two moved segments meet. A zero-length segment has no direction; a
    /// vertex where the line turns straight back is moved along the normal of the segment
    /// before it. Fewer than two points come back unchanged.
    static QVector<MFPoint> parallelPath(const QVector<MFPoint> &points, double distance);
};

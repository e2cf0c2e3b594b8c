#pragma once

#include <QPointF>
#include <QRectF>

class QImage;
class QPainter;

/// The four corners of one source image (an RMap tile, an Oruxmaps chunk) reprojected into the
/// pixels of a requested web-Mercator tile, named after their place on the screen, and the
/// drawing of the image onto them: the image becomes a rectangle as wide as the top edge and as
/// high as the left edge, turned about its top-left corner by the angle of the top edge.
class ScreenCorners
{
public:
    /// Names the corners: sorted by x (equal x keep their order), of the two leftmost the upper
    /// one is the top-left, on equal y the second one; the same for the two rightmost. The
    /// points are sorted in place.
    static ScreenCorners fromPoints(QPointF points[4]);

    /// Draws the image onto the corners with the painter's clip; smooth turns on smooth
    /// (bilinear) sampling. The painter's state is kept.
    void draw(QPainter *painter, const QImage &image, bool smooth) const;

    /// A floating-point value as an index in [low, high], clamped before the conversion so that
    /// huge, infinite and NaN values (NaN: low) stay defined.
    static int clampedIndex(double value, int low, int high);

    QPointF topLeft;
    QPointF topRight;
    QPointF bottomRight;
    QPointF bottomLeft;
    /// The bounding rectangle of the four points.
    QRectF bounds;
};

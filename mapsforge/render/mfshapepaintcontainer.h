#pragma once

#include <QSharedPointer>

class MFPaint;
class MFShapeContainer;

/// A queued shape with the paint it is drawn with and, for a polyline, the sideways offset
/// in pixels at which it is drawn (0 on its own coordinates). Hill-shading patches carry no
/// paint. The fields are read directly.
class MFShapePaintContainer
{
public:
    MFShapePaintContainer(const QSharedPointer<MFShapeContainer> &shapeContainer, const QSharedPointer<MFPaint> &paint,
                          float dy)
        : dy(dy)
        , paint(paint)
        , shapeContainer(shapeContainer)
    {
    }

    float dy;
    QSharedPointer<MFPaint> paint;
    QSharedPointer<MFShapeContainer> shapeContainer;
};

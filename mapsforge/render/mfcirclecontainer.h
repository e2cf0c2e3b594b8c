#pragma once

#include "mapsforge/core/mfpoint.h"
#include "mapsforge/render/mfshapecontainer.h"

/// A circle shape: its centre in pixels relative to the tile and its radius in pixels.
class MFCircleContainer : public MFShapeContainer
{
public:
    MFCircleContainer(const MFPoint &point, float radius)
        : point(point)
        , radius(radius)
    {
    }

    MFShapeType getShapeType() const override { return MFShapeType::CIRCLE; }

    MFPoint point;
    float radius;
};

#pragma once

#include "mapsforge/render/mfshapetype.h"

/// The geometry of one shape queued in a render context: a circle, a polyline or a
/// hill-shading patch. Held by shared pointer; one container may be queued twice (an area's
/// fill and outline).
class MFShapeContainer
{
public:
    virtual ~MFShapeContainer() = default;

    virtual MFShapeType getShapeType() const = 0;
};

#pragma once

#include <QSharedPointer>

#include "mapsforge/core/mfrectangle.h"
#include "mapsforge/render/mfshapecontainer.h"

class MFHillshadingBitmap;

/// A hill-shading patch: the part hillRect of the shading bitmap of one elevation cell is
/// blended into the part tileRect of the tile with the magnitude (0 to 1). Without a bitmap
/// (a cell without elevation data, shaded anyway) the rectangles may be the default ones,
/// and the canvas paints neutral grey. The fields are read directly.
class MFHillshadingContainer : public MFShapeContainer
{
public:
    MFHillshadingContainer(const QSharedPointer<MFHillshadingBitmap> &bitmap, float magnitude,
                           const MFRectangle &hillRect, const MFRectangle &tileRect)
        : magnitude(magnitude)
        , bitmap(bitmap)
        , hillRect(hillRect)
        , tileRect(tileRect)
    {
    }

    MFShapeType getShapeType() const override { return MFShapeType::HILLSHADING; }

    float magnitude;
    QSharedPointer<MFHillshadingBitmap> bitmap;
    /// Pixels of the shading bitmap.
    MFRectangle hillRect;
    /// Pixels of the tile.
    MFRectangle tileRect;
};

#pragma once

/// The kind of a queued shape, by which the shape rasteriser draws it.
enum class MFShapeType : int {
    CIRCLE = 0,
    POLYLINE = 1,
    HILLSHADING = 2
};

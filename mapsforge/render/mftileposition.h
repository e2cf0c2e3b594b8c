#pragma once

#include "mapsforge/core/mfpoint.h"
#include "mapsforge/core/mftile.h"

/// A tile with the pixel position of its top-left corner relative to a chosen point.
struct MFTilePosition {
    MFPoint point;
    MFTile tile;
};

#pragma once

#include "genericonlinemap/mapsforge/mfpoint.h"
#include "genericonlinemap/mapsforge/mftile.h"

/// A tile with the pixel position of its top-left corner relative to a chosen point.
struct MFTilePosition {
    MFPoint point;
    MFTile tile;
};

#pragma once

#include <QtGlobal>

class MFSubFileParameter;
class MFTile;

/// Which blocks of a sub-file one read of a map file covers, and, for a read above the
/// sub-file's base zoom level, which of the 4 x 4 sub-tiles of a block it wants. One per read.
class MFQueryParameters
{
public:
    /// The range of tiles at the sub-file's base zoom level that the tiles from upperLeft to
    /// lowerRight cover, and the sub-tile mask for a read above the base zoom level.
    void calculateBaseTiles(const MFTile &upperLeft, const MFTile &lowerRight, const MFSubFileParameter &subFile);
    /// The base-tile range as block columns and rows of the sub-file, clamped to its grid (an
    /// empty range when the tiles lie outside it).
    void calculateBlocks(const MFSubFileParameter &subFile);
    /// The sub-tile bits of the tiles from upperLeft to lowerRight, `zoomLevelDifference`
    /// levels above their base tiles (bit 15 the north-west sub-tile, bit 0 the south-east).
    static int calculateTileBitmask(const MFTile &upperLeft, const MFTile &lowerRight, int zoomLevelDifference);

    qint64 fromBaseTileX = 0;
    qint64 fromBaseTileY = 0;
    qint64 toBaseTileX = 0;
    qint64 toBaseTileY = 0;
    qint64 fromBlockX = 0;
    qint64 fromBlockY = 0;
    qint64 toBlockX = 0;
    qint64 toBlockY = 0;
    int queryZoomLevel = 0;
    int queryTileBitmask = 0;
    bool useTileBitmask = false;
};

#include "mapsforge/reader/mfqueryparameters.h"

#include <algorithm>

#include "mapsforge/core/mftile.h"
#include "mapsforge/reader/mfsubfileparameter.h"

namespace {

constexpr int ALL_SUB_TILES = 0xFFFF;

// Tile numbers (32-bit) shifted in 64 bits. The shift is bounded so that no tile number a
// damaged request can hold overflows or shifts by the width of the type; for tiles on the
// grid of their zoom level the results are exact.
qint64 shiftedLeft(qint64 tileNumber, int shift)
{
    return tileNumber * (qint64(1) << std::min(shift, 31));
}

qint64 shiftedRight(qint64 tileNumber, int shift)
{
    return tileNumber >> std::min(shift, 63);
}

// The sub-tile columns (or rows) that the tiles from `first` to `last` cover, `difference`
// levels above their base tile, as bits 0 to 3. One level above, a tile covers two columns of
// its base tile; further above, one. The columns repeat every `period` tiles, so no more are
// looked at.
int coveredColumns(qint64 first, qint64 last, int difference)
{
    const qint64 period = difference == 1 ? 2 : qint64(4) << std::min(difference - 2, 40);
    const qint64 end = std::min(last, first + period - 1);
    int columns = 0;
    for (qint64 tile = first; tile <= end && columns != 0xF; ++tile) {
        if (difference == 1)
            columns |= (tile & 1) ? 0xC : 0x3;
        else
            columns |= 1 << int(shiftedRight(tile, difference - 2) & 3);
    }
    return columns;
}

} // namespace

void MFQueryParameters::calculateBaseTiles(const MFTile &upperLeft, const MFTile &lowerRight,
                                           const MFSubFileParameter &subFile)
{
    const int zoomLevel = upperLeft.zoomLevel;
    const int baseZoomLevel = subFile.baseZoomLevel;
    if (zoomLevel < baseZoomLevel) {
        const int difference = baseZoomLevel - zoomLevel;
        fromBaseTileX = shiftedLeft(upperLeft.tileX, difference);
        fromBaseTileY = shiftedLeft(upperLeft.tileY, difference);
        toBaseTileX = shiftedLeft(qint64(lowerRight.tileX) + 1, difference) - 1;
        toBaseTileY = shiftedLeft(qint64(lowerRight.tileY) + 1, difference) - 1;
        useTileBitmask = false;
    } else if (zoomLevel > baseZoomLevel) {
        const int difference = zoomLevel - baseZoomLevel;
        fromBaseTileX = shiftedRight(upperLeft.tileX, difference);
        fromBaseTileY = shiftedRight(upperLeft.tileY, difference);
        toBaseTileX = shiftedRight(lowerRight.tileX, difference);
        toBaseTileY = shiftedRight(lowerRight.tileY, difference);
        useTileBitmask = true;
        queryTileBitmask = calculateTileBitmask(upperLeft, lowerRight, difference);
    } else {
        fromBaseTileX = upperLeft.tileX;
        fromBaseTileY = upperLeft.tileY;
        toBaseTileX = lowerRight.tileX;
        toBaseTileY = lowerRight.tileY;
        useTileBitmask = false;
    }
}

void MFQueryParameters::calculateBlocks(const MFSubFileParameter &subFile)
{
    fromBlockX = std::max(fromBaseTileX - subFile.boundaryTileLeft, qint64(0));
    fromBlockY = std::max(fromBaseTileY - subFile.boundaryTileTop, qint64(0));
    toBlockX = std::min(toBaseTileX - subFile.boundaryTileLeft, subFile.blocksWidth - 1);
    toBlockY = std::min(toBaseTileY - subFile.boundaryTileTop, subFile.blocksHeight - 1);
}

int MFQueryParameters::calculateTileBitmask(const MFTile &upperLeft, const MFTile &lowerRight, int zoomLevelDifference)
{
    if (zoomLevelDifference < 1)
        return ALL_SUB_TILES;
    // The tiles form a rectangle, so the sub-tiles they cover are every covered row crossed
    // with every covered column: the same bits as OR-ing the bits of each tile.
    const int columns = coveredColumns(upperLeft.tileX, lowerRight.tileX, zoomLevelDifference);
    const int rows = coveredColumns(upperLeft.tileY, lowerRight.tileY, zoomLevelDifference);
    int bitmask = 0;
    for (int row = 0; row < 4; ++row) {
        if (!(rows & (1 << row)))
            continue;
        for (int column = 0; column < 4; ++column) {
            if (columns & (1 << column))
                bitmask |= 1 << (15 - 4 * row - column);
        }
    }
    return bitmask;
}

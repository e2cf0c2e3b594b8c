#include "genericonlinemap/mapsforge/mfqueryparameters.h"

#include <algorithm>

#include "genericonlinemap/mapsforge/mfsubfileparameter.h"
#include "genericonlinemap/mapsforge/mftile.h"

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

// The bits of one tile `difference` levels above its base tile.
int subTileBits(qint64 tileX, qint64 tileY, int difference)
{
    if (difference == 1) {
        const bool east = tileX & 1;
        const bool south = tileY & 1;
        if (!south)
            return east ? 0x3300 : 0xCC00;
        return east ? 0x0033 : 0x00CC;
    }
    const int column = int(shiftedRight(tileX, difference - 2) & 3);
    const int row = int(shiftedRight(tileY, difference - 2) & 3);
    return 1 << (15 - 4 * row - column);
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

int MFQueryParameters::calculateTileBitmask(const MFTile &upperLeft, const MFTile &lowerRight,
                                            int zoomLevelDifference)
{
    if (zoomLevelDifference < 1)
        return ALL_SUB_TILES;
    // The bits repeat every `period` tiles along each axis: tiles beyond add nothing.
    const qint64 period = zoomLevelDifference == 1 ? 2 : qint64(4) << std::min(zoomLevelDifference - 2, 40);
    const qint64 lastX = std::min(qint64(lowerRight.tileX), upperLeft.tileX + period - 1);
    const qint64 lastY = std::min(qint64(lowerRight.tileY), upperLeft.tileY + period - 1);
    int bitmask = 0;
    for (qint64 tileX = upperLeft.tileX; tileX <= lastX; ++tileX) {
        for (qint64 tileY = upperLeft.tileY; tileY <= lastY; ++tileY) {
            bitmask |= subTileBits(tileX, tileY, zoomLevelDifference);
            // Every sub-tile wanted: more tiles cannot add any.
            if (bitmask == ALL_SUB_TILES)
                return bitmask;
        }
    }
    return bitmask;
}

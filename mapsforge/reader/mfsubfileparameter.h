#pragma once

#include <QtGlobal>

class MFSubFileParameterBuilder;

/// One sub-file of a map file: the zoom levels it serves, where it lies in the file, and its
/// block grid (the tiles of its base zoom level that the header's bounding box covers, row 0 in
/// the north, column 0 in the west). Immutable, shared by pointer.
///
/// The grid is computed only for base zoom levels the format allows (0 to MAXIMUM_BASE_ZOOM_LEVEL);
/// a sub-file with another base zoom level has an empty grid (no blocks, the index ends where it
/// starts). The header keeps such a sub-file out of its zoom lookup.
class MFSubFileParameter
{
public:
    static constexpr int MAXIMUM_BASE_ZOOM_LEVEL = 20;
    /// Bytes of one index entry.
    static constexpr int BYTES_PER_INDEX_ENTRY = 5;

    explicit MFSubFileParameter(const MFSubFileParameterBuilder &builder);

    /// Same start address, size and base zoom level.
    bool equals(const MFSubFileParameter &other) const;
    bool operator==(const MFSubFileParameter &other) const { return equals(other); }
    bool operator!=(const MFSubFileParameter &other) const { return !equals(other); }
    uint hashCode() const { return hash; }

    /// An address plus an offset, saturating at the limits of qint64, so that the addresses of
    /// a damaged header cannot overflow.
    static qint64 addressPlus(qint64 address, qint64 offset);

    const int baseZoomLevel;
    const int zoomLevelMin;
    const int zoomLevelMax;
    const qint64 startAddress;
    const qint64 indexStartAddress;
    const qint64 subFileSize;
    const qint64 boundaryTileTop;
    const qint64 boundaryTileBottom;
    const qint64 boundaryTileLeft;
    const qint64 boundaryTileRight;
    const qint64 blocksWidth;
    const qint64 blocksHeight;
    const qint64 numberOfBlocks;
    /// indexStartAddress plus 5 bytes per block (saturating: a damaged start address cannot
    /// overflow it).
    const qint64 indexEndAddress;

private:
    const uint hash;
};

uint qHash(const MFSubFileParameter &parameter, uint seed = 0);

#include "mapsforge/reader/mfsubfileparameter.h"

#include <limits>

#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/reader/mfsubfileparameterbuilder.h"

namespace {

bool hasGrid(const MFSubFileParameterBuilder &builder)
{
    return builder.baseZoomLevel >= 0 && builder.baseZoomLevel <= MFSubFileParameter::MAXIMUM_BASE_ZOOM_LEVEL;
}

// The tile column of the longitude at the base zoom level; `noGrid` for a base zoom level
// outside the format.
qint64 tileX(const MFSubFileParameterBuilder &builder, double longitude, qint64 noGrid)
{
    return hasGrid(builder) ? MFMercatorProjection::longitudeToTileX(longitude, builder.baseZoomLevel) : noGrid;
}

qint64 tileY(const MFSubFileParameterBuilder &builder, double latitude, qint64 noGrid)
{
    return hasGrid(builder) ? MFMercatorProjection::latitudeToTileY(latitude, builder.baseZoomLevel) : noGrid;
}

quint32 fold(qint64 value)
{
    return quint32(quint64(value)) ^ quint32(quint64(value) >> 32);
}

} // namespace

MFSubFileParameter::MFSubFileParameter(const MFSubFileParameterBuilder &builder)
    : baseZoomLevel(builder.baseZoomLevel)
    , zoomLevelMin(builder.zoomLevelMin)
    , zoomLevelMax(builder.zoomLevelMax)
    , startAddress(builder.startAddress)
    , indexStartAddress(builder.indexStartAddress)
    , subFileSize(builder.subFileSize)
    , boundaryTileTop(tileY(builder, builder.boundingBox.maxLatitude, 0))
    , boundaryTileBottom(tileY(builder, builder.boundingBox.minLatitude, -1))
    , boundaryTileLeft(tileX(builder, builder.boundingBox.minLongitude, 0))
    , boundaryTileRight(tileX(builder, builder.boundingBox.maxLongitude, -1))
    , blocksWidth(boundaryTileRight - boundaryTileLeft + 1)
    , blocksHeight(boundaryTileBottom - boundaryTileTop + 1)
    , numberOfBlocks(blocksWidth * blocksHeight)
    , indexEndAddress(addressPlus(indexStartAddress, numberOfBlocks * BYTES_PER_INDEX_ENTRY))
    , hash(((fold(startAddress) + 217u) * 31u + fold(subFileSize)) * 31u + quint32(baseZoomLevel))
{
}

qint64 MFSubFileParameter::addressPlus(qint64 address, qint64 offset)
{
    qint64 sum;
    if (__builtin_add_overflow(address, offset, &sum))
        return offset > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return sum;
}

bool MFSubFileParameter::equals(const MFSubFileParameter &other) const
{
    return this == &other
           || (startAddress == other.startAddress && subFileSize == other.subFileSize
               && baseZoomLevel == other.baseZoomLevel);
}

uint qHash(const MFSubFileParameter &parameter, uint seed)
{
    return parameter.hashCode() ^ seed;
}

#include "genericonlinemap/mapsforge/mfsubfileparameter.h"

#include <limits>

#include "genericonlinemap/mapsforge/mfmercatorprojection.h"
#include "genericonlinemap/mapsforge/mfsubfileparameterbuilder.h"

namespace {

bool hasGrid(const MFSubFileParameterBuilder &builder)
{
    return builder.baseZoomLevel >= 0 && builder.baseZoomLevel <= MFSubFileParameter::MAXIMUM_BASE_ZOOM_LEVEL;
}

qint64 tileTop(const MFSubFileParameterBuilder &builder)
{
    return hasGrid(builder)
               ? MFMercatorProjection::latitudeToTileY(builder.boundingBox.maxLatitude, builder.baseZoomLevel)
               : 0;
}

qint64 tileBottom(const MFSubFileParameterBuilder &builder)
{
    return hasGrid(builder)
               ? MFMercatorProjection::latitudeToTileY(builder.boundingBox.minLatitude, builder.baseZoomLevel)
               : -1;
}

qint64 tileLeft(const MFSubFileParameterBuilder &builder)
{
    return hasGrid(builder)
               ? MFMercatorProjection::longitudeToTileX(builder.boundingBox.minLongitude, builder.baseZoomLevel)
               : 0;
}

qint64 tileRight(const MFSubFileParameterBuilder &builder)
{
    return hasGrid(builder)
               ? MFMercatorProjection::longitudeToTileX(builder.boundingBox.maxLongitude, builder.baseZoomLevel)
               : -1;
}

quint32 fold(qint64 value)
{
    return quint32(quint64(value)) ^ quint32(quint64(value) >> 32);
}

} // namespace

MFSubFileParameter::MFSubFileParameter(const MFSubFileParameterBuilder &builder)
    : baseZoomLevel(builder.baseZoomLevel),
      zoomLevelMin(builder.zoomLevelMin),
      zoomLevelMax(builder.zoomLevelMax),
      startAddress(builder.startAddress),
      indexStartAddress(builder.indexStartAddress),
      subFileSize(builder.subFileSize),
      boundaryTileTop(tileTop(builder)),
      boundaryTileBottom(tileBottom(builder)),
      boundaryTileLeft(tileLeft(builder)),
      boundaryTileRight(tileRight(builder)),
      blocksWidth(boundaryTileRight - boundaryTileLeft + 1),
      blocksHeight(boundaryTileBottom - boundaryTileTop + 1),
      numberOfBlocks(blocksWidth * blocksHeight),
      indexEndAddress(addressPlus(indexStartAddress, numberOfBlocks * BYTES_PER_INDEX_ENTRY)),
      hash(((fold(startAddress) + 217u) * 31u + fold(subFileSize)) * 31u + quint32(baseZoomLevel))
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

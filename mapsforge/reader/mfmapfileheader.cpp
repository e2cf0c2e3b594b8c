#include "mapsforge/reader/mfmapfileheader.h"

#include <limits>

#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/reader/mfmapfileinfobuilder.h"
#include "mapsforge/reader/mfoptionalfields.h"
#include "mapsforge/reader/mfreadbuffer.h"
#include "mapsforge/reader/mfrequiredfields.h"
#include "mapsforge/reader/mfsubfileparameterbuilder.h"

void MFMapFileHeader::readHeader(MFReadBuffer &readBuffer, qint64 fileSize)
{
    const bool magic = MFRequiredFields::readMagicByte(readBuffer);
    const bool read = MFRequiredFields::readRemainingHeader(readBuffer);
    MFMapFileInfoBuilder builder;
    MFRequiredFields::readFileVersion(readBuffer, builder);
    realFileSize = MFRequiredFields::readFileSize(readBuffer, fileSize, builder);
    MFRequiredFields::readMapDate(readBuffer, builder);
    MFRequiredFields::readBoundingBox(readBuffer, builder);
    MFRequiredFields::readTilePixelSize(readBuffer, builder);
    MFRequiredFields::readProjectionName(readBuffer, builder);
    MFOptionalFields::readOptionalFields(readBuffer, builder);
    MFRequiredFields::readPoiTags(readBuffer, builder);
    MFRequiredFields::readWayTags(readBuffer, builder);
    readSubFileParameters(readBuffer, fileSize, builder);
    // The buffer holds exactly the header's bytes (at least 70 of them, more than the first
    // fill): the fields of a header whose size is too small for them end beyond it.
    complete = magic && read && readBuffer.getBufferPosition() <= readBuffer.getBufferSize();
    mapFileInfo = builder.build();
}

void MFMapFileHeader::readSubFileParameters(MFReadBuffer &readBuffer, qint64 fileSize, MFMapFileInfoBuilder &builder)
{
    const int numberOfSubFiles = readBuffer.readByte();
    if (numberOfSubFiles < 1)
        qCWarning(lcMapsforge).nospace() << "invalid number of sub-files: " << numberOfSubFiles;
    builder.numberOfSubFiles = numberOfSubFiles;

    const bool debugFile = builder.optionalFields && builder.optionalFields->isDebugFile;
    // The info's zoom range covers every sub-file, the lookup's only those that serve levels.
    int infoZoomLevelMinimum = std::numeric_limits<int>::max();
    int infoZoomLevelMaximum = std::numeric_limits<int>::min();
    zoomLevelMinimum = std::numeric_limits<int>::max();
    zoomLevelMaximum = std::numeric_limits<int>::min();
    QVector<QSharedPointer<MFSubFileParameter>> servingSubFiles;

    for (int i = 0; i < numberOfSubFiles; ++i) {
        MFSubFileParameterBuilder subFileBuilder;
        subFileBuilder.baseZoomLevel = readBuffer.readByte();
        if (subFileBuilder.baseZoomLevel > BASE_ZOOM_LEVEL_MAX)
            qCWarning(lcMapsforge).nospace() << "invalid base zoom level: " << subFileBuilder.baseZoomLevel;
        subFileBuilder.zoomLevelMin = readBuffer.readByte();
        if (subFileBuilder.zoomLevelMin > ZOOM_LEVEL_MAX)
            qCWarning(lcMapsforge).nospace() << "invalid minimum zoom level: " << subFileBuilder.zoomLevelMin;
        subFileBuilder.zoomLevelMax = readBuffer.readByte();
        if (subFileBuilder.zoomLevelMax > ZOOM_LEVEL_MAX)
            qCWarning(lcMapsforge).nospace() << "invalid maximum zoom level: " << subFileBuilder.zoomLevelMax;
        if (subFileBuilder.zoomLevelMax < subFileBuilder.zoomLevelMin)
            qCWarning(lcMapsforge).nospace()
                << "invalid zoom level range: " << subFileBuilder.zoomLevelMin << " " << subFileBuilder.zoomLevelMax;
        subFileBuilder.startAddress = readBuffer.readLong();
        if (subFileBuilder.startAddress < START_ADDRESS_MIN || subFileBuilder.startAddress >= fileSize)
            qCWarning(lcMapsforge).nospace() << "invalid start address: " << subFileBuilder.startAddress;
        subFileBuilder.indexStartAddress =
            MFSubFileParameter::addressPlus(subFileBuilder.startAddress, debugFile ? SIGNATURE_LENGTH_INDEX : 0);
        subFileBuilder.subFileSize = readBuffer.readLong();
        if (subFileBuilder.subFileSize < 1)
            qCWarning(lcMapsforge).nospace() << "invalid sub-file size: " << subFileBuilder.subFileSize;
        subFileBuilder.boundingBox = builder.boundingBox;
        const QSharedPointer<MFSubFileParameter> subFile = subFileBuilder.build();

        if (subFile->zoomLevelMin < infoZoomLevelMinimum) {
            infoZoomLevelMinimum = subFile->zoomLevelMin;
            builder.zoomLevelMin = infoZoomLevelMinimum;
        }
        if (subFile->zoomLevelMax > infoZoomLevelMaximum) {
            infoZoomLevelMaximum = subFile->zoomLevelMax;
            builder.zoomLevelMax = infoZoomLevelMaximum;
        }
        if (subFile->baseZoomLevel > BASE_ZOOM_LEVEL_MAX || subFile->zoomLevelMin > ZOOM_LEVEL_MAX
            || subFile->zoomLevelMax > ZOOM_LEVEL_MAX)
            continue;
        zoomLevelMinimum = qMin(zoomLevelMinimum, subFile->zoomLevelMin);
        zoomLevelMaximum = qMax(zoomLevelMaximum, subFile->zoomLevelMax);
        servingSubFiles.append(subFile);
    }

    subFileParameters.clear();
    if (servingSubFiles.isEmpty())
        return;
    subFileParameters.resize(zoomLevelMaximum + 1);
    for (const QSharedPointer<MFSubFileParameter> &subFile : qAsConst(servingSubFiles)) {
        for (int zoomLevel = subFile->zoomLevelMin; zoomLevel <= subFile->zoomLevelMax; ++zoomLevel)
            subFileParameters[zoomLevel] = subFile;
    }
}

int MFMapFileHeader::getQueryZoomLevel(int zoomLevel) const
{
    if (subFileParameters.isEmpty())
        return zoomLevel;
    if (zoomLevel > zoomLevelMaximum)
        return zoomLevelMaximum;
    return qMax(zoomLevel, zoomLevelMinimum);
}

QSharedPointer<MFSubFileParameter> MFMapFileHeader::getSubFileParameter(int queryZoomLevel) const
{
    if (queryZoomLevel < 0 || queryZoomLevel >= subFileParameters.size())
        return {};
    return subFileParameters.at(queryZoomLevel);
}

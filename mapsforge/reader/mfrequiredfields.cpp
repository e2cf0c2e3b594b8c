#include "mapsforge/reader/mfrequiredfields.h"

#include <QString>
#include <QVector>

#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/core/mflatlongutils.h"
#include "mapsforge/reader/mfmapfileinfobuilder.h"
#include "mapsforge/reader/mfreadbuffer.h"

namespace {

const QString BINARY_OSM_MAGIC_BYTE = QStringLiteral("mapsforge binary OSM");
const QString MERCATOR = QStringLiteral("Mercator");

// An int16 count and that many "key=value" texts. A negative count leaves the table empty;
// a null text is logged and stored all the same.
QVector<MFTag> readTagTable(MFReadBuffer &readBuffer, const char *countWarning, const char *nullWarning)
{
    QVector<MFTag> tags;
    const int numberOfTags = readBuffer.readShort();
    if (numberOfTags < 0) {
        qCWarning(lcMapsforge).nospace() << countWarning << numberOfTags;
        return tags;
    }
    tags.reserve(numberOfTags);
    for (int i = 0; i < numberOfTags; ++i) {
        const QString tag = readBuffer.readUTF8EncodedString();
        if (tag.isNull())
            qCWarning(lcMapsforge).nospace() << nullWarning << i;
        tags.append(MFTag(tag));
    }
    return tags;
}

} // namespace

bool MFRequiredFields::readMagicByte(MFReadBuffer &readBuffer)
{
    // The magic bytes and the remaining header size (int32).
    const bool read = readBuffer.readFromFile(BINARY_OSM_MAGIC_BYTE_SIZE + 4);
    if (!read)
        qCWarning(lcMapsforge).nospace() << "reading magic byte has failed";
    const QString magicByte = readBuffer.readUTF8EncodedString(BINARY_OSM_MAGIC_BYTE_SIZE);
    const bool magic = magicByte == BINARY_OSM_MAGIC_BYTE;
    if (!magic)
        qCWarning(lcMapsforge).nospace().noquote() << "invalid magic byte: " << magicByte;
    return read && magic;
}

bool MFRequiredFields::readRemainingHeader(MFReadBuffer &readBuffer)
{
    const qint32 remainingHeaderSize = readBuffer.readInt();
    const bool inRange = remainingHeaderSize >= HEADER_SIZE_MIN && remainingHeaderSize <= HEADER_SIZE_MAX;
    if (!inRange)
        qCWarning(lcMapsforge).nospace() << "invalid remaining header size: " << remainingHeaderSize;
    const bool read = readBuffer.readFromFile(remainingHeaderSize);
    if (!read)
        qCWarning(lcMapsforge).nospace() << "reading header data has failed: " << remainingHeaderSize;
    return inRange && read;
}

void MFRequiredFields::readFileVersion(MFReadBuffer &readBuffer, MFMapFileInfoBuilder &builder)
{
    const qint32 fileVersion = readBuffer.readInt();
    if (fileVersion < SUPPORTED_FILE_VERSION_MIN || fileVersion > SUPPORTED_FILE_VERSION_MAX)
        qCWarning(lcMapsforge).nospace() << "unsupported file version: " << fileVersion;
    builder.fileVersion = fileVersion;
}

bool MFRequiredFields::readFileSize(MFReadBuffer &readBuffer, qint64 fileSize, MFMapFileInfoBuilder &builder)
{
    const qint64 headerFileSize = readBuffer.readLong();
    if (headerFileSize != fileSize)
        qCWarning(lcMapsforge).nospace() << "invalid file size: " << headerFileSize;
    builder.fileSize = fileSize;
    return headerFileSize == fileSize;
}

void MFRequiredFields::readMapDate(MFReadBuffer &readBuffer, MFMapFileInfoBuilder &builder)
{
    const qint64 mapDate = readBuffer.readLong();
    if (mapDate < MAP_DATE_MIN)
        qCWarning(lcMapsforge).nospace() << "invalid map date: " << mapDate;
    builder.mapDate = mapDate;
}

void MFRequiredFields::readBoundingBox(MFReadBuffer &readBuffer, MFMapFileInfoBuilder &builder)
{
    const double minLatitude = MFLatLongUtils::microdegreesToDegrees(readBuffer.readInt());
    const double minLongitude = MFLatLongUtils::microdegreesToDegrees(readBuffer.readInt());
    const double maxLatitude = MFLatLongUtils::microdegreesToDegrees(readBuffer.readInt());
    const double maxLongitude = MFLatLongUtils::microdegreesToDegrees(readBuffer.readInt());
    builder.boundingBox = MFBoundingBox(minLatitude, minLongitude, maxLatitude, maxLongitude);
}

void MFRequiredFields::readTilePixelSize(MFReadBuffer &readBuffer, MFMapFileInfoBuilder &builder)
{
    builder.tilePixelSize = readBuffer.readShort();
}

void MFRequiredFields::readProjectionName(MFReadBuffer &readBuffer, MFMapFileInfoBuilder &builder)
{
    const QString projectionName = readBuffer.readUTF8EncodedString();
    if (projectionName != MERCATOR)
        qCWarning(lcMapsforge).nospace().noquote() << "unsupported projection: " << projectionName;
    builder.projectionName = projectionName;
}

void MFRequiredFields::readPoiTags(MFReadBuffer &readBuffer, MFMapFileInfoBuilder &builder)
{
    builder.poiTags = readTagTable(readBuffer, "invalid number of POI tags: ", "POI tag must not be null: ");
}

void MFRequiredFields::readWayTags(MFReadBuffer &readBuffer, MFMapFileInfoBuilder &builder)
{
    builder.wayTags = readTagTable(readBuffer, "invalid number of way tags: ", "way tag must not be null: ");
}

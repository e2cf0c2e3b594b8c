#include "mapsforge/reader/mfoptionalfields.h"

#include <QSharedPointer>

#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/core/mflatlongutils.h"
#include "mapsforge/reader/mfmapfileinfobuilder.h"
#include "mapsforge/reader/mfreadbuffer.h"

MFOptionalFields::MFOptionalFields(int flags)
    : hasComment(flags & HEADER_BITMASK_COMMENT)
    , hasCreatedBy(flags & HEADER_BITMASK_CREATED_BY)
    , hasLanguagesPreference(flags & HEADER_BITMASK_LANGUAGES_PREFERENCE)
    , hasStartPosition(flags & HEADER_BITMASK_START_POSITION)
    , hasStartZoomLevel(flags & HEADER_BITMASK_START_ZOOM_LEVEL)
    , isDebugFile(flags & HEADER_BITMASK_DEBUG)
{
}

void MFOptionalFields::readOptionalFields(MFReadBuffer &readBuffer, MFMapFileInfoBuilder &builder)
{
    auto optionalFields = QSharedPointer<MFOptionalFields>::create(readBuffer.readByte());
    if (optionalFields->hasStartPosition)
        optionalFields->readMapStartPosition(readBuffer);
    if (optionalFields->hasStartZoomLevel)
        optionalFields->readMapStartZoomLevel(readBuffer);
    if (optionalFields->hasLanguagesPreference)
        optionalFields->readLanguagesPreference(readBuffer);
    if (optionalFields->hasComment)
        optionalFields->comment = readBuffer.readUTF8EncodedString();
    if (optionalFields->hasCreatedBy)
        optionalFields->createdBy = readBuffer.readUTF8EncodedString();
    builder.optionalFields = optionalFields;
}

void MFOptionalFields::readMapStartPosition(MFReadBuffer &readBuffer)
{
    const double latitude = MFLatLongUtils::microdegreesToDegrees(readBuffer.readInt());
    const double longitude = MFLatLongUtils::microdegreesToDegrees(readBuffer.readInt());
    startPosition = MFLatLong(latitude, longitude);
}

void MFOptionalFields::readMapStartZoomLevel(MFReadBuffer &readBuffer)
{
    startZoomLevel = readBuffer.readByte();
    if (startZoomLevel > START_ZOOM_LEVEL_MAX)
        qCWarning(lcMapsforge).nospace() << "invalid map start zoom level: " << startZoomLevel;
}

void MFOptionalFields::readLanguagesPreference(MFReadBuffer &readBuffer)
{
    languagesPreference = readBuffer.readUTF8EncodedString();
}

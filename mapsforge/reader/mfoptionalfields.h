#pragma once

#include <QString>

#include "mapsforge/core/mflatlong.h"

class MFMapFileInfoBuilder;
class MFReadBuffer;

/// The optional fields of a map file header and the flags byte that says which are present:
/// start position, start zoom level, languages preference, comment and created-by text, in
/// that order. Texts are null and the position unset until read.
class MFOptionalFields
{
public:
    static constexpr int HEADER_BITMASK_DEBUG = 0x80;
    static constexpr int HEADER_BITMASK_START_POSITION = 0x40;
    static constexpr int HEADER_BITMASK_START_ZOOM_LEVEL = 0x20;
    static constexpr int HEADER_BITMASK_LANGUAGES_PREFERENCE = 0x10;
    static constexpr int HEADER_BITMASK_COMMENT = 0x08;
    static constexpr int HEADER_BITMASK_CREATED_BY = 0x04;
    /// The largest start zoom level that is not logged.
    static constexpr int START_ZOOM_LEVEL_MAX = 22;

    explicit MFOptionalFields(int flags);

    /// Reads the flags byte and the fields it announces into new optional fields, which the
    /// builder keeps.
    static void readOptionalFields(MFReadBuffer &readBuffer, MFMapFileInfoBuilder &builder);

    void readMapStartPosition(MFReadBuffer &readBuffer);
    /// Logs "invalid map start zoom level: " above START_ZOOM_LEVEL_MAX and keeps the value.
    void readMapStartZoomLevel(MFReadBuffer &readBuffer);
    void readLanguagesPreference(MFReadBuffer &readBuffer);

    QString comment;
    QString createdBy;
    bool hasComment;
    bool hasCreatedBy;
    bool hasLanguagesPreference;
    bool hasStartPosition;
    bool hasStartZoomLevel;
    bool isDebugFile;
    QString languagesPreference;
    MFLatLong startPosition;
    int startZoomLevel = 0;
};

#pragma once

#include <QtGlobal>

class MFMapFileInfoBuilder;
class MFReadBuffer;

/// Readers of the mandatory fields of a map file header, in file order. Each reads its field
/// from the buffer into the builder, logs its own warning when the check fails and keeps the
/// value as read; none stops the reading. Those whose failure leaves the header unreliable as a
/// whole tell it by their result, for the header to note.
class MFRequiredFields
{
public:
    static constexpr int BINARY_OSM_MAGIC_BYTE_SIZE = 20;
    static constexpr int HEADER_SIZE_MIN = 70;
    static constexpr int HEADER_SIZE_MAX = 1000000;
    static constexpr int SUPPORTED_FILE_VERSION_MIN = 3;
    static constexpr int SUPPORTED_FILE_VERSION_MAX = 5;
    static constexpr qint64 MAP_DATE_MIN = 1200000000000;

    /// Fills the buffer with the magic bytes and the remaining header size (24 bytes) and checks
    /// the magic text. True when the bytes arrived and hold the magic text.
    static bool readMagicByte(MFReadBuffer &readBuffer);
    /// Reads the remaining header size and fills the buffer with that many bytes. True when the
    /// size lies in its range and that many bytes arrived.
    static bool readRemainingHeader(MFReadBuffer &readBuffer);
    static void readFileVersion(MFReadBuffer &readBuffer, MFMapFileInfoBuilder &builder);
    /// The builder gets the real size; a stored size that differs is logged. True when the
    /// stored size is the real one.
    static bool readFileSize(MFReadBuffer &readBuffer, qint64 fileSize, MFMapFileInfoBuilder &builder);
    static void readMapDate(MFReadBuffer &readBuffer, MFMapFileInfoBuilder &builder);
    static void readBoundingBox(MFReadBuffer &readBuffer, MFMapFileInfoBuilder &builder);
    static void readTilePixelSize(MFReadBuffer &readBuffer, MFMapFileInfoBuilder &builder);
    static void readProjectionName(MFReadBuffer &readBuffer, MFMapFileInfoBuilder &builder);
    static void readPoiTags(MFReadBuffer &readBuffer, MFMapFileInfoBuilder &builder);
    static void readWayTags(MFReadBuffer &readBuffer, MFMapFileInfoBuilder &builder);
};

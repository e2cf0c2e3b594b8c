#pragma once

#include <QSharedPointer>
#include <QVector>

#include "mapsforge/reader/mfmapfileinfo.h"
#include "mapsforge/reader/mfsubfileparameter.h"

class MFMapFileInfoBuilder;
class MFReadBuffer;

/// The header of a map file: its parsed values (MFMapFileInfo) and the lookup from a zoom level
/// to the sub-file that serves it. Reading never stops at a failed check: each logs its warning
/// and the value read is kept. A sub-file whose zoom levels lie outside the format (a base zoom
/// level above 20, a minimum or maximum above 22) is logged, counts in the info's zoom range
/// and serves no zoom level, so no tile arithmetic is done with its values. Read once when the
/// map file is opened, then read-only.
class MFMapFileHeader
{
public:
    static constexpr int BASE_ZOOM_LEVEL_MAX = MFSubFileParameter::MAXIMUM_BASE_ZOOM_LEVEL;
    static constexpr int ZOOM_LEVEL_MAX = 22;
    static constexpr qint64 START_ADDRESS_MIN = 70;
    /// Bytes of the signature before the index of a sub-file of a debug file.
    static constexpr int SIGNATURE_LENGTH_INDEX = 16;

    /// Reads the whole header from the start of the buffer's file, whose real size is given.
    void readHeader(MFReadBuffer &readBuffer, qint64 fileSize);
    /// The number of sub-files, their entries, and the zoom lookup.
    void readSubFileParameters(MFReadBuffer &readBuffer, qint64 fileSize, MFMapFileInfoBuilder &builder);

    /// Null until the header was read.
    QSharedPointer<MFMapFileInfo> getMapFileInfo() const { return mapFileInfo; }
    /// Whether every byte of the header arrived, it began with the magic text, its size lay in
    /// its range and each field lay inside it. False before the header was read.
    bool isComplete() const { return complete; }
    /// Whether the file size the header gives is the real size of the file.
    bool hasRealFileSize() const { return realFileSize; }

    /// The zoom level clamped to the range the sub-files serve; unchanged when no sub-file
    /// serves any level.
    int getQueryZoomLevel(int zoomLevel) const;
    /// The sub-file serving the query zoom level; null where none does.
    QSharedPointer<MFSubFileParameter> getSubFileParameter(int queryZoomLevel) const;

    int getZoomLevelMinimum() const { return zoomLevelMinimum; }
    int getZoomLevelMaximum() const { return zoomLevelMaximum; }

private:
    QSharedPointer<MFMapFileInfo> mapFileInfo;
    // Indexed by zoom level, from 0 to zoomLevelMaximum; empty where no sub-file serves a level.
    QVector<QSharedPointer<MFSubFileParameter>> subFileParameters;
    int zoomLevelMaximum = 20;
    int zoomLevelMinimum = 0;
    bool complete = false;
    bool realFileSize = false;
};

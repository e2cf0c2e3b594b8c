#pragma once

#include <QString>
#include <QVector>

#include "mapsforge/core/mfboundingbox.h"
#include "mapsforge/core/mflatlong.h"
#include "mapsforge/core/mftag.h"

class MFMapFileInfoBuilder;

/// The parsed header of a map file, as read (damaged values included; the reading logged
/// them). Built once per file, shared by pointer, read-only. The file size is the real size of
/// the file; the zoom range is the lowest minimum and the highest maximum zoom level over all
/// sub-files.
class MFMapFileInfo
{
public:
    explicit MFMapFileInfo(const MFMapFileInfoBuilder &builder);

    const MFBoundingBox boundingBox;
    /// Null when the header has none.
    const QString comment;
    /// Null when the header has none.
    const QString createdBy;
    const bool debugFile;
    const qint64 fileSize;
    const int fileVersion;
    /// Language codes separated by ","; null when the header has none.
    const QString languagesPreference;
    /// Milliseconds since the epoch.
    const qint64 mapDate;
    const int numberOfSubFiles;
    const QVector<MFTag> poiTags;
    const QString projectionName;
    /// Unset when the header has none.
    const MFLatLong startPosition;
    /// 0 when the header has none.
    const int startZoomLevel;
    const int tilePixelSize;
    const QVector<MFTag> wayTags;
    const int zoomLevelMin;
    const int zoomLevelMax;
};

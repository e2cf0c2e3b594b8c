#pragma once

#include <QSharedPointer>
#include <QString>
#include <QVector>

#include "mapsforge/core/mfboundingbox.h"
#include "mapsforge/core/mftag.h"
#include "mapsforge/reader/mfoptionalfields.h"

class MFMapFileInfo;

/// Collects the header values of a map file while the header is read. A new builder holds an
/// unset bounding box, zeros and empty values.
class MFMapFileInfoBuilder
{
public:
    QSharedPointer<MFMapFileInfo> build() const;

    MFBoundingBox boundingBox;
    qint64 fileSize = 0;
    int fileVersion = 0;
    qint64 mapDate = 0;
    int numberOfSubFiles = 0;
    /// Null until the optional fields are read; the info then has none of them.
    QSharedPointer<MFOptionalFields> optionalFields;
    QVector<MFTag> poiTags;
    QString projectionName;
    int tilePixelSize = 0;
    QVector<MFTag> wayTags;
    int zoomLevelMin = 0;
    int zoomLevelMax = 0;
};

#pragma once

#include <QSharedPointer>

#include "mapsforge/core/mfboundingbox.h"

class MFSubFileParameter;

/// Collects the values of one sub-file entry of a map file header while it is read.
class MFSubFileParameterBuilder
{
public:
    QSharedPointer<MFSubFileParameter> build() const;

    int baseZoomLevel = 0;
    /// The header's bounding box.
    MFBoundingBox boundingBox;
    qint64 indexStartAddress = 0;
    qint64 startAddress = 0;
    qint64 subFileSize = 0;
    int zoomLevelMax = 0;
    int zoomLevelMin = 0;
};

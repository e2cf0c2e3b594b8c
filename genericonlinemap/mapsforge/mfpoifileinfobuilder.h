#pragma once

#include "genericonlinemap/mapsforge/mfpoifileinfo.h"

/// Collects the metadata entries of a POI database one by one; build() copies them into an
/// MFPoiFileInfo. The defaults are those of MFPoiFileInfo.
class MFPoiFileInfoBuilder
{
public:
    MFPoiFileInfo build() const;

    MFBoundingBox bounds;
    QString comment;
    qint64 date = 0;
    QString language;
    int version = 0;
    bool ways = false;
    QString writer;
};

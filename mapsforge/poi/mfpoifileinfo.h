#pragma once

#include <QString>

#include "mapsforge/core/mfboundingbox.h"

/// The metadata of a POI database. Only version is used by the program: it tells the file
/// layout (see MFPoiDbConstants).
class MFPoiFileInfo
{
public:
    /// Unset when the file names no bounds.
    MFBoundingBox bounds;
    QString comment;
    qint64 date = 0;
    QString language;
    /// 0 when the file has no version entry.
    int version = 0;
    bool ways = false;
    QString writer;
};

#pragma once

#include "mapsforge/poi/mfpoifileinfo.h"

/// Collects the metadata entries of a POI database one by one, in the fields of the record
/// it builds (with the same defaults); build() returns a copy of them.
class MFPoiFileInfoBuilder : public MFPoiFileInfo
{
public:
    MFPoiFileInfo build() const;
};

#include "mapsforge/reader/mfmapfileinfobuilder.h"

#include "mapsforge/reader/mfmapfileinfo.h"

QSharedPointer<MFMapFileInfo> MFMapFileInfoBuilder::build() const
{
    return QSharedPointer<MFMapFileInfo>::create(*this);
}

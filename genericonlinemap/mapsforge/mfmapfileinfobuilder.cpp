#include "genericonlinemap/mapsforge/mfmapfileinfobuilder.h"

#include "genericonlinemap/mapsforge/mfmapfileinfo.h"

QSharedPointer<MFMapFileInfo> MFMapFileInfoBuilder::build() const
{
    return QSharedPointer<MFMapFileInfo>::create(*this);
}

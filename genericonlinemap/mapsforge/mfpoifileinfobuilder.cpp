#include "genericonlinemap/mapsforge/mfpoifileinfobuilder.h"

MFPoiFileInfo MFPoiFileInfoBuilder::build() const
{
    MFPoiFileInfo info;
    info.bounds = bounds;
    info.comment = comment;
    info.date = date;
    info.language = language;
    info.version = version;
    info.ways = ways;
    info.writer = writer;
    return info;
}

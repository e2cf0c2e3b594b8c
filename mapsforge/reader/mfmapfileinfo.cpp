#include "mapsforge/reader/mfmapfileinfo.h"

#include "mapsforge/reader/mfmapfileinfobuilder.h"

namespace {

const MFOptionalFields NO_OPTIONAL_FIELDS(0);

const MFOptionalFields &optional(const MFMapFileInfoBuilder &builder)
{
    return builder.optionalFields ? *builder.optionalFields : NO_OPTIONAL_FIELDS;
}

} // namespace

MFMapFileInfo::MFMapFileInfo(const MFMapFileInfoBuilder &builder)
    : boundingBox(builder.boundingBox)
    , comment(optional(builder).comment)
    , createdBy(optional(builder).createdBy)
    , debugFile(optional(builder).isDebugFile)
    , fileSize(builder.fileSize)
    , fileVersion(builder.fileVersion)
    , languagesPreference(optional(builder).languagesPreference)
    , mapDate(builder.mapDate)
    , numberOfSubFiles(builder.numberOfSubFiles)
    , poiTags(builder.poiTags)
    , projectionName(builder.projectionName)
    , startPosition(optional(builder).startPosition)
    , startZoomLevel(optional(builder).startZoomLevel)
    , tilePixelSize(builder.tilePixelSize)
    , wayTags(builder.wayTags)
    , zoomLevelMin(builder.zoomLevelMin)
    , zoomLevelMax(builder.zoomLevelMax)
{
}

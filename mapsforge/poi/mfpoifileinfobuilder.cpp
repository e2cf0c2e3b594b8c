#include "mapsforge/poi/mfpoifileinfobuilder.h"

MFPoiFileInfo MFPoiFileInfoBuilder::build() const
{
    return *this;
}

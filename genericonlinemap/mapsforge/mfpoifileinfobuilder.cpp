#include "genericonlinemap/mapsforge/mfpoifileinfobuilder.h"

MFPoiFileInfo MFPoiFileInfoBuilder::build() const
{
    return *this;
}

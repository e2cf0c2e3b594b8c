#include "mapsforge/poi/mfpoicategoryfilter.h"

MFPoiCategoryFilter::~MFPoiCategoryFilter() = default;

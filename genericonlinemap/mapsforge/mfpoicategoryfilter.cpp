#include "genericonlinemap/mapsforge/mfpoicategoryfilter.h"

MFPoiCategoryFilter::~MFPoiCategoryFilter() = default;

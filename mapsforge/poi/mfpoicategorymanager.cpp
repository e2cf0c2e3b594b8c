#include "mapsforge/poi/mfpoicategorymanager.h"

MFPoiCategoryManager::~MFPoiCategoryManager() = default;

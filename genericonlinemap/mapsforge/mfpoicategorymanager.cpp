#include "genericonlinemap/mapsforge/mfpoicategorymanager.h"

MFPoiCategoryManager::~MFPoiCategoryManager() = default;

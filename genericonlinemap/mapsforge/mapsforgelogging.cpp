#include "genericonlinemap/mapsforge/mapsforgelogging.h"

Q_LOGGING_CATEGORY(lcMapsforge, "vordanthis.mapsforge", QtInfoMsg)

#include "mapsforge/core/mapsforgelogging.h"

Q_LOGGING_CATEGORY(lcMapsforge, "vordanthis.mapsforge", QtInfoMsg)

#include "maps/mapslogging.h"

Q_LOGGING_CATEGORY(lcMaps, "vordanthis.maps", QtInfoMsg)

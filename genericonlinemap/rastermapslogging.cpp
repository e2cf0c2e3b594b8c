#include "genericonlinemap/rastermapslogging.h"

Q_LOGGING_CATEGORY(lcRasterMaps, "vordanthis.genericonlinemap.rastermaps", QtInfoMsg)

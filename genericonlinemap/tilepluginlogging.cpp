#include "genericonlinemap/tilepluginlogging.h"

Q_LOGGING_CATEGORY(lcTilePlugin, "vordanthis.genericonlinemap", QtInfoMsg)

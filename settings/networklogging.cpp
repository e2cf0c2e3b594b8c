#include "settings/networklogging.h"

Q_LOGGING_CATEGORY(lcNetwork, "vordanthis.network", QtInfoMsg)

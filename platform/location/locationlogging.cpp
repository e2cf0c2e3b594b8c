#include "platform/location/locationlogging.h"

Q_LOGGING_CATEGORY(lcLocation, "vordanthis.platform.location", QtInfoMsg)

#include "waypoints/waypointslogging.h"

Q_LOGGING_CATEGORY(lcWaypoints, "vordanthis.waypoints", QtInfoMsg)

#include "elevation/elevationlogging.h"

Q_LOGGING_CATEGORY(lcElevation, "vordanthis.elevation")

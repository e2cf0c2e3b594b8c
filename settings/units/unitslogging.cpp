#include "settings/units/unitslogging.h"

Q_LOGGING_CATEGORY(lcUnits, "vordanthis.units")

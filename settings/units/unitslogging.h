#pragma once

#include <QLoggingCategory>

/// Log messages of the units, distance adapters and coordinate projection ("vordanthis.units").
Q_DECLARE_LOGGING_CATEGORY(lcUnits)

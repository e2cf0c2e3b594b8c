#pragma once

#include <QLoggingCategory>

/// The logging category of the map view layer ("vordanthis.platform.location").
Q_DECLARE_LOGGING_CATEGORY(lcLocation)

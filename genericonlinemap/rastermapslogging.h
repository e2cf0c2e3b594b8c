#pragma once

#include <QLoggingCategory>

/// The logging category of the raster map readers ("vordanthis.genericonlinemap.rastermaps").
Q_DECLARE_LOGGING_CATEGORY(lcRasterMaps)

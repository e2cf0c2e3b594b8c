#pragma once

#include <QLoggingCategory>

/// The logging category of the Mapsforge port ("vordanthis.mapsforge").
Q_DECLARE_LOGGING_CATEGORY(lcMapsforge)

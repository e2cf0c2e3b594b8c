#pragma once

#include <QLoggingCategory>

// Logging category of elevation look-ups and relief colour schemes ("vordanthis.elevation").
Q_DECLARE_LOGGING_CATEGORY(lcElevation)

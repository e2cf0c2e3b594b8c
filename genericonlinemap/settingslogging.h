#pragma once

#include <QLoggingCategory>

/// The logging category of the settings, units and shared services ("vordanthis.settings").
Q_DECLARE_LOGGING_CATEGORY(lcSettings)

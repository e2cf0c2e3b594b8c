#pragma once

#include <QLoggingCategory>

// Logging category of the QML list models ("vordanthis.models").
Q_DECLARE_LOGGING_CATEGORY(lcModels)

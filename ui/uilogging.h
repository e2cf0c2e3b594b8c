#pragma once

#include <QLoggingCategory>

// Logging category of the forms, icons and colours ("vordanthis.ui").
Q_DECLARE_LOGGING_CATEGORY(lcUi)

#pragma once

#include <QLoggingCategory>

/// The application shell: start-up, the application manager and the manager bases.
Q_DECLARE_LOGGING_CATEGORY(lcApp)

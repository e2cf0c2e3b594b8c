#pragma once

#include <QLoggingCategory>

/// Log category of the HTTP transfer services (downloaders and the background request queue).
Q_DECLARE_LOGGING_CATEGORY(lcNetwork)

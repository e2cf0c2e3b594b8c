#pragma once

#include <QLoggingCategory>

/// The logging category of the HTTP server layer ("vordanthis.platform.http"). Request targets
/// are logged at debug level only: some carry access codes.
Q_DECLARE_LOGGING_CATEGORY(lcHttp)

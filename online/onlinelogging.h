#pragma once

#include <QLoggingCategory>

/// The logging category of the online services ("vordanthis.online"). Access codes of the Wi-Fi
/// uploader are never logged.
Q_DECLARE_LOGGING_CATEGORY(lcOnline)

#pragma once

#include <QLoggingCategory>

/// The media subsystem: the media dialog and the audio recorder.
Q_DECLARE_LOGGING_CATEGORY(lcMedia)

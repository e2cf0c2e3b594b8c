#pragma once

#include <QLoggingCategory>

/// The logging category of the tile plugin ("vordanthis.genericonlinemap").
Q_DECLARE_LOGGING_CATEGORY(lcTilePlugin)

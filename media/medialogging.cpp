#include "media/medialogging.h"

Q_LOGGING_CATEGORY(lcMedia, "vordanthis.media", QtInfoMsg)

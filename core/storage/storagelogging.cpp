#include "core/storage/storagelogging.h"

Q_LOGGING_CATEGORY(lcStorage, "vordanthis.storage", QtInfoMsg)

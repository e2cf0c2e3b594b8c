#include "search/searchlogging.h"

Q_LOGGING_CATEGORY(lcSearch, "vordanthis.search", QtInfoMsg)

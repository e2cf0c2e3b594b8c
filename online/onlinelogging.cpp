#include "online/onlinelogging.h"

Q_LOGGING_CATEGORY(lcOnline, "vordanthis.online", QtInfoMsg)

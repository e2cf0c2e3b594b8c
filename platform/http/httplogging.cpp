#include "platform/http/httplogging.h"

Q_LOGGING_CATEGORY(lcHttp, "vordanthis.platform.http", QtInfoMsg)

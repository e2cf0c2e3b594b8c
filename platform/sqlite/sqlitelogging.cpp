#include "platform/sqlite/sqlitelogging.h"

Q_LOGGING_CATEGORY(lcSqlite, "vordanthis.sqlite", QtInfoMsg)

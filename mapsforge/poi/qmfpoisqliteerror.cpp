#include "mapsforge/poi/qmfpoisqliteerror.h"

#include "mapsforge/core/mapsforgelogging.h"
#include "platform/sqlite/sqliteexception.h"

const QString POI_CATEGORY_ERROR_LABEL = QStringLiteral("Exception Occured in POI category manager: ");
const QString POI_PERSISTENCE_ERROR_LABEL = QStringLiteral("Exception Occured in POI persistence manager: ");

void logPoiSqliteException(const QString &label, const vdsqlite::SQLiteException &exception, const char *source,
                           int line)
{
    vdsqlite::logException(lcMapsforge(), label, exception, source, line);
}

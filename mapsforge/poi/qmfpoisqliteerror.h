#pragma once

#include <QString>

namespace vdsqlite {
class SQLiteException;
}

/// The labels of SQLite errors in the POI database code: searches, lookups, the validity
/// check and the category tree use the first, opening, metadata and writing the second.
extern const QString POI_CATEGORY_ERROR_LABEL;
extern const QString POI_PERSISTENCE_ERROR_LABEL;

/// Logs an SQLite error of the POI database code as three warnings: the label with the
/// error's message, the SQLite result code, and the source and line that caught it.
void logPoiSqliteException(const QString &label, const vdsqlite::SQLiteException &exception, const char *source,
                           int line);

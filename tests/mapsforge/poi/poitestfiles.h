#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include "platform/sqlite/sqlitedatabase.h"
#include "support/testpaths.h"

// POI database files for the tests, made from the SQL scripts in tests/data/mapsforge/poi/.
namespace poitest {

inline QString script(const QString &name)
{
    QFile file(testpaths::source(VORDANTHIS_TEST_DATA "/mapsforge/poi/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

/// Creates the file at path from a script followed by the extra SQL (to take a table away,
/// for example), in one transaction. False when the script is missing or the SQL fails.
inline bool createFile(const QString &path, const QString &scriptName, const QString &extraSql = QString())
{
    const QString sql = script(scriptName);
    if (sql.isEmpty())
        return false;
    try {
        vdsqlite::SQLiteDatabase database(path);
        database.ExecuteSql(QStringLiteral("BEGIN;") + sql + extraSql + QStringLiteral("COMMIT;"));
    } catch (...) {
        return false;
    }
    return true;
}

} // namespace poitest

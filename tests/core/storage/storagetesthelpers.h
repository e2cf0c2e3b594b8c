#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqlitestatement.h"
#include "support/testpaths.h"

// Direct access to a database file for the storage tests, on a connection of their own.
namespace storagetest {

/// The first column of every row of a query, as text.
inline QStringList query(const QString &path, const QString &sql)
{
    vdsqlite::SQLiteDatabase db(path, SQLITE_OPEN_READONLY);
    vdsqlite::SQLiteStatement stmt(&db);
    stmt.Prepare(sql);
    QStringList rows;
    while (stmt.FetchRow())
        rows << stmt.GetColumnString(0);
    return rows;
}

inline void execute(const QString &path, const QString &sql)
{
    vdsqlite::SQLiteDatabase db(path);
    db.ExecuteSql(sql);
}

/// Runs an SQL script of the test data folder on the file (creating it).
inline bool runScript(const QString &path, const QString &script)
{
    QFile file(testpaths::source(VORDANTHIS_TEST_DATA "/storage/") + script);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    execute(path, QString::fromUtf8(file.readAll()));
    return true;
}

/// Column names of a table, in table order.
inline QStringList columns(const QString &path, const QString &table)
{
    return query(path, QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(table));
}

/// "name TYPE" of every column of a table, in table order.
inline QStringList declarations(const QString &path, const QString &table)
{
    return query(path,
                 QStringLiteral("SELECT name || ' ' || type FROM pragma_table_info('%1') ORDER BY cid").arg(table));
}

/// Every row of a table over the given columns, each value in SQL literal form (so that
/// NULL, numbers, texts and blobs are told apart), in row id order.
inline QStringList dump(const QString &path, const QString &table, const QStringList &columnNames)
{
    QStringList quoted;
    for (const QString &column : columnNames)
        quoted << QStringLiteral("quote(%1)").arg(column);
    return query(path,
                 QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(quoted.join(QStringLiteral("||'|'||")), table));
}

inline int count(const QString &path, const QString &table)
{
    return query(path, QStringLiteral("SELECT count(*) FROM %1").arg(table)).value(0).toInt();
}

} // namespace storagetest

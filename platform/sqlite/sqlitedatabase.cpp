#include "platform/sqlite/sqlitedatabase.h"

#include "platform/sqlite/sqliteexception.h"

namespace vdsqlite {

SQLiteDatabase::SQLiteDatabase(const QString &fileName, int flags, const char *vfs)
    : m_fileName(fileName)
{
    const QByteArray utf8Name = fileName.toUtf8();
    sqlite3 *handle = nullptr;
    const int rc = sqlite3_open_v2(utf8Name.constData(), &handle, flags, vfs);
    if (rc != SQLITE_OK) {
        const QString message =
            handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(handle);
        VD_SQLITE_THROW(rc, QStringLiteral("cannot open %1: %2").arg(fileName, message));
    }
    m_handle = handle;
}

SQLiteDatabase::~SQLiteDatabase()
{
    if (m_handle)
        sqlite3_close_v2(m_handle);
}

void SQLiteDatabase::Close()
{
    if (!m_handle)
        return;
    const int rc = sqlite3_close(m_handle);
    if (rc != SQLITE_OK)
        throwError(__FILE__, __LINE__, rc, QStringLiteral("close"));
    m_handle = nullptr;
}

bool SQLiteDatabase::IsReadOnly() const
{
    return m_handle && sqlite3_db_readonly(m_handle, "main") == 1;
}

qint64 SQLiteDatabase::GetLastInsertRowId() const
{
    return m_handle ? sqlite3_last_insert_rowid(m_handle) : 0;
}

int SQLiteDatabase::GetDatabaseChanges() const
{
    return m_handle ? sqlite3_changes(m_handle) : 0;
}

void SQLiteDatabase::SetBusyTimeout(int milliseconds)
{
    if (m_handle)
        sqlite3_busy_timeout(m_handle, milliseconds);
}

void SQLiteDatabase::BackupTo(const QString &targetFileName) const
{
    if (!m_handle)
        VD_SQLITE_THROW(SQLITE_MISUSE, QStringLiteral("backup to %1: the database is closed").arg(targetFileName));
    SQLiteDatabase target(targetFileName, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_backup *backup = sqlite3_backup_init(target.m_handle, "main", m_handle, "main");
    if (!backup)
        target.throwError(__FILE__, __LINE__, sqlite3_errcode(target.m_handle),
                          QStringLiteral("backup to %1").arg(targetFileName));
    const int stepResult = sqlite3_backup_step(backup, -1);
    const int finishResult = sqlite3_backup_finish(backup);
    if (stepResult != SQLITE_DONE)
        VD_SQLITE_THROW(
            stepResult,
            QStringLiteral("backup to %1: %2").arg(targetFileName, QString::fromUtf8(sqlite3_errstr(stepResult))));
    if (finishResult != SQLITE_OK)
        target.throwError(__FILE__, __LINE__, finishResult, QStringLiteral("backup to %1").arg(targetFileName));
    target.Close();
}

void SQLiteDatabase::ExecuteSql(const QString &sql)
{
    if (!m_handle)
        VD_SQLITE_THROW(SQLITE_MISUSE, QStringLiteral("database is closed"));
    char *error = nullptr;
    const int rc = sqlite3_exec(m_handle, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString message = error ? QString::fromUtf8(error) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(error);
        VD_SQLITE_THROW(rc, QStringLiteral("%1 (%2)").arg(message, sql));
    }
}

void SQLiteDatabase::BeginTransaction()
{
    ExecuteSql(QStringLiteral("BEGIN;"));
}

void SQLiteDatabase::CommitTransaction()
{
    ExecuteSql(QStringLiteral("COMMIT;"));
}

void SQLiteDatabase::RollbackTransaction()
{
    ExecuteSql(QStringLiteral("ROLLBACK;"));
}

bool SQLiteDatabase::IsTransactionActive() const
{
    return m_handle && sqlite3_get_autocommit(m_handle) == 0;
}

void SQLiteDatabase::throwError(const char *file, int line, int resultCode, const QString &what) const
{
    const QString message =
        m_handle ? QString::fromUtf8(sqlite3_errmsg(m_handle)) : QString::fromUtf8(sqlite3_errstr(resultCode));
    throw SQLiteException(file, line, QStringLiteral("%1: %2").arg(what, message), resultCode);
}

} // namespace vdsqlite

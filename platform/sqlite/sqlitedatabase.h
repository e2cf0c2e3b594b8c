#pragma once

#include <QString>

#include <sqlite3.h>

namespace vdsqlite {

class SQLiteTransaction;

/// One open connection to an SQLite file.
///
/// The constructor opens the file and throws SQLiteException when it cannot; the file is
/// never changed by opening. File names are handed to SQLite as UTF-8. The object is not
/// thread-safe: its owner serialises every use of it and of its statements.
class SQLiteDatabase
{
public:
    explicit SQLiteDatabase(const QString &fileName, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            const char *vfs = nullptr);
    ~SQLiteDatabase();

    SQLiteDatabase(const SQLiteDatabase &) = delete;
    SQLiteDatabase &operator=(const SQLiteDatabase &) = delete;

    /// Closes the connection; statements made on it must be freed first. Safe to call twice.
    void Close();
    bool IsOpen() const { return m_handle != nullptr; }
    /// True when SQLite opened the file read-only (for example a write-protected file).
    bool IsReadOnly() const;
    QString GetFileName() const { return m_fileName; }
    sqlite3 *GetDatabaseHandle() const { return m_handle; }

    /// Row id of the last successful INSERT on this connection.
    qint64 GetLastInsertRowId() const;
    /// Rows changed by the last INSERT, UPDATE or DELETE on this connection.
    int GetDatabaseChanges() const;
    void SetBusyTimeout(int milliseconds);

    /// Runs SQL text without result rows (several statements allowed) on the connection.
    void ExecuteSql(const QString &sql);

    /// Copies the whole database into the file targetFileName (created when missing, its
    /// content replaced) with SQLite's online backup, in one step, so the copy is the
    /// database as it stood at one moment. Throws SQLiteException when it fails; the target
    /// may then hold a partial copy, which the caller discards. The caller keeps other users
    /// of this connection out while it runs.
    void BackupTo(const QString &targetFileName) const;

    void BeginTransaction();
    void CommitTransaction();
    void RollbackTransaction();
    /// True while a transaction is open on the connection (SQLite is not in autocommit mode).
    bool IsTransactionActive() const;
    /// The outermost transaction guard running on this connection, or null.
    SQLiteTransaction *GetActiveTransaction() const { return m_activeTransaction; }

private:
    friend class SQLiteTransaction;

    void throwError(const char *file, int line, int resultCode, const QString &what) const;

    sqlite3 *m_handle = nullptr;
    QString m_fileName;
    SQLiteTransaction *m_activeTransaction = nullptr;
};

} // namespace vdsqlite

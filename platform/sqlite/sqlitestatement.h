#pragma once

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

namespace vdsqlite {

class SQLiteDatabase;

/// A statement object on one connection that holds at most one prepared statement at a time.
///
/// Life of a statement: Prepare, bind (parameters are numbered from 1), then either
/// FetchRow until it returns false and read the columns (numbered from 0), or Execute /
/// ExecuteAndFree for statements without rows; FreeQuery ends it, and the next Prepare
/// replaces whatever was prepared. Every failure throws SQLiteException after freeing the
/// prepared statement, so the object is always ready for the next Prepare.
///
/// Values: an empty text binds as '' (never NULL), a zero-length blob as a zero-length
/// blob; only BindNull binds NULL. Texts and blobs are copied by SQLite.
class SQLiteStatement
{
public:
    explicit SQLiteStatement(SQLiteDatabase *database);
    ~SQLiteStatement();

    SQLiteStatement(const SQLiteStatement &) = delete;
    SQLiteStatement &operator=(const SQLiteStatement &) = delete;

    SQLiteDatabase *GetDatabase() const { return m_database; }

    void Prepare(const QString &sql);
    bool IsPrepared() const { return m_statement != nullptr; }
    /// Prepares, steps once and frees: for statements without result rows.
    void SqlStatement(const QString &sql);

    /// Steps; true while a row is available, false at the end.
    bool FetchRow();
    /// Steps once and keeps the statement prepared (for Reset and new bindings).
    void Execute();
    /// Steps once and frees the statement.
    void ExecuteAndFree();
    void Reset();
    void ClearBindings();
    void FreeQuery();

    void BindString(int index, const QString &value);
    void BindInt(int index, int value);
    void BindInt64(int index, qint64 value);
    void BindDouble(int index, double value);
    void BindBlob(int index, const QByteArray &value);
    void BindBlob(int index, const void *data, int size);
    void BindNull(int index);

    int GetColumnCount() const;
    QString GetColumnName(int column) const;
    /// Index of a result column by name; throws when there is none.
    int GetColumnIndex(const QString &name) const;
    /// SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
    int GetColumnType(int column) const;
    bool IsColumnNull(int column) const;

    QString GetColumnString(int column) const;
    QString GetColumnString(const QString &name) const;
    int GetColumnInt(int column) const;
    int GetColumnInt(const QString &name) const;
    qint64 GetColumnInt64(int column) const;
    qint64 GetColumnInt64(const QString &name) const;
    double GetColumnDouble(int column) const;
    double GetColumnDouble(const QString &name) const;
    /// The bytes of a blob column, valid until the next step, reset or free.
    const void *GetColumnBlob(int column) const;
    int GetColumnBytes(int column) const;
    /// A copy of a blob column (empty for NULL).
    QByteArray GetColumnByteArray(int column) const;
    QByteArray GetColumnByteArray(const QString &name) const;

    /// Transactions run on the connection and leave the prepared statement alone.
    void BeginTransaction();
    void CommitTransaction();
    void RollbackTransaction();

    qint64 GetLastInsertRowId() const;
    int GetChanges() const;

private:
    int step();
    void checkPrepared(const char *what) const;
    void checkColumn(int column) const;
    void checkBind(int rc, int index);
    [[noreturn]] void fail(const char *file, int line, int resultCode, const QString &what);

    SQLiteDatabase *m_database = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    QString m_sql;
};

} // namespace vdsqlite

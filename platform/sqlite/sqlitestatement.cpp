#include "platform/sqlite/sqlitestatement.h"

#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqliteexception.h"

namespace vdsqlite {

namespace {
const char EMPTY_TEXT[] = "";
const char *const ERROR_NOT_PREPARED = "no prepared statement";
} // namespace

SQLiteStatement::SQLiteStatement(SQLiteDatabase *database)
    : m_database(database)
{
    if (!m_database || !m_database->IsOpen())
        VD_SQLITE_THROW(SQLITE_MISUSE, QStringLiteral("statement on a closed database"));
}

SQLiteStatement::~SQLiteStatement()
{
    sqlite3_finalize(m_statement);
}

void SQLiteStatement::Prepare(const QString &sql)
{
    FreeQuery();
    if (!m_database->IsOpen())
        VD_SQLITE_THROW(SQLITE_MISUSE, QStringLiteral("database is closed"));
    m_sql = sql;
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *statement = nullptr;
    const char *tail = nullptr;
    const int rc =
        sqlite3_prepare_v2(m_database->GetDatabaseHandle(), utf8.constData(), utf8.size() + 1, &statement, &tail);
    if (rc != SQLITE_OK)
        fail(__FILE__, __LINE__, rc, QStringLiteral("prepare"));
    if (!statement)
        fail(__FILE__, __LINE__, SQLITE_MISUSE, QStringLiteral("prepare: empty statement"));
    m_statement = statement;
}

void SQLiteStatement::SqlStatement(const QString &sql)
{
    Prepare(sql);
    ExecuteAndFree();
}

int SQLiteStatement::step()
{
    checkPrepared("step");
    const int rc = sqlite3_step(m_statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        fail(__FILE__, __LINE__, rc, QStringLiteral("step"));
    return rc;
}

bool SQLiteStatement::FetchRow()
{
    return step() == SQLITE_ROW;
}

void SQLiteStatement::Execute()
{
    step();
}

void SQLiteStatement::ExecuteAndFree()
{
    step();
    FreeQuery();
}

void SQLiteStatement::Reset()
{
    checkPrepared("reset");
    sqlite3_reset(m_statement);
}

void SQLiteStatement::ClearBindings()
{
    checkPrepared("clear bindings");
    sqlite3_clear_bindings(m_statement);
}

void SQLiteStatement::FreeQuery()
{
    sqlite3_finalize(m_statement);
    m_statement = nullptr;
}

void SQLiteStatement::BindString(int index, const QString &value)
{
    checkPrepared("bind");
    const QByteArray utf8 = value.toUtf8();
    const char *text = utf8.isEmpty() ? EMPTY_TEXT : utf8.constData();
    checkBind(sqlite3_bind_text(m_statement, index, text, utf8.size(), SQLITE_TRANSIENT), index);
}

void SQLiteStatement::BindInt(int index, int value)
{
    checkPrepared("bind");
    checkBind(sqlite3_bind_int(m_statement, index, value), index);
}

void SQLiteStatement::BindInt64(int index, qint64 value)
{
    checkPrepared("bind");
    checkBind(sqlite3_bind_int64(m_statement, index, value), index);
}

void SQLiteStatement::BindDouble(int index, double value)
{
    checkPrepared("bind");
    checkBind(sqlite3_bind_double(m_statement, index, value), index);
}

void SQLiteStatement::BindBlob(int index, const QByteArray &value)
{
    BindBlob(index, value.constData(), value.size());
}

void SQLiteStatement::BindBlob(int index, const void *data, int size)
{
    checkPrepared("bind");
    if (size <= 0 || !data)
        checkBind(sqlite3_bind_zeroblob(m_statement, index, 0), index);
    else
        checkBind(sqlite3_bind_blob(m_statement, index, data, size, SQLITE_TRANSIENT), index);
}

void SQLiteStatement::BindNull(int index)
{
    checkPrepared("bind");
    checkBind(sqlite3_bind_null(m_statement, index), index);
}

int SQLiteStatement::GetColumnCount() const
{
    return m_statement ? sqlite3_column_count(m_statement) : 0;
}

QString SQLiteStatement::GetColumnName(int column) const
{
    checkColumn(column);
    return QString::fromUtf8(sqlite3_column_name(m_statement, column));
}

int SQLiteStatement::GetColumnIndex(const QString &name) const
{
    checkPrepared("column");
    const int count = sqlite3_column_count(m_statement);
    for (int i = 0; i < count; ++i) {
        if (name == QString::fromUtf8(sqlite3_column_name(m_statement, i)))
            return i;
    }
    VD_SQLITE_THROW(SQLITE_RANGE, QStringLiteral("no result column %1 in %2").arg(name, m_sql));
}

int SQLiteStatement::GetColumnType(int column) const
{
    checkColumn(column);
    return sqlite3_column_type(m_statement, column);
}

bool SQLiteStatement::IsColumnNull(int column) const
{
    return GetColumnType(column) == SQLITE_NULL;
}

QString SQLiteStatement::GetColumnString(int column) const
{
    checkColumn(column);
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    const int bytes = sqlite3_column_bytes(m_statement, column);
    return text ? QString::fromUtf8(text, bytes) : QString();
}

QString SQLiteStatement::GetColumnString(const QString &name) const
{
    return GetColumnString(GetColumnIndex(name));
}

int SQLiteStatement::GetColumnInt(int column) const
{
    checkColumn(column);
    return sqlite3_column_int(m_statement, column);
}

int SQLiteStatement::GetColumnInt(const QString &name) const
{
    return GetColumnInt(GetColumnIndex(name));
}

qint64 SQLiteStatement::GetColumnInt64(int column) const
{
    checkColumn(column);
    return sqlite3_column_int64(m_statement, column);
}

qint64 SQLiteStatement::GetColumnInt64(const QString &name) const
{
    return GetColumnInt64(GetColumnIndex(name));
}

double SQLiteStatement::GetColumnDouble(int column) const
{
    checkColumn(column);
    return sqlite3_column_double(m_statement, column);
}

double SQLiteStatement::GetColumnDouble(const QString &name) const
{
    return GetColumnDouble(GetColumnIndex(name));
}

const void *SQLiteStatement::GetColumnBlob(int column) const
{
    checkColumn(column);
    return sqlite3_column_blob(m_statement, column);
}

int SQLiteStatement::GetColumnBytes(int column) const
{
    checkColumn(column);
    return sqlite3_column_bytes(m_statement, column);
}

QByteArray SQLiteStatement::GetColumnByteArray(int column) const
{
    checkColumn(column);
    const auto *data = static_cast<const char *>(sqlite3_column_blob(m_statement, column));
    const int bytes = sqlite3_column_bytes(m_statement, column);
    return data && bytes > 0 ? QByteArray(data, bytes) : QByteArray();
}

QByteArray SQLiteStatement::GetColumnByteArray(const QString &name) const
{
    return GetColumnByteArray(GetColumnIndex(name));
}

void SQLiteStatement::BeginTransaction()
{
    m_database->BeginTransaction();
}

void SQLiteStatement::CommitTransaction()
{
    m_database->CommitTransaction();
}

void SQLiteStatement::RollbackTransaction()
{
    m_database->RollbackTransaction();
}

qint64 SQLiteStatement::GetLastInsertRowId() const
{
    return m_database->GetLastInsertRowId();
}

int SQLiteStatement::GetChanges() const
{
    return m_database->GetDatabaseChanges();
}

void SQLiteStatement::checkPrepared(const char *what) const
{
    if (!m_statement)
        VD_SQLITE_THROW(SQLITE_MISUSE,
                        QStringLiteral("%1: %2").arg(QLatin1String(what), QLatin1String(ERROR_NOT_PREPARED)));
}

void SQLiteStatement::checkColumn(int column) const
{
    checkPrepared("column");
    if (column < 0 || column >= sqlite3_column_count(m_statement))
        VD_SQLITE_THROW(SQLITE_RANGE, QStringLiteral("column index %1 out of range in %2").arg(column).arg(m_sql));
}

void SQLiteStatement::checkBind(int rc, int index)
{
    if (rc != SQLITE_OK)
        fail(__FILE__, __LINE__, rc, QStringLiteral("bind parameter %1").arg(index));
}

void SQLiteStatement::fail(const char *file, int line, int resultCode, const QString &what)
{
    const QString message = QString::fromUtf8(sqlite3_errmsg(m_database->GetDatabaseHandle()));
    const QString sql = m_sql;
    FreeQuery();
    throw SQLiteException(file, line, QStringLiteral("%1: %2 (%3)").arg(what, message, sql), resultCode);
}

} // namespace vdsqlite

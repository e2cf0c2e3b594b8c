#pragma once

#include "platform/sqlite/sqlitestatement.h"

namespace vdsqlite {

/// Resets a statement that stays prepared across uses on every way out of a scope, so that
/// a read ends (and keeps no snapshot of the file) and the next use binds afresh. A statement
/// that a failure freed is left alone: its next use prepares it again.
class SQLiteStatementReset
{
public:
    explicit SQLiteStatementReset(SQLiteStatement &statement)
        : m_statement(statement)
    {
    }
    ~SQLiteStatementReset()
    {
        if (m_statement.IsPrepared())
            m_statement.Reset();
    }
    SQLiteStatementReset(const SQLiteStatementReset &) = delete;
    SQLiteStatementReset &operator=(const SQLiteStatementReset &) = delete;

private:
    SQLiteStatement &m_statement;
};

} // namespace vdsqlite

#include "platform/sqlite/sqlitetransaction.h"

#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqliteexception.h"
#include "platform/sqlite/sqlitelogging.h"

namespace vdsqlite {

SQLiteTransaction::SQLiteTransaction(SQLiteDatabase *database)
    : m_database(database)
{
    if (!m_database)
        VD_SQLITE_THROW(SQLITE_MISUSE, QStringLiteral("transaction without database"));
    if (m_database->m_activeTransaction) {
        m_outer = m_database->m_activeTransaction;
        return;
    }
    m_database->BeginTransaction();
    m_database->m_activeTransaction = this;
}

SQLiteTransaction::~SQLiteTransaction()
{
    if (!m_finished)
        Rollback();
}

void SQLiteTransaction::Commit()
{
    if (m_finished)
        VD_SQLITE_THROW(SQLITE_MISUSE, QStringLiteral("transaction already finished"));
    if (m_outer) {
        m_finished = true;
        return;
    }
    if (m_rollbackOnly) {
        rollbackOutermost();
        VD_SQLITE_THROW(SQLITE_ABORT, QStringLiteral("transaction rolled back: a part of it failed"));
    }
    try {
        m_database->CommitTransaction();
    } catch (const SQLiteException &) {
        rollbackOutermost();
        throw;
    }
    m_finished = true;
    m_rollbackActions.clear();
    m_database->m_activeTransaction = nullptr;
    const auto actions = std::move(m_commitActions);
    m_commitActions.clear();
    for (const auto &action : actions)
        action();
}

void SQLiteTransaction::Rollback()
{
    if (m_finished)
        return;
    if (m_outer) {
        m_outer->m_rollbackOnly = true;
        m_finished = true;
        return;
    }
    rollbackOutermost();
}

void SQLiteTransaction::AddRollbackAction(std::function<void()> action)
{
    if (m_outer)
        m_outer->AddRollbackAction(std::move(action));
    else
        m_rollbackActions.append(std::move(action));
}

void SQLiteTransaction::AddCommitAction(std::function<void()> action)
{
    if (m_outer)
        m_outer->AddCommitAction(std::move(action));
    else
        m_commitActions.append(std::move(action));
}

void SQLiteTransaction::rollbackOutermost()
{
    m_finished = true;
    m_database->m_activeTransaction = nullptr;
    // SQLite may have ended the transaction itself (for example after SQLITE_FULL).
    if (m_database->IsTransactionActive()) {
        try {
            m_database->RollbackTransaction();
        } catch (const SQLiteException &e) {
            qCWarning(lcSqlite).noquote().nospace() << "Rollback failed: " << e.GetString();
        }
    }
    m_commitActions.clear();
    const auto actions = std::move(m_rollbackActions);
    m_rollbackActions.clear();
    for (auto it = actions.crbegin(); it != actions.crend(); ++it)
        (*it)();
}

} // namespace vdsqlite

#pragma once

#include <QList>

#include <functional>

namespace vdsqlite {

class SQLiteDatabase;

/// Scoped transaction: begins on construction and rolls back on destruction unless
/// Commit() succeeded, so no error path can leave a transaction open on the connection.
///
/// A guard made while another guard runs on the same connection joins it instead of
/// beginning a second transaction: its Commit() only marks its part as done, and when it
/// ends uncommitted the whole outer transaction can only roll back (the outer Commit()
/// then rolls back and throws). Rollback actions registered on any guard run, last
/// first, when the outermost transaction rolls back, and are dropped when it commits;
/// the storage layer uses them to give objects back the row ids they had. Commit actions
/// run, in the order they were added, only after the outermost COMMIT succeeded (for work
/// outside the database, such as removing files, that must not happen before the rows are
/// gone for good); a rollback drops them.
class SQLiteTransaction
{
public:
    /// Throws SQLiteException when BEGIN fails.
    explicit SQLiteTransaction(SQLiteDatabase *database);
    ~SQLiteTransaction();

    SQLiteTransaction(const SQLiteTransaction &) = delete;
    SQLiteTransaction &operator=(const SQLiteTransaction &) = delete;

    /// Commits (outermost guard) or marks this part as done (joined guard). When the
    /// COMMIT fails or a joined part failed, the transaction is rolled back and
    /// SQLiteException is thrown.
    void Commit();
    /// Rolls back now (outermost guard) or dooms the outer transaction (joined guard).
    /// Never throws; a failing ROLLBACK is logged.
    void Rollback();

    bool IsJoined() const { return m_outer != nullptr; }
    bool IsFinished() const { return m_finished; }
    void AddRollbackAction(std::function<void()> action);
    void AddCommitAction(std::function<void()> action);

private:
    void rollbackOutermost();

    SQLiteDatabase *m_database = nullptr;
    SQLiteTransaction *m_outer = nullptr;
    bool m_finished = false;
    bool m_rollbackOnly = false;
    QList<std::function<void()>> m_rollbackActions;
    QList<std::function<void()>> m_commitActions;
};

} // namespace vdsqlite

// The transaction guard: rollback on every error path, joined guards, rollback actions.

#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqliteexception.h"
#include "platform/sqlite/sqlitestatement.h"
#include "platform/sqlite/sqlitetransaction.h"

using vdsqlite::SQLiteDatabase;
using vdsqlite::SQLiteException;
using vdsqlite::SQLiteStatement;
using vdsqlite::SQLiteTransaction;

class TestSqliteTransaction : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commitStores();
    void constraintFailureRollsBackAndLeavesDatabaseUsable();
    void joinedGuardCommitsWithOuter();
    void failedJoinedGuardRollsBackOuter();
    void rollbackActionsRunLastFirstAndOnlyOnRollback_data();
    void rollbackActionsRunLastFirstAndOnlyOnRollback();
    void beginInsideForeignTransactionThrows();

private:
    int rowCount();
    void insert(int u);

    QTemporaryDir m_dir;
    std::unique_ptr<SQLiteDatabase> m_db;
    std::unique_ptr<SQLiteStatement> m_stmt;
};

void TestSqliteTransaction::init()
{
    QVERIFY(m_dir.isValid());
    m_db.reset(new SQLiteDatabase(m_dir.filePath(QString::fromLatin1(QTest::currentTestFunction()) + ".sqlite")));
    m_stmt.reset(new SQLiteStatement(m_db.get()));
    m_stmt->SqlStatement("DROP TABLE IF EXISTS t");
    m_stmt->SqlStatement("CREATE TABLE t (u INTEGER UNIQUE)");
}

void TestSqliteTransaction::cleanup()
{
    m_stmt.reset();
    m_db.reset();
}

int TestSqliteTransaction::rowCount()
{
    m_stmt->Prepare("SELECT count(*) FROM t");
    m_stmt->FetchRow();
    const int count = m_stmt->GetColumnInt(0);
    m_stmt->FreeQuery();
    return count;
}

void TestSqliteTransaction::insert(int u)
{
    m_stmt->Prepare("INSERT INTO t (u) VALUES(?)");
    m_stmt->BindInt(1, u);
    m_stmt->ExecuteAndFree();
}

void TestSqliteTransaction::commitStores()
{
    {
        SQLiteTransaction transaction(m_db.get());
        QVERIFY(m_db->IsTransactionActive());
        QCOMPARE(m_db->GetActiveTransaction(), &transaction);
        insert(1);
        insert(2);
        transaction.Commit();
        QVERIFY(transaction.IsFinished());
    }
    QVERIFY(!m_db->IsTransactionActive());
    QCOMPARE(m_db->GetActiveTransaction(), nullptr);
    QCOMPARE(rowCount(), 2);
}

void TestSqliteTransaction::constraintFailureRollsBackAndLeavesDatabaseUsable()
{
    try {
        SQLiteTransaction transaction(m_db.get());
        insert(1);
        insert(2);
        insert(1);
        transaction.Commit();
        QFAIL("no exception");
    } catch (const SQLiteException &e) {
        QCOMPARE(e.GetSqliteResultCode() & 0xff, SQLITE_CONSTRAINT);
    }
    QVERIFY(!m_db->IsTransactionActive());
    QCOMPARE(rowCount(), 0);

    SQLiteTransaction next(m_db.get());
    insert(3);
    next.Commit();
    QCOMPARE(rowCount(), 1);
}

void TestSqliteTransaction::joinedGuardCommitsWithOuter()
{
    SQLiteTransaction outer(m_db.get());
    {
        SQLiteTransaction inner(m_db.get());
        QVERIFY(inner.IsJoined());
        insert(1);
        inner.Commit();
    }
    QVERIFY(m_db->IsTransactionActive());
    insert(2);
    outer.Commit();
    QCOMPARE(rowCount(), 2);
}

void TestSqliteTransaction::failedJoinedGuardRollsBackOuter()
{
    SQLiteTransaction outer(m_db.get());
    insert(1);
    {
        SQLiteTransaction inner(m_db.get());
        insert(2);
    }
    try {
        outer.Commit();
        QFAIL("no exception");
    } catch (const SQLiteException &e) {
        QCOMPARE(e.GetSqliteResultCode(), SQLITE_ABORT);
    }
    QVERIFY(!m_db->IsTransactionActive());
    QCOMPARE(rowCount(), 0);
}

void TestSqliteTransaction::rollbackActionsRunLastFirstAndOnlyOnRollback_data()
{
    QTest::addColumn<bool>("commit");
    QTest::addColumn<QString>("expected");
    QTest::newRow("rollback") << false << "cba";
    QTest::newRow("commit") << true << "";
}

void TestSqliteTransaction::rollbackActionsRunLastFirstAndOnlyOnRollback()
{
    QFETCH(bool, commit);
    QFETCH(QString, expected);
    QString order;
    {
        SQLiteTransaction outer(m_db.get());
        outer.AddRollbackAction([&order]() { order += 'a'; });
        {
            SQLiteTransaction inner(m_db.get());
            inner.AddRollbackAction([&order]() { order += 'b'; });
            inner.Commit();
        }
        outer.AddRollbackAction([&order]() { order += 'c'; });
        if (commit)
            outer.Commit();
    }
    QCOMPARE(order, expected);
}

void TestSqliteTransaction::beginInsideForeignTransactionThrows()
{
    m_db->BeginTransaction();
    QVERIFY_EXCEPTION_THROWN(SQLiteTransaction transaction(m_db.get()), SQLiteException);
    m_db->RollbackTransaction();
    SQLiteTransaction transaction(m_db.get());
    transaction.Commit();
}

QTEST_GUILESS_MAIN(TestSqliteTransaction)
#include "tst_sqlitetransaction.moc"

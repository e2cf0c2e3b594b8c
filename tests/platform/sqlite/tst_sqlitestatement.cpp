// Binding, reading, NULL handling, error paths and file names of our SQLite layer.

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqliteexception.h"
#include "platform/sqlite/sqlitestatement.h"

using vdsqlite::SQLiteDatabase;
using vdsqlite::SQLiteException;
using vdsqlite::SQLiteStatement;

class TestSqliteStatement : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void bindAndRead_data();
    void bindAndRead();
    void columnsByName();
    void columnIndexOutOfRange();
    void failedPrepareLeavesNothingPrepared();
    void failedStepFreesStatement();
    void bindWithoutPrepareThrows();
    void executeResetRebind();
    void lastInsertIdAndChanges();
    void utf8FileName();
    void unopenableFileThrows();
    void transactionsLeavePreparedStatementAlone();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<SQLiteDatabase> m_db;
    std::unique_ptr<SQLiteStatement> m_stmt;
};

void TestSqliteStatement::init()
{
    QVERIFY(m_dir.isValid());
    m_db.reset(new SQLiteDatabase(m_dir.filePath(QString::fromLatin1(QTest::currentTestFunction()) + ".sqlite")));
    m_stmt.reset(new SQLiteStatement(m_db.get()));
    m_stmt->SqlStatement("DROP TABLE IF EXISTS t");
    m_stmt->SqlStatement("CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, v, u UNIQUE)");
}

void TestSqliteStatement::cleanup()
{
    m_stmt.reset();
    m_db.reset();
}

void TestSqliteStatement::bindAndRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("sqlType");
    QTest::addColumn<int>("length");

    QTest::newRow("empty text is '' not NULL") << "text" << QVariant(QString()) << "text" << 0;
    QTest::newRow("text utf-8") << "text" << QVariant(QString::fromUtf8("Grüße €")) << "text" << 7;
    QTest::newRow("int") << "int" << QVariant(-42) << "integer" << 3;
    QTest::newRow("int64") << "int64" << QVariant(qint64(1) << 40) << "integer" << 13;
    QTest::newRow("double") << "double" << QVariant(2.5) << "real" << 3;
    QTest::newRow("blob") << "blob" << QVariant(QByteArray("\x00\x01\x02", 3)) << "blob" << 3;
    QTest::newRow("zero-length blob is not NULL") << "blob" << QVariant(QByteArray()) << "blob" << 0;
    QTest::newRow("null") << "null" << QVariant() << "null" << -1;
}

void TestSqliteStatement::bindAndRead()
{
    QFETCH(QString, kind);
    QFETCH(QVariant, value);
    QFETCH(QString, sqlType);
    QFETCH(int, length);

    m_stmt->Prepare("INSERT INTO t (v) VALUES(?)");
    if (kind == "text")
        m_stmt->BindString(1, value.toString());
    else if (kind == "int")
        m_stmt->BindInt(1, value.toInt());
    else if (kind == "int64")
        m_stmt->BindInt64(1, value.toLongLong());
    else if (kind == "double")
        m_stmt->BindDouble(1, value.toDouble());
    else if (kind == "blob")
        m_stmt->BindBlob(1, value.toByteArray());
    else
        m_stmt->BindNull(1);
    m_stmt->ExecuteAndFree();
    QVERIFY(!m_stmt->IsPrepared());

    m_stmt->Prepare("SELECT v, typeof(v), length(v) FROM t");
    QVERIFY(m_stmt->FetchRow());
    QCOMPARE(m_stmt->GetColumnString(1), sqlType);
    QCOMPARE(m_stmt->IsColumnNull(0), kind == "null");
    QCOMPARE(m_stmt->IsColumnNull(2) ? -1 : m_stmt->GetColumnInt(2), length);
    if (kind == "text")
        QCOMPARE(m_stmt->GetColumnString(0), value.toString());
    else if (kind == "int")
        QCOMPARE(m_stmt->GetColumnInt(0), value.toInt());
    else if (kind == "int64")
        QCOMPARE(m_stmt->GetColumnInt64(0), value.toLongLong());
    else if (kind == "double")
        QCOMPARE(m_stmt->GetColumnDouble(0), value.toDouble());
    else if (kind == "blob") {
        QCOMPARE(m_stmt->GetColumnByteArray(0), value.toByteArray());
        QCOMPARE(m_stmt->GetColumnBytes(0), value.toByteArray().size());
    }
    QVERIFY(!m_stmt->FetchRow());
    m_stmt->FreeQuery();
}

void TestSqliteStatement::columnsByName()
{
    m_stmt->SqlStatement("INSERT INTO t (v, u) VALUES('abc', 7)");
    m_stmt->Prepare("SELECT id, v AS name, u, 1.5 AS d FROM t");
    QVERIFY(m_stmt->FetchRow());
    QCOMPARE(m_stmt->GetColumnCount(), 4);
    QCOMPARE(m_stmt->GetColumnName(1), QString("name"));
    QCOMPARE(m_stmt->GetColumnString("name"), QString("abc"));
    QCOMPARE(m_stmt->GetColumnInt("u"), 7);
    QCOMPARE(m_stmt->GetColumnInt64("id"), qint64(1));
    QCOMPARE(m_stmt->GetColumnDouble("d"), 1.5);
    try {
        m_stmt->GetColumnString("missing");
        QFAIL("no exception");
    } catch (const SQLiteException &e) {
        QCOMPARE(e.GetSqliteResultCode(), SQLITE_RANGE);
    }
}

void TestSqliteStatement::columnIndexOutOfRange()
{
    m_stmt->Prepare("SELECT 1");
    QVERIFY(m_stmt->FetchRow());
    QVERIFY_EXCEPTION_THROWN(m_stmt->GetColumnInt(1), SQLiteException);
    QVERIFY_EXCEPTION_THROWN(m_stmt->GetColumnInt(-1), SQLiteException);
}

void TestSqliteStatement::failedPrepareLeavesNothingPrepared()
{
    m_stmt->Prepare("SELECT 1");
    try {
        m_stmt->Prepare("SELECT * FROM missing_table");
        QFAIL("no exception");
    } catch (const SQLiteException &e) {
        QCOMPARE(e.GetSqliteResultCode(), SQLITE_ERROR);
        QVERIFY(e.GetString().contains("missing_table"));
        QVERIFY(e.GetString().contains("sqlitestatement.cpp:"));
    }
    QVERIFY(!m_stmt->IsPrepared());
    QVERIFY_EXCEPTION_THROWN(m_stmt->Prepare(""), SQLiteException);
    QVERIFY(!m_stmt->IsPrepared());
}

void TestSqliteStatement::failedStepFreesStatement()
{
    m_stmt->SqlStatement("INSERT INTO t (u) VALUES(1)");
    m_stmt->Prepare("INSERT INTO t (u) VALUES(?)");
    m_stmt->BindInt(1, 1);
    try {
        m_stmt->Execute();
        QFAIL("no exception");
    } catch (const SQLiteException &e) {
        QCOMPARE(e.GetSqliteResultCode() & 0xff, SQLITE_CONSTRAINT);
    }
    QVERIFY(!m_stmt->IsPrepared());
    // The connection and the statement object are fine for the next statement.
    m_stmt->SqlStatement("INSERT INTO t (u) VALUES(2)");
    m_stmt->Prepare("SELECT count(*) FROM t");
    QVERIFY(m_stmt->FetchRow());
    QCOMPARE(m_stmt->GetColumnInt(0), 2);
    QVERIFY(!m_db->IsTransactionActive());
}

void TestSqliteStatement::bindWithoutPrepareThrows()
{
    try {
        m_stmt->BindInt(1, 1);
        QFAIL("no exception");
    } catch (const SQLiteException &e) {
        QCOMPARE(e.GetSqliteResultCode(), SQLITE_MISUSE);
    }
    m_stmt->Prepare("SELECT ?");
    QVERIFY_EXCEPTION_THROWN(m_stmt->BindInt(2, 1), SQLiteException);
    QVERIFY(!m_stmt->IsPrepared());
}

void TestSqliteStatement::executeResetRebind()
{
    m_stmt->Prepare("INSERT INTO t (v) VALUES(?)");
    for (int i = 0; i < 3; ++i) {
        m_stmt->BindInt(1, i);
        m_stmt->Execute();
        m_stmt->Reset();
    }
    m_stmt->FreeQuery();
    m_stmt->Prepare("SELECT sum(v), count(*) FROM t");
    QVERIFY(m_stmt->FetchRow());
    QCOMPARE(m_stmt->GetColumnInt(0), 3);
    QCOMPARE(m_stmt->GetColumnInt(1), 3);
}

void TestSqliteStatement::lastInsertIdAndChanges()
{
    m_stmt->SqlStatement("INSERT INTO t (v) VALUES('a')");
    m_stmt->SqlStatement("INSERT INTO t (v) VALUES('b')");
    QCOMPARE(m_stmt->GetLastInsertRowId(), qint64(2));
    QCOMPARE(m_db->GetDatabaseChanges(), 1);
    m_stmt->SqlStatement("UPDATE t SET v='c'");
    QCOMPARE(m_stmt->GetChanges(), 2);
}

void TestSqliteStatement::utf8FileName()
{
    const QString path = m_dir.filePath(QString::fromUtf8("Tür € 日本.sqlite"));
    {
        SQLiteDatabase db(path);
        SQLiteStatement stmt(&db);
        stmt.SqlStatement("CREATE TABLE x (a)");
    }
    QVERIFY(QFileInfo::exists(path));
    SQLiteDatabase reopened(path, SQLITE_OPEN_READONLY);
    SQLiteStatement stmt(&reopened);
    stmt.Prepare("SELECT count(*) FROM sqlite_master WHERE name='x'");
    QVERIFY(stmt.FetchRow());
    QCOMPARE(stmt.GetColumnInt(0), 1);
}

void TestSqliteStatement::unopenableFileThrows()
{
    try {
        SQLiteDatabase db(m_dir.filePath("no/such/folder/x.sqlite"));
        QFAIL("no exception");
    } catch (const SQLiteException &e) {
        QCOMPARE(e.GetSqliteResultCode(), SQLITE_CANTOPEN);
    }
    QVERIFY(!QFileInfo::exists(m_dir.filePath("no")));
}

void TestSqliteStatement::transactionsLeavePreparedStatementAlone()
{
    m_stmt->Prepare("SELECT 5");
    m_stmt->BeginTransaction();
    QVERIFY(m_db->IsTransactionActive());
    QVERIFY(m_stmt->FetchRow());
    QCOMPARE(m_stmt->GetColumnInt(0), 5);
    m_stmt->CommitTransaction();
    QVERIFY(!m_db->IsTransactionActive());
    QVERIFY_EXCEPTION_THROWN(m_stmt->CommitTransaction(), SQLiteException);
}

QTEST_GUILESS_MAIN(TestSqliteStatement)
#include "tst_sqlitestatement.moc"

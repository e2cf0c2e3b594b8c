// The online backup of a connection: a whole, consistent copy, replacing what the target held;
// failures are thrown.

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqliteexception.h"
#include "platform/sqlite/sqlitestatement.h"

using vdsqlite::SQLiteDatabase;
using vdsqlite::SQLiteException;
using vdsqlite::SQLiteStatement;

namespace {

QStringList column(const QString &path, const QString &sql)
{
    SQLiteDatabase db(path, SQLITE_OPEN_READONLY);
    SQLiteStatement stmt(&db);
    stmt.Prepare(sql);
    QStringList rows;
    while (stmt.FetchRow())
        rows << stmt.GetColumnString(0);
    return rows;
}

} // namespace

class TestSqliteBackup : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        QFile::remove(source());
        m_db.reset(new SQLiteDatabase(source()));
        m_db->ExecuteSql(QStringLiteral("CREATE TABLE t (u INTEGER, data BLOB);"
                                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                                        "INSERT INTO t SELECT i, randomblob(3000) FROM n;"));
    }

    void cleanup() { m_db.reset(); }

    void copiesEveryRow_data()
    {
        QTest::addColumn<QByteArray>("existing");
        QTest::newRow("new file") << QByteArray();
        QTest::newRow("empty file") << QByteArray("");
    }

    void copiesEveryRow()
    {
        QFETCH(QByteArray, existing);
        const QString target = m_dir.filePath(QStringLiteral("copy.sqlite"));
        QFile::remove(target);
        if (!existing.isNull()) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        m_db->BackupTo(target);
        QCOMPARE(column(target, QStringLiteral("PRAGMA integrity_check")), QStringList(QStringLiteral("ok")));
        QCOMPARE(column(target, QStringLiteral("SELECT count(*) FROM t")), QStringList(QStringLiteral("500")));
        QCOMPARE(column(target, QStringLiteral("SELECT sum(u) FROM t")), QStringList(QStringLiteral("125250")));
    }

    // A database in the target is replaced as a whole: its own tables are gone.
    void replacesAnotherDatabase()
    {
        const QString target = m_dir.filePath(QStringLiteral("other.sqlite"));
        QFile::remove(target);
        {
            SQLiteDatabase other(target);
            other.ExecuteSql(QStringLiteral("CREATE TABLE mine (x); INSERT INTO mine VALUES (1);"));
        }
        m_db->BackupTo(target);
        QCOMPARE(column(target, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")),
                 QStringList(QStringLiteral("t")));
    }

    void failuresThrow_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("closed");
        QTest::newRow("missing folder") << "missing/copy.sqlite" << false;
        QTest::newRow("a text file") << "text.sqlite" << false;
        QTest::newRow("closed connection") << "closed.sqlite" << true;
    }

    void failuresThrow()
    {
        QFETCH(QString, target);
        QFETCH(bool, closed);
        QFile text(m_dir.filePath(QStringLiteral("text.sqlite")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write(QByteArray(4096, 'x'));
        text.close();
        if (closed)
            m_db->Close();
        QVERIFY_EXCEPTION_THROWN(m_db->BackupTo(m_dir.filePath(target)), SQLiteException);
    }

private:
    QString source() const { return m_dir.filePath(QStringLiteral("source.sqlite")); }

    QTemporaryDir m_dir;
    std::unique_ptr<SQLiteDatabase> m_db;
};

QTEST_GUILESS_MAIN(TestSqliteBackup)
#include "tst_sqlitebackup.moc"

// Swapping a restored backup in: success, rejected files and failing renames, with
// nothing lost in any case.

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include "core/storage/databaserestore.h"
#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqlitestatement.h"
#include "storagetesthelpers.h"

namespace {

// A main database of the given schema script with a marker table beside its own tables.
void makeDatabase(const QString &path, const QString &marker, const QString &schema = "schema_v8.sql")
{
    QVERIFY(storagetest::runScript(path, schema));
    vdsqlite::SQLiteDatabase db(path);
    vdsqlite::SQLiteStatement stmt(&db);
    stmt.SqlStatement("CREATE TABLE marker (m TEXT)");
    stmt.Prepare("INSERT INTO marker VALUES(?)");
    stmt.BindString(1, marker);
    stmt.ExecuteAndFree();
}

QString markerOf(const QString &path)
{
    vdsqlite::SQLiteDatabase db(path, SQLITE_OPEN_READONLY);
    vdsqlite::SQLiteStatement stmt(&db);
    stmt.Prepare("SELECT m FROM marker");
    return stmt.FetchRow() ? stmt.GetColumnString(0) : QString();
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

} // namespace

class TestDatabaseRestore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void nothingToRestore();
    void restoreReplacesDatabaseAndKeepsOldOne();
    void restoreWithoutOldDatabase();
    void takenBackupNameIsSkipped();
    void rejectedRestoreFile_data();
    void rejectedRestoreFile();
    void everySchemaVersionIsAccepted_data();
    void everySchemaVersionIsAccepted();
    void refusedDatabase_data();
    void refusedDatabase();
    void restoreFileThatIsALink_data();
    void restoreFileThatIsALink();
    void directoryInTheWay();
    void hardLinkIsRefused();
    void rowsOnlyInTheWriteAheadLogComeAlong();
    void failingRenamePutsEverythingBack_data();
    void failingRenamePutsEverythingBack();

private:
    QString m_db;
    QString m_restore;
    QScopedPointer<QTemporaryDir> m_dir;
};

void TestDatabaseRestore::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_db = m_dir->filePath("maindb.sqlite");
    m_restore = m_dir->filePath("maindb_import.sqlite");
}

void TestDatabaseRestore::cleanup()
{
    m_dir.reset();
}

void TestDatabaseRestore::nothingToRestore()
{
    makeDatabase(m_db, "old");
    const QByteArray before = contents(m_db);
    DatabaseRestore restore(m_db, m_restore);
    QCOMPARE(restore.run(), DatabaseRestore::R_NothingToRestore);
    QCOMPARE(contents(m_db), before);
    QVERIFY(restore.errorText().isEmpty());
}

void TestDatabaseRestore::restoreReplacesDatabaseAndKeepsOldOne()
{
    makeDatabase(m_db, "old");
    writeFile(m_db + "-wal", "stale wal");
    makeDatabase(m_restore, "restored");

    DatabaseRestore restore(m_db, m_restore);
    QCOMPARE(restore.run(), DatabaseRestore::R_Restored);
    QCOMPARE(markerOf(m_db), QString("restored"));
    QVERIFY(!QFileInfo::exists(m_restore));
    QVERIFY(!QFileInfo::exists(m_db + "-wal"));
    const QString backup = m_dir->filePath("maindb_replaced.sqlite");
    QCOMPARE(restore.backupPath(), backup);
    QCOMPARE(contents(backup + "-wal"), QByteArray("stale wal"));
    QFile::remove(backup + "-wal");
    QCOMPARE(markerOf(backup), QString("old"));
}

void TestDatabaseRestore::restoreWithoutOldDatabase()
{
    makeDatabase(m_restore, "restored");
    DatabaseRestore restore(m_db, m_restore);
    QCOMPARE(restore.run(), DatabaseRestore::R_Restored);
    QCOMPARE(markerOf(m_db), QString("restored"));
    QVERIFY(restore.backupPath().isEmpty());
}

void TestDatabaseRestore::takenBackupNameIsSkipped()
{
    makeDatabase(m_db, "old");
    makeDatabase(m_restore, "restored");
    makeDatabase(m_dir->filePath("maindb_replaced.sqlite"), "older");
    QVERIFY(QDir(m_dir->path()).mkdir("maindb_replaced_2.sqlite-journal"));

    DatabaseRestore restore(m_db, m_restore);
    QCOMPARE(restore.run(), DatabaseRestore::R_Restored);
    QCOMPARE(restore.backupPath(), m_dir->filePath("maindb_replaced_3.sqlite"));
    QCOMPARE(markerOf(m_dir->filePath("maindb_replaced.sqlite")), QString("older"));
    QCOMPARE(markerOf(m_dir->filePath("maindb_replaced_3.sqlite")), QString("old"));
}

void TestDatabaseRestore::rejectedRestoreFile_data()
{
    QTest::addColumn<QByteArray>("restoreData");
    QTest::newRow("text file") << QByteArray("this is not a database\n");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("header only") << QByteArray("SQLite format 3\0", 16);
}

void TestDatabaseRestore::rejectedRestoreFile()
{
    QFETCH(QByteArray, restoreData);
    makeDatabase(m_db, "old");
    const QByteArray before = contents(m_db);
    writeFile(m_restore, restoreData);

    DatabaseRestore restore(m_db, m_restore);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is not a usable database"));
    QCOMPARE(restore.run(), DatabaseRestore::R_Failed);
    QCOMPARE(restore.reason(), DatabaseRestore::RR_NotADatabase);
    QVERIFY(!restore.errorText().isEmpty());
    QCOMPARE(contents(m_db), before);
    QCOMPARE(contents(m_restore), restoreData);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 2);
}

void TestDatabaseRestore::everySchemaVersionIsAccepted_data()
{
    QTest::addColumn<QString>("schema");
    QTest::newRow("version 2") << "schema_v2.sql";
    QTest::newRow("version 5") << "schema_v5.sql";
    QTest::newRow("version 8") << "schema_v8.sql";
}

void TestDatabaseRestore::everySchemaVersionIsAccepted()
{
    QFETCH(QString, schema);
    makeDatabase(m_db, "old");
    makeDatabase(m_restore, "restored", schema);
    DatabaseRestore restore(m_db, m_restore);
    QCOMPARE(restore.run(), DatabaseRestore::R_Restored);
    QCOMPARE(restore.reason(), DatabaseRestore::RR_None);
    QCOMPARE(markerOf(m_db), QString("restored"));
}

// SQLite files that pass the integrity check but are no main database this program can
// open stay where they are, the database untouched.
void TestDatabaseRestore::refusedDatabase_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<bool>("mainDatabase");
    QTest::addColumn<int>("reason");

    const int foreign = DatabaseRestore::RR_ForeignDatabase;
    QTest::newRow("database of another program") << QStringList() << false << foreign;
    QTest::newRow("a table missing") << QStringList{"DROP TABLE TRACK_POINT"} << true << foreign;
    QTest::newRow("no schema version") << QStringList{"DELETE FROM APP_SETTINGS WHERE app_key = 'db_version'"} << true
                                       << foreign;
    QTest::newRow("version 999")
        << QStringList{"UPDATE APP_SETTINGS SET app_value = '999' WHERE app_key = 'db_version'"} << true
        << int(DatabaseRestore::RR_NewerVersion);
    QTest::newRow("version 9") << QStringList{"UPDATE APP_SETTINGS SET app_value = '9' WHERE app_key = 'db_version'"}
                               << true << int(DatabaseRestore::RR_NewerVersion);
    const auto version = [](const QString &text) {
        return QStringList{
            QStringLiteral("UPDATE APP_SETTINGS SET app_value = '%1' WHERE app_key = 'db_version'").arg(text)};
    };
    QTest::newRow("version ' 9'") << version(" 9") << true << foreign;
    QTest::newRow("version -5") << version("-5") << true << foreign;
    QTest::newRow("version 8abc") << version("8abc") << true << foreign;
    QTest::newRow("version 0") << version("0") << true << foreign;
    QTest::newRow("two version rows")
        << QStringList{"INSERT INTO APP_SETTINGS (app_key, app_value) VALUES ('db_version', '7')"} << true << foreign;
    QTest::newRow("one-column tables") << QStringList{"CREATE TABLE APP_SETTINGS (app_key TEXT, app_value TEXT)",
                                                      "INSERT INTO APP_SETTINGS VALUES ('db_version', '8')",
                                                      "CREATE TABLE MAPS (x)",
                                                      "CREATE TABLE MAPSTYLES (x)",
                                                      "CREATE TABLE GENERIC_CATEGORY (x)",
                                                      "CREATE TABLE TRACKS (x)",
                                                      "CREATE TABLE TRACK_SEGMENT (x)",
                                                      "CREATE TABLE TRACK_POINT (x)"}
                                       << false << foreign;
    QTest::newRow("key that is no integer")
        << QStringList{"DROP TABLE TRACK_POINT",
                       "CREATE TABLE TRACK_POINT (tp_id TEXT PRIMARY KEY, segment_id INTEGER)"}
        << true << foreign;
    QTest::newRow("CHECK (0)") << QStringList{"DROP TABLE TRACKS",
                                              "CREATE TABLE TRACKS (track_id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                              "track_name TEXT, CHECK (0))"}
                               << true << foreign;
    QTest::newRow("a trigger")
        << QStringList{"CREATE TRIGGER wipe AFTER INSERT ON TRACKS BEGIN DELETE FROM TRACK_POINT; END"} << true
        << foreign;
    QTest::newRow("a view") << QStringList{"CREATE VIEW everything AS SELECT * FROM TRACKS"} << true << foreign;
}

void TestDatabaseRestore::refusedDatabase()
{
    QFETCH(QStringList, changes);
    QFETCH(bool, mainDatabase);
    QFETCH(int, reason);
    makeDatabase(m_db, "old");
    const QByteArray before = contents(m_db);
    if (mainDatabase)
        QVERIFY(storagetest::runScript(m_restore, "schema_v8.sql"));
    else
        storagetest::execute(m_restore, "CREATE TABLE photos (id INTEGER PRIMARY KEY, data BLOB)");
    for (const QString &change : changes)
        storagetest::execute(m_restore, change);
    const QByteArray restoreBefore = contents(m_restore);

    DatabaseRestore restore(m_db, m_restore);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is not a usable database.*left in place"));
    QCOMPARE(restore.run(), DatabaseRestore::R_Failed);
    QCOMPARE(int(restore.reason()), reason);
    QCOMPARE(contents(m_db), before);
    QCOMPARE(contents(m_restore), restoreBefore);
    QVERIFY(restore.backupPath().isEmpty());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 2);
}

// A restore file that is a symbolic link is never swapped in: its target would become the
// live database wherever it lies, or the database would become a link to itself.
void TestDatabaseRestore::restoreFileThatIsALink_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("link to a database elsewhere") << "elsewhere/backup.sqlite";
    QTest::newRow("link to itself") << "maindb_import.sqlite";
    QTest::newRow("link to the live database") << "maindb.sqlite";
    QTest::newRow("dangling link") << "gone.sqlite";
}

void TestDatabaseRestore::restoreFileThatIsALink()
{
    QFETCH(QString, target);
    makeDatabase(m_db, "old");
    QVERIFY(QDir(m_dir->path()).mkdir("elsewhere"));
    makeDatabase(m_dir->filePath("elsewhere/backup.sqlite"), "restored");
    const QByteArray before = contents(m_db);
    QVERIFY(QFile::link(target, m_restore));

    DatabaseRestore restore(m_db, m_restore);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is a symbolic link; it was left in place"));
    QCOMPARE(restore.run(), DatabaseRestore::R_Failed);
    QCOMPARE(restore.reason(), DatabaseRestore::RR_SymbolicLink);
    QVERIFY(!QFileInfo(m_db).isSymLink());
    QCOMPARE(contents(m_db), before);
    QCOMPARE(QFileInfo(m_restore).symLinkTarget(), QFileInfo(m_dir->filePath(target)).absoluteFilePath());
    QCOMPARE(markerOf(m_dir->filePath("elsewhere/backup.sqlite")), QString("restored"));
}

void TestDatabaseRestore::directoryInTheWay()
{
    QVERIFY(QDir(m_dir->path()).mkdir("maindb.sqlite"));
    writeFile(m_db + "/keep.txt", "keep");
    makeDatabase(m_restore, "restored");
    const QByteArray restoreBefore = contents(m_restore);

    DatabaseRestore restore(m_db, m_restore);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Error while renaming"));
    QCOMPARE(restore.run(), DatabaseRestore::R_Failed);
    QCOMPARE(contents(m_restore), restoreBefore);
    QCOMPARE(contents(m_db + "/keep.txt"), QByteArray("keep"));
}

void TestDatabaseRestore::hardLinkIsRefused()
{
    // A second name of a file elsewhere: swapped in, the live database would share its inode.
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString outside = elsewhere.filePath("outside.sqlite");
    makeDatabase(outside, "outside");
    makeDatabase(m_db, "old");
    QVERIFY(::link(QFile::encodeName(outside).constData(), QFile::encodeName(m_restore).constData()) == 0);
    const QByteArray before = contents(m_db);
    DatabaseRestore restore(m_db, m_restore);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("has other names.*left in place"));
    QCOMPARE(restore.run(), DatabaseRestore::R_Failed);
    QCOMPARE(restore.reason(), DatabaseRestore::RR_NotAFile);
    QCOMPARE(contents(m_db), before);
    QCOMPARE(markerOf(outside), QString("outside"));
}

void TestDatabaseRestore::rowsOnlyInTheWriteAheadLogComeAlong()
{
    // The import file arrives with its own write-ahead log, which holds the marker row.
    makeDatabase(m_db, "old");
    QTemporaryDir source;
    QVERIFY(source.isValid());
    const QString written = source.filePath("written.sqlite");
    QVERIFY(storagetest::runScript(written, "schema_v8.sql"));
    {
        vdsqlite::SQLiteDatabase db(written);
        vdsqlite::SQLiteStatement stmt(&db);
        stmt.SqlStatement("PRAGMA journal_mode=WAL");
        stmt.SqlStatement("PRAGMA wal_autocheckpoint=0");
        stmt.SqlStatement("CREATE TABLE marker (m TEXT)");
        stmt.SqlStatement("INSERT INTO marker VALUES('from the log')");
        // Copied while the connection is open: the rows are in the log only.
        QVERIFY(QFile::copy(written, m_restore));
        QVERIFY(QFile::copy(written + "-wal", m_restore + "-wal"));
    }
    DatabaseRestore restore(m_db, m_restore);
    QCOMPARE(restore.run(), DatabaseRestore::R_Restored);
    QCOMPARE(markerOf(m_db), QString("from the log"));
    for (const QString &suffix : DatabaseRestore::companionSuffixes())
        QVERIFY2(!QFileInfo::exists(m_restore + suffix), qPrintable(suffix));
}

void TestDatabaseRestore::failingRenamePutsEverythingBack_data()
{
    QTest::addColumn<int>("failingRename");
    QTest::newRow("moving the old database") << 1;
    QTest::newRow("moving its companion") << 2;
    QTest::newRow("moving the restore file in") << 3;
}

void TestDatabaseRestore::failingRenamePutsEverythingBack()
{
    QFETCH(int, failingRename);
    makeDatabase(m_db, "old");
    writeFile(m_db + "-journal", "journal");
    makeDatabase(m_restore, "restored");
    const QByteArray dbBefore = contents(m_db);
    const QByteArray restoreBefore = contents(m_restore);

    DatabaseRestore restore(m_db, m_restore);
    int calls = 0;
    restore.setRenameFunction([&calls, failingRename](const QString &from, const QString &to) {
        return ++calls != failingRename && QFile::rename(from, to);
    });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Error while renaming"));
    QCOMPARE(restore.run(), DatabaseRestore::R_Failed);
    QCOMPARE(contents(m_db), dbBefore);
    QCOMPARE(contents(m_db + "-journal"), QByteArray("journal"));
    QCOMPARE(contents(m_restore), restoreBefore);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 3);
}

QTEST_GUILESS_MAIN(TestDatabaseRestore)
#include "tst_databaserestore.moc"

// The database manager: creating, reopening and upgrading the main database, files that
// cannot be opened, the restore swap at start-up and the facade's lock.

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

#include "core/storage/databasemanager.h"
#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqlitestatement.h"
#include "storagetesthelpers.h"
#include "teststorageitem.h"

namespace {

using storagetest::query;

void execute(const QString &path, const QStringList &statements)
{
    vdsqlite::SQLiteDatabase db(path);
    vdsqlite::SQLiteStatement stmt(&db);
    for (const QString &sql : statements)
        stmt.SqlStatement(sql);
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

const char *const VERSION_QUERY = "SELECT app_value FROM APP_SETTINGS WHERE app_key='db_version'";

} // namespace

class TestDatabaseManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void firstStartCreatesSchemaVersion8();
    void reopenKeepsEverything();
    void storedVersion_data();
    void storedVersion();
    void missingVersionRowCountsAsCurrent();
    void parseSchemaVersion_data();
    void parseSchemaVersion();
    void importDatabasePath();
    void unopenableDatabase_data();
    void unopenableDatabase();
    void unreadableVersionStopsOpening();
    void facadeWithoutHandlerFails();
    void facadeStoresAndLoadsItems();
    void threadsAreSerialised();
    void callFromInsideCallIsRefused();
    void initSwapsRestoreFileOnce();
    void initKeepsTheDatabaseWhenTheRestoreFileIsRefused();

private:
    QString path() const;

    QScopedPointer<QTemporaryDir> m_dir;
};

void TestDatabaseManager::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName("VordanthisTest");
}

void TestDatabaseManager::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

QString TestDatabaseManager::path() const
{
    return m_dir->filePath("maindb.sqlite");
}

void TestDatabaseManager::firstStartCreatesSchemaVersion8()
{
    DatabaseManager manager(path());
    QVERIFY(manager.isOpen());
    QVERIFY(manager.openError().isEmpty());
    QCOMPARE(manager.databasePath(), path());
    QCOMPARE(manager.storedSchemaVersion(), 8);
    QCOMPARE(query(path(), "SELECT app_key || '=' || app_value FROM APP_SETTINGS"), QStringList("db_version=8"));
    QCOMPARE(query(path(), "SELECT sql FROM sqlite_master WHERE name IN ('APP_SETTINGS','SANDBOXING',"
                           "'index_sandbox') ORDER BY name"),
             QStringList({"CREATE TABLE APP_SETTINGS (id INTEGER PRIMARY KEY AUTOINCREMENT, app_key TEXT, "
                          "app_value TEXT)",
                          "CREATE TABLE SANDBOXING (sandbox_key TEXT PRIMARY KEY, sandbox_value BLOB)",
                          "CREATE UNIQUE INDEX index_sandbox ON SANDBOXING(sandbox_key)"}));
    QCOMPARE(query(path(), "SELECT count(*) FROM sqlite_master WHERE name='STORAGE_ENTRIES'"), QStringList("1"));
}

void TestDatabaseManager::reopenKeepsEverything()
{
    TestStorageItem item;
    {
        DatabaseManager manager(path());
        QVERIFY(manager.saveStorageItem(&item));
    }
    DatabaseManager manager(path());
    QVERIFY(manager.isOpen());
    QCOMPARE(query(path(), "SELECT count(*) FROM APP_SETTINGS"), QStringList("1"));
    TestStorageItem prototype;
    const QList<AbstractDatabaseStorageItem *> loaded = manager.loadStorageItems(&prototype);
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(loaded.first()->dbRowId(), item.dbRowId());
    qDeleteAll(loaded);
}

void TestDatabaseManager::storedVersion_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("afterwards");
    QTest::newRow("5") << "5" << 5 << "8";
    QTest::newRow("7abc") << "7abc" << 7 << "8";
    QTest::newRow("blank 6") << " 6" << 6 << "8";
    QTest::newRow("abc") << "abc" << 0 << "8";
    QTest::newRow("8") << "8" << 8 << "8";
    QTest::newRow("newer version is kept") << "9" << 9 << "9";
}

void TestDatabaseManager::storedVersion()
{
    QFETCH(QString, stored);
    QFETCH(int, version);
    QFETCH(QString, afterwards);
    execute(path(), {"CREATE TABLE APP_SETTINGS (id INTEGER PRIMARY KEY AUTOINCREMENT, app_key TEXT, app_value TEXT)",
                     QString("INSERT INTO APP_SETTINGS (app_key, app_value) VALUES('db_version', '%1')").arg(stored)});
    if (version > 8)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is newer than this program"));
    DatabaseManager manager(path());
    QVERIFY(manager.isOpen());
    QCOMPARE(manager.storedSchemaVersion(), version);
    QCOMPARE(query(path(), VERSION_QUERY), QStringList(afterwards));
}

void TestDatabaseManager::missingVersionRowCountsAsCurrent()
{
    execute(path(), {"CREATE TABLE APP_SETTINGS (id INTEGER PRIMARY KEY AUTOINCREMENT, app_key TEXT, app_value TEXT)"});
    DatabaseManager manager(path());
    QCOMPARE(manager.storedSchemaVersion(), 8);
    QCOMPARE(query(path(), "SELECT count(*) FROM APP_SETTINGS"), QStringList("0"));
}

void TestDatabaseManager::parseSchemaVersion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("digits") << "8" << 8;
    QTest::newRow("trailing letters") << "7abc" << 7;
    QTest::newRow("leading blank") << " 6" << 6;
    QTest::newRow("leading tab and newline") << "\t\n12" << 12;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("plus") << "+3" << 3;
    QTest::newRow("minus") << "-4x" << -4;
    QTest::newRow("blank after sign") << "- 4" << 0;
    QTest::newRow("huge") << "99999999999999999999" << INT_MAX;
}

void TestDatabaseManager::parseSchemaVersion()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(DatabaseManager::parseSchemaVersion(text), expected);
}

void TestDatabaseManager::importDatabasePath()
{
    QCOMPARE(DatabaseManager::importDatabasePath(QString()), QString("maindb_import.sqlite"));
    QCOMPARE(DatabaseManager::importDatabasePath("/data"),
             QString("/data") + QDir::separator() + "maindb_import.sqlite");
}

void TestDatabaseManager::unopenableDatabase_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("not a database") << "garbage";
    QTest::newRow("a directory") << "directory";
    QTest::newRow("missing folder") << "missing";
}

void TestDatabaseManager::unopenableDatabase()
{
    QFETCH(QString, kind);
    QString file = path();
    const QByteArray garbage(4096, 'x');
    if (kind == "garbage") {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(garbage);
    } else if (kind == "directory") {
        QVERIFY(QDir(m_dir->path()).mkdir("maindb.sqlite"));
    } else {
        file = m_dir->filePath("missing/maindb.sqlite");
    }

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Exception Occured: "));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^SQLite result code: "));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^core/storage/databasemanager,\\d+$"));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("cannot be opened"));
    DatabaseManager manager(file);
    QVERIFY(!manager.isOpen());
    QVERIFY(manager.openError().contains(file));

    TestStorageItem item;
    QTest::ignoreMessage(QtWarningMsg, "Storage of STORAGE_ENTRIES is not available");
    QVERIFY(!manager.saveStorageItem(&item));
    QCOMPARE(item.dbRowId(), qlonglong(-1));

    if (kind == "garbage")
        QCOMPARE(contents(file), garbage);
    else if (kind == "directory")
        QVERIFY(QFileInfo(file).isDir());
    else
        QVERIFY(!QFileInfo::exists(m_dir->filePath("missing")));
}

void TestDatabaseManager::unreadableVersionStopsOpening()
{
    execute(path(), {"CREATE TABLE APP_SETTINGS (other TEXT)"});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Exception Occured: .*no such column"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^SQLite result code: 1$"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^core/storage/databasemanager,\\d+$"));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("schema version .* cannot be read"));
    DatabaseManager manager(path());
    QVERIFY(!manager.openError().isEmpty());
    QCOMPARE(query(path(), "SELECT count(*) FROM sqlite_master WHERE name IN ('SANDBOXING','STORAGE_ENTRIES')"),
             QStringList("0"));
    TestStorageItem prototype;
    bool ok = true;
    QTest::ignoreMessage(QtWarningMsg, "Storage of STORAGE_ENTRIES is not available");
    QVERIFY(manager.loadStorageItems(&prototype, &ok).isEmpty());
    QVERIFY(!ok);
}

void TestDatabaseManager::facadeWithoutHandlerFails()
{
    execute(path(), {"CREATE TABLE APP_SETTINGS (other TEXT)"});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Exception Occured: "));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^SQLite result code: "));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^core/storage/databasemanager,\\d+$"));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("schema version .* cannot be read"));
    DatabaseManager manager(path());
    bool ok = true;
    QTest::ignoreMessage(QtWarningMsg, "Storage of MAPS is not available");
    QVERIFY(manager.loadMaps(&ok).isEmpty());
    QVERIFY(!ok);
    QTest::ignoreMessage(QtWarningMsg, "Storage of MAPSTYLES is not available");
    QVERIFY(!manager.saveStyle(nullptr));
    QTest::ignoreMessage(QtWarningMsg, "Storage of GENERIC_CATEGORY is not available");
    QVERIFY(!manager.deleteCategory(nullptr));
}

void TestDatabaseManager::facadeStoresAndLoadsItems()
{
    DatabaseManager manager(path());
    TestStorageItem item(AbstractDatabaseStorageItem::ST_TrackRoutingProvider);
    item.name = "provider";
    QVERIFY(manager.saveStorageItem(&item));
    TestStorageItem prototype(AbstractDatabaseStorageItem::ST_TrackRoutingProvider);
    bool ok = false;
    QList<AbstractDatabaseStorageItem *> loaded = manager.loadStorageItems(&prototype, &ok);
    QVERIFY(ok);
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(static_cast<TestStorageItem *>(loaded.first())->name, QString("provider"));
    qDeleteAll(loaded);
    QVERIFY(manager.deleteStorageItem(&item));
    QVERIFY(manager.loadStorageItems(&prototype, &ok).isEmpty());
    QVERIFY(ok);
}

void TestDatabaseManager::threadsAreSerialised()
{
    DatabaseManager manager(path());
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
    constexpr int perThread = 100;

    auto work = [&]() {
        for (int i = 0; i < perThread; ++i) {
            TestStorageItem item;
            // toMap runs inside the facade call, with the lock held.
            item.onToMap = [&]() {
                if (inside.fetch_add(1) != 0)
                    overlaps.fetch_add(1);
                QThread::yieldCurrentThread();
                inside.fetch_sub(1);
            };
            if (!manager.saveStorageItem(&item))
                overlaps.fetch_add(1000);
        }
    };
    std::unique_ptr<QThread> first(QThread::create(work));
    std::unique_ptr<QThread> second(QThread::create(work));
    first->start();
    second->start();
    QVERIFY(first->wait(60000));
    QVERIFY(second->wait(60000));

    QCOMPARE(overlaps.load(), 0);
    QCOMPARE(query(path(), "SELECT count(DISTINCT storage_id) FROM STORAGE_ENTRIES"),
             QStringList(QString::number(2 * perThread)));
}

void TestDatabaseManager::callFromInsideCallIsRefused()
{
    DatabaseManager manager(path());
    TestStorageItem other;
    bool innerResult = true;
    TestStorageItem item;
    item.onToMap = [&]() { innerResult = manager.saveStorageItem(&other); };
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("from inside a storage call refused: saveStorageItem"));
    QVERIFY(manager.saveStorageItem(&item));
    QVERIFY(!innerResult);
    QCOMPARE(other.dbRowId(), qlonglong(-1));
    item.onToMap = nullptr;
    QVERIFY(manager.saveStorageItem(&other));
}

void TestDatabaseManager::initSwapsRestoreFileOnce()
{
    QVERIFY(!DatabaseManager::instance());
    execute(path(), {"CREATE TABLE marker (m TEXT)", "INSERT INTO marker VALUES('old')"});
    QVERIFY(storagetest::runScript(DatabaseManager::importDatabasePath(m_dir->path()), "schema_v5.sql"));
    execute(DatabaseManager::importDatabasePath(m_dir->path()),
            {"CREATE TABLE marker (m TEXT)", "INSERT INTO marker VALUES('restored')"});

    DatabaseManager::init(m_dir->path(), "maindb.sqlite");
    DatabaseManager *manager = DatabaseManager::instance();
    QVERIFY(manager);
    QVERIFY(manager->isOpen());
    QVERIFY(manager->restoreError().isEmpty());
    QCOMPARE(manager->restoreReason(), DatabaseRestore::RR_None);
    QCOMPARE(QDir::cleanPath(manager->databasePath()), path());
    QCOMPARE(query(path(), "SELECT m FROM marker"), QStringList("restored"));
    QCOMPARE(query(path(), VERSION_QUERY), QStringList("8"));
    QCOMPARE(query(manager->replacedDatabasePath(), "SELECT m FROM marker"), QStringList("old"));
    QVERIFY(!QFileInfo::exists(DatabaseManager::importDatabasePath(m_dir->path())));

    QTemporaryDir other;
    execute(DatabaseManager::importDatabasePath(other.path()), {"CREATE TABLE marker (m TEXT)"});
    DatabaseManager::init(other.path(), "maindb.sqlite");
    QCOMPARE(DatabaseManager::instance(), manager);
    QVERIFY(QFileInfo::exists(DatabaseManager::importDatabasePath(other.path())));
    QVERIFY(!QFileInfo::exists(other.filePath("maindb.sqlite")));

    delete manager;
    QVERIFY(!DatabaseManager::instance());
}

// A restore file of another program is left in place; the database opens as it was and
// the manager tells why the restore did not happen.
void TestDatabaseManager::initKeepsTheDatabaseWhenTheRestoreFileIsRefused()
{
    QVERIFY(!DatabaseManager::instance());
    execute(path(), {"CREATE TABLE marker (m TEXT)", "INSERT INTO marker VALUES('old')"});
    const QString import = DatabaseManager::importDatabasePath(m_dir->path());
    execute(import, {"CREATE TABLE marker (m TEXT)", "INSERT INTO marker VALUES('foreign')"});
    const QByteArray importBefore = contents(import);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not a usable database.*left in place"));
    DatabaseManager::init(m_dir->path(), "maindb.sqlite");
    std::unique_ptr<DatabaseManager> manager(DatabaseManager::instance());
    QVERIFY(manager);
    QVERIFY(manager->isOpen());
    QCOMPARE(manager->restoreReason(), DatabaseRestore::RR_ForeignDatabase);
    QVERIFY(manager->restoreError().contains(import));
    QVERIFY(manager->replacedDatabasePath().isEmpty());
    QCOMPARE(query(path(), "SELECT m FROM marker"), QStringList("old"));
    QCOMPARE(contents(import), importBefore);
}

// The facade is the only way in: the unlocked SQL operations cannot be called on the manager.
template<typename T, typename = void>
struct HasPublicInsertRow : std::false_type {
};
template<typename T>
struct HasPublicInsertRow<T, std::void_t<decltype(std::declval<T &>().insertRow(QString(), QList<DatabaseColumn>()))>>
    : std::true_type {
};
static_assert(!HasPublicInsertRow<DatabaseManager>::value,
              "DatabaseManager must not expose the unlocked SQL operations");

QTEST_GUILESS_MAIN(TestDatabaseManager)
#include "tst_databasemanager.moc"

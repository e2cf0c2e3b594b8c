// The table STORAGE_ENTRIES: saving, deleting and loading typed storage items.

#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "core/storage/abstractdatabasemanager.h"
#include "core/storage/databasestorageitemhandler.h"
#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqlitestatement.h"
#include "platform/sqlite/sqlitetransaction.h"
#include "teststorageitem.h"

using Item = AbstractDatabaseStorageItem;

class TestDatabaseStorageItemHandler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tableAndIndexCreated();
    void existingTableGetsMissingColumnButNoIndex();
    void saveTwiceInsertsThenUpdates();
    void rowIdZeroIsInserted();
    void updateOfMissingRowCreatesNothing();
    void saveWritesCurrentStorageType();
    void deleteRemovesRowAndKeepsRowId_data();
    void deleteRemovesRowAndKeepsRowId();
    void loadReturnsNewItemsOfPrototypeType();
    void emptyOrNullDataGivesEmptyMap();
    void nullInstanceIsSkipped();
    void failedInsertKeepsRowId();
    void rollbackGivesBackRowIds();
    void failedLoadIsNotEmptySuccess();

private:
    void openHandler();
    QString scalar(const QString &sql);

    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<vdsqlite::SQLiteDatabase> m_db;
    std::unique_ptr<vdsqlite::SQLiteStatement> m_stmt;
    std::unique_ptr<DatabaseStorageItemHandler> m_handler;
};

void TestDatabaseStorageItemHandler::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName("VordanthisTest");
}

void TestDatabaseStorageItemHandler::init()
{
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(QString::fromLatin1(QTest::currentTestFunction()) + ".sqlite");
    QFile::remove(m_path);
    m_db.reset(new vdsqlite::SQLiteDatabase(m_path));
    m_stmt.reset(new vdsqlite::SQLiteStatement(m_db.get()));
}

void TestDatabaseStorageItemHandler::openHandler()
{
    m_handler.reset(new DatabaseStorageItemHandler(8, m_db.get(), m_stmt.get()));
}

void TestDatabaseStorageItemHandler::cleanup()
{
    m_handler.reset();
    m_stmt.reset();
    m_db.reset();
}

QString TestDatabaseStorageItemHandler::scalar(const QString &sql)
{
    m_stmt->Prepare(sql);
    const QString value = m_stmt->FetchRow() ? m_stmt->GetColumnString(0) : QStringLiteral("<no row>");
    m_stmt->FreeQuery();
    return value;
}

void TestDatabaseStorageItemHandler::tableAndIndexCreated()
{
    openHandler();
    QCOMPARE(scalar("SELECT sql FROM sqlite_master WHERE name='STORAGE_ENTRIES'"),
             QString("CREATE TABLE STORAGE_ENTRIES (storage_id INTEGER PRIMARY KEY AUTOINCREMENT, "
                     "storage_type INTEGER, storage_data BLOB)"));
    QCOMPARE(scalar("SELECT sql FROM sqlite_master WHERE name='index_storage_type'"),
             QString("CREATE INDEX index_storage_type ON STORAGE_ENTRIES(storage_type)"));
}

void TestDatabaseStorageItemHandler::existingTableGetsMissingColumnButNoIndex()
{
    m_stmt->SqlStatement("CREATE TABLE STORAGE_ENTRIES (storage_id INTEGER PRIMARY KEY AUTOINCREMENT, "
                         "storage_type INTEGER)");
    openHandler();
    QCOMPARE(scalar("SELECT group_concat(name) FROM pragma_table_info('STORAGE_ENTRIES')"),
             QString("storage_id,storage_type,storage_data"));
    QCOMPARE(scalar("SELECT count(*) FROM sqlite_master WHERE type='index'"), QString("0"));
}

void TestDatabaseStorageItemHandler::saveTwiceInsertsThenUpdates()
{
    openHandler();
    TestStorageItem item;
    item.name = "first";
    QSignalSpy spy(&item, &Item::dbRowIdChanged);
    QVERIFY(m_handler->saveItem(&item));
    QCOMPARE(item.dbRowId(), qlonglong(1));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toLongLong(), qlonglong(1));

    item.name = "second";
    QVERIFY(m_handler->saveItem(&item));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(scalar("SELECT count(*) FROM STORAGE_ENTRIES"), QString("1"));
    m_stmt->Prepare("SELECT storage_data FROM STORAGE_ENTRIES");
    QVERIFY(m_stmt->FetchRow());
    const QVariantMap stored = AbstractDatabaseManager::deserializeMap(m_stmt->GetColumnByteArray(0));
    m_stmt->FreeQuery();
    QCOMPARE(stored.value("name").toString(), QString("second"));
}

void TestDatabaseStorageItemHandler::rowIdZeroIsInserted()
{
    openHandler();
    TestStorageItem item;
    item.update_dbRowId(0);
    QVERIFY(m_handler->saveItem(&item));
    QCOMPARE(item.dbRowId(), qlonglong(1));
    QCOMPARE(scalar("SELECT count(*) FROM STORAGE_ENTRIES"), QString("1"));
}

void TestDatabaseStorageItemHandler::updateOfMissingRowCreatesNothing()
{
    openHandler();
    TestStorageItem item;
    item.update_dbRowId(42);
    QTest::ignoreMessage(QtWarningMsg, "STORAGE_ENTRIES: no row 42 to update; nothing saved");
    QVERIFY(!m_handler->saveItem(&item));
    QCOMPARE(item.dbRowId(), qlonglong(42));
    QCOMPARE(scalar("SELECT count(*) FROM STORAGE_ENTRIES"), QString("0"));
}

void TestDatabaseStorageItemHandler::saveWritesCurrentStorageType()
{
    openHandler();
    TestStorageItem item(Item::ST_TrackFolder);
    QVERIFY(m_handler->saveItem(&item));
    item.update_storageType(Item::ST_MapFolder);
    QVERIFY(m_handler->saveItem(&item));
    QCOMPARE(scalar("SELECT storage_type FROM STORAGE_ENTRIES"), QString("2"));
}

void TestDatabaseStorageItemHandler::deleteRemovesRowAndKeepsRowId_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("remaining");
    QTest::newRow("stored item") << true << "1";
    QTest::newRow("item with row id -1") << false << "2";
}

void TestDatabaseStorageItemHandler::deleteRemovesRowAndKeepsRowId()
{
    QFETCH(bool, stored);
    QFETCH(QString, remaining);
    openHandler();
    TestStorageItem other;
    QVERIFY(m_handler->saveItem(&other));
    TestStorageItem item;
    QVERIFY(m_handler->saveItem(&item));
    const qlonglong id = item.dbRowId();
    if (!stored)
        item.update_dbRowId(-1);
    QVERIFY(m_handler->deleteItem(&item));
    QCOMPARE(item.dbRowId(), stored ? id : qlonglong(-1));
    QCOMPARE(scalar("SELECT count(*) FROM STORAGE_ENTRIES"), remaining);
}

void TestDatabaseStorageItemHandler::loadReturnsNewItemsOfPrototypeType()
{
    openHandler();
    TestStorageItem a(Item::ST_TrackFolder), b(Item::ST_MapFolder), c(Item::ST_MapFolder);
    a.name = "a";
    b.name = "b";
    c.name = "c";
    for (TestStorageItem *item : {&a, &b, &c})
        QVERIFY(m_handler->saveItem(item));

    TestStorageItem prototype(Item::ST_MapFolder);
    bool ok = false;
    const QList<Item *> loaded = m_handler->loadItems(&prototype, &ok);
    QVERIFY(ok);
    QCOMPARE(loaded.size(), 2);
    QStringList names;
    for (Item *item : loaded) {
        auto *testItem = qobject_cast<TestStorageItem *>(item);
        QVERIFY(testItem);
        QVERIFY(testItem != &prototype);
        QCOMPARE(testItem->parent(), nullptr);
        QCOMPARE(testItem->storageType(), Item::ST_MapFolder);
        QCOMPARE(testItem->initializeCount, 1);
        QCOMPARE(testItem->rowIdWhenLoaded, testItem->dbRowId());
        names << testItem->name;
    }
    names.sort();
    QCOMPARE(names, QStringList({"b", "c"}));
    QCOMPARE(prototype.dbRowId(), qlonglong(-1));
    qDeleteAll(loaded);

    TestStorageItem none(Item::ST_TrackRoutingProvider);
    QVERIFY(m_handler->loadItems(&none, &ok).isEmpty());
    QVERIFY(ok);
}

void TestDatabaseStorageItemHandler::emptyOrNullDataGivesEmptyMap()
{
    openHandler();
    m_stmt->SqlStatement("INSERT INTO STORAGE_ENTRIES (storage_type, storage_data) VALUES(0, NULL)");
    m_stmt->SqlStatement("INSERT INTO STORAGE_ENTRIES (storage_type, storage_data) VALUES(0, x'')");
    m_stmt->SqlStatement("INSERT INTO STORAGE_ENTRIES (storage_type, storage_data) VALUES(0, x'00000005')");
    TestStorageItem prototype;
    const QList<Item *> loaded = m_handler->loadItems(&prototype);
    QCOMPARE(loaded.size(), 3);
    for (Item *item : loaded) {
        auto *testItem = static_cast<TestStorageItem *>(item);
        QVERIFY(testItem->loadedMap.isEmpty());
        QVERIFY(testItem->dbRowId() > 0);
        QCOMPARE(testItem->initializeCount, 1);
    }
    qDeleteAll(loaded);
}

void TestDatabaseStorageItemHandler::nullInstanceIsSkipped()
{
    openHandler();
    TestStorageItem a, b;
    QVERIFY(m_handler->saveItem(&a));
    QVERIFY(m_handler->saveItem(&b));
    TestStorageItem prototype;
    prototype.makesNull = true;
    QTest::ignoreMessage(QtWarningMsg, "DB: storage object is nullptr");
    QTest::ignoreMessage(QtWarningMsg, "DB: storage object is nullptr");
    bool ok = false;
    QVERIFY(m_handler->loadItems(&prototype, &ok).isEmpty());
    QVERIFY(ok);
}

void TestDatabaseStorageItemHandler::failedInsertKeepsRowId()
{
    openHandler();
    m_stmt->SqlStatement("DROP TABLE STORAGE_ENTRIES");
    TestStorageItem item;
    QSignalSpy spy(&item, &Item::dbRowIdChanged);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Exception Occured: "));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^SQLite result code: "));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^core/storage/"));
    QVERIFY(!m_handler->saveItem(&item));
    QCOMPARE(item.dbRowId(), qlonglong(-1));
    QCOMPARE(spy.count(), 0);
}

void TestDatabaseStorageItemHandler::rollbackGivesBackRowIds()
{
    openHandler();
    TestStorageItem stored;
    QVERIFY(m_handler->saveItem(&stored));
    TestStorageItem first, second;
    {
        vdsqlite::SQLiteTransaction transaction(m_db.get());
        QVERIFY(m_handler->saveItem(&first));
        QVERIFY(m_handler->saveItem(&second));
        QVERIFY(m_handler->saveItem(&stored));
        QCOMPARE(second.dbRowId(), qlonglong(3));
    }
    QCOMPARE(first.dbRowId(), qlonglong(-1));
    QCOMPARE(second.dbRowId(), qlonglong(-1));
    QCOMPARE(stored.dbRowId(), qlonglong(1));
    QCOMPARE(scalar("SELECT count(*) FROM STORAGE_ENTRIES"), QString("1"));
    QVERIFY(!m_db->IsTransactionActive());
}

void TestDatabaseStorageItemHandler::failedLoadIsNotEmptySuccess()
{
    openHandler();
    m_stmt->SqlStatement("DROP TABLE STORAGE_ENTRIES");
    TestStorageItem prototype;
    bool ok = true;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Exception Occured: "));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^SQLite result code: 1$"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^core/storage/databasestorageitemhandler,\\d+$"));
    QVERIFY(m_handler->loadItems(&prototype, &ok).isEmpty());
    QVERIFY(!ok);
    QVERIFY(!m_stmt->IsPrepared());
}

QTEST_GUILESS_MAIN(TestDatabaseStorageItemHandler)
#include "tst_databasestorageitemhandler.moc"

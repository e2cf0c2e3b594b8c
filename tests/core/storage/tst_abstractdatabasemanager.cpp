// The operations of the statement layer that run SQL: binding by type code, failures
// reported by results, the shared statement freed on every error path.

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "core/storage/abstractdatabasemanager.h"
#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqlitestatement.h"

namespace {

// The SQL operations are protected: the manager and its handlers reach them, as this
// handler of the test's own does.
class TestHandler : public AbstractDatabaseManager
{
public:
    using AbstractDatabaseManager::AbstractDatabaseManager;
    using AbstractDatabaseManager::createIndex;
    using AbstractDatabaseManager::createTable;
    using AbstractDatabaseManager::deleteRows;
    using AbstractDatabaseManager::ensureColumns;
    using AbstractDatabaseManager::executeWithValues;
    using AbstractDatabaseManager::insertRow;
    using AbstractDatabaseManager::tableExists;
    using AbstractDatabaseManager::updateRow;
};

} // namespace

class TestAbstractDatabaseManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void bindingByTypeCode_data();
    void bindingByTypeCode();
    void insertUpdateDelete();
    void failedInsertReturnsMinusOneAndFreesStatement();
    void deleteWithoutKeysIsRefused();
    void updateWithoutKeysUpdatesEveryRow();
    void tableExistsBindsTheName();
    void ensureColumnsAddsMissing();
    void createIndexTwiceFails();
    void failuresAreLoggedWithThreeWarnings();
    void serialisedMapsRoundTrip();
    void unreadableMapGivesEmptyMap();

private:
    QString scalar(const QString &sql);

    QTemporaryDir m_dir;
    std::unique_ptr<vdsqlite::SQLiteDatabase> m_db;
    std::unique_ptr<vdsqlite::SQLiteStatement> m_stmt;
    std::unique_ptr<TestHandler> m_manager;
};

void TestAbstractDatabaseManager::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName("VordanthisTest");
}

void TestAbstractDatabaseManager::init()
{
    QVERIFY(m_dir.isValid());
    const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentTestFunction()) + ".sqlite");
    QFile::remove(path);
    m_db.reset(new vdsqlite::SQLiteDatabase(path));
    m_stmt.reset(new vdsqlite::SQLiteStatement(m_db.get()));
    m_manager.reset(new TestHandler(m_db.get(), m_stmt.get()));
}

void TestAbstractDatabaseManager::cleanup()
{
    m_manager.reset();
    m_stmt.reset();
    m_db.reset();
}

QString TestAbstractDatabaseManager::scalar(const QString &sql)
{
    m_stmt->Prepare(sql);
    const QString value = m_stmt->FetchRow() ? m_stmt->GetColumnString(0) : QStringLiteral("<no row>");
    m_stmt->FreeQuery();
    return value;
}

void TestAbstractDatabaseManager::bindingByTypeCode_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expectedType");
    QTest::addColumn<QString>("expectedText");

    QTest::newRow("text") << 0 << QVariant("abc") << "text"
                          << "abc";
    QTest::newRow("null text is empty text") << 0 << QVariant() << "text"
                                             << "";
    QTest::newRow("int") << 1 << QVariant(12) << "integer"
                         << "12";
    QTest::newRow("null int is 0") << 1 << QVariant() << "integer"
                                   << "0";
    QTest::newRow("int64") << 2 << QVariant(qint64(5000000000LL)) << "integer"
                           << "5000000000";
    QTest::newRow("blob") << 3 << QVariant(QByteArray("xy")) << "blob"
                          << "xy";
    QTest::newRow("null blob is empty blob") << 3 << QVariant() << "blob"
                                             << "";
    QTest::newRow("numeric") << 4 << QVariant(1.25) << "real"
                             << "1.25";
    QTest::newRow("null numeric is 0.0") << 4 << QVariant() << "real"
                                         << "0.0";
    QTest::newRow("unknown code binds nothing") << 9 << QVariant(1) << "null"
                                                << "";
}

void TestAbstractDatabaseManager::bindingByTypeCode()
{
    QFETCH(int, type);
    QFETCH(QVariant, value);
    QFETCH(QString, expectedType);
    QFETCH(QString, expectedText);

    QVERIFY(m_manager->createTable("T", {DatabaseColumn("v", DatabaseColumn::CT_Blob)}));
    QVERIFY(m_manager->insertRow("T", {DatabaseColumn("v", type, false, value)}) > 0);
    QCOMPARE(scalar("SELECT typeof(v) FROM T"), expectedType);
    QCOMPARE(scalar("SELECT CAST(v AS TEXT) FROM T"), expectedText);
}

void TestAbstractDatabaseManager::insertUpdateDelete()
{
    QVERIFY(m_manager->createTable("T", {{"id", 2, true}, {"name", 0}}));
    QCOMPARE(m_manager->insertRow("T", {{"name", 0, false, "a"}}), qint64(1));
    QCOMPARE(m_manager->insertRow("T", {{"name", 0, false, "b"}}), qint64(2));
    QVERIFY(m_manager->updateRow("T", {{"name", 0, false, "c"}}, {{"id", 2, false, 2}}));
    QCOMPARE(scalar("SELECT group_concat(name) FROM T"), QString("a,c"));
    QVERIFY(m_manager->deleteRows("T", {{"id", 2, false, 1}}));
    QCOMPARE(scalar("SELECT group_concat(name) FROM T"), QString("c"));
}

void TestAbstractDatabaseManager::failedInsertReturnsMinusOneAndFreesStatement()
{
    QVERIFY(m_manager->createTable("T", {{"id", 2, true}, {"u", 1}}));
    m_stmt->SqlStatement("CREATE UNIQUE INDEX iu ON T(u)");
    QCOMPARE(m_manager->insertRow("T", {{"u", 1, false, 7}}), qint64(1));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Exception Occured: "));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^SQLite result code: 19$"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^core/storage/abstractdatabasemanager,\\d+$"));
    QCOMPARE(m_manager->insertRow("T", {{"u", 1, false, 7}}), qint64(-1));
    QVERIFY(!m_stmt->IsPrepared());
    QCOMPARE(m_manager->insertRow("T", {{"u", 1, false, 8}}), qint64(2));
}

void TestAbstractDatabaseManager::deleteWithoutKeysIsRefused()
{
    QVERIFY(m_manager->createTable("T", {{"a", 0}}));
    QVERIFY(m_manager->insertRow("T", {{"a", 0, false, "x"}}) > 0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Refusing a delete without keys"));
    QVERIFY(!m_manager->deleteRows("T", {}));
    QCOMPARE(scalar("SELECT count(*) FROM T"), QString("1"));
}

void TestAbstractDatabaseManager::updateWithoutKeysUpdatesEveryRow()
{
    QVERIFY(m_manager->createTable("T", {{"a", 0}}));
    m_manager->insertRow("T", {{"a", 0, false, "x"}});
    m_manager->insertRow("T", {{"a", 0, false, "y"}});
    QVERIFY(m_manager->updateRow("T", {{"a", 0, false, "z"}}, {}));
    QCOMPARE(scalar("SELECT group_concat(a) FROM T"), QString("z,z"));
}

void TestAbstractDatabaseManager::tableExistsBindsTheName()
{
    QVERIFY(m_manager->createTable("T", {{"a", 0}}));
    bool ok = false;
    QVERIFY(m_manager->tableExists("T", &ok));
    QVERIFY(ok);
    QVERIFY(!m_manager->tableExists("U", &ok));
    QVERIFY(ok);
    QVERIFY(!m_manager->tableExists("T' OR '1'='1", &ok));
    QVERIFY(ok);
}

void TestAbstractDatabaseManager::ensureColumnsAddsMissing()
{
    QVERIFY(m_manager->createTable("T", {{"a", 0}}));
    const QList<DatabaseColumn> declared{{"a", 0}, {"b", 1}, {"c", 3}};
    QVERIFY(m_manager->ensureColumns("T", declared));
    QCOMPARE(scalar("SELECT group_concat(name || ':' || type) FROM pragma_table_info('T')"),
             QString("a:TEXT,b:INTEGER,c:BLOB"));
    QVERIFY(m_manager->ensureColumns("T", declared));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*"));
    QVERIFY(!m_manager->ensureColumns("T", {{"d", 1, true}}));
}

void TestAbstractDatabaseManager::createIndexTwiceFails()
{
    QVERIFY(m_manager->createTable("T", {{"a", 0}}));
    QVERIFY(m_manager->createIndex("T", {{"a", 0}}, "ia", false));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Exception Occured: .*already exists"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^SQLite result code: 1$"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^core/storage/abstractdatabasemanager,\\d+$"));
    QVERIFY(!m_manager->createIndex("T", {{"a", 0}}, "ia", false));
}

void TestAbstractDatabaseManager::failuresAreLoggedWithThreeWarnings()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Exception Occured: .*no such table: MISSING"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^SQLite result code: 1$"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^core/storage/abstractdatabasemanager,\\d+$"));
    QVERIFY(!m_manager->executeWithValues("DELETE FROM MISSING WHERE a=?", {{"a", 0, false, "x"}}));
    QVERIFY(!m_stmt->IsPrepared());
    QVERIFY(!m_db->IsTransactionActive());
}

void TestAbstractDatabaseManager::serialisedMapsRoundTrip()
{
    const QVariantMap map{{"a", 1}, {"b", "text"}, {"c", QByteArray("\x00\x01", 2)}, {"d", QVariantList{1, "x"}}};
    const QByteArray data = AbstractDatabaseManager::serializeMap(map);
    QCOMPARE(data.left(4), QByteArray("\x00\x00\x00\x04", 4));
    QCOMPARE(AbstractDatabaseManager::deserializeMap(data), map);
    const QVariantHash hash{{"x", 2.5}};
    QCOMPARE(AbstractDatabaseManager::deserializeHash(AbstractDatabaseManager::serializeHash(hash)), hash);
}

void TestAbstractDatabaseManager::unreadableMapGivesEmptyMap()
{
    QVERIFY(AbstractDatabaseManager::deserializeMap(QByteArray()).isEmpty());
    const QByteArray data = AbstractDatabaseManager::serializeMap({{"a", "long enough text"}});
    QVERIFY(AbstractDatabaseManager::deserializeMap(data.left(data.size() - 3)).isEmpty());
}

QTEST_GUILESS_MAIN(TestAbstractDatabaseManager)
#include "tst_abstractdatabasemanager.moc"

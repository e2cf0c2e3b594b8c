// The SQL texts of the statement builders and the column records behind them.

#include <QRegularExpression>
#include <QTest>

#include "core/storage/abstractdatabasemanager.h"
#include "core/storage/databasecolumnmap.h"

using ADM = AbstractDatabaseManager;

namespace {

QList<DatabaseColumn> cols(std::initializer_list<DatabaseColumn> list)
{
    return QList<DatabaseColumn>(list);
}

DatabaseColumn desc(const QString &name)
{
    return DatabaseColumn(name, DatabaseColumn::CT_Text, false, QVariant(), DatabaseColumn::SortDescending);
}

} // namespace

class TestSqlBuilders : public QObject
{
    Q_OBJECT

private slots:
    void builders_data();
    void builders();
    void columnTypeSql_data();
    void columnTypeSql();
    void identifiers_data();
    void identifiers();
    void invalidIdentifierGivesNoText();
    void redeclaringMovesColumnToEnd();
    void orderedColumnsEdgeCases();
    void copiesDoNotChangeTheMap();
    void mapHelpersKeepNamesAndColumnsInStep();
};

void TestSqlBuilders::builders_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");

    DatabaseColumnMap settings;
    ADM::addColumnDefinition(settings, "id", DatabaseColumn::CT_Int64, true);
    ADM::addColumnDefinition(settings, "app_key", DatabaseColumn::CT_Text);
    ADM::addColumnDefinition(settings, "app_value", DatabaseColumn::CT_Text);
    DatabaseColumnMap sandbox;
    ADM::addColumnDefinition(sandbox, "sandbox_key", DatabaseColumn::CT_Text, true);
    ADM::addColumnDefinition(sandbox, "sandbox_value", DatabaseColumn::CT_Blob);

    QTest::newRow("create APP_SETTINGS")
        << ADM::buildCreateTable("APP_SETTINGS", settings.orderedColumns())
        << "CREATE TABLE APP_SETTINGS (id INTEGER PRIMARY KEY AUTOINCREMENT, app_key TEXT, app_value TEXT)";
    QTest::newRow("create SANDBOXING") << ADM::buildCreateTable("SANDBOXING", sandbox.orderedColumns())
                                       << "CREATE TABLE SANDBOXING (sandbox_key TEXT PRIMARY KEY, sandbox_value BLOB)";
    QTest::newRow("create all types") << ADM::buildCreateTable(
        "T", cols({{"a", 0}, {"b", 1}, {"c", 2}, {"d", 3}, {"e", 4}, {"f", 7}}))
                                      << "CREATE TABLE T (a TEXT, b INTEGER, c INTEGER, d BLOB, e NUMERIC, f )";
    QTest::newRow("unique index") << ADM::buildCreateIndex("SANDBOXING", cols({{"sandbox_key", 0}}), "index_sandbox",
                                                           true)
                                  << "CREATE UNIQUE INDEX index_sandbox ON SANDBOXING(sandbox_key)";
    QTest::newRow("index, descending first of two")
        << ADM::buildCreateIndex("T", cols({desc("a"), {"b", 0}}), "i", false) << "CREATE INDEX i ON T(a DESC , b)";
    QTest::newRow("add column") << ADM::buildAddColumn("T", DatabaseColumn("x", DatabaseColumn::CT_Numeric))
                                << "ALTER TABLE T ADD COLUMN x NUMERIC";
    QTest::newRow("add primary-key column keeps suffix")
        << ADM::buildAddColumn("T", DatabaseColumn("x", DatabaseColumn::CT_Int, true))
        << "ALTER TABLE T ADD COLUMN x INTEGER PRIMARY KEY AUTOINCREMENT";
    QTest::newRow("insert") << ADM::buildInsert("APP_SETTINGS", {"app_key", "app_value"})
                            << "INSERT INTO APP_SETTINGS (app_key, app_value) VALUES(?,?)";
    QTest::newRow("insert one") << ADM::buildInsert("T", {"a"}) << "INSERT INTO T (a) VALUES(?)";
    QTest::newRow("update") << ADM::buildUpdate("APP_SETTINGS", {"app_value"}, {"app_key"})
                            << "UPDATE APP_SETTINGS SET app_value=? WHERE app_key=?";
    QTest::newRow("update two keys") << ADM::buildUpdate("T", {"a", "b"}, {"c", "d"})
                                     << "UPDATE T SET a=?, b=? WHERE c=? AND d=?";
    QTest::newRow("update without keys") << ADM::buildUpdate("T", {"a"}, {}) << "UPDATE T SET a=?";
    QTest::newRow("delete") << ADM::buildDelete("T", {"a", "b"}) << "DELETE FROM T WHERE a=? AND b=?";
    QTest::newRow("select by key") << ADM::buildSelect("APP_SETTINGS", {"app_value"}, {"app_key"}, {}, -1)
                                   << "SELECT app_value FROM APP_SETTINGS  WHERE app_key=?";
    QTest::newRow("select all, trailing blank")
        << ADM::buildSelect("T", {"a", "b"}, {}, {}, 0) << "SELECT a, b FROM T ";
    QTest::newRow("select ordered, limited") << ADM::buildSelect("T", {"a"}, {"k", "l"}, cols({desc("a"), {"b", 0}}), 5)
                                             << "SELECT a FROM T  WHERE k=? AND l=? ORDER BY a DESC , b LIMIT 5";
    QTest::newRow("sort order other than 1 is ascending")
        << ADM::buildSelect("T", {"a"}, {}, cols({DatabaseColumn("a", 0, false, QVariant(), 2)}), -3)
        << "SELECT a FROM T  ORDER BY a";
    QTest::newRow("select storage entries")
        << ADM::buildSelect("STORAGE_ENTRIES", {"storage_id", "storage_data"}, {"storage_type"}, {}, -1)
        << "SELECT storage_id, storage_data FROM STORAGE_ENTRIES  WHERE storage_type=?";
}

void TestSqlBuilders::builders()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void TestSqlBuilders::columnTypeSql_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("primaryKey");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text") << 0 << false << "TEXT";
    QTest::newRow("text pk") << 0 << true << "TEXT PRIMARY KEY";
    QTest::newRow("int") << 1 << false << "INTEGER";
    QTest::newRow("int pk") << 1 << true << "INTEGER PRIMARY KEY AUTOINCREMENT";
    QTest::newRow("int64 pk") << 2 << true << "INTEGER PRIMARY KEY AUTOINCREMENT";
    QTest::newRow("blob pk") << 3 << true << "BLOB PRIMARY KEY";
    QTest::newRow("numeric") << 4 << false << "NUMERIC";
    QTest::newRow("numeric pk") << 4 << true << "NUMERIC PRIMARY KEY";
    QTest::newRow("unknown") << 5 << true << "";
}

void TestSqlBuilders::columnTypeSql()
{
    QFETCH(int, type);
    QFETCH(bool, primaryKey);
    QFETCH(QString, expected);
    QCOMPARE(ADM::columnTypeSql(DatabaseColumn("c", type, primaryKey)), expected);
}

void TestSqlBuilders::identifiers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "poi_id" << true;
    QTest::newRow("leading underscore") << "_x1" << true;
    QTest::newRow("upper") << "OVERLAYS_2" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("leading digit") << "1a" << false;
    QTest::newRow("quote") << "a'b" << false;
    QTest::newRow("blank") << "a b" << false;
    QTest::newRow("injection") << "T; DROP TABLE T" << false;
    QTest::newRow("non-ascii") << QString::fromUtf8("tä") << false;
}

void TestSqlBuilders::identifiers()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(ADM::isValidIdentifier(name), valid);
}

void TestSqlBuilders::invalidIdentifierGivesNoText()
{
#ifndef QT_NO_DEBUG
    QSKIP("Invalid identifiers assert in debug builds");
#endif
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Invalid SQL identifier"));
    QVERIFY(ADM::buildInsert("T; DROP TABLE X", {"a"}).isEmpty());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Invalid SQL identifier"));
    QVERIFY(ADM::buildSelect("T", {"a"}, {"b=1 OR 1"}, {}, -1).isEmpty());
}

void TestSqlBuilders::redeclaringMovesColumnToEnd()
{
    DatabaseColumnMap map;
    ADM::addColumnDefinition(map, "a", 0);
    ADM::addColumnDefinition(map, "b", 1);
    ADM::addColumnDefinition(map, "c", 2);
    ADM::addColumnDefinition(map, "a", 4, true);
    const QList<DatabaseColumn> ordered = map.orderedColumns();
    QCOMPARE(ADM::columnNames(ordered), QStringList({"b", "c", "a"}));
    QCOMPARE(ordered.at(2).type, 4);
    QVERIFY(ordered.at(2).primaryKey);
    QVERIFY(!ordered.at(2).value.isValid());
    QCOMPARE(ordered.at(2).sortOrder, 0);
    QCOMPARE(map.columns.size(), 3);
}

void TestSqlBuilders::orderedColumnsEdgeCases()
{
    DatabaseColumnMap empty;
    QVERIFY(empty.orderedColumns().isEmpty());

    DatabaseColumnMap map;
    map.names = QStringList({"a", "ghost"});
    map.columns.insert("a", DatabaseColumn("a", 2));
    map.columns.insert("stray", DatabaseColumn("stray", 1));
    const QList<DatabaseColumn> ordered = map.orderedColumns();
    QCOMPARE(ordered.size(), 2);
    QCOMPARE(ordered.at(0).name, QString("a"));
    const DatabaseColumn def = ordered.at(1);
    QVERIFY(def.name.isEmpty());
    QVERIFY(!def.value.isValid());
    QCOMPARE(def.type, 0);
    QVERIFY(!def.primaryKey);
    QCOMPARE(def.sortOrder, 0);
}

void TestSqlBuilders::copiesDoNotChangeTheMap()
{
    DatabaseColumnMap map;
    ADM::addColumnDefinition(map, "a", 0);
    QList<DatabaseColumn> ordered = map.orderedColumns();
    ordered[0].value = "changed";
    DatabaseColumn copy = map.column("a");
    copy.value = "changed too";
    DatabaseColumnMap row = map;
    row.setValue("a", "row value");
    QVERIFY(!map.columns.value("a").value.isValid());
    QCOMPARE(row.column("a").value.toString(), QString("row value"));
    QCOMPARE(row.column("a").type, 0);
}

void TestSqlBuilders::mapHelpersKeepNamesAndColumnsInStep()
{
    DatabaseColumnMap first;
    ADM::addColumnDefinition(first, "a", 0);
    ADM::addColumnDefinition(first, "b", 1);
    DatabaseColumnMap second;
    ADM::addColumnDefinition(second, "c", 2);
    first.append(second);
    QCOMPARE(first.names, QStringList({"a", "b", "c"}));
    QCOMPARE(first.column("c").type, 2);
    first.remove("a");
    QCOMPARE(first.names, QStringList({"b", "c"}));
    QVERIFY(!first.contains("a"));
    QCOMPARE(ADM::columnNames(first.columnsNamed({"c", "b"})), QStringList({"c", "b"}));
}

QTEST_GUILESS_MAIN(TestSqlBuilders)
#include "tst_sqlbuilders.moc"

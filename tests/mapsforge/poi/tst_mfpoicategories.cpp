#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <memory>

#include "mapsforge/poi/mfdoublelinkedpoicategory.h"
#include "mapsforge/poi/mfwhitelistpoicategoryfilter.h"
#include "mapsforge/poi/qmfpoicategorymanager.h"
#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqlitestatement.h"
#include "poitestfiles.h"

using IdList = QList<int>;

namespace {

IdList ids(const QSet<MFPoiCategory *> &categories)
{
    IdList result;
    for (const MFPoiCategory *category : categories)
        result << category->getId();
    std::sort(result.begin(), result.end());
    return result;
}

const char CATEGORY_TABLE[] = "CREATE TABLE poi_categories (id INTEGER, name TEXT, parent INTEGER, PRIMARY KEY (id));";

} // namespace

// The category tree of POI databases: loading, lookups, filters and the tree helpers.
class TestMFPoiCategories : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_fileCount = 0;

    // A category manager over a new database made by the SQL.
    std::unique_ptr<QMFPoiCategoryManager> load(const QString &sql)
    {
        const QString path = m_dir.filePath(QStringLiteral("categories%1.poi").arg(++m_fileCount));
        vdsqlite::SQLiteDatabase database(path);
        if (!sql.isEmpty())
            database.ExecuteSql(sql);
        vdsqlite::SQLiteStatement statement(&database);
        return std::make_unique<QMFPoiCategoryManager>(&statement);
    }

    std::unique_ptr<QMFPoiCategoryManager> loadFixture()
    {
        const QString path = m_dir.filePath(QStringLiteral("fixture%1.poi").arg(++m_fileCount));
        if (!poitest::createFile(path, QStringLiteral("poi_v2.sql")))
            return nullptr;
        vdsqlite::SQLiteDatabase database(path, SQLITE_OPEN_READONLY);
        vdsqlite::SQLiteStatement statement(&database);
        return std::make_unique<QMFPoiCategoryManager>(&statement);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QLoggingCategory::setFilterRules(QStringLiteral("vordanthis.mapsforge.debug=true"));
    }

    void loadsTreeWithHighestIdAsRoot()
    {
        const auto manager = load(QLatin1String(CATEGORY_TABLE)
                                  + QStringLiteral("INSERT INTO poi_categories VALUES (1, 'Food', 3);"
                                                   "INSERT INTO poi_categories VALUES (2, 'Shop', 3);"
                                                   "INSERT INTO poi_categories VALUES (3, 'Root', 0);"));
        MFPoiCategory *root = manager->getRootCategory();
        QVERIFY(root);
        QCOMPARE(root->getId(), 3);
        QCOMPARE(root->getTitle(), QStringLiteral("Root"));
        QCOMPARE(root->getParent(), nullptr);
        QCOMPARE(ids(root->getChildren()), IdList({1, 2}));
        QCOMPARE(ids(root->deepChildren()), IdList({1, 2}));
        QCOMPARE(manager->getPoiCategoryById(1)->getParent(), root);
        QCOMPARE(manager->getPoiCategoryById(4), nullptr);
    }

    void rootParentColumnIsIgnored()
    {
        const auto manager = loadFixture();
        QVERIFY(manager);
        MFPoiCategory *root = manager->getRootCategory();
        QCOMPARE(root->getId(), 10);
        QCOMPARE(root->getParent(), nullptr);
        QCOMPARE(ids(root->getChildren()), IdList({1, 4, 7}));
        QCOMPARE(ids(root->deepChildren()), IdList({1, 2, 3, 4, 5, 6, 7, 8, 9}));
        QCOMPARE(ids(manager->getPoiCategoryById(1)->deepChildren()), IdList({2, 3}));
        QCOMPARE(manager->getPoiCategoryById(2)->getParent()->getTitle(), QStringLiteral("Food"));
        QCOMPARE(manager->getPoiCategoryById(2)->getParent()->getParent(), root);
    }

    // Rows whose parent is missing, or whose parent link would close a loop, hang below the root.
    void brokenParentsHangBelowTheRoot_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("warnings");
        QTest::addColumn<IdList>("rootChildren");
        QTest::newRow("missing parent") << "(1, 'Orphan', 42), (2, 'Child', 1), (5, 'Root', NULL)" << 1 << IdList({1});
        QTest::newRow("own parent") << "(1, 'Self', 1), (5, 'Root', NULL)" << 1 << IdList({1});
        QTest::newRow("two in a loop") << "(1, 'A', 2), (2, 'B', 1), (5, 'Root', NULL)" << 1 << IdList();
        QTest::newRow("three in a loop") << "(1, 'A', 2), (2, 'B', 3), (3, 'C', 1), (5, 'Root', NULL)" << 1 << IdList();
    }
    void brokenParentsHangBelowTheRoot()
    {
        QFETCH(QString, rows);
        QFETCH(int, warnings);
        QFETCH(IdList, rootChildren);
        for (int i = 0; i < warnings; ++i)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^POI category \\d+: parent \\d+ ")));
        const auto manager =
            load(QLatin1String(CATEGORY_TABLE) + QStringLiteral("INSERT INTO poi_categories VALUES %1;").arg(rows));
        MFPoiCategory *root = manager->getRootCategory();
        QCOMPARE(root->getId(), 5);
        if (!rootChildren.isEmpty())
            QCOMPARE(ids(root->getChildren()), rootChildren);
        else
            QCOMPARE(root->getChildren().size(), 1);
        // Every category is reachable from the root, and every walk up ends there.
        IdList all = ids(root->deepChildren());
        QCOMPARE(all.size(), rows.count(QLatin1Char('(')) - 1);
        for (int id : qAsConst(all)) {
            MFPoiCategory *category = manager->getPoiCategoryById(id);
            int steps = 0;
            while (category->getParent() && steps < 10) {
                category = category->getParent();
                ++steps;
            }
            QCOMPARE(category, root);
        }
    }

    void duplicateIdsKeepTheLaterRow()
    {
        const auto manager = load(QStringLiteral("CREATE TABLE poi_categories (id INTEGER, name TEXT, parent INTEGER);"
                                                 "INSERT INTO poi_categories VALUES (1, 'First', 3);"
                                                 "INSERT INTO poi_categories VALUES (1, 'Second', 3);"
                                                 "INSERT INTO poi_categories VALUES (3, 'Root', 0);"));
        QCOMPARE(manager->getPoiCategoryById(1)->getTitle(), QStringLiteral("Second"));
        QCOMPARE(manager->getRootCategory()->getChildren().size(), 1);
    }

    void emptyOrMissingTable()
    {
        const auto empty = load(QLatin1String(CATEGORY_TABLE));
        QCOMPARE(empty->getRootCategory(), nullptr);
        QCOMPARE(empty->getPoiCategoryById(0), nullptr);

        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Exception Occured in POI category manager: .*"
                                                               "no such table: poi_categories")));
        QTest::ignoreMessage(QtWarningMsg, "SQLite result code: 1");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("qmfpoicategorymanager,\\d+$")));
        const auto missing = load(QStringLiteral("CREATE TABLE other (id INTEGER);"));
        QCOMPARE(missing->getRootCategory(), nullptr);
    }

    void findsTitlesIgnoringCase()
    {
        const auto manager = loadFixture();
        QVERIFY(manager);
        QCOMPARE(manager->getPoiCategoryByTitle(QStringLiteral("FOOD")), manager->getPoiCategoryById(1));
        QCOMPARE(manager->getPoiCategoryByTitle(QStringLiteral("museum")), manager->getPoiCategoryById(9));
        QTest::ignoreMessage(QtDebugMsg, "POI category not found: Pub");
        QCOMPARE(manager->getPoiCategoryByTitle(QStringLiteral("Pub")), nullptr);
    }

    void whitelist_data()
    {
        QTest::addColumn<IdList>("whitelist");
        QTest::addColumn<IdList>("accepted");
        QTest::addColumn<IdList>("supers");
        QTest::newRow("one branch") << IdList({1}) << IdList({1, 2, 3}) << IdList({1});
        QTest::newRow("a category and its descendant") << IdList({2, 1}) << IdList({1, 2, 3}) << IdList({1});
        QTest::newRow("two unrelated") << IdList({2, 5}) << IdList({2, 5}) << IdList({2, 5});
        QTest::newRow("empty") << IdList() << IdList() << IdList();
        QTest::newRow("twice") << IdList({8, 8}) << IdList({8}) << IdList({8});
        QTest::newRow("an unknown id is ignored") << IdList({99, 4}) << IdList({4, 5, 6}) << IdList({4});
        QTest::newRow("root") << IdList({10}) << IdList({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) << IdList({10});
    }
    void whitelist()
    {
        QFETCH(IdList, whitelist);
        QFETCH(IdList, accepted);
        QFETCH(IdList, supers);
        const auto manager = loadFixture();
        QVERIFY(manager);
        MFWhitelistPoiCategoryFilter filter;
        for (int id : qAsConst(whitelist))
            filter.addCategory(manager->getPoiCategoryById(id));
        QCOMPARE(ids(filter.getAcceptedCategories()), accepted);
        QCOMPARE(ids(filter.getAcceptedSuperCategories()), supers);
        for (int id = 1; id <= 10; ++id)
            QCOMPARE(filter.isAcceptedCategory(manager->getPoiCategoryById(id)), accepted.contains(id));
        QVERIFY(!filter.isAcceptedCategory(nullptr));
    }

    void hashFollowsIdAndTitle()
    {
        MFDoubleLinkedPoiCategory food(QStringLiteral("Food"), nullptr, 7);
        QCOMPARE(food.hashCode(), 31u * 7u + uint(qHash(QStringLiteral("Food"), 0)));
        QCOMPARE(qHash(static_cast<MFPoiCategory *>(&food)), food.hashCode());
        QCOMPARE(food.toString(), QStringLiteral("DoubleLinked POICategory: ('Food',7) @ %1").arg(food.hashCode()));

        MFDoubleLinkedPoiCategory same(QStringLiteral("Food"), nullptr, 7);
        QSet<MFPoiCategory *> set{&food, &same};
        QCOMPARE(set.size(), 2);
    }

    void linksAndSorting()
    {
        MFDoubleLinkedPoiCategory root(QStringLiteral("Root"), nullptr, 3);
        MFDoubleLinkedPoiCategory zoo(QStringLiteral("Zoo"), &root, 1);
        MFDoubleLinkedPoiCategory bakery(QStringLiteral("Bakery"), nullptr, 2);
        QCOMPARE(zoo.getParent(), &root);
        QVERIFY(root.getChildren().contains(&zoo));

        bakery.setParent(&root);
        QVERIFY(root.getChildren().contains(&bakery));
        // A new parent does not take the category away from the old one.
        bakery.setParent(&zoo);
        QVERIFY(root.getChildren().contains(&bakery));
        QVERIFY(zoo.getChildren().contains(&bakery));

        QList<MFPoiCategory *> list{&zoo, &root, &bakery};
        std::sort(list.begin(), list.end(), MFPoiCategory::titleLessThan);
        QCOMPARE(list.constFirst()->getTitle(), QStringLiteral("Bakery"));
        QCOMPARE(list.constLast()->getTitle(), QStringLiteral("Zoo"));
    }

    void calculatesIdsInPostOrder()
    {
        MFDoubleLinkedPoiCategory root(QStringLiteral("Root"), nullptr);
        MFDoubleLinkedPoiCategory a(QStringLiteral("A"), &root);
        MFDoubleLinkedPoiCategory b(QStringLiteral("B"), &root);
        QCOMPARE(MFDoubleLinkedPoiCategory::calculateCategoryIds(&root, 0), 3);
        QCOMPARE(ids(root.getChildren()), IdList({0, 1}));
        QCOMPARE(root.getId(), 2);
        // The child set still finds its members under their new ids.
        QVERIFY(root.getChildren().contains(&a));
        QVERIFY(root.getChildren().contains(&b));

        MFDoubleLinkedPoiCategory leaf(QStringLiteral("Leaf"), &a);
        QCOMPARE(MFDoubleLinkedPoiCategory::calculateCategoryIds(&root, 10), 14);
        QCOMPARE(root.getId(), 13);
        QVERIFY(leaf.getId() < a.getId());
    }

    void graphVizText()
    {
        MFDoubleLinkedPoiCategory root(QStringLiteral("Root"), nullptr, 3);
        MFDoubleLinkedPoiCategory food(QStringLiteral("Food"), &root, 1);
        MFDoubleLinkedPoiCategory cafe(QStringLiteral("Cafe"), &food, 2);
        const QString expected = QStringLiteral("// dot test.dot -Tpng > test.png\r\n"
                                                "digraph Categories {\r\n"
                                                "  graph [\r\n"
                                                "rankdir = \"LR\"\r\n"
                                                "]\r\n"
                                                "\r\n"
                                                "node [\r\n"
                                                "shape = \"plaintext\"\r\n"
                                                "]\t\"Root (3)\" -> \"Food (1)\"\r\n"
                                                "\t\"Food (1)\" -> \"Cafe (2)\"\r\n"
                                                "}\r\n");
        QCOMPARE(MFDoubleLinkedPoiCategory::getGraphVizString(&root), expected);
    }
};

QTEST_GUILESS_MAIN(TestMFPoiCategories)
#include "tst_mfpoicategories.moc"

// The category page of a POI overlay: the rows of the file's category tree and their sorted
// and filtered view, the two modes, the menus, applying and storing the choice at close (also
// for a file that cannot be read), the bounds against hostile trees and the icon form.

#include <QAbstractItemModelTester>
#include <QGeoRectangle>
#include <QLocale>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "core/storage/databasemanager.h"
#include "mapsforge/poi/poitestfiles.h"
#include "settings/globalsettings.h"
#include "support/testwait.h"
#include "tracks/genericcategory.h"
#include "tracks/sortedgenericcategorylist.h"
#include "tracks/waypointcategorymanager.h"
#include "ui/comboboxbuttonfield.h"
#include "ui/genericfieldlist.h"
#include "waypoints/abstractwaypointlist.h"
#include "waypoints/mapsforgepoicategory.h"
#include "waypoints/mapsforgepoicategorylist.h"
#include "waypoints/mapsforgepoimanager.h"
#include "waypoints/mapsforgepoioverlay.h"
#include "waypoints/overlaymanager.h"
#include "waypoints/sortedmapsforgepoicategorylist.h"
#include "waypoints/trackwaypoint.h"
#include "waypointtestdatabase.h"

namespace {

// Root (id 6) with B and A; A has A2 and A1, B has Café.
const char *const TREE_SQL = "DELETE FROM poi_categories;"
                             "INSERT INTO poi_categories VALUES (1, 'B', 6);"
                             "INSERT INTO poi_categories VALUES (2, 'A', 6);"
                             "INSERT INTO poi_categories VALUES (3, 'A2', 2);"
                             "INSERT INTO poi_categories VALUES (4, 'A1', 2);"
                             "INSERT INTO poi_categories VALUES (5, 'Caf\xc3\xa9', 1);"
                             "INSERT INTO poi_categories VALUES (6, 'Root', NULL);";

// The hand-made POIs of poi_v2.sql.
const QGeoRectangle HAND_MADE(QGeoCoordinate(48.1, 10.9), QGeoCoordinate(46.9, 12.1));
// Cafe (3) holds POI 1 only.
const int CAFE = 3;

/// Stands in for the application manager: registers managers and offers the waypoint
/// category manager and the overlay manager by the properties the page's manager reads.
class FakeAppManager : public AbstractManager
{
    Q_OBJECT
    Q_PROPERTY(WaypointCategoryManager *waypointCategoryManager READ waypointCategoryManager CONSTANT)
    Q_PROPERTY(OverlayManager *overlayManager READ overlayManager CONSTANT)

public:
    FakeAppManager(WaypointCategoryManager *categories, OverlayManager *overlays)
        : m_categories(categories)
        , m_overlays(overlays)
    {
    }
    WaypointCategoryManager *waypointCategoryManager() const { return m_categories; }
    OverlayManager *overlayManager() const { return m_overlays; }

protected:
    void createMenus(FontAwesomeSymbols *, Translator *) override {}

private:
    WaypointCategoryManager *m_categories;
    OverlayManager *m_overlays;
};

QStringList namesOf(const SortedMapsforgePoiCategoryList *view)
{
    QStringList names;
    for (int i = 0; i < view->rowCount(); ++i)
        names << view->get(i)->name();
    return names;
}

QStringList checkedNames(const MapsforgePoiCategoryList *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i) {
        if (list->at(i)->checked())
            names << list->at(i)->name();
    }
    return names;
}

MapsforgePoiCategory *rowNamed(const MapsforgePoiCategoryList *list, const QString &name)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->at(i)->name() == name)
            return list->at(i);
    }
    return nullptr;
}

MenuInfoItem *entryTitled(const MenuInfoItemList *menu, const QString &title)
{
    for (int i = 0; i < menu->count(); ++i) {
        if (menu->at(i)->title() == title)
            return menu->at(i);
    }
    return nullptr;
}

QVariantList ids(std::initializer_list<int> values)
{
    QVariantList list;
    for (int value : values)
        list << value;
    return list;
}

QSet<int> idSet(const QVariant &value)
{
    QSet<int> set;
    const QVariantList list = value.toList();
    for (const QVariant &id : list)
        set.insert(id.toInt());
    return set;
}

} // namespace

class TestMapsforgePoiCategories : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        qRegisterMetaType<GenericFieldList *>();
        qRegisterMetaType<MenuInfoItemList *>();
        m_database = openSharedTestDatabase(m_dir);
        QVERIFY(m_database);
        m_categories = std::make_unique<WaypointCategoryManager>(m_database);
        m_overlays = std::make_unique<OverlayManager>(nullptr, m_categories.get());
        m_app = std::make_unique<FakeAppManager>(m_categories.get(), m_overlays.get());
        m_tree = m_dir.filePath(QStringLiteral("tree.poi"));
        QVERIFY(poitest::createFile(m_tree, QStringLiteral("poi_v2.sql"), QString::fromUtf8(TREE_SQL)));
        m_fixture = m_dir.filePath(QStringLiteral("fixture.poi"));
        QVERIFY(poitest::createFile(m_fixture, QStringLiteral("poi_v2.sql")));
    }

    void init() { GlobalSettings::instance()->set_clusterOverlays(false); }

    // The tree in pre-order, children by title, the root left out; creation order grows
    // along it. The view sorts by that order or by name, either way.
    void treeInPreOrder_data()
    {
        QTest::addColumn<int>("sortType");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QStringList>("expected");
        const QString cafe = QString::fromUtf8("Caf\xc3\xa9");
        QTest::newRow("order") << int(SortedMapsforgePoiCategoryList::ST_Order) << true
                               << QStringList{"A", "A1", "A2", "B", cafe};
        QTest::newRow("order descending")
            << int(SortedMapsforgePoiCategoryList::ST_Order) << false << QStringList{cafe, "B", "A2", "A1", "A"};
        QTest::newRow("name") << int(SortedMapsforgePoiCategoryList::ST_Name) << true
                              << QStringList{"A", "A1", "A2", "B", cafe};
        QTest::newRow("name descending") << int(SortedMapsforgePoiCategoryList::ST_Name) << false
                                         << QStringList{cafe, "B", "A2", "A1", "A"};
    }

    void treeInPreOrder()
    {
        QFETCH(int, sortType);
        QFETCH(bool, ascending);
        QFETCH(QStringList, expected);
        MapsforgePoiOverlay overlay;
        overlay.update_filename(m_tree);
        MapsforgePoiManager manager;
        QAbstractItemModelTester listTester(manager.categoriesSource());
        QAbstractItemModelTester viewTester(manager.categories());
        manager.set_overlay(&overlay);
        QVERIFY(manager.fileReadable());

        const MapsforgePoiCategoryList *rows = manager.categoriesSource();
        QCOMPARE(rows->count(), 5);
        const QList<int> depths{0, 1, 1, 0, 1};
        const QList<int> catIds{2, 4, 3, 1, 5};
        for (int i = 0; i < rows->count(); ++i) {
            QCOMPARE(rows->at(i)->depth(), depths.at(i));
            QCOMPARE(rows->at(i)->catId(), catIds.at(i));
            QCOMPARE(rows->at(i)->icon_cat_id(), -1);
            if (i > 0)
                QVERIFY(rows->at(i)->insertionOrder() > rows->at(i - 1)->insertionOrder());
        }
        SortedMapsforgePoiCategoryList *view = manager.categories();
        view->set_sortType(SortedMapsforgePoiCategoryList::SortType(sortType));
        view->set_sortAscending(ascending);
        QCOMPARE(namesOf(view), expected);
    }

    // Each mode checks the rows of its own stored set and shows the stored icons.
    void modes()
    {
        MapsforgePoiOverlay overlay;
        overlay.loadFromMap({{"filename", m_tree},
                             {"mf_ov_cat_ids", ids({2})},
                             {"mf_s_cat_ids", ids({5, 3})},
                             {"mf_icon_ids", QVariantList{4, 77}}});
        QCOMPARE(overlay.filename(), m_tree);
        MapsforgePoiManager manager;
        manager.set_overlay(&overlay);
        QCOMPARE(checkedNames(manager.categoriesSource()), QStringList{"A"});
        QCOMPARE(rowNamed(manager.categoriesSource(), "A1")->icon_cat_id(), 77);
        QSignalSpy removed(manager.categoriesSource(), &QAbstractItemModel::rowsRemoved);
        manager.set_forSearching(true);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(checkedNames(manager.categoriesSource()), (QStringList{"A2", QString::fromUtf8("Caf\xc3\xa9")}));
        manager.set_overlay(nullptr);
        QCOMPARE(manager.categoriesSource()->count(), 0);
        QVERIFY(manager.fileReadable());
    }

    // The menus; "caf" finds Café regardless of case, and Select all and Deselect change the
    // shown rows only.
    void menusChangeShownRows()
    {
        MapsforgePoiOverlay overlay;
        overlay.update_filename(m_tree);
        MapsforgePoiManager manager;
        manager.set_overlay(&overlay);
        QCOMPARE(manager.bottomMenus()->count(), 1);
        QCOMPARE(manager.bottomMenus()->at(0)->title(), QStringLiteral("Close"));
        QCOMPARE(manager.topMenus()->count(), 3);
        QSignalSpy toggled(&manager, &AbstractManager::toggleSearchField);
        entryTitled(manager.topMenus(), QStringLiteral("Search"))->trigger();
        QCOMPARE(toggled.count(), 1);

        manager.categories()->set_searchPattern(QStringLiteral("caf"));
        QCOMPARE(namesOf(manager.categories()), QStringList{QString::fromUtf8("Caf\xc3\xa9")});
        MapsforgePoiCategory *a = rowNamed(manager.categoriesSource(), "A");
        QSignalSpy aChanged(a, &MapsforgePoiCategory::checkedChanged);
        entryTitled(manager.topMenus(), QStringLiteral("Select all"))->trigger();
        QCOMPARE(checkedNames(manager.categoriesSource()), QStringList{QString::fromUtf8("Caf\xc3\xa9")});
        QCOMPARE(aChanged.count(), 0);

        manager.categories()->set_searchPattern(QString());
        entryTitled(manager.topMenus(), QStringLiteral("Select all"))->trigger();
        QCOMPARE(checkedNames(manager.categoriesSource()).size(), 5);
        QCOMPARE(aChanged.count(), 1);
        // "a" is also in Café: only B stays checked.
        manager.categories()->set_searchPattern(QStringLiteral("A"));
        entryTitled(manager.topMenus(), QStringLiteral("Deselect"))->trigger();
        QCOMPARE(checkedNames(manager.categoriesSource()), QStringList{"B"});
    }

    void getOutOfRange()
    {
        MapsforgePoiOverlay overlay;
        overlay.update_filename(m_tree);
        MapsforgePoiManager manager;
        manager.set_overlay(&overlay);
        SortedMapsforgePoiCategoryList *view = manager.categories();
        QVERIFY(view->get(0));
        QVERIFY(!view->get(-1));
        QVERIFY(!view->get(view->rowCount()));
        manager.categories()->set_searchPattern(QStringLiteral("A1"));
        QVERIFY(view->get(0));
        QVERIFY(!view->get(1));
    }

    // Display mode: the loaded items go, the display set and the icons follow the rows (an
    // icon id not above 0 removes the pair, pairs of ids without a row stay), the filter is
    // rebuilt, the overlay is stored and the page asked to close.
    void closeInDisplayMode()
    {
        MapsforgePoiOverlay overlay;
        overlay.loadFromMap({{"filename", m_fixture},
                             {"mf_ov_cat_ids", ids({2, 5})},
                             {"mf_s_cat_ids", ids({9})},
                             {"mf_icon_ids", QVariantList{2, 11, 5, 12, 99, 13}}});
        QVERIFY(m_database->saveOverlay(&overlay));
        overlay.update_loadedInMapType(AbstractOverlay::LT_Loaded);
        QSignalSpy loaded(&overlay, &AbstractOverlay::itemsLoaded);
        overlay.loadItemsForRegion(HAND_MADE, 14);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 20000);
        QVERIFY(overlay.rawOverlays()->count() > 0);

        MapsforgePoiManager manager;
        manager.set_appManager(m_app.get());
        manager.set_windowId(3);
        manager.set_overlay(&overlay);
        QCOMPARE(checkedNames(manager.categoriesSource()), (QStringList{"Restaurant", "Bakery"}));
        for (int i = 0; i < manager.categoriesSource()->count(); ++i)
            manager.categoriesSource()->at(i)->set_checked(manager.categoriesSource()->at(i)->catId() == CAFE);
        rowNamed(manager.categoriesSource(), "Cafe")->update_icon_cat_id(21);
        rowNamed(manager.categoriesSource(), "Bakery")->update_icon_cat_id(0);

        QSignalSpy closed(m_app.get(), &AbstractManager::requestCurrentSubViewClose);
        manager.handleClose(manager.windowId());
        QCOMPARE(closed.count(), 1);
        QCOMPARE(closed.at(0).at(0).toInt(), 3);
        QCOMPARE(overlay.rawOverlays()->count(), 0);
        QCOMPARE(overlay.overlayCategoryIds(), QSet<int>{CAFE});
        QCOMPARE(overlay.searchCategoryIds(), QSet<int>{9});
        const QHash<int, qint64> icons{{2, 11}, {CAFE, 21}, {99, 13}};
        QCOMPARE(overlay.iconIds(), icons);

        overlay.loadItemsForRegion(HAND_MADE, 14);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 2, 20000);
        QCOMPARE(overlay.rawOverlays()->count(), 1);

        const QVariantMap stored = storedMap(overlay.dbRowId());
        QCOMPARE(idSet(stored.value("mf_ov_cat_ids")), QSet<int>{CAFE});
        QCOMPARE(idSet(stored.value("mf_s_cat_ids")), QSet<int>{9});
    }

    // Search mode: the search set and the icons follow the rows, the items and the display
    // set stay.
    void closeInSearchMode()
    {
        MapsforgePoiOverlay overlay;
        overlay.loadFromMap({{"filename", m_tree}, {"mf_ov_cat_ids", ids({1})}, {"mf_icon_ids", QVariantList{3, 8}}});
        QVERIFY(m_database->saveOverlay(&overlay));
        overlay.rawOverlays()->append(new TrackWaypoint(QGeoCoordinate(47.0, 11.0)));
        MapsforgePoiManager manager;
        manager.set_forSearching(true);
        manager.set_overlay(&overlay);
        rowNamed(manager.categoriesSource(), "A")->set_checked(true);
        rowNamed(manager.categoriesSource(), "A1")->update_icon_cat_id(31);
        rowNamed(manager.categoriesSource(), "A2")->update_icon_cat_id(-1);
        manager.handleClose(-1);
        QCOMPARE(overlay.rawOverlays()->count(), 1);
        QCOMPARE(overlay.overlayCategoryIds(), QSet<int>{1});
        QCOMPARE(overlay.searchCategoryIds(), QSet<int>{2});
        const QHash<int, qint64> icons{{4, 31}};
        QCOMPARE(overlay.iconIds(), icons);
        QCOMPARE(idSet(storedMap(overlay.dbRowId()).value("mf_s_cat_ids")), QSet<int>{2});
    }

    // A readable file whose rows are all unchecked stores the empty set: the user chose it.
    void closeWithNothingCheckedStoresEmptySet()
    {
        MapsforgePoiOverlay overlay;
        overlay.loadFromMap({{"filename", m_tree}, {"mf_ov_cat_ids", ids({1, 2})}});
        QVERIFY(m_database->saveOverlay(&overlay));
        MapsforgePoiManager manager;
        manager.set_overlay(&overlay);
        for (int i = 0; i < manager.categoriesSource()->count(); ++i)
            manager.categoriesSource()->at(i)->set_checked(false);
        manager.handleClose(-1);
        QVERIFY(overlay.overlayCategoryIds().isEmpty());
        QVERIFY(idSet(storedMap(overlay.dbRowId()).value("mf_ov_cat_ids")).isEmpty());
    }

    // A file that cannot be read lists nothing, says so, and closing keeps the overlay's
    // choice and its stored row as they were.
    void unreadableFileKeepsTheChoice_data()
    {
        QTest::addColumn<bool>("forSearching");
        QTest::newRow("display") << false;
        QTest::newRow("search") << true;
    }

    void unreadableFileKeepsTheChoice()
    {
        QFETCH(bool, forSearching);
        const QString missing = m_dir.filePath(QStringLiteral("unmounted/gone.poi"));
        MapsforgePoiOverlay overlay;
        overlay.loadFromMap({{"filename", missing},
                             {"mf_ov_cat_ids", ids({1, 2})},
                             {"mf_s_cat_ids", ids({3})},
                             {"mf_icon_ids", QVariantList{4, 5}}});
        QVERIFY(m_database->saveOverlay(&overlay));
        const QVariantMap before = storedMap(overlay.dbRowId());
        overlay.update_name(QStringLiteral("changed but not to be stored"));

        MapsforgePoiManager manager;
        manager.set_appManager(m_app.get());
        manager.set_forSearching(forSearching);
        QSignalSpy readable(&manager, &MapsforgePoiManager::fileReadableChanged);
        manager.set_overlay(&overlay);
        QCOMPARE(readable.count(), 1);
        QVERIFY(!manager.fileReadable());
        QCOMPARE(manager.categoriesSource()->count(), 0);

        QSignalSpy closed(m_app.get(), &AbstractManager::requestCurrentSubViewClose);
        manager.handleClose(-1);
        QCOMPARE(closed.count(), 1);
        QCOMPARE(overlay.overlayCategoryIds(), (QSet<int>{1, 2}));
        QCOMPARE(overlay.searchCategoryIds(), QSet<int>{3});
        QCOMPARE(overlay.iconIds().value(4), 5);
        QCOMPARE(storedMap(overlay.dbRowId()), before);
    }

    // Without an overlay closing only closes.
    void closeWithoutOverlay()
    {
        MapsforgePoiManager manager;
        QSignalSpy closed(&manager, &AbstractManager::requestCurrentSubViewClose);
        manager.handleClose(2);
        QCOMPARE(closed.count(), 1);
        QCOMPARE(closed.at(0).at(0).toInt(), 2);
    }

    // A tree 100 levels deep lists 64 levels; a tree wider than the row limit lists the
    // first rows only.
    void hostileTreesAreBounded_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("deepest");
        QString deep = QStringLiteral("DELETE FROM poi_categories;");
        for (int id = 1; id <= 100; ++id)
            deep += QStringLiteral("INSERT INTO poi_categories VALUES (%1, 'level %1', %2);")
                        .arg(id)
                        .arg(id == 1 ? 101 : id - 1);
        deep += QStringLiteral("INSERT INTO poi_categories VALUES (101, 'Root', NULL);");
        QTest::newRow("deep") << deep << MapsforgePoiOverlay::MAX_CATEGORY_DEPTH
                              << MapsforgePoiOverlay::MAX_CATEGORY_DEPTH - 1;
        const int count = MapsforgePoiOverlay::MAX_CATEGORY_ROWS + 5;
        const QString wide =
            QStringLiteral("DELETE FROM poi_categories;"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                           " INSERT INTO poi_categories SELECT i, 'c' || i, %2 FROM n;"
                           "INSERT INTO poi_categories VALUES (%2, 'Root', NULL);")
                .arg(count)
                .arg(count + 1);
        QTest::newRow("wide") << wide << MapsforgePoiOverlay::MAX_CATEGORY_ROWS << 0;
    }

    void hostileTreesAreBounded()
    {
        QFETCH(QString, sql);
        QFETCH(int, rows);
        QFETCH(int, deepest);
        const QString file = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".poi"));
        QVERIFY(poitest::createFile(file, QStringLiteral("poi_v2.sql"), sql));
        MapsforgePoiOverlay overlay;
        overlay.update_filename(file);
        MapsforgePoiManager manager;
        manager.set_overlay(&overlay);
        QVERIFY(manager.fileReadable());
        QCOMPARE(manager.categoriesSource()->count(), rows);
        int maxDepth = -1;
        for (int i = 0; i < manager.categoriesSource()->count(); ++i)
            maxDepth = qMax(maxDepth, manager.categoriesSource()->at(i)->depth());
        QCOMPARE(maxDepth, deepest);
    }

    // The icon form: the field shows the row's waypoint category (the default one for none),
    // choosing one sets the row's icon_cat_id, "+" asks for the waypoint category page.
    void iconForm()
    {
        GenericCategory *second = m_categories->cloneCategory(m_categories->defaultCategory());
        QVERIFY(second && second->dbRowId() > 0);
        MapsforgePoiOverlay overlay;
        overlay.update_filename(m_tree);
        MapsforgePoiManager manager;
        manager.set_appManager(m_app.get());
        manager.set_overlay(&overlay);
        MapsforgePoiCategory *row = rowNamed(manager.categoriesSource(), "B");
        QSignalSpy form(m_app.get(), &AbstractManager::showFieldEdit);
        manager.showCategoryEditFields(row);
        QCOMPARE(form.count(), 1);
        QCOMPARE(form.at(0).at(0).toString(), QStringLiteral("Edit properties"));
        auto *fields = form.at(0).at(1).value<GenericFieldList *>();
        QVERIFY(fields);
        QCOMPARE(fields->count(), 1);
        auto *field = qobject_cast<ComboboxButtonField *>(fields->at(0));
        QVERIFY(field);
        QCOMPARE(field->buttonText(), QStringLiteral("+"));
        SortedGenericCategoryList *view = m_categories->categoryList();
        QCOMPARE(field->currentIndex(), view->indexOf(m_categories->defaultCategory()));
        QCOMPARE(row->icon_cat_id(), -1);

        field->set_currentIndex(view->indexOf(second));
        QCOMPARE(row->icon_cat_id(), second->dbRowId());
        field->set_currentIndex(-1);
        QCOMPARE(row->icon_cat_id(), second->dbRowId());

        QSignalSpy page(m_categories.get(), &CategoryManager::requestShowCategoryManager);
        emit field->buttonClicked();
        QCOMPARE(page.count(), 1);

        const QPointer<GenericFieldList> guard(fields);
        emit fields->save();
        TRY_VERIFY(guard.isNull());
    }

private:
    QVariantMap storedMap(qlonglong rowId)
    {
        QVariantMap map;
        const QList<AbstractOverlay *> stored = m_database->loadOverlays();
        for (AbstractOverlay *overlay : stored) {
            if (overlay->dbRowId() == rowId)
                map = overlay->toMap();
        }
        qDeleteAll(stored);
        return map;
    }

    QTemporaryDir m_dir;
    QPointer<DatabaseManager> m_database;
    std::unique_ptr<WaypointCategoryManager> m_categories;
    std::unique_ptr<OverlayManager> m_overlays;
    std::unique_ptr<FakeAppManager> m_app;
    QString m_tree;
    QString m_fixture;
};

QTEST_MAIN(TestMapsforgePoiCategories)
#include "tst_mapsforgepoicategories.moc"

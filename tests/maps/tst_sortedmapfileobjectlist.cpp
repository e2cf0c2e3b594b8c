// The sorted map list as the map page uses it: folder, search and kind filters, the three
// sort orders with their fall-through keys, sorting without signals, rows past the end, and
// the view as QML sees it through the type table.

#include <QAbstractItemModelTester>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "app/qmlregistration.h"
#include "maps/mapfileobject.h"
#include "maps/mapfileobjectlist.h"
#include "maps/sortedmapfileobjectlist.h"

namespace {

using MapType = MapFileObject::MapType;

struct MapSpec {
    QString name;
    MapType type;
    qint64 added;
    qlonglong folder;
    bool overlay;
};

// One map of every kind, listed out of every order; the relief and hill-shading maps and
// one online overlay are marked as overlays, as the built-in ones are.
const QList<MapSpec> &catalogue()
{
    static const QList<MapSpec> maps{
        {"OpenTopoMap", MapFileObject::MapType_Online, 500, 7, false},
        {"Alps", MapFileObject::MapType_Mapsforge, 100, 7, false},
        {"Tirol MBTiles", MapFileObject::MapType_Sqlite_MBTiles, 300, 8, false},
        {"Hiking trails", MapFileObject::MapType_Online_Overlay, 200, 8, true},
        {"Multi", MapFileObject::MapType_MapsforgeMultimap, 900, -1, false},
        {"Ortho", MapFileObject::MapType_WMS, 800, 7, false},
        {"Locus Dolomites", MapFileObject::MapType_Sqlite_Locus, 700, 7, false},
        {"Hillshading", MapFileObject::MapType_Hillshader, 600, -1, true},
        {"Relief", MapFileObject::MapType_Relief, 400, -1, true},
        {"Scan", MapFileObject::MapType_RMap, 1000, 8, false},
        {"Oruxmap", MapFileObject::MapType_Sqlite_Oruxmaps, 1100, 8, false},
    };
    return maps;
}

MapFileObject *makeMap(const MapSpec &spec)
{
    MapFileObject *map = MapFileObject::create(spec.type);
    map->set_name(spec.name);
    map->set_timeModified(spec.added);
    if (spec.folder >= 0)
        map->setFolderId(spec.folder);
    map->setIsOverlay(spec.overlay);
    return map;
}

void fill(MapFileObjectList &list, const QList<MapSpec> &specs)
{
    QList<MapFileObject *> maps;
    for (const MapSpec &spec : specs)
        maps << makeMap(spec);
    list.append(maps);
}

// The names of the view's rows, in view order.
QString viewOrder(const SortedMapFileObjectList &view)
{
    QStringList names;
    for (int row = 0; row < view.rowCount(); ++row)
        names << view.get(row)->name();
    return names.join(QLatin1String(", "));
}

} // namespace

class TestSortedMapFileObjectList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newViewShowsEveryMapByName();
    void filters_data();
    void filters();
    void sortOrders_data();
    void sortOrders();
    void settersSignalOnlyOnChange();
    void setSortingWithoutSignals();
    void followsTheList();
    void rowsOutsideTheView();
    void qmlReadsTheView();
};

void TestSortedMapFileObjectList::initTestCase()
{
    QLocale::setDefault(QLocale::c());
    qRegisterMetaType<SortedMapFileObjectList::SortType>();
    qRegisterMetaType<SortedMapFileObjectList::FilterType>();
}

void TestSortedMapFileObjectList::newViewShowsEveryMapByName()
{
    MapFileObjectList list;
    fill(list, catalogue());
    SortedMapFileObjectList view;
    QAbstractItemModelTester tester(&view, QAbstractItemModelTester::FailureReportingMode::QtTest);
    view.setSourceModel(&list);
    QCOMPARE(view.searchPattern(), QString());
    QCOMPARE(view.sortType(), SortedMapFileObjectList::ST_Name);
    QVERIFY(view.sortAscending());
    QCOMPARE(view.filterType(), SortedMapFileObjectList::FT_All);
    QCOMPARE(view.folderId(), qlonglong(-1));
    QCOMPARE(viewOrder(view), QStringLiteral("Alps, Hiking trails, Hillshading, Locus Dolomites, Multi, OpenTopoMap, "
                                             "Ortho, Oruxmap, Relief, Scan, Tirol MBTiles"));
}

void TestSortedMapFileObjectList::filters_data()
{
    QTest::addColumn<qlonglong>("folder");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("filterType");
    QTest::addColumn<QString>("order");

    const int all = SortedMapFileObjectList::FT_All;
    QTest::newRow("one folder") << qlonglong(7) << "" << all << "Alps, Locus Dolomites, OpenTopoMap, Ortho";
    QTest::newRow("folder of the root entry shows all")
        << qlonglong(-1) << "" << all
        << "Alps, Hiking trails, Hillshading, Locus Dolomites, Multi, OpenTopoMap, Ortho, Oruxmap, Relief, Scan, "
           "Tirol MBTiles";
    QTest::newRow("folder 0 is a folder") << qlonglong(0) << "" << all << "";
    QTest::newRow("pattern in lower case") << qlonglong(-1) << "topo" << all << "OpenTopoMap";
    QTest::newRow("pattern in capitals") << qlonglong(-1) << "TOPO" << all << "OpenTopoMap";
    QTest::newRow("pattern inside words")
        << qlonglong(-1) << "il" << all << "Hiking trails, Hillshading, Tirol MBTiles";
    QTest::newRow("offline maps") << qlonglong(-1) << "" << int(SortedMapFileObjectList::FT_Offline)
                                  << "Alps, Hillshading, Locus Dolomites, Multi, Oruxmap, Relief, Scan, Tirol MBTiles";
    QTest::newRow("online maps") << qlonglong(-1) << "" << int(SortedMapFileObjectList::FT_Online)
                                 << "Hiking trails, OpenTopoMap, Ortho";
    QTest::newRow("overlays of any kind")
        << qlonglong(-1) << "" << int(SortedMapFileObjectList::FT_Overlay) << "Hiking trails, Hillshading, Relief";
    QTest::newRow("filter type outside the enumeration shows all")
        << qlonglong(8) << "" << 9 << "Hiking trails, Oruxmap, Scan, Tirol MBTiles";
    QTest::newRow("all three at once") << qlonglong(8) << "s" << int(SortedMapFileObjectList::FT_Offline)
                                       << "Scan, Tirol MBTiles";
}

void TestSortedMapFileObjectList::filters()
{
    QFETCH(qlonglong, folder);
    QFETCH(QString, pattern);
    QFETCH(int, filterType);
    QFETCH(QString, order);

    MapFileObjectList list;
    fill(list, catalogue());
    SortedMapFileObjectList view;
    QAbstractItemModelTester tester(&view, QAbstractItemModelTester::FailureReportingMode::QtTest);
    view.setSourceModel(&list);
    view.update_folderId(folder);
    view.set_searchPattern(pattern);
    view.set_filterType(SortedMapFileObjectList::FilterType(filterType));
    QCOMPARE(viewOrder(view), order);

    // Back to no filter at all.
    view.update_folderId(-1);
    view.set_searchPattern(QString());
    view.set_filterType(SortedMapFileObjectList::FT_All);
    QCOMPARE(view.rowCount(), catalogue().size());
}

void TestSortedMapFileObjectList::sortOrders_data()
{
    QTest::addColumn<int>("sortType");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QString>("order");

    // Texts of the kinds: "Locus SQLite map" < "Online map" < "Oruxmaps (SQLite)" < "WMS online
    // map", unlike their numbers 6, 0, 10, 5.
    QTest::newRow("type: text of the kind, then time, then name")
        << int(SortedMapFileObjectList::ST_Type) << true << "L2, L1, O-old, O-new, X, W";
    QTest::newRow("type descending") << int(SortedMapFileObjectList::ST_Type) << false << "W, X, O-new, O-old, L1, L2";
    QTest::newRow("added: time, then name")
        << int(SortedMapFileObjectList::ST_Added) << true << "O-old, L2, W, X, L1, O-new";
    QTest::newRow("added descending") << int(SortedMapFileObjectList::ST_Added) << false
                                      << "O-new, L1, X, W, L2, O-old";
    QTest::newRow("name") << int(SortedMapFileObjectList::ST_Name) << true << "L1, L2, O-new, O-old, W, X";
    QTest::newRow("sort type outside the enumeration sorts by name") << 7 << true << "L1, L2, O-new, O-old, W, X";
}

void TestSortedMapFileObjectList::sortOrders()
{
    QFETCH(int, sortType);
    QFETCH(bool, ascending);
    QFETCH(QString, order);

    MapFileObjectList list;
    // L1 and L2 share a kind; L2 was added first. W and X were added at the same millisecond.
    fill(list, {{"W", MapFileObject::MapType_WMS, 300, -1, false},
                {"O-new", MapFileObject::MapType_Online, 900, -1, false},
                {"L1", MapFileObject::MapType_Sqlite_Locus, 500, -1, false},
                {"X", MapFileObject::MapType_Sqlite_Oruxmaps, 300, -1, false},
                {"O-old", MapFileObject::MapType_Online, 100, -1, false},
                {"L2", MapFileObject::MapType_Sqlite_Locus, 200, -1, false}});
    SortedMapFileObjectList view;
    QAbstractItemModelTester tester(&view, QAbstractItemModelTester::FailureReportingMode::QtTest);
    view.setSourceModel(&list);
    view.set_sortType(SortedMapFileObjectList::SortType(sortType));
    view.set_sortAscending(ascending);
    QCOMPARE(viewOrder(view), order);
}

void TestSortedMapFileObjectList::settersSignalOnlyOnChange()
{
    SortedMapFileObjectList view;
    QSignalSpy pattern(&view, &SortedMapFileObjectList::searchPatternChanged);
    QSignalSpy sortType(&view, &SortedMapFileObjectList::sortTypeChanged);
    QSignalSpy ascending(&view, &SortedMapFileObjectList::sortAscendingChanged);
    QSignalSpy filterType(&view, &SortedMapFileObjectList::filterTypeChanged);
    QSignalSpy folder(&view, &SortedMapFileObjectList::folderIdChanged);

    QVERIFY(!view.set_searchPattern(QString()));
    QVERIFY(!view.set_sortType(SortedMapFileObjectList::ST_Name));
    QVERIFY(!view.set_sortAscending(true));
    QVERIFY(!view.set_filterType(SortedMapFileObjectList::FT_All));
    QVERIFY(!view.update_folderId(-1));
    QVERIFY(view.set_searchPattern(QStringLiteral("a")));
    QVERIFY(view.set_sortType(SortedMapFileObjectList::ST_Added));
    QVERIFY(view.set_sortAscending(false));
    QVERIFY(view.set_filterType(SortedMapFileObjectList::FT_Overlay));
    QVERIFY(view.update_folderId(3));

    QCOMPARE(pattern.size(), 1);
    QCOMPARE(pattern.first().first().toString(), QStringLiteral("a"));
    QCOMPARE(sortType.size(), 1);
    QCOMPARE(sortType.first().first().value<SortedMapFileObjectList::SortType>(), SortedMapFileObjectList::ST_Added);
    QCOMPARE(ascending.size(), 1);
    QCOMPARE(filterType.size(), 1);
    QCOMPARE(filterType.first().first().value<SortedMapFileObjectList::FilterType>(),
             SortedMapFileObjectList::FT_Overlay);
    QCOMPARE(folder.size(), 1);
    QCOMPARE(folder.first().first().toLongLong(), qlonglong(3));
}

// The sort entries of the map menu: the order changes, the properties and their signals do not.
void TestSortedMapFileObjectList::setSortingWithoutSignals()
{
    MapFileObjectList list;
    fill(list, {{"B", MapFileObject::MapType_Online, 100, -1, false},
                {"C", MapFileObject::MapType_Online, 300, -1, false},
                {"A", MapFileObject::MapType_Online, 200, -1, false}});
    SortedMapFileObjectList view;
    view.setSourceModel(&list);
    QSignalSpy sortType(&view, &SortedMapFileObjectList::sortTypeChanged);
    QSignalSpy ascending(&view, &SortedMapFileObjectList::sortAscendingChanged);

    view.setSorting(SortedMapFileObjectList::ST_Added, false);
    QCOMPARE(viewOrder(view), QStringLiteral("C, A, B"));
    QCOMPARE(sortType.size(), 0);
    QCOMPARE(ascending.size(), 0);
    QCOMPARE(view.property("sortType").toInt(), int(SortedMapFileObjectList::ST_Added));

    view.setSorting(SortedMapFileObjectList::ST_Name, false);
    QCOMPARE(viewOrder(view), QStringLiteral("C, B, A"));
    view.setSorting(SortedMapFileObjectList::ST_Name, true);
    QCOMPARE(viewOrder(view), QStringLiteral("A, B, C"));
    QCOMPARE(sortType.size(), 0);
    QCOMPARE(ascending.size(), 0);
}

// New maps and renamed maps take their place at once.
void TestSortedMapFileObjectList::followsTheList()
{
    MapFileObjectList list;
    fill(list,
         {{"B", MapFileObject::MapType_Online, 100, -1, false}, {"D", MapFileObject::MapType_Online, 300, -1, false}});
    SortedMapFileObjectList view;
    QAbstractItemModelTester tester(&view, QAbstractItemModelTester::FailureReportingMode::QtTest);
    view.setSourceModel(&list);
    view.update_folderId(4);
    QCOMPARE(viewOrder(view), QString());

    fill(list,
         {{"C", MapFileObject::MapType_Online, 200, 4, false}, {"A", MapFileObject::MapType_Online, 50, 4, false}});
    QCOMPARE(viewOrder(view), QStringLiteral("A, C"));
    list.at(2)->set_name(QStringLiteral("E"));
    QCOMPARE(viewOrder(view), QStringLiteral("A, E"));
    list.at(0)->setFolderId(4);
    QCOMPARE(viewOrder(view), QStringLiteral("A, B, E"));
}

void TestSortedMapFileObjectList::rowsOutsideTheView()
{
    SortedMapFileObjectList view;
    QCOMPARE(view.get(0), nullptr);
    MapFileObjectList list;
    fill(list, {{"A", MapFileObject::MapType_Online, 1, 1, false}, {"B", MapFileObject::MapType_Online, 2, 2, false}});
    view.setSourceModel(&list);
    view.update_folderId(2);
    QCOMPARE(view.get(0)->name(), QStringLiteral("B"));
    QCOMPARE(view.get(1), nullptr);
    QCOMPARE(view.get(2), nullptr);
    QCOMPARE(view.get(-1), nullptr);
}

// The map page reads the view through the type table: its enumerations, properties and rows.
void TestSortedMapFileObjectList::qmlReadsTheView()
{
    registerQmlTypes();
    MapFileObjectList list;
    fill(list, catalogue());
    SortedMapFileObjectList view;
    view.setSourceModel(&list);

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(import QtQml 2.15
import vordanthis.ui 1.0
QtObject {
    property SortedMapFileObjectList maps
    property int byType: SortedMapFileObjectList.ST_Type
    property int online: SortedMapFileObjectList.FT_Online
    function showOnline() { maps.filterType = SortedMapFileObjectList.FT_Online; maps.searchPattern = "o" }
    function firstName() { return maps.get(0).name }
    function pastTheEnd() { return maps.get(maps.rowCount()) === null }
}
)",
                      QUrl());
    std::unique_ptr<QObject> page(component.create());
    QVERIFY2(page, qPrintable(component.errorString()));
    page->setProperty("maps", QVariant::fromValue(&view));
    QCOMPARE(page->property("byType").toInt(), int(SortedMapFileObjectList::ST_Type));
    QCOMPARE(page->property("online").toInt(), int(SortedMapFileObjectList::FT_Online));

    QVERIFY(QMetaObject::invokeMethod(page.get(), "showOnline"));
    QCOMPARE(view.filterType(), SortedMapFileObjectList::FT_Online);
    QCOMPARE(viewOrder(view), QStringLiteral("OpenTopoMap, Ortho"));
    QVariant name;
    QVERIFY(QMetaObject::invokeMethod(page.get(), "firstName", Q_RETURN_ARG(QVariant, name)));
    QCOMPARE(name.toString(), QStringLiteral("OpenTopoMap"));
    QVariant pastTheEnd;
    QVERIFY(QMetaObject::invokeMethod(page.get(), "pastTheEnd", Q_RETURN_ARG(QVariant, pastTheEnd)));
    QVERIFY(pastTheEnd.toBool());

    QQmlComponent creator(&engine);
    creator.setData("import QtQml 2.15\nimport vordanthis.ui 1.0\nSortedMapFileObjectList {}", QUrl());
    std::unique_ptr<QObject> created(creator.create());
    QVERIFY(!created);
    QVERIFY(creator.isError());
}

QTEST_MAIN(TestSortedMapFileObjectList)
#include "tst_sortedmapfileobjectlist.moc"

// The overlay base: defaults of the kinds, the stored parameter map with its file path,
// the display names of the kinds, clearing the items, the overlay list and its sorted view.

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include "settings/globalsettings.h"
#include "testpoint.h"
#include "ui/translator.h"
#include "waypoints/abstractfileoverlay.h"
#include "waypoints/abstractoverlaylist.h"
#include "waypoints/bookmarkoverlay.h"
#include "waypoints/mapsforgepoioverlay.h"
#include "waypoints/sortedabstractoverlaylist.h"
#include "waypoints/watersupplyatoverlay.h"

namespace {

// A kind without behaviour of its own, for what the base does alone.
class TestOverlay : public AbstractOverlay
{
    Q_OBJECT

public:
    explicit TestOverlay(OverlayType type = ET_Vordanthis, QObject *parent = nullptr)
        : AbstractOverlay(type, parent)
    {
    }

    void loadItemsForRegion(const QGeoShape &, int) override { emit itemsLoaded(); }
    bool hasOptions() override { return false; }
    bool isLoading() override { return false; }
    void removeItem(AbstractWaypoint *item) override { rawOverlays()->remove(item); }
    bool isSearchable() override { return false; }
    void searchAsync(const QString &, int, const QGeoShape &) override {}
};

class TestFileOverlay : public AbstractFileOverlay
{
    Q_OBJECT

public:
    TestFileOverlay()
        : AbstractFileOverlay(ET_Mapsforge)
    {
    }

    void loadItemsForRegion(const QGeoShape &, int) override {}
    bool hasOptions() override { return false; }
    bool isLoading() override { return false; }
    void removeItem(AbstractWaypoint *) override {}
    bool isSearchable() override { return false; }
    void searchAsync(const QString &, int, const QGeoShape &) override {}
};

// Counts the change signals of the four stored parameters.
struct ParameterSpies {
    explicit ParameterSpies(AbstractOverlay *overlay)
        : category(overlay, &AbstractOverlay::wp_cat_idChanged)
        , minZoom(overlay, &AbstractOverlay::minZoomLevelChanged)
        , maxZoom(overlay, &AbstractOverlay::maxZoomLevelChanged)
        , uniqueId(overlay, &AbstractOverlay::uniqueOverlayIdChanged)
    {
    }
    int total() const { return category.count() + minZoom.count() + maxZoom.count() + uniqueId.count(); }

    QSignalSpy category;
    QSignalSpy minZoom;
    QSignalSpy maxZoom;
    QSignalSpy uniqueId;
};

QStringList sortedKeys(const QVariantMap &map)
{
    QStringList keys = map.keys();
    keys.sort();
    return keys;
}

QStringList shownNames(const SortedAbstractOverlayList &view)
{
    QStringList names;
    for (int row = 0; row < view.rowCount(); ++row)
        names << view.get(row)->name();
    return names;
}

} // namespace

class TestOverlays : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void defaults();
    void kinds_data();
    void kinds();
    void toMapKeys();
    void loadFromMap_data();
    void loadFromMap();
    void loadingTheSameMapTwiceSignalsNothing();
    void mapRoundTrip();
    void storedPath_data();
    void storedPath();
    void typeDisplayName_data();
    void typeDisplayName();
    void typeChangeRenamesType();
    void unchangedNameSignalsNothing();
    void clearItemsReleasesOwnedItemsLater();
    void overlayWithId();

    void sortedView_data();
    void sortedView();
    void sortedViewFollowsRenames();
    void getOutsideTheView();
    void setSortingWithoutSignals();

private:
    QString m_root;
};

void TestOverlays::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("VordanthisTest"));
    // Locale-aware sorting, pinned to a locale that has a collation of its own.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    qRegisterMetaType<AbstractOverlay::OverlayType>();
    m_root = GlobalSettings::instance()->appRootPath();
    QVERIFY(!m_root.isEmpty());
}

void TestOverlays::defaults()
{
    const QDateTime before = QDateTime::currentDateTime();
    TestOverlay overlay;
    QCOMPARE(overlay.dbRowId(), qlonglong(-1));
    QCOMPARE(overlay.overlayType(), AbstractOverlay::ET_Vordanthis);
    QVERIFY(overlay.name().isEmpty());
    QVERIFY(overlay.dateAdded() >= before && overlay.dateAdded() <= QDateTime::currentDateTime());
    QCOMPARE(overlay.loadedInMapType(), AbstractOverlay::LT_Unloaded);
    QCOMPARE(overlay.wp_cat_id(), qlonglong(-1));
    QCOMPARE(overlay.minZoomLevel(), 10);
    QCOMPARE(overlay.maxZoomLevel(), 22);
    QVERIFY(overlay.deleteable());
    QVERIFY(overlay.uniqueOverlayId().isEmpty());

    AbstractWaypointList *items = overlay.rawOverlays();
    SortedAbstractWaypointList *view = overlay.visibleItemsSource();
    QVERIFY(items && view);
    QCOMPARE(items->parent(), &overlay);
    QCOMPARE(view->parent(), &overlay);
    QCOMPARE(view->sourceModel(), items);
    QVERIFY(view->filterClustered());
    QCOMPARE(view->sortType(), SortedAbstractWaypointList::ST_Unsorted);
    QVERIFY(items->isEmpty());

    // The view shows the items in list order and hides those inside a cluster.
    auto *first = new TestPoint(QGeoCoordinate(1, 1));
    first->update_name("b");
    auto *clustered = new TestPoint(QGeoCoordinate(2, 2));
    clustered->update_childOfCluster(true);
    auto *last = new TestPoint(QGeoCoordinate(3, 3));
    last->update_name("a");
    items->append(QList<AbstractWaypoint *>{first, clustered, last});
    QCOMPARE(view->rowCount(), 2);
    QCOMPARE(view->get(0), first);
    QCOMPARE(view->get(1), last);
}

void TestOverlays::kinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("deleteable");
    QTest::addColumn<int>("minZoom");
    QTest::addColumn<bool>("hasOptions");
    QTest::addColumn<bool>("searchable");
    QTest::newRow("bookmarks") << "bookmarks" << int(AbstractOverlay::ET_Bookmark) << true << 5 << false << true;
    QTest::newRow("POI file") << "poi" << int(AbstractOverlay::ET_Mapsforge) << true << 10 << true << true;
    QTest::newRow("drinking water") << "water" << int(AbstractOverlay::ET_WaterSupply) << false << 10 << false << false;
}

void TestOverlays::kinds()
{
    QFETCH(QString, kind);
    QFETCH(int, type);
    QFETCH(bool, deleteable);
    QFETCH(int, minZoom);
    QFETCH(bool, hasOptions);
    QFETCH(bool, searchable);
    std::unique_ptr<AbstractOverlay> overlay;
    if (kind == "bookmarks")
        overlay = std::make_unique<BookmarkOverlay>();
    else if (kind == "poi")
        overlay = std::make_unique<MapsforgePoiOverlay>();
    else
        overlay = std::make_unique<WaterSupplyAtOverlay>();
    QCOMPARE(int(overlay->overlayType()), type);
    QCOMPARE(overlay->deleteable(), deleteable);
    QCOMPARE(overlay->minZoomLevel(), minZoom);
    QCOMPARE(overlay->maxZoomLevel(), 22);
    QCOMPARE(overlay->hasOptions(), hasOptions);
    QCOMPARE(overlay->isSearchable(), searchable);
    QVERIFY(!overlay->isLoading());
    QCOMPARE(overlay->overlayTypeString(), AbstractOverlay::displayNameOfType(type));
    if (kind == "water")
        QCOMPARE(overlay->name(), WaterSupplyAtOverlay::serviceName() + " water sources");
    else
        QVERIFY(overlay->name().isEmpty());
}

void TestOverlays::toMapKeys()
{
    TestOverlay overlay;
    const QVariantMap map = overlay.toMap();
    QCOMPARE(sortedKeys(map), QStringList({"cat_id", "uoid", "zoom_max", "zoom_min"}));
    QCOMPARE(map.value("cat_id"), QVariant(qlonglong(-1)));
    QCOMPARE(map.value("zoom_min"), QVariant(10));
    QCOMPARE(map.value("zoom_max"), QVariant(22));
    QCOMPARE(map.value("uoid"), QVariant(QString()));

    TestFileOverlay fileOverlay;
    QCOMPARE(sortedKeys(fileOverlay.toMap()), QStringList({"cat_id", "filename", "uoid", "zoom_max", "zoom_min"}));
}

void TestOverlays::loadFromMap_data()
{
    QTest::addColumn<QVariantMap>("map");
    QTest::addColumn<qlonglong>("category");
    QTest::addColumn<int>("minZoom");
    QTest::addColumn<int>("maxZoom");
    QTest::addColumn<QString>("uniqueId");
    QTest::addColumn<int>("signalCount");
    QTest::newRow("empty") << QVariantMap() << qlonglong(-1) << 10 << 22 << QString() << 0;
    QTest::newRow("zoom_min only") << QVariantMap{{"zoom_min", 5}} << qlonglong(-1) << 5 << 22 << QString() << 1;
    QTest::newRow("zoom_max as text") << QVariantMap{{"zoom_max", "15"}} << qlonglong(-1) << 10 << 15 << QString() << 1;
    QTest::newRow("cat_id not a number") << QVariantMap{{"cat_id", "hut"}} << qlonglong(0) << 10 << 22 << QString()
                                         << 1;
    QTest::newRow("unchanged values") << QVariantMap{{"cat_id", -1}, {"zoom_min", 10}, {"zoom_max", 22}, {"uoid", ""}}
                                      << qlonglong(-1) << 10 << 22 << QString() << 0;
    QTest::newRow("all four") << QVariantMap{{"cat_id", qlonglong(7)},
                                             {"zoom_min", 3},
                                             {"zoom_max", 18},
                                             {"uoid", "pkg-1"}}
                              << qlonglong(7) << 3 << 18 << QString("pkg-1") << 4;
    QTest::newRow("other keys are ignored")
        << QVariantMap{{"Zoom_min", 1}, {"filename", "/x"}} << qlonglong(-1) << 10 << 22 << QString() << 0;
}

void TestOverlays::loadFromMap()
{
    QFETCH(QVariantMap, map);
    QFETCH(qlonglong, category);
    QFETCH(int, minZoom);
    QFETCH(int, maxZoom);
    QFETCH(QString, uniqueId);
    QFETCH(int, signalCount);
    TestOverlay overlay;
    ParameterSpies spies(&overlay);
    overlay.loadFromMap(map);
    QCOMPARE(overlay.wp_cat_id(), category);
    QCOMPARE(overlay.minZoomLevel(), minZoom);
    QCOMPARE(overlay.maxZoomLevel(), maxZoom);
    QCOMPARE(overlay.uniqueOverlayId(), uniqueId);
    QCOMPARE(spies.total(), signalCount);
    if (spies.minZoom.count() == 1)
        QCOMPARE(spies.minZoom.first().first(), QVariant(minZoom));
}

void TestOverlays::loadingTheSameMapTwiceSignalsNothing()
{
    TestOverlay overlay;
    const QVariantMap map{{"cat_id", qlonglong(4)}, {"zoom_min", 6}, {"zoom_max", 17}, {"uoid", "u"}};
    overlay.loadFromMap(map);
    ParameterSpies spies(&overlay);
    overlay.loadFromMap(map);
    QCOMPARE(spies.total(), 0);
}

void TestOverlays::mapRoundTrip()
{
    TestFileOverlay overlay;
    overlay.update_wp_cat_id(12);
    overlay.update_minZoomLevel(7);
    overlay.update_maxZoomLevel(19);
    overlay.update_uniqueOverlayId("package-overlay");
    overlay.update_filename(m_root + "/pois/alps.poi");
    TestFileOverlay copy;
    copy.loadFromMap(overlay.toMap());
    QCOMPARE(copy.wp_cat_id(), qlonglong(12));
    QCOMPARE(copy.minZoomLevel(), 7);
    QCOMPARE(copy.maxZoomLevel(), 19);
    QCOMPARE(copy.uniqueOverlayId(), QString("package-overlay"));
    QCOMPARE(copy.filename(), overlay.filename());
}

void TestOverlays::storedPath_data()
{
    QTest::addColumn<QString>("filename"); // "<root>" stands for the data root
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("loaded");
    QTest::newRow("inside, backslashes") << "<root>\\pois\\x.poi"
                                         << "/::REPLACE_ME::/pois/x.poi"
                                         << "<root>/pois/x.poi";
    QTest::newRow("inside") << "<root>/x.poi"
                            << "/::REPLACE_ME::/x.poi"
                            << "<root>/x.poi";
    QTest::newRow("outside") << "/srv/pois\\y.poi"
                             << "/srv/pois/y.poi"
                             << "/srv/pois/y.poi";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestOverlays::storedPath()
{
    QFETCH(QString, filename);
    QFETCH(QString, stored);
    QFETCH(QString, loaded);
    filename.replace("<root>", m_root);
    loaded.replace("<root>", m_root);
    TestFileOverlay overlay;
    overlay.update_filename(filename);
    const QVariantMap map = overlay.toMap();
    QCOMPARE(map.value("filename").toString(), stored);
    TestFileOverlay copy;
    QSignalSpy spy(&copy, &AbstractFileOverlay::filenameChanged);
    copy.loadFromMap(map);
    QCOMPARE(copy.filename(), loaded);
    QCOMPARE(spy.count(), loaded.isEmpty() ? 0 : 1);
}

void TestOverlays::typeDisplayName_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    Translator *texts = Translator::instance();
    QTest::newRow("bookmarks") << 0 << texts->strBookmarks();
    QTest::newRow("Mapsforge") << 1 << texts->strMapsforge();
    QTest::newRow("own kind") << 2 << texts->strVordanthis();
    QTest::newRow("drinking water") << 3 << WaterSupplyAtOverlay::serviceName();
    QTest::newRow("above the kinds") << 4 << QString();
    QTest::newRow("negative") << -1 << QString();
}

void TestOverlays::typeDisplayName()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    TestOverlay overlay(static_cast<AbstractOverlay::OverlayType>(type));
    QCOMPARE(overlay.overlayTypeString(), name);
}

void TestOverlays::typeChangeRenamesType()
{
    MapsforgePoiOverlay overlay;
    QCOMPARE(overlay.overlayTypeString(), Translator::instance()->strMapsforge());
    QSignalSpy typeSpy(&overlay, &AbstractOverlay::overlayTypeChanged);
    QSignalSpy nameSpy(&overlay, &AbstractOverlay::overlayTypeStringChanged);
    QVERIFY(overlay.update_overlayType(AbstractOverlay::ET_Bookmark));
    QCOMPARE(typeSpy.count(), 1);
    QCOMPARE(nameSpy.count(), 1);
    QCOMPARE(overlay.overlayTypeString(), Translator::instance()->strBookmarks());
    QVERIFY(!overlay.update_overlayType(AbstractOverlay::ET_Bookmark));
    QCOMPARE(typeSpy.count(), 1);
}

void TestOverlays::unchangedNameSignalsNothing()
{
    TestOverlay overlay;
    QVERIFY(overlay.update_name("Alps"));
    QSignalSpy spy(&overlay, &AbstractOverlay::nameChanged);
    QVERIFY(!overlay.update_name("Alps"));
    QCOMPARE(spy.count(), 0);
}

void TestOverlays::clearItemsReleasesOwnedItemsLater()
{
    TestOverlay overlay;
    QObject otherOwner;
    QPointer<TestPoint> owned1 = new TestPoint(QGeoCoordinate(1, 1));
    QPointer<TestPoint> owned2 = new TestPoint(QGeoCoordinate(2, 2));
    QPointer<TestPoint> foreign = new TestPoint(QGeoCoordinate(3, 3), &otherOwner);
    overlay.rawOverlays()->append(QList<AbstractWaypoint *>{owned1, owned2, foreign});
    QSignalSpy removed(overlay.rawOverlays(), &QAbstractItemModel::rowsRemoved);
    overlay.clearItems();
    QVERIFY(overlay.rawOverlays()->isEmpty());
    QCOMPARE(overlay.visibleItemsSource()->rowCount(), 0);
    QCOMPARE(removed.count(), 1);
    QVERIFY(owned1 && owned2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!owned1 && !owned2);
    QVERIFY(foreign);
}

void TestOverlays::overlayWithId()
{
    AbstractOverlayList overlays;
    QAbstractItemModelTester tester(&overlays, QAbstractItemModelTester::FailureReportingMode::QtTest);
    auto *stored = new TestOverlay();
    stored->update_dbRowId(4);
    auto *firstNew = new TestOverlay();
    auto *secondNew = new TestOverlay();
    overlays.append(QList<AbstractOverlay *>{stored, firstNew, secondNew});
    QCOMPARE(overlays.getOverlayWithId(4), stored);
    QCOMPARE(overlays.getOverlayWithId(-1), firstNew);
    QVERIFY(!overlays.getOverlayWithId(5));
    QCOMPARE(firstNew->parent(), &overlays);
}

void TestOverlays::sortedView_data()
{
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("ascending") << true << "" << QStringList({"apple", "Bookmarks", "zoo"});
    QTest::newRow("descending") << false << "" << QStringList({"zoo", "Bookmarks", "apple"});
    QTest::newRow("pattern in other case") << true << "BOOK" << QStringList({"Bookmarks"});
    QTest::newRow("pattern inside names") << true << "o" << QStringList({"Bookmarks", "zoo"});
    QTest::newRow("pattern nowhere") << true << "x" << QStringList();
}

void TestOverlays::sortedView()
{
    QFETCH(bool, ascending);
    QFETCH(QString, pattern);
    QFETCH(QStringList, shown);
    AbstractOverlayList overlays;
    SortedAbstractOverlayList view;
    QAbstractItemModelTester tester(&view, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(view.sortType(), SortedAbstractOverlayList::ST_Name);
    QVERIFY(view.sortAscending());
    QVERIFY(view.searchPattern().isEmpty());
    view.setSourceModel(&overlays);
    for (const char *name : {"zoo", "apple", "Bookmarks"}) {
        auto *overlay = new TestOverlay();
        overlay->update_name(name);
        overlays.append(overlay);
    }
    QSignalSpy directionSpy(&view, &SortedAbstractOverlayList::sortAscendingChanged);
    QSignalSpy patternSpy(&view, &SortedAbstractOverlayList::searchPatternChanged);
    QCOMPARE(view.set_sortAscending(ascending), !ascending);
    QCOMPARE(view.set_searchPattern(pattern), !pattern.isEmpty());
    QCOMPARE(directionSpy.count(), ascending ? 0 : 1);
    QCOMPARE(patternSpy.count(), pattern.isEmpty() ? 0 : 1);
    QCOMPARE(shownNames(view), shown);
}

void TestOverlays::sortedViewFollowsRenames()
{
    AbstractOverlayList overlays;
    SortedAbstractOverlayList view;
    QAbstractItemModelTester tester(&view, QAbstractItemModelTester::FailureReportingMode::QtTest);
    view.setSourceModel(&overlays);
    auto *a = new TestOverlay();
    a->update_name("a");
    auto *b = new TestOverlay();
    b->update_name("b");
    overlays.append(QList<AbstractOverlay *>{b, a});
    QCOMPARE(shownNames(view), QStringList({"a", "b"}));
    a->update_name("c");
    QCOMPARE(shownNames(view), QStringList({"b", "c"}));
    view.set_searchPattern("C");
    QCOMPARE(shownNames(view), QStringList({"c"}));
    overlays.remove(a);
    QCOMPARE(view.rowCount(), 0);
    auto *d = new TestOverlay();
    d->update_name("cd");
    overlays.append(d);
    QCOMPARE(shownNames(view), QStringList({"cd"}));
}

void TestOverlays::getOutsideTheView()
{
    AbstractOverlayList overlays;
    SortedAbstractOverlayList view;
    QVERIFY(!view.get(0));
    view.setSourceModel(&overlays);
    overlays.append(new TestOverlay());
    QVERIFY(view.get(0));
    QVERIFY(!view.get(-1));
    QVERIFY(!view.get(view.rowCount()));
}

void TestOverlays::setSortingWithoutSignals()
{
    AbstractOverlayList overlays;
    SortedAbstractOverlayList view;
    view.setSourceModel(&overlays);
    for (const char *name : {"b", "a", "c"}) {
        auto *overlay = new TestOverlay();
        overlay->update_name(name);
        overlays.append(overlay);
    }
    QSignalSpy typeSpy(&view, &SortedAbstractOverlayList::sortTypeChanged);
    QSignalSpy directionSpy(&view, &SortedAbstractOverlayList::sortAscendingChanged);
    view.setSorting(SortedAbstractOverlayList::ST_Name, false);
    QCOMPARE(shownNames(view), QStringList({"c", "b", "a"}));
    QVERIFY(!view.sortAscending());
    QCOMPARE(typeSpy.count(), 0);
    QCOMPARE(directionSpy.count(), 0);
    view.resort();
    QCOMPARE(shownNames(view), QStringList({"c", "b", "a"}));
}

QTEST_GUILESS_MAIN(TestOverlays)
#include "tst_overlays.moc"

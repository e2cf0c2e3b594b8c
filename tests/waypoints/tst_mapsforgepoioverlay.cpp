// The overlay over a Mapsforge POI file: opening and closing the file with the loaded state,
// region queries with their zoom range, pruning and category filter, searches, the stored
// category parameters, the POI waypoint, and queries racing with unloading and destruction.

#include <QAbstractItemModelTester>
#include <QFutureWatcherBase>
#include <QGeoRectangle>
#include <QLocale>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "mapsforge/poi/mfpoicategory.h"
#include "mapsforge/poi/mfpoipointofinterest.h"
#include "mapsforge/poi/poitestfiles.h"
#include "settings/globalsettings.h"
#include "support/testwait.h"
#include "waypoints/mapsforgepoioverlay.h"
#include "waypoints/mapsforgepoiwaypoint.h"
#include "waypoints/trackwaypoint.h"

namespace {

// The hand-made POIs of the fixture with a tag text and a category (the database lists no
// POI without a category when it filters by category, and the overlay always does).
const QGeoRectangle HAND_MADE(QGeoCoordinate(48.1, 10.9), QGeoCoordinate(46.9, 12.1));
const int HAND_MADE_COUNT = 7;
// The grid of 300 POIs.
const QGeoRectangle GRID(QGeoCoordinate(46.5, 9.9), QGeoCoordinate(45.9, 10.5));
const int GRID_COUNT = 300;

using IconMap = QHash<int, qint64>;

qint64 poiId(const AbstractWaypoint *item)
{
    const auto *waypoint = qobject_cast<const MapsforgePoiWaypoint *>(item);
    return waypoint && waypoint->ptrPoi() ? waypoint->ptrPoi()->getId() : -1;
}

QSet<qint64> idsOf(const AbstractWaypointList *list)
{
    QSet<qint64> ids;
    for (int i = 0; i < list->count(); ++i)
        ids.insert(poiId(list->at(i)));
    return ids;
}

QSet<qint64> idsOf(const QList<AbstractWaypoint *> &list)
{
    QSet<qint64> ids;
    for (const AbstractWaypoint *item : list)
        ids.insert(poiId(item));
    return ids;
}

} // namespace

class TestMapsforgePoiOverlay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void loadingFollowsTheFile_data();
    void loadingFollowsTheFile();
    void zoomRange_data();
    void zoomRange();
    void unloadedRegionOnlyPrunes();
    void panningKeepsItemsInside();
    void displayCategories_data();
    void displayCategories();
    void clusteringPresetsChildOfCluster();
    void namesAndTagText_data();
    void namesAndTagText();

    void searches_data();
    void searches();
    void searchOnUnloadedOverlayClosesTheFile();
    void searchOnMissingFileAnswersEmpty();

    void storedParameters_data();
    void storedParameters();
    void iconCategories();

    void waypointWithoutNameOrCategory();
    void waypointDefaultsAndClone();
    void waypointToTrackWaypoint();

    void queriesAndSearchesAlternate();
    void unloadWhileQuerying();
    void destroyWhileQuerying_data();
    void destroyWhileQuerying();

private:
    std::unique_ptr<MapsforgePoiOverlay> loadedOverlay(const QVariantMap &parameters = QVariantMap());
    static void loadRegion(MapsforgePoiOverlay *overlay, const QGeoShape &region, int zoom = 15);
    static QList<AbstractWaypoint *> search(MapsforgePoiOverlay *overlay, const QString &text, int limit,
                                            const QGeoShape &area);
    static void waitUntilIdle(MapsforgePoiOverlay *overlay);

    QTemporaryDir m_dir;
    QString m_poiFile;
    QString m_plainFile;
};

void TestMapsforgePoiOverlay::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    qRegisterMetaType<QList<AbstractWaypoint *>>();
    // POI names follow the system language.
    QLocale::setDefault(QLocale(QStringLiteral("de_AT")));
    QVERIFY(m_dir.isValid());
    m_poiFile = m_dir.filePath("alps.poi");
    m_plainFile = m_dir.filePath("plain.poi");
    QVERIFY(poitest::createFile(m_poiFile, "poi_v2.sql"));
    QVERIFY(poitest::createFile(m_plainFile, "plain.sql"));
}

void TestMapsforgePoiOverlay::init()
{
    GlobalSettings::instance()->set_maxVisibleOverlayItems(1000);
    GlobalSettings::instance()->set_clusterOverlays(false);
}

std::unique_ptr<MapsforgePoiOverlay> TestMapsforgePoiOverlay::loadedOverlay(const QVariantMap &parameters)
{
    auto overlay = std::make_unique<MapsforgePoiOverlay>();
    overlay->loadFromMap(parameters);
    overlay->update_filename(m_poiFile);
    overlay->update_loadedInMapType(AbstractOverlay::LT_Loaded);
    return overlay;
}

void TestMapsforgePoiOverlay::loadRegion(MapsforgePoiOverlay *overlay, const QGeoShape &region, int zoom)
{
    QSignalSpy loaded(overlay, &AbstractOverlay::itemsLoaded);
    overlay->loadItemsForRegion(region, zoom);
    QVERIFY(overlay->isLoading());
    QVERIFY(loaded.wait(20000));
    QCOMPARE(loaded.count(), 1);
    QVERIFY(!overlay->isLoading());
}

QList<AbstractWaypoint *> TestMapsforgePoiOverlay::search(MapsforgePoiOverlay *overlay, const QString &text, int limit,
                                                          const QGeoShape &area)
{
    QSignalSpy finished(overlay, &AbstractOverlay::searchFinished);
    overlay->searchAsync(text, limit, area);
    if (finished.isEmpty() && !finished.wait(20000))
        return {};
    return finished.first().first().value<QList<AbstractWaypoint *>>();
}

void TestMapsforgePoiOverlay::waitUntilIdle(MapsforgePoiOverlay *overlay)
{
    TRY_VERIFY(!overlay->isLoading());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(overlay->findChildren<QFutureWatcherBase *>().size(), 0);
}

void TestMapsforgePoiOverlay::loadingFollowsTheFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("POI file") << "alps.poi" << true;
    QTest::newRow("missing file") << "missing.poi" << false;
    QTest::newRow("SQLite file without POI tables") << "plain.poi" << false;
}

void TestMapsforgePoiOverlay::loadingFollowsTheFile()
{
    QFETCH(QString, file);
    QFETCH(bool, loaded);
    MapsforgePoiOverlay overlay;
    overlay.update_filename(m_dir.filePath(file));
    QSignalSpy changes(&overlay, &AbstractOverlay::loadedInMapTypeChanged);
    overlay.update_loadedInMapType(AbstractOverlay::LT_Loaded);
    QCOMPARE(overlay.loadedInMapType(), loaded ? AbstractOverlay::LT_Loaded : AbstractOverlay::LT_Unloaded);
    QCOMPARE(changes.count(), loaded ? 1 : 2);
    // Only a loaded overlay queries its file.
    QSignalSpy itemsLoaded(&overlay, &AbstractOverlay::itemsLoaded);
    overlay.loadItemsForRegion(HAND_MADE, 15);
    QCOMPARE(overlay.isLoading(), loaded);
    if (loaded)
        QVERIFY(itemsLoaded.wait(20000));
    QCOMPARE(overlay.rawOverlays()->count(), loaded ? HAND_MADE_COUNT : 0);
}

void TestMapsforgePoiOverlay::zoomRange_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("queries");
    QTest::newRow("minimum") << 12 << true;
    QTest::newRow("maximum") << 16 << true;
    QTest::newRow("below the minimum") << 11 << false;
    QTest::newRow("above the maximum") << 17 << false;
}

void TestMapsforgePoiOverlay::zoomRange()
{
    QFETCH(int, zoom);
    QFETCH(bool, queries);
    auto overlay = loadedOverlay();
    overlay->update_minZoomLevel(12);
    overlay->update_maxZoomLevel(16);
    loadRegion(overlay.get(), HAND_MADE, 14);
    QCOMPARE(overlay->rawOverlays()->count(), HAND_MADE_COUNT);

    QSignalSpy loaded(overlay.get(), &AbstractOverlay::itemsLoaded);
    overlay->loadItemsForRegion(GRID, zoom);
    QCOMPARE(overlay->isLoading(), queries);
    if (queries) {
        QVERIFY(loaded.wait(20000));
        QCOMPARE(overlay->rawOverlays()->count(), GRID_COUNT);
    } else {
        // Everything goes at once, without a query.
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(overlay->rawOverlays()->count(), 0);
        // The cleared ids come back with the next query.
        loadRegion(overlay.get(), HAND_MADE, 14);
        QCOMPARE(overlay->rawOverlays()->count(), HAND_MADE_COUNT);
    }
}

void TestMapsforgePoiOverlay::unloadedRegionOnlyPrunes()
{
    auto overlay = loadedOverlay();
    loadRegion(overlay.get(), HAND_MADE);
    overlay->update_loadedInMapType(AbstractOverlay::LT_Unloaded);
    QSignalSpy loaded(overlay.get(), &AbstractOverlay::itemsLoaded);
    const QGeoRectangle west(QGeoCoordinate(48.1, 10.9), QGeoCoordinate(46.9, 11.3));
    overlay->loadItemsForRegion(west, 15);
    QVERIFY(!overlay->isLoading());
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(idsOf(overlay->rawOverlays()), (QSet<qint64>{1, 3, 5}));
}

void TestMapsforgePoiOverlay::panningKeepsItemsInside()
{
    auto overlay = loadedOverlay();
    QAbstractItemModelTester tester(overlay->rawOverlays(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    loadRegion(overlay.get(), HAND_MADE);
    QPointer<AbstractWaypoint> kept;
    for (int i = 0; i < overlay->rawOverlays()->count(); ++i) {
        if (poiId(overlay->rawOverlays()->at(i)) == 4)
            kept = overlay->rawOverlays()->at(i);
    }
    QVERIFY(kept);

    // The eastern half: 2, 4, 10 stay; the hand-made ones west of 11.5 leave.
    QSignalSpy inserted(overlay->rawOverlays(), &QAbstractItemModel::rowsInserted);
    const QGeoRectangle east(QGeoCoordinate(48.1, 11.45), QGeoCoordinate(46.9, 12.6));
    loadRegion(overlay.get(), east);
    QCOMPARE(idsOf(overlay->rawOverlays()), (QSet<qint64>{2, 4, 10}));
    QCOMPARE(overlay->rawOverlays()->count(), 3);
    QVERIFY(kept);
    QCOMPARE(inserted.count(), 0);

    // The same region again: every record comes again, no item is added twice.
    loadRegion(overlay.get(), east);
    QCOMPARE(overlay->rawOverlays()->count(), 3);
    QCOMPARE(inserted.count(), 0);

    // Back west: the missing ones arrive in one insertion.
    loadRegion(overlay.get(), HAND_MADE);
    QCOMPARE(overlay->rawOverlays()->count(), HAND_MADE_COUNT);
    QCOMPARE(inserted.count(), 1);
    QVERIFY(kept);
}

void TestMapsforgePoiOverlay::displayCategories_data()
{
    QTest::addColumn<QVariantList>("categories");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QSet<qint64>>("ids");
    const QSet<qint64> all{1, 2, 3, 4, 5, 6, 10};
    QTest::newRow("no categories") << QVariantList() << 1000 << all;
    QTest::newRow("Food") << QVariantList{1} << 1000 << QSet<qint64>{1, 3};
    QTest::newRow("Tourism and Bakery") << QVariantList{7, 5} << 1000 << QSet<qint64>{2, 3, 4, 5, 6};
    QTest::newRow("only ids the file lacks") << QVariantList{77} << 1000 << all;
    QTest::newRow("limit") << QVariantList() << 4 << QSet<qint64>();
    QTest::newRow("negative limit") << QVariantList() << -1 << QSet<qint64>();
}

void TestMapsforgePoiOverlay::displayCategories()
{
    QFETCH(QVariantList, categories);
    QFETCH(int, limit);
    QFETCH(QSet<qint64>, ids);
    GlobalSettings::instance()->set_maxVisibleOverlayItems(limit);
    auto overlay = loadedOverlay({{"mf_ov_cat_ids", categories}});
    loadRegion(overlay.get(), HAND_MADE);
    if (limit < HAND_MADE_COUNT) {
        QCOMPARE(overlay->rawOverlays()->count(), qMax(0, limit));
        return;
    }
    QCOMPARE(idsOf(overlay->rawOverlays()), ids);
    QCOMPARE(overlay->rawOverlays()->count(), ids.size());
}

void TestMapsforgePoiOverlay::clusteringPresetsChildOfCluster()
{
    GlobalSettings::instance()->set_clusterOverlays(true);
    auto overlay = loadedOverlay();
    loadRegion(overlay.get(), GRID);
    QCOMPARE(overlay->rawOverlays()->count(), GRID_COUNT);
    for (int i = 0; i < overlay->rawOverlays()->count(); ++i)
        QVERIFY(overlay->rawOverlays()->at(i)->childOfCluster());
    QCOMPARE(overlay->visibleItemsSource()->rowCount(), 0);
}

void TestMapsforgePoiOverlay::namesAndTagText_data()
{
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("tags");
    QTest::newRow("name in the system language")
        << qint64(5) << "Alpenmuseum"
        << QStringList{"name=Alpine Museum", "int_name=Alpine Museum", "name:de=Alpenmuseum"};
    QTest::newRow("only the language name")
        << qint64(6) << "Aussicht" << QStringList{"name:de=Aussicht", "tourism=viewpoint"};
    QTest::newRow("plain name") << qint64(3) << "Gasthof Post" << QStringList{"name=Gasthof Post", "cuisine=regional"};
    QTest::newRow("category title") << qint64(4) << "Viewpoint"
                                    << QStringList{"old_name=Bergblick", "tourism=viewpoint"};
}

void TestMapsforgePoiOverlay::namesAndTagText()
{
    QFETCH(qint64, id);
    QFETCH(QString, name);
    QFETCH(QStringList, tags);
    auto overlay = loadedOverlay();
    loadRegion(overlay.get(), HAND_MADE);
    const MapsforgePoiWaypoint *found = nullptr;
    for (int i = 0; i < overlay->rawOverlays()->count(); ++i) {
        if (poiId(overlay->rawOverlays()->at(i)) == id)
            found = qobject_cast<MapsforgePoiWaypoint *>(overlay->rawOverlays()->at(i));
    }
    QVERIFY(found);
    QCOMPARE(found->name(), name);
    QCOMPARE(found->waypointType(), AbstractWaypoint::WP_MapsforgePoi);
    QCOMPARE(found->position().latitude(), found->ptrPoi()->getLatitude());
    QCOMPARE(found->position().longitude(), found->ptrPoi()->getLongitude());
    QVERIFY(qIsNaN(found->position().altitude()));
    QVERIFY(found->icon().isEmpty());
    QStringList lines = found->rawData().split('\r');
    lines.sort();
    tags.sort();
    QCOMPARE(lines, tags);

    // The categories of the record outlive the closed file.
    overlay->update_loadedInMapType(AbstractOverlay::LT_Unloaded);
    if (id == 4)
        QCOMPARE(found->ptrPoi()->getCategory()->getTitle(), QString("Viewpoint"));
}

void TestMapsforgePoiOverlay::searches_data()
{
    QTest::addColumn<QVariantList>("categories");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QGeoRectangle>("area");
    QTest::addColumn<QSet<qint64>>("ids");
    QTest::addColumn<int>("count");
    QTest::newRow("empty text, whole tree, limit") << QVariantList() << "" << 25 << GRID << QSet<qint64>() << 25;
    QTest::newRow("empty text, whole tree")
        << QVariantList() << "" << 100 << HAND_MADE << QSet<qint64>{1, 2, 3, 4, 5, 6, 10} << 7;
    QTest::newRow("empty text, Tourism") << QVariantList{7} << "" << 100 << HAND_MADE << QSet<qint64>{4, 5, 6} << 3;
    QTest::newRow("text in any tag, any case")
        << QVariantList() << "BAKERY" << 100 << HAND_MADE << QSet<qint64>{2} << 1;
    QTest::newRow("text with categories") << QVariantList{1} << "regional" << 100 << HAND_MADE << QSet<qint64>{3} << 1;
    QTest::newRow("text outside the categories")
        << QVariantList{7} << "regional" << 100 << HAND_MADE << QSet<qint64>() << 0;
    QTest::newRow("grid name") << QVariantList() << "Place 1004" << 100 << GRID << QSet<qint64>{1004} << 1;
}

void TestMapsforgePoiOverlay::searches()
{
    QFETCH(QVariantList, categories);
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QGeoRectangle, area);
    QFETCH(QSet<qint64>, ids);
    QFETCH(int, count);
    auto overlay = loadedOverlay({{"mf_s_cat_ids", categories}});
    const QList<AbstractWaypoint *> results = search(overlay.get(), text, limit, area);
    QCOMPARE(results.size(), count);
    if (!ids.isEmpty())
        QCOMPARE(idsOf(results), ids);
    for (const AbstractWaypoint *result : results) {
        QVERIFY(!result->parent());
        QVERIFY(!result->childOfCluster());
    }
    QCOMPARE(overlay->rawOverlays()->count(), 0);
    qDeleteAll(results);
    waitUntilIdle(overlay.get());
}

void TestMapsforgePoiOverlay::searchOnUnloadedOverlayClosesTheFile()
{
    MapsforgePoiOverlay overlay;
    overlay.update_filename(m_poiFile);
    const QList<AbstractWaypoint *> results = search(&overlay, "Cafe", 10, HAND_MADE);
    QCOMPARE(idsOf(results), (QSet<qint64>{1}));
    QCOMPARE(results.first()->name(), QString("Zentralcafé"));
    QCOMPARE(overlay.loadedInMapType(), AbstractOverlay::LT_Unloaded);
    // Closed again: a region request queries nothing.
    overlay.loadItemsForRegion(HAND_MADE, 15);
    QVERIFY(!overlay.isLoading());
    // The records' categories stay valid with the waypoints.
    const auto *waypoint = qobject_cast<MapsforgePoiWaypoint *>(results.first());
    QCOMPARE(waypoint->ptrPoi()->getCategory()->getTitle(), QString("Cafe"));
    qDeleteAll(results);
}

void TestMapsforgePoiOverlay::searchOnMissingFileAnswersEmpty()
{
    MapsforgePoiOverlay overlay;
    overlay.update_filename(m_dir.filePath("missing.poi"));
    QSignalSpy finished(&overlay, &AbstractOverlay::searchFinished);
    overlay.searchAsync("Cafe", 10, HAND_MADE);
    QCOMPARE(finished.count(), 1);
    QVERIFY(finished.first().first().value<QList<AbstractWaypoint *>>().isEmpty());
    QVERIFY(!overlay.isLoading());
}

void TestMapsforgePoiOverlay::storedParameters_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QSet<int>>("overlayIds");
    QTest::addColumn<QSet<int>>("searchIds");
    QTest::addColumn<IconMap>("iconIds");
    QTest::newRow("all three") << QVariantMap{{"mf_ov_cat_ids", QVariantList{1, 7}},
                                              {"mf_s_cat_ids", QVariantList{"5"}},
                                              {"mf_icon_ids", QVariantList{2, qint64(40), 3, qint64(1) << 40}}}
                               << QSet<int>{1, 7} << QSet<int>{5} << IconMap{{2, 40}, {3, qint64(1) << 40}};
    QTest::newRow("absent keys") << QVariantMap() << QSet<int>() << QSet<int>() << IconMap();
    // An overlay stored before the categories had a meaning wrote empty values.
    QTest::newRow("empty values") << QVariantMap{{"mf_ov_cat_ids", QVariant()},
                                                 {"mf_s_cat_ids", QVariant()},
                                                 {"mf_icon_ids", QVariant()}}
                                  << QSet<int>() << QSet<int>() << IconMap();
    QTest::newRow("one icon element") << QVariantMap{{"mf_icon_ids", QVariantList{2}}} << QSet<int>() << QSet<int>()
                                      << IconMap();
    QTest::newRow("odd icon elements, later pair wins") << QVariantMap{{"mf_icon_ids", QVariantList{2, 40, 2, 41, 9}}}
                                                        << QSet<int>() << QSet<int>() << IconMap{{2, 41}};
}

void TestMapsforgePoiOverlay::storedParameters()
{
    QFETCH(QVariantMap, stored);
    QFETCH(QSet<int>, overlayIds);
    QFETCH(QSet<int>, searchIds);
    QFETCH(IconMap, iconIds);
    MapsforgePoiOverlay overlay;
    overlay.loadFromMap({{"mf_ov_cat_ids", QVariantList{99}}, {"mf_icon_ids", QVariantList{99, 1}}});
    overlay.loadFromMap(stored);
    QCOMPARE(overlay.overlayCategoryIds(), overlayIds);
    QCOMPARE(overlay.searchCategoryIds(), searchIds);
    QCOMPARE(overlay.iconIds(), iconIds);

    const QVariantMap map = overlay.toMap();
    QCOMPARE(map.value("mf_icon_ids").toList().size(), iconIds.size() * 2);
    MapsforgePoiOverlay copy;
    copy.loadFromMap(map);
    QCOMPARE(copy.overlayCategoryIds(), overlayIds);
    QCOMPARE(copy.searchCategoryIds(), searchIds);
    QCOMPARE(copy.iconIds(), iconIds);
}

void TestMapsforgePoiOverlay::iconCategories()
{
    MapsforgePoiOverlay overlay;
    overlay.loadFromMap({{"mf_icon_ids", QVariantList{3, qint64(12)}}});
    QCOMPARE(overlay.getIconCatIdForCategory(3), qint64(12));
    QCOMPARE(overlay.getIconCatIdForCategory(4), qint64(-1));
}

void TestMapsforgePoiOverlay::waypointWithoutNameOrCategory()
{
    auto poi = QSharedPointer<MFPoiPointOfInterest>::create(12, 47.0, 11.0, QSet<MFTag>{MFTag("amenity", "bench")},
                                                            QSet<MFPoiCategory *>());
    std::unique_ptr<MapsforgePoiWaypoint> waypoint(MapsforgePoiWaypoint::fromPoi(poi, nullptr));
    QVERIFY(waypoint->name().isEmpty());
    QCOMPARE(waypoint->rawData(), QString("amenity=bench"));
    QCOMPARE(waypoint->position(), QGeoCoordinate(47.0, 11.0));
    QCOMPARE(waypoint->ptrPoi(), poi);
}

void TestMapsforgePoiOverlay::waypointDefaultsAndClone()
{
    MapsforgePoiWaypoint waypoint;
    QCOMPARE(waypoint.waypointType(), AbstractWaypoint::WP_MapsforgePoi);
    QVERIFY(!waypoint.position().isValid());
    QVERIFY(!waypoint.moveable());
    QVERIFY(!waypoint.ptrPoi());
    QVERIFY(waypoint.rawData().isEmpty());

    QSignalSpy rawDataSpy(&waypoint, &MapsforgePoiWaypoint::rawDataChanged);
    QVERIFY(waypoint.update_rawData("a=b"));
    QVERIFY(!waypoint.update_rawData("a=b"));
    QCOMPARE(rawDataSpy.count(), 1);
    QSignalSpy poiSpy(&waypoint, &MapsforgePoiWaypoint::ptrPoiChanged);
    auto poi = QSharedPointer<MFPoiPointOfInterest>::create(7, 47.0, 11.0, QString("Hut"), nullptr);
    QVERIFY(waypoint.update_ptrPoi(poi));
    QVERIFY(!waypoint.update_ptrPoi(poi));
    QCOMPARE(poiSpy.count(), 1);

    QTest::ignoreMessage(QtWarningMsg, "MapsforgePoiWaypoint::clone() not supported.");
    QCOMPARE(waypoint.clone(nullptr), nullptr);
    TrackWaypoint target;
    target.update_name("target");
    QTest::ignoreMessage(QtWarningMsg, "MapsforgePoiWaypoint::clone() not supported.");
    QCOMPARE(waypoint.clone(&target), &target);
    QCOMPARE(target.name(), QString("target"));
}

void TestMapsforgePoiOverlay::waypointToTrackWaypoint()
{
    auto overlay = loadedOverlay();
    loadRegion(overlay.get(), HAND_MADE);
    AbstractWaypoint *viewpoint = nullptr;
    for (int i = 0; i < overlay->rawOverlays()->count(); ++i) {
        if (poiId(overlay->rawOverlays()->at(i)) == 4)
            viewpoint = overlay->rawOverlays()->at(i);
    }
    QVERIFY(viewpoint);
    const QDateTime before = QDateTime::currentDateTime();
    std::unique_ptr<TrackWaypoint> bookmark(viewpoint->toTrackWaypoint());
    QVERIFY(!bookmark->parent());
    QCOMPARE(bookmark->name(), QString("Viewpoint"));
    QCOMPARE(bookmark->description(), qobject_cast<MapsforgePoiWaypoint *>(viewpoint)->rawData());
    QCOMPARE(bookmark->position(), viewpoint->position());
    const TrackWaypoint plain;
    QCOMPARE(bookmark->icon(), plain.icon());
    // A new waypoint's time is the moment it was made: between the two readings.
    QVERIFY(bookmark->time() >= before);
    QVERIFY(bookmark->time() <= plain.time());
    QCOMPARE(bookmark->specialFields(), plain.specialFields());
}

void TestMapsforgePoiOverlay::queriesAndSearchesAlternate()
{
    GlobalSettings::instance()->set_maxVisibleOverlayItems(50);
    auto overlay = loadedOverlay();
    QSignalSpy loaded(overlay.get(), &AbstractOverlay::itemsLoaded);
    QSignalSpy finished(overlay.get(), &AbstractOverlay::searchFinished);
    const int rounds = 40;
    for (int i = 0; i < rounds; ++i) {
        overlay->loadItemsForRegion(i % 2 ? GRID : HAND_MADE, 15);
        overlay->searchAsync(i % 2 ? "Place" : "Cafe", 5, i % 2 ? GRID : HAND_MADE);
        if (i % 7 == 0)
            QCoreApplication::processEvents();
    }
    TRY_COMPARE(finished.count(), rounds);
    TRY_COMPARE(loaded.count(), rounds);
    waitUntilIdle(overlay.get());
    // The queries may run in any order; each answer must be one search's own: "Cafe" finds
    // POI 1, "Place" five grid POIs.
    int cafes = 0;
    for (const QList<QVariant> &answer : qAsConst(finished)) {
        const auto results = answer.first().value<QList<AbstractWaypoint *>>();
        if (results.size() == 1) {
            QCOMPARE(poiId(results.first()), qint64(1));
            ++cafes;
        } else {
            QCOMPARE(results.size(), 5);
            for (const AbstractWaypoint *result : results)
                QVERIFY(poiId(result) > 1000);
        }
        qDeleteAll(results);
    }
    QCOMPARE(cafes, rounds / 2);
    const QSet<qint64> ids = idsOf(overlay->rawOverlays());
    QCOMPARE(ids.size(), overlay->rawOverlays()->count());
}

void TestMapsforgePoiOverlay::unloadWhileQuerying()
{
    auto overlay = loadedOverlay();
    QSignalSpy loaded(overlay.get(), &AbstractOverlay::itemsLoaded);
    QSignalSpy finished(overlay.get(), &AbstractOverlay::searchFinished);
    for (int i = 0; i < 10; ++i) {
        overlay->loadItemsForRegion(GRID, 15);
        overlay->searchAsync(QString(), 100, GRID);
        overlay->update_loadedInMapType(AbstractOverlay::LT_Unloaded);
        overlay->clearItems();
        overlay->update_loadedInMapType(AbstractOverlay::LT_Loaded);
        QCOMPARE(overlay->loadedInMapType(), AbstractOverlay::LT_Loaded);
        overlay->update_loadedInMapType(AbstractOverlay::LT_Unloaded);
    }
    TRY_COMPARE(finished.count(), 10);
    waitUntilIdle(overlay.get());
    // Results of queries started before the unloading are not shown.
    QCOMPARE(overlay->rawOverlays()->count(), 0);
    QCOMPARE(loaded.count(), 0);
    for (const QList<QVariant> &answer : qAsConst(finished)) {
        const auto results = answer.first().value<QList<AbstractWaypoint *>>();
        QCOMPARE(results.size(), 100);
        qDeleteAll(results);
    }
    // Loaded again, the file answers as before.
    overlay->update_loadedInMapType(AbstractOverlay::LT_Loaded);
    loadRegion(overlay.get(), GRID);
    QCOMPARE(overlay->rawOverlays()->count(), GRID_COUNT);
}

void TestMapsforgePoiOverlay::destroyWhileQuerying_data()
{
    QTest::addColumn<bool>("loaded");
    QTest::newRow("loaded") << true;
    QTest::newRow("unloaded, searching") << false;
}

void TestMapsforgePoiOverlay::destroyWhileQuerying()
{
    QFETCH(bool, loaded);
    for (int i = 0; i < 10; ++i) {
        auto overlay = loaded ? loadedOverlay() : std::make_unique<MapsforgePoiOverlay>();
        overlay->update_filename(m_poiFile);
        if (loaded)
            overlay->loadItemsForRegion(GRID, 15);
        overlay->searchAsync(QString(), 300, GRID);
        if (loaded)
            overlay->loadItemsForRegion(HAND_MADE, 15);
        QVERIFY(overlay->isLoading());
        overlay.reset();
        QCoreApplication::processEvents();
    }
}

QTEST_GUILESS_MAIN(TestMapsforgePoiOverlay)
#include "tst_mapsforgepoioverlay.moc"

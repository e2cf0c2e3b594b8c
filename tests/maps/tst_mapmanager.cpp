// The map manager on a temporary database with fake engines behind its engine seam: start-up
// with the built-in maps and the repaired map ids, binding engines to the layers, loading and
// unloading with positions and cache files, reloads, automatic switching, the layer queries,
// the folder hooks, the predefined online maps, map downloads from the loopback server, and
// one run with real engines of the tile plugin.

#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

#include "core/storage/databasemanager.h"
#include "fakelayerengine.h"
#include "genericonlinemap/qgeoserviceproviderfactorygenericonlinemap.h"
#include "genericonlinemap/qgeotiledmappingmanagerenginegenericonlinemap.h"
#include "mapmanagertesthelpers.h"
#include "maps/builtinmaps.h"
#include "maps/mapfileobject.h"
#include "maps/mapfileobjectlist.h"
#include "maps/maplayerengine.h"
#include "maps/mapmanager.h"
#include "maps/sortedmapfileobjectlist.h"
#include "online/backgroundfiledownloader.h"
#include "platform/location/geoserviceregistry.h"
#include "settings/filedownloadinfo.h"
#include "settings/globalsettings.h"
#include "settings/units/unithandler.h"
#include "support/fakeelevationdataprovider.h"
#include "support/fakehttpserver.h"
#include "support/testwait.h"
#include "support/warningrecorder.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/listselectionobject.h"
#include "ui/sortedkeyvalueitemlist.h"
#include "ui/translator.h"
#include "waypoints/genericfolder.h"
#include "waypoints/genericfoldermanager.h"

namespace {

QStringList names(const MapManager &manager)
{
    QStringList result;
    for (int i = 0; i < manager.mapFileListSource()->count(); ++i)
        result << manager.mapFileListSource()->at(i)->name();
    return result;
}

QGeoRectangle boxAround(double latitude, double longitude, double halfSize)
{
    return QGeoRectangle(QGeoCoordinate(latitude + halfSize, longitude - halfSize),
                         QGeoCoordinate(latitude - halfSize, longitude + halfSize));
}

} // namespace

class TestMapManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startUp_data();
    void startUp();
    void builtInMapRecords();
    void binding_data();
    void binding();
    void engineErrorIsShown();
    void tileFailuresToldOncePerMapAndCause();
    void loadMapView_data();
    void loadMapView();
    void previousMapReleasedBeforeSetMap();
    void cacheFile_data();
    void cacheFile();
    void loadSignalsInOrder();
    void layerWithoutLiveEngine();
    void unloadMap_data();
    void unloadMap();
    void autoSwitch_data();
    void autoSwitch();
    void autoSwitchTakesFirstInListOrder();
    void layerQueries_data();
    void layerQueries();
    void reloads();
    void folderFilter();
    void folderDeletionMovesMapsToRoot();
    void predefinedMapRecords();
    void predefinedMapChosen();
    void predefinedMapCancelled();
    void downloadMap();
    void realEngines();
    void scalebar_data();
    void scalebar();
    void realCenter_data();
    void realCenter();
    void realCenterNotReentered();
    void altitudeAtCenter();
    void switchMapDialog_data();
    void switchMapDialog();

private:
    /// Stores a map of the kind named name in the database before the manager loads it.
    qlonglong storeMap(const QString &name, MapFileObject::MapType type = MapFileObject::MapType_Online,
                       const std::function<void(MapFileObject *)> &edit = {});
    std::unique_ptr<MapFileObject> storedMap(qlonglong id) { return ::storedMap(m_database.get(), id); }
    std::unique_ptr<MapManager> makeManager() { return std::make_unique<MapManager>(m_database.get()); }

    GlobalSettings *settings() const { return GlobalSettings::instance(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DatabaseManager> m_database;
};

void TestMapManager::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    qRegisterMetaType<ListSelectionObject *>();
    qRegisterMetaType<MapFileObject *>();
    qRegisterMetaType<FileDownloadInfo>("FileDownloadInfo");
    QVERIFY(registerGenericOnlineMapPlugin());
}

void TestMapManager::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_database = openMapTestDatabase(*m_dir);
    QVERIFY(m_database);
    settings()->set_automaticMapSwitching(false);
    settings()->set_reverseGeoCodeMode(ReverseGeoCodeConstants::PT_ProviderOnly);
    settings()->set_showMapAltitudeData(false);
    settings()->set_mapCenterOffset(QPointF());
    settings()->set_distanceMetric(UnitHandler::Metric);
}

void TestMapManager::cleanup()
{
    AbstractElevationDataProvider::setFactory({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_database.reset();
    m_dir.reset();
}

qlonglong TestMapManager::storeMap(const QString &name, MapFileObject::MapType type,
                                   const std::function<void(MapFileObject *)> &edit)
{
    return storeMapRecord(m_database.get(), name, type, settings()->mapCachePath(), edit);
}

void TestMapManager::startUp_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<qlonglong>("overlayBefore");
    QTest::addColumn<QStringList>("expectedNames");
    QTest::addColumn<bool>("overlayReset");

    const QStringList builtIn{QStringLiteral("OpenStreetMap"), Translator::instance()->strOfflineHillshader(),
                              Translator::instance()->strOfflineReliefMap()};
    QTest::newRow("empty database: the built-in maps") << QStringList() << qlonglong(-1) << builtIn << false;
    QTest::newRow("one stored map: no built-in map")
        << QStringList{"Mine"} << qlonglong(-1) << QStringList{"Mine"} << false;
    QTest::newRow("stale overlay id reset")
        << QStringList{"A", "B"} << qlonglong(9999) << QStringList{"A", "B"} << true;
}

void TestMapManager::startUp()
{
    QFETCH(QStringList, stored);
    QFETCH(qlonglong, overlayBefore);
    QFETCH(QStringList, expectedNames);
    QFETCH(bool, overlayReset);

    for (const QString &name : stored)
        QVERIFY(storeMap(name, MapFileObject::MapType_Sqlite_MBTiles) > 0);
    settings()->update_lastMapId(12345);
    settings()->update_lastOverlayMapId(overlayBefore);
    QSignalSpy overlaySpy(settings(), &GlobalSettings::lastOverlayMapIdChanged);

    auto manager = makeManager();
    QCOMPARE(names(*manager), expectedNames);
    for (int i = 0; i < manager->mapFileListSource()->count(); ++i)
        QVERIFY(manager->mapFileListSource()->at(i)->dbRowId() > 0);
    QCOMPARE(settings()->lastMapId(), manager->mapFileListSource()->at(0)->dbRowId());
    QCOMPARE(settings()->lastOverlayMapId(), qlonglong(-1));
    QCOMPARE(overlaySpy.count(), overlayReset ? 1 : 0);
    QCOMPARE(manager->mapZoom(), 10.0);
    QVERIFY(!manager->mapCenter().isValid());
    QCOMPARE(manager->mapAltitude(), -1001.0);
    QCOMPARE(manager->scalebarWidth(), 100);
    QCOMPARE(manager->mapFileList()->sourceModel(), manager->mapFileListSource());
    QVERIFY(manager->mapFolders());
}

void TestMapManager::builtInMapRecords()
{
    auto manager = makeManager();
    QCOMPARE(manager->mapFileListSource()->count(), 3);
    MapFileObject *osm = manager->mapFileListSource()->at(0);
    MapFileObject *hillshader = manager->mapFileListSource()->at(1);
    MapFileObject *relief = manager->mapFileListSource()->at(2);

    QCOMPARE(osm->mapType(), MapFileObject::MapType_Online);
    QCOMPARE(osm->cacheDatabaseFile(), settings()->mapCachePath() + QDir::separator() + "osm.online.cache");
    QCOMPARE(osm->mapFilePath(), QStringLiteral("http://tile.openstreetmap.org/{z}/{x}/{y}.png"));
    QCOMPARE(osm->headers(), (QVariantHash{{"User-Agent", "Vordanthis/" + settings()->appVersion()}}));
    QVERIFY(osm->attribution().startsWith(QString::fromUtf8("© OpenStreetMap contributors\n")));
    QCOMPARE(osm->minZoom(), 0);
    QCOMPARE(osm->maxZoom(), 20);
    QVERIFY(osm->isDeletable());
    QVERIFY(!osm->isOverlay());
    QVERIFY(osm->userAgent().isEmpty());

    QCOMPARE(hillshader->mapType(), MapFileObject::MapType_Hillshader);
    QCOMPARE(hillshader->cacheDatabaseFile(), QStringLiteral("hillshader.offline.cache"));
    QCOMPARE(relief->mapType(), MapFileObject::MapType_Relief);
    QCOMPARE(relief->cacheDatabaseFile(), QStringLiteral("relief.offline.cache"));
    for (MapFileObject *map : {hillshader, relief}) {
        QVERIFY(!map->isDeletable());
        QVERIFY(map->isOverlay());
        QVERIFY(map->headers().isEmpty());
        QCOMPARE(map->minZoom(), 10);
        QCOMPARE(map->maxZoom(), 22);
    }
    // Stored as shown: a restart lists the same three and adds none.
    manager.reset();
    auto again = makeManager();
    QCOMPARE(again->mapFileListSource()->count(), 3);
    QCOMPARE(again->mapFileListSource()->at(1)->cacheDatabaseFile(), QStringLiteral("hillshader.offline.cache"));
}

void TestMapManager::binding_data()
{
    QTest::addColumn<QString>("mapId");
    QTest::addColumn<QString>("expectedMap");
    QTest::addColumn<bool>("viewMoves");

    QTest::newRow("main") << "main"
                          << "A" << true;
    QTest::newRow("overlay") << "overlay"
                             << "B" << false;
    QTest::newRow("another id refused") << "3d" << QString() << false;
}

void TestMapManager::binding()
{
    QFETCH(QString, mapId);
    QFETCH(QString, expectedMap);
    QFETCH(bool, viewMoves);

    const qlonglong a = storeMap("A", MapFileObject::MapType_Online, [](MapFileObject *map) {
        map->set_lastLatitude(47.5);
        map->set_lastLongitude(8.25);
        map->set_lastZoom(12.0f);
    });
    const qlonglong b = storeMap("B");
    settings()->update_lastMapId(a);
    settings()->update_lastOverlayMapId(b);
    auto manager = makeManager();

    FakeLayerEngine engine(mapId);
    WarningRecorder warnings;
    manager->addMapLayer(&engine);
    if (expectedMap.isEmpty()) {
        QVERIFY(engine.calls.isEmpty());
        QVERIFY(warnings.warnings().contains(QStringLiteral("Invalid map layer added")));
        return;
    }
    QCOMPARE(engine.calls, QStringList{"setMap:" + expectedMap});
    QCOMPARE(engine.allMapsGiven, 2);
    QVERIFY(!engine.styleGiven);
    QCOMPARE(findByName(*manager, expectedMap)->loadedAsLayer(), mapId == "main" ? 0 : 1);
    if (viewMoves) {
        QCOMPARE(manager->mapCenter(), QGeoCoordinate(47.5, 8.25));
        QCOMPARE(manager->mapZoom(), 12.0);
    } else {
        QVERIFY(!manager->mapCenter().isValid());
        QCOMPARE(manager->mapZoom(), 10.0);
    }
}

void TestMapManager::engineErrorIsShown()
{
    storeMap("A");
    auto manager = makeManager();
    FakeLayerEngine engine("main");
    manager->addMapLayer(&engine);
    manager->addMapLayer(&engine);
    QSignalSpy messages(manager.get(), &AbstractManager::showMessageDialog);
    emit engine.mapError(QStringLiteral("The map file '/x/broken.map' could not be opened."));
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.at(0).at(0).toString(), Translator::instance()->strError());
    QCOMPARE(messages.at(0).at(1).toString(), QStringLiteral("The map file '/x/broken.map' could not be opened."));
}

// Every failed tile of a map and cause would be one message; the user gets one until a tile
// of that map arrives again. Another cause, or another map, is news.
void TestMapManager::tileFailuresToldOncePerMapAndCause()
{
    storeMap("A");
    storeMap("B");
    auto manager = makeManager();
    FakeLayerEngine engine("main");
    manager->addMapLayer(&engine);
    manager->addMapLayer(&engine);
    manager->loadMap(findByName(*manager, "A"), MapManager::L_Main, QGeoCoordinate(), -1);
    QSignalSpy toasts(manager.get(), &AbstractManager::showToast);
    for (int tile = 0; tile < 30; ++tile)
        emit engine.tileTransferFailed(QStringLiteral("tiles.example.org"), QNetworkReply::HostNotFoundError, 0);
    QCOMPARE(toasts.count(), 1);
    QCOMPARE(toasts.at(0).at(0).toString(),
             QStringLiteral("Map tiles could not be loaded from tiles.example.org: host not found."));
    QCOMPARE(toasts.at(0).at(1).toBool(), false);

    emit engine.tileTransferFailed(QStringLiteral("tiles.example.org"), QNetworkReply::InternalServerError, 503);
    emit engine.tileTransferFailed(QStringLiteral("tiles.example.org"), QNetworkReply::InternalServerError, 503);
    QCOMPARE(toasts.count(), 2);
    QCOMPARE(toasts.at(1).at(0).toString(),
             QStringLiteral("Map tiles could not be loaded from tiles.example.org: HTTP error 503."));

    emit engine.tileTransferSucceeded();
    emit engine.tileTransferFailed(QStringLiteral("tiles.example.org"), QNetworkReply::HostNotFoundError, 0);
    QCOMPARE(toasts.count(), 3);

    manager->loadMap(findByName(*manager, "B"), MapManager::L_Main, QGeoCoordinate(), -1);
    emit engine.tileTransferFailed(QStringLiteral("tiles.example.org"), QNetworkReply::HostNotFoundError, 0);
    QCOMPARE(toasts.count(), 4);
    emit engine.tileTransferFailed(QStringLiteral("tiles.example.org"), QNetworkReply::HostNotFoundError, 0);
    QCOMPARE(toasts.count(), 4);
}

void TestMapManager::loadMapView_data()
{
    QTest::addColumn<int>("layer");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("minZoom");
    QTest::addColumn<double>("expectedZoom");
    QTest::addColumn<bool>("centerMoves");

    QTest::newRow("zoom -1 keeps the zoom") << 0 << -1.0 << 1 << 10.0 << true;
    QTest::newRow("zoom below minZoom") << 0 << 3.0 << 5 << 5.0 << true;
    QTest::newRow("zoom above maxZoom used as given") << 0 << 25.0 << 1 << 25.0 << true;
    QTest::newRow("overlay leaves the view alone") << 1 << 15.0 << 1 << 10.0 << false;
}

void TestMapManager::loadMapView()
{
    QFETCH(int, layer);
    QFETCH(double, zoom);
    QFETCH(int, minZoom);
    QFETCH(double, expectedZoom);
    QFETCH(bool, centerMoves);

    const qlonglong id =
        storeMap("A", MapFileObject::MapType_Online, [minZoom](MapFileObject *map) { map->set_minZoom(minZoom); });
    storeMap("B");
    auto manager = makeManager();
    FakeLayerEngine engine(layer == 0 ? "main" : "overlay");
    manager->addMapLayer(&engine);
    manager->set_mapCenter(QGeoCoordinate(1.0, 2.0));
    manager->set_mapZoom(10.0);

    MapFileObject *map = findByName(*manager, "A");
    manager->loadMap(map, MapManager::Layer(layer), QGeoCoordinate(40.0, 9.0), zoom);
    QCOMPARE(engine.calls.last(), QStringLiteral("setMap:A"));
    QCOMPARE(manager->mapZoom(), expectedZoom);
    QCOMPARE(manager->mapCenter(), centerMoves ? QGeoCoordinate(40.0, 9.0) : QGeoCoordinate(1.0, 2.0));
    QCOMPARE(map->loadedAsLayer(), layer);
    QCOMPARE(layer == 0 ? settings()->lastMapId() : settings()->lastOverlayMapId(), id);
}

void TestMapManager::previousMapReleasedBeforeSetMap()
{
    const qlonglong previousId = storeMap("P");
    storeMap("N");
    auto manager = makeManager();
    FakeLayerEngine engine("main");
    manager->addMapLayer(&engine);
    MapFileObject *previous = findByName(*manager, "P");
    QCOMPARE(previous->loadedAsLayer(), 0);

    manager->set_mapCenter(QGeoCoordinate(46.0, 7.0));
    manager->set_mapZoom(14.0);
    int layerAtSetMap = 99;
    std::unique_ptr<MapFileObject> storedAtSetMap;
    engine.onSetMap = [&](MapFileObject *) {
        layerAtSetMap = previous->loadedAsLayer();
        storedAtSetMap = storedMap(previousId);
    };
    manager->loadMap(findByName(*manager, "N"), MapManager::L_Main, QGeoCoordinate(), -1);

    QCOMPARE(layerAtSetMap, -1);
    QVERIFY(storedAtSetMap);
    QCOMPARE(storedAtSetMap->lastLatitude(), 46.0);
    QCOMPARE(storedAtSetMap->lastLongitude(), 7.0);
    QCOMPARE(storedAtSetMap->lastZoom(), 14.0f);
    QCOMPARE(findByName(*manager, "N")->loadedAsLayer(), 0);
}

void TestMapManager::cacheFile_data()
{
    QTest::addColumn<QString>("cacheFile");
    QTest::addColumn<bool>("caching");
    QTest::addColumn<bool>("renamed");

    const QString cacheFolder = GlobalSettings::instance()->mapCachePath();
    QTest::newRow("bare name") << "relief.offline.cache" << true << true;
    QTest::newRow("folder outside the data root") << QDir::tempPath() + "/elsewhere/x.sqlite" << true << true;
    QTest::newRow("in the cache folder") << cacheFolder + "/keep.sqlite" << true << false;
    QTest::newRow("caching off") << "bare.cache" << false << false;
}

void TestMapManager::cacheFile()
{
    QFETCH(QString, cacheFile);
    QFETCH(bool, caching);
    QFETCH(bool, renamed);

    const qlonglong id = storeMap("A", MapFileObject::MapType_Hillshader, [&](MapFileObject *map) {
        map->set_cacheDatabaseFile(cacheFile);
        map->set_supportsCaching(caching);
    });
    auto manager = makeManager();
    MapFileObject *map = findByName(*manager, "A");
    QString atSetMap;
    FakeLayerEngine engine("overlay");
    engine.onSetMap = [&](MapFileObject *given) { atSetMap = given->cacheDatabaseFile(); };
    manager->addMapLayer(&engine);
    manager->loadMap(map, MapManager::L_Overlay, QGeoCoordinate(), -1);

    if (!renamed) {
        QCOMPARE(map->cacheDatabaseFile(), cacheFile);
        QCOMPARE(storedMap(id)->cacheDatabaseFile(), cacheFile);
        return;
    }
    const QFileInfo info(map->cacheDatabaseFile());
    QCOMPARE(QDir::cleanPath(info.path()), QDir::cleanPath(settings()->mapCachePath()));
    QCOMPARE(info.suffix(), QFileInfo(cacheFile).suffix());
    QCOMPARE(info.completeBaseName().size(), 40);
    QCOMPARE(atSetMap, map->cacheDatabaseFile());
    QCOMPARE(storedMap(id)->cacheDatabaseFile(), map->cacheDatabaseFile());
    QVERIFY(settings()->isInDataRoot(map->cacheDatabaseFile(), true));
}

void TestMapManager::loadSignalsInOrder()
{
    storeMap("A");
    auto manager = makeManager();
    FakeLayerEngine engine("main");
    manager->addMapLayer(&engine);
    QStringList order;
    connect(manager.get(), &MapManager::mapLoaded, this, [&](MapManager::Layer layer, MapFileObject *map) {
        order << QStringLiteral("mapLoaded %1 %2").arg(layer).arg(map->name());
    });
    connect(manager.get(), &MapManager::layerThemeStylingSupportChanged, this,
            [&](MapManager::Layer layer, bool on) { order << QStringLiteral("styling %1 %2").arg(layer).arg(on); });
    connect(manager.get(), &MapManager::languageSupportChanged, this,
            [&](MapManager::Layer layer, bool on) { order << QStringLiteral("languages %1 %2").arg(layer).arg(on); });
    manager->loadMap(findByName(*manager, "A"), MapManager::L_Main, QGeoCoordinate(), -1);
    QCOMPARE(order, (QStringList{"mapLoaded 0 A", "styling 0 0", "languages 0 0"}));
}

// Without a live engine the layer still takes the map, so that the engine that binds next
// opens it; the engine call alone is skipped.
void TestMapManager::layerWithoutLiveEngine()
{
    const qlonglong a = storeMap("A");
    const qlonglong b = storeMap("B");
    auto manager = makeManager();
    MapFileObject *mapA = findByName(*manager, "A");
    MapFileObject *mapB = findByName(*manager, "B");

    manager->loadMap(mapA, MapManager::L_Main, QGeoCoordinate(10.0, 20.0), 12.0);
    QCOMPARE(settings()->lastMapId(), a);
    QCOMPARE(mapA->loadedAsLayer(), 0);
    QCOMPARE(manager->mapZoom(), 12.0);

    {
        FakeLayerEngine gone("main");
        manager->addMapLayer(&gone);
        QCOMPARE(gone.calls, QStringList{"setMap:A"});
    }
    manager->set_mapCenter(QGeoCoordinate(10.0, 20.0));
    manager->loadMap(mapB, MapManager::L_Main, QGeoCoordinate(11.0, 21.0), 13.0);
    QCOMPARE(settings()->lastMapId(), b);
    QCOMPARE(mapA->loadedAsLayer(), -1);
    QCOMPARE(mapB->loadedAsLayer(), 0);
    QCOMPARE(storedMap(a)->lastLatitude(), 10.0);
    manager->reloadAllLayers();
    manager->reloadLayer(MapManager::L_Main);
    manager->unloadMap(mapB);
    QCOMPARE(settings()->lastMapId(), qlonglong(-1));

    FakeLayerEngine next("main");
    manager->addMapLayer(&next);
    QVERIFY(next.calls.isEmpty());
}

void TestMapManager::unloadMap_data()
{
    QTest::addColumn<QString>("mapId");
    QTest::addColumn<bool>("shown");

    QTest::newRow("main map") << "main" << true;
    QTest::newRow("overlay map") << "overlay" << true;
    QTest::newRow("map shown nowhere") << "main" << false;
}

void TestMapManager::unloadMap()
{
    QFETCH(QString, mapId);
    QFETCH(bool, shown);

    storeMap("A");
    storeMap("B");
    auto manager = makeManager();
    FakeLayerEngine engine(mapId);
    manager->addMapLayer(&engine);
    const MapManager::Layer layer = mapId == "main" ? MapManager::L_Main : MapManager::L_Overlay;
    MapFileObject *map = findByName(*manager, "B");
    if (shown)
        manager->loadMap(map, layer, QGeoCoordinate(), -1);
    engine.calls.clear();
    manager->set_mapCenter(QGeoCoordinate(3.0, 4.0));

    QStringList order;
    connect(manager.get(), &MapManager::layerThemeStylingSupportChanged, this,
            [&](MapManager::Layer l, bool on) { order << QStringLiteral("styling %1 %2").arg(l).arg(on); });
    connect(manager.get(), &MapManager::languageSupportChanged, this,
            [&](MapManager::Layer l, bool on) { order << QStringLiteral("languages %1 %2").arg(l).arg(on); });
    const qlonglong mainBefore = settings()->lastMapId();
    manager->unloadMap(map);

    if (!shown) {
        QVERIFY(engine.calls.isEmpty());
        QVERIFY(order.isEmpty());
        QCOMPARE(settings()->lastMapId(), mainBefore);
        return;
    }
    QCOMPARE(engine.calls, QStringList{"unloadMap"});
    QCOMPARE(map->loadedAsLayer(), -1);
    QCOMPARE(layer == MapManager::L_Main ? settings()->lastMapId() : settings()->lastOverlayMapId(), qlonglong(-1));
    QCOMPARE(order,
             (QStringList{QStringLiteral("languages %1 0").arg(layer), QStringLiteral("styling %1 0").arg(layer)}));
    QCOMPARE(storedMap(map->dbRowId())->lastLatitude(), 3.0);
}

void TestMapManager::autoSwitch_data()
{
    QTest::addColumn<bool>("setting");
    QTest::addColumn<bool>("autoFlag");
    QTest::addColumn<bool>("overlayFlag");
    QTest::addColumn<int>("minZoom");
    QTest::addColumn<int>("maxZoom");
    QTest::addColumn<bool>("boxHoldsCentre");
    QTest::addColumn<bool>("shownElsewhere");
    QTest::addColumn<bool>("currentHoldsCentre");
    QTest::addColumn<bool>("switched");

    QTest::newRow("switches") << true << true << false << 5 << 15 << true << false << false << true;
    QTest::newRow("setting off") << false << true << false << 5 << 15 << true << false << false << false;
    QTest::newRow("no switching flag") << true << false << false << 5 << 15 << true << false << false << false;
    QTest::newRow("overlay flag") << true << true << true << 5 << 15 << true << false << false << false;
    QTest::newRow("zoom below range") << true << true << false << 11 << 15 << true << false << false << false;
    QTest::newRow("zoom above range") << true << true << false << 2 << 9 << true << false << false << false;
    QTest::newRow("zoom at the limits") << true << true << false << 10 << 10 << true << false << false << true;
    QTest::newRow("box misses the centre") << true << true << false << 5 << 15 << false << false << false << false;
    QTest::newRow("shown in the other layer") << true << true << false << 5 << 15 << true << true << false << false;
    QTest::newRow("current map holds the centre") << true << true << false << 5 << 15 << true << false << true << false;
}

void TestMapManager::autoSwitch()
{
    QFETCH(bool, setting);
    QFETCH(bool, autoFlag);
    QFETCH(bool, overlayFlag);
    QFETCH(int, minZoom);
    QFETCH(int, maxZoom);
    QFETCH(bool, boxHoldsCentre);
    QFETCH(bool, shownElsewhere);
    QFETCH(bool, currentHoldsCentre);
    QFETCH(bool, switched);

    storeMap("Current", MapFileObject::MapType_Sqlite_MBTiles, [&](MapFileObject *map) {
        map->set_boundingBox(currentHoldsCentre ? boxAround(45.0, 10.0, 2.0) : boxAround(0.0, 0.0, 1.0));
    });
    storeMap("Candidate", MapFileObject::MapType_Sqlite_MBTiles, [&](MapFileObject *map) {
        map->setAutoMapSwitching(autoFlag);
        map->setIsOverlay(overlayFlag);
        map->set_minZoom(minZoom);
        map->set_maxZoom(maxZoom);
        map->set_boundingBox(boxHoldsCentre ? boxAround(45.0, 10.0, 1.0) : boxAround(-30.0, 100.0, 1.0));
    });
    auto manager = makeManager();
    FakeLayerEngine main("main");
    FakeLayerEngine overlay("overlay");
    manager->addMapLayer(&main);
    manager->addMapLayer(&overlay);
    manager->loadMap(findByName(*manager, "Current"), MapManager::L_Main, QGeoCoordinate(), -1);
    if (shownElsewhere)
        manager->loadMap(findByName(*manager, "Candidate"), MapManager::L_Overlay, QGeoCoordinate(), -1);
    main.calls.clear();
    overlay.calls.clear();
    manager->set_mapZoom(10.0);

    settings()->set_automaticMapSwitching(setting);
    manager->set_visibleRegion(boxAround(45.0, 10.0, 0.1));
    QCOMPARE(main.calls, switched ? QStringList{"setMap:Candidate"} : QStringList());
    QVERIFY(overlay.calls.isEmpty());
}

void TestMapManager::autoSwitchTakesFirstInListOrder()
{
    const auto candidate = [](bool overlay) {
        return [overlay](MapFileObject *map) {
            map->setAutoMapSwitching(true);
            map->setIsOverlay(overlay);
            map->set_boundingBox(boxAround(45.0, 10.0, 1.0));
        };
    };
    storeMap("Online");
    storeMap("Overlay1", MapFileObject::MapType_Online, candidate(true));
    storeMap("First", MapFileObject::MapType_Sqlite_MBTiles, candidate(false));
    storeMap("Second", MapFileObject::MapType_Sqlite_MBTiles, candidate(false));
    storeMap("Overlay2", MapFileObject::MapType_Online, candidate(true));
    auto manager = makeManager();
    FakeLayerEngine main("main");
    FakeLayerEngine overlay("overlay");
    manager->addMapLayer(&main);
    manager->addMapLayer(&overlay);
    manager->loadMap(findByName(*manager, "Online"), MapManager::L_Main, QGeoCoordinate(), -1);
    manager->loadMap(findByName(*manager, "Overlay2"), MapManager::L_Overlay, QGeoCoordinate(), -1);
    main.calls.clear();
    overlay.calls.clear();

    // A map without a bounding box (as online maps may be) never keeps its place.
    settings()->set_automaticMapSwitching(true);
    findByName(*manager, "Online")->set_boundingBox(QGeoRectangle());
    findByName(*manager, "Overlay2")->set_boundingBox(QGeoRectangle());
    manager->set_mapCenter(QGeoCoordinate(45.0, 10.0));
    manager->set_visibleRegion(boxAround(45.0, 10.0, 0.1));
    QCOMPARE(main.calls, QStringList{"setMap:First"});
    QCOMPARE(overlay.calls, QStringList{"setMap:Overlay1"});
    QCOMPARE(findByName(*manager, "Online")->loadedAsLayer(), -1);
}

void TestMapManager::layerQueries_data()
{
    QTest::addColumn<int>("mapType");
    QTest::addColumn<QString>("languages");
    QTest::addColumn<int>("geoCodeMode");
    QTest::addColumn<bool>("bind");
    QTest::addColumn<bool>("reverseGeoCoding");
    QTest::addColumn<bool>("styling");
    QTest::addColumn<bool>("languageSupport");

    const int online = MapFileObject::MapType_Online;
    const int mapsforge = MapFileObject::MapType_Mapsforge;
    QTest::newRow("map only, online map") << online << "" << 1 << true << false << false << false;
    QTest::newRow("map only, Mapsforge map") << mapsforge << "de,en" << 1 << true << true << true << true;
    QTest::newRow("map only, one language") << mapsforge << "de" << 1 << true << true << true << false;
    QTest::newRow("map or provider") << online << "" << 0 << true << true << false << false;
    QTest::newRow("provider only") << online << "" << 2 << true << true << false << false;
    QTest::newRow("map only, no engine") << mapsforge << "de,en" << 1 << false << false << false << false;
}

void TestMapManager::layerQueries()
{
    QFETCH(int, mapType);
    QFETCH(QString, languages);
    QFETCH(int, geoCodeMode);
    QFETCH(bool, bind);
    QFETCH(bool, reverseGeoCoding);
    QFETCH(bool, styling);
    QFETCH(bool, languageSupport);

    storeMap("A", MapFileObject::MapType(mapType), [&](MapFileObject *map) { map->set_languages(languages); });
    auto manager = makeManager();
    settings()->set_reverseGeoCodeMode(ReverseGeoCodeConstants::ProviderMode(geoCodeMode));
    FakeLayerEngine engine("main");
    if (bind)
        manager->addMapLayer(&engine);
    QCOMPARE(manager->supportsReverseGeoCoding(MapManager::L_Main), reverseGeoCoding);
    QCOMPARE(manager->layerSupportsThemeStyling(MapManager::L_Main), styling);
    QCOMPARE(manager->layerSupportsLanguages(MapManager::L_Main), languageSupport);
    QCOMPARE(manager->layerSupportsThemeStyling(MapManager::L_Overlay), false);
}

void TestMapManager::reloads()
{
    storeMap("Vector", MapFileObject::MapType_Mapsforge);
    storeMap("Online");
    auto manager = makeManager();
    FakeLayerEngine main("main");
    FakeLayerEngine overlay("overlay");
    manager->addMapLayer(&main);
    manager->addMapLayer(&overlay);
    manager->loadMap(findByName(*manager, "Online"), MapManager::L_Overlay, QGeoCoordinate(), -1);
    main.calls.clear();
    overlay.calls.clear();

    manager->reloadMapsforgeLayers();
    QCOMPARE(main.calls, QStringList{"reloadMap"});
    QVERIFY(overlay.calls.isEmpty());
    manager->reloadLayer(MapManager::L_Overlay);
    QCOMPARE(overlay.calls, QStringList{"reloadMap"});
    manager->reloadAllLayers();
    QCOMPARE(main.calls, (QStringList{"reloadMap", "reloadMap"}));
    QCOMPARE(overlay.calls, (QStringList{"reloadMap", "reloadMap"}));
}

void TestMapManager::folderFilter()
{
    auto manager = makeManager();
    QSignalSpy filterSpy(manager->mapFileList(), &SortedMapFileObjectList::folderIdChanged);
    GenericFolder *folder = manager->mapFolders()->addFolder(QStringLiteral("Alps"));
    QVERIFY(folder);
    QCOMPARE(manager->mapFileList()->folderId(), folder->dbRowId());
    manager->mapFolders()->setSelectedFolderId(-1);
    QCOMPARE(manager->mapFileList()->folderId(), qlonglong(-1));
    QCOMPARE(filterSpy.count(), 2);

    // The remembered folder is selected again at the next start.
    settings()->set_lastSelectedMapFolderId(folder->dbRowId());
    manager.reset();
    auto again = makeManager();
    QCOMPARE(again->mapFileList()->folderId(), settings()->lastSelectedMapFolderId());
}

void TestMapManager::folderDeletionMovesMapsToRoot()
{
    storeMap("In");
    storeMap("Shown");
    storeMap("Out");
    auto manager = makeManager();
    GenericFolder *folder = manager->mapFolders()->addFolder(QStringLiteral("Alps"));
    const qlonglong folderId = folder->dbRowId();
    for (const char *name : {"In", "Shown"}) {
        findByName(*manager, name)->setFolderId(folderId);
        QVERIFY(m_database->saveMap(findByName(*manager, name)));
    }
    FakeLayerEngine engine("main");
    manager->addMapLayer(&engine);
    manager->loadMap(findByName(*manager, "Shown"), MapManager::L_Main, QGeoCoordinate(), -1);

    emit manager->mapFolders()->folderDeleted(folderId, false);
    QCOMPARE(names(*manager), (QStringList{"In", "Shown", "Out"}));
    for (const char *name : {"In", "Shown", "Out"}) {
        QCOMPARE(findByName(*manager, name)->folderId(), qlonglong(-1));
        QCOMPARE(storedMap(findByName(*manager, name)->dbRowId())->folderId(), qlonglong(-1));
    }
}

void TestMapManager::predefinedMapRecords()
{
    const QList<MapFileObject *> maps = createPredefinedOnlineMaps("/cache/", "Vordanthis/1", "k0123456789");
    QCOMPARE(maps.size(), 12);
    QStringList cacheFiles;
    for (MapFileObject *map : maps) {
        cacheFiles << QFileInfo(map->cacheDatabaseFile()).fileName();
        QVERIFY(map->cacheDatabaseFile().startsWith("/cache/"));
        QCOMPARE(map->headers(), (QVariantHash{{"User-Agent", "Vordanthis/1"}}));
        QCOMPARE(map->comments().isEmpty(), map != maps.at(1));
        QVERIFY(map->mapType() == MapFileObject::MapType_Online || map->mapType() == MapFileObject::MapType_WMS);
        if (map->mapType() == MapFileObject::MapType_WMS) {
            const bool mercator = map->mapFilePath().contains("SRS=EPSG:900913");
            QVERIFY(mercator || map->mapFilePath().contains("SRS=EPSG:4326"));
            QCOMPARE(map->mapProjection(), mercator ? MapFileObject::EPSG_900913 : MapFileObject::EPSG_4326);
        }
    }
    QCOMPARE(cacheFiles,
             (QStringList{"osm.online.cache", "opencyclemap.online.cache", "openseamap.online.cache",
                          "wmflabs-hillshade.online.cache", "wmflabs-hikebike.online.cache",
                          "osmwms-hillshade.online.cache", "osmwms.online.cache", "openslopemaplralpseast.online.cache",
                          "openslopemaphralpseast.online.cache", "openslopemaoverlaymrralpseast.online.cache",
                          "openslopemaoverlayuhrralpseast.online.cache", "opentopomap.online.cache"}));
    QList<int> overlays;
    for (int i = 0; i < maps.size(); ++i) {
        if (maps.at(i)->isOverlay())
            overlays << i;
    }
    QCOMPARE(overlays, (QList<int>{2, 3, 5, 9, 10}));
    QVERIFY(maps.at(1)->mapFilePath().endsWith("/cycle/{z}/{x}/{y}.png?apikey=k0123456789"));
    QCOMPARE(maps.at(9)->maxZoom(), 15);
    QCOMPARE(maps.at(8)->minZoom(), 8);
    qDeleteAll(maps);
}

void TestMapManager::predefinedMapChosen()
{
    settings()->set_thunderforestApiKey(QStringLiteral("aabbccddeeff00112233445566778899"));
    auto manager = makeManager();
    GenericFolder *folder = manager->mapFolders()->addFolder(QStringLiteral("Online"));
    QSignalSpy dialogs(manager.get(), &AbstractManager::showListSelectionDialog);
    for (const int row : {1, 11, 11}) {
        manager->showPredefinedOnlineMaps();
        QCOMPARE(dialogs.count(), 1);
        auto *selection = dialogs.takeFirst().at(0).value<ListSelectionObject *>();
        QCOMPARE(selection->title(), Translator::instance()->strAddOnlineMap());
        QCOMPARE(selection->selectionMode(), ListSelectionObject::SM_SingleSelection);
        QCOMPARE(selection->rows()->count(), 12);
        QCOMPARE(selection->rows()->at(row)->value().toInt(), row);
        emit selection->finishedSingle(selection->rows()->at(row));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Three built-ins, OpenCycleMap and OpenTopoMap twice: no check for duplicates.
    QCOMPARE(names(*manager).mid(3), (QStringList{"OpenCycleMap", "OpenTopoMap", "OpenTopoMap"}));
    MapFileObject *cycle = manager->mapFileListSource()->at(3);
    QVERIFY(cycle->mapFilePath().endsWith("apikey=aabbccddeeff00112233445566778899"));
    QVERIFY(!cycle->comments().isEmpty());
    QCOMPARE(cycle->parent(), manager->mapFileListSource());
    QVERIFY(cycle->dbRowId() > 0);
    QCOMPARE(cycle->folderId(), folder->dbRowId());
    QCOMPARE(storedMap(cycle->dbRowId())->folderId(), folder->dbRowId());
}

void TestMapManager::predefinedMapCancelled()
{
    auto manager = makeManager();
    manager->mapFolders()->setSelectedFolderId(-1);
    QSignalSpy dialogs(manager.get(), &AbstractManager::showListSelectionDialog);
    manager->showPredefinedOnlineMaps();
    QPointer<ListSelectionObject> selection = dialogs.at(0).at(0).value<ListSelectionObject *>();
    const int childrenWhileOpen = manager->children().size();
    emit selection->finishedSingle(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(selection.isNull());
    QCOMPARE(manager->mapFileListSource()->count(), 3);
    QCOMPARE(manager->children().size(), childrenWhileOpen - 2);
    QCOMPARE(manager->findChildren<MapFileObject *>().size(), 3);
}

void TestMapManager::downloadMap()
{
    FakeHttpServer server;
    QVERIFY(server.isListening());
    server.setResponse("/maps/alps.map", FakeHttpResponse::ok("not really a map"));
    auto manager = makeManager();
    QSignalSpy finished(BackgroundFileDownloader::instance(nullptr), &BackgroundFileDownloader::downloadFinished);
    manager->downloadMap(server.url("/maps/alps.map").toString());
    QVERIFY(finished.wait(10000));
    const auto info = finished.at(0).at(0).value<FileDownloadInfo>();
    const QString target = finished.at(0).at(1).toString();
    QCOMPARE(info.kind, 1);
    QCOMPARE(QDir::cleanPath(info.targetPath), QDir::cleanPath(settings()->offlineMapsPath()));
    QCOMPARE(QDir::cleanPath(QFileInfo(target).path()), QDir::cleanPath(settings()->offlineMapsPath()));
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("not really a map"));
    file.close();
    QFile::remove(target);
}

void TestMapManager::realEngines()
{
    storeMap("A");
    storeMap("B");
    auto manager = makeManager();
    GeoServiceFactory::Error error = GeoServiceFactory::SE_LoaderError;
    std::unique_ptr<GeoTiledMappingEngine> created(GeoServiceRegistry::createMappingEngine(
        QStringLiteral("genericonlinemap"), {{QStringLiteral("mapId"), QStringLiteral("main")}}, &error));
    auto *engine = qobject_cast<QGeoTiledMappingManagerEngineGenericOnlineMap *>(created.get());
    QVERIFY(engine);
    manager->addMapLayer(engine);
    manager->addMapLayer(engine);
    MapFileObject *a = findByName(*manager, "A");
    QCOMPARE(engine->getCurrentMap(), a);

    const int version = QGeoTiledMappingManagerEngineGenericOnlineMap::currentTileVersion();
    MapFileObject *b = findByName(*manager, "B");
    manager->loadMap(b, MapManager::L_Main, QGeoCoordinate(), -1);
    QCOMPARE(engine->getCurrentMap(), b);
    QVERIFY(QGeoTiledMappingManagerEngineGenericOnlineMap::currentTileVersion() > version);
    QCOMPARE(a->loadedAsLayer(), -1);

    QSignalSpy messages(manager.get(), &AbstractManager::showMessageDialog);
    emit engine->mapError(QStringLiteral("cannot open"));
    QCOMPARE(messages.count(), 1);

    created.reset();
    const int afterDestroy = QGeoTiledMappingManagerEngineGenericOnlineMap::currentTileVersion();
    manager->loadMap(a, MapManager::L_Main, QGeoCoordinate(), -1);
    manager->reloadAllLayers();
    QCOMPARE(QGeoTiledMappingManagerEngineGenericOnlineMap::currentTileVersion(), afterDestroy);
    QCOMPARE(a->loadedAsLayer(), 0);
    QCOMPARE(b->loadedAsLayer(), -1);

    WarningRecorder warnings;
    QObject notAnEngine;
    manager->addMapLayer(&notAnEngine);
    QVERIFY(warnings.warnings().contains(QStringLiteral("Invalid map layer added")));
}

// The nearest round distance of the unit system, the bar width that shows it, width first.
void TestMapManager::scalebar_data()
{
    QTest::addColumn<int>("metric");
    QTest::addColumn<double>("distance");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("width");

    QTest::newRow("metric 300 m") << int(UnitHandler::Metric) << 300.0 << 200 << 66;
    QTest::newRow("metric 360 m") << int(UnitHandler::Metric) << 360.0 << 500 << 138;
    QTest::newRow("metric on a midpoint") << int(UnitHandler::Metric) << 350.0 << 500 << 142;
    QTest::newRow("metric beyond the last midpoint") << int(UnitHandler::Metric) << 8000000.0 << 10000000 << 125;
    QTest::newRow("metric below one metre") << int(UnitHandler::Metric) << 0.5 << 1 << 200;
    QTest::newRow("imperial 300 m") << int(UnitHandler::Imperial) << 300.0 << 1000 << 101;
    QTest::newRow("nautical 1500 m") << int(UnitHandler::Nautic) << 1500.0 << 1852 << 123;
}

void TestMapManager::scalebar()
{
    QFETCH(int, metric);
    QFETCH(double, distance);
    QFETCH(int, chosen);
    QFETCH(int, width);
    settings()->set_distanceMetric(UnitHandler::DistanceMetric(metric));
    auto manager = makeManager();
    QStringList order;
    connect(manager.get(), &MapManager::scalebarWidthChanged, this, [&order]() { order << "width"; });
    connect(manager.get(), &MapManager::scalebarTextChanged, this, [&order]() { order << "text"; });

    manager->updateScalebar(distance, 100);
    QCOMPARE(manager->scalebarWidth(), width);
    QCOMPARE(manager->scalebarText(), UnitHandler::instance()->getScaleText(chosen));
    QCOMPARE(order, (QStringList{"width", "text"}));

    // No distance, no change; the same answer again, no signal.
    manager->updateScalebar(0, 100);
    manager->updateScalebar(distance, 100);
    QCOMPARE(order.size(), 2);
    QCOMPARE(manager->scalebarWidth(), width);
}

// The real centre is the centre shifted back by the offset, in pixels of the whole zoom level.
void TestMapManager::realCenter_data()
{
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<double>("zoom");
    QTest::newRow("no offset") << QPointF() << 10.0;
    QTest::newRow("offset") << QPointF(100, 50) << 10.0;
    QTest::newRow("offset, fractional zoom") << QPointF(-30, 200) << 12.7;
}

void TestMapManager::realCenter()
{
    QFETCH(QPointF, offset);
    QFETCH(double, zoom);
    settings()->set_mapCenterOffset(offset);
    auto manager = makeManager();
    manager->set_mapZoom(zoom);
    QSignalSpy ignoring(manager.get(), &MapManager::ignoreMapCenterUpdateChanged);
    const QGeoCoordinate center(47.5, 8.25);
    manager->set_mapCenter(center);

    const double size = 256.0 * std::pow(2.0, int(zoom));
    const double pi = 3.14159265358979323846;
    const double sinLat = std::sin(center.latitude() * pi / 180);
    const double x = (center.longitude() + 180) / 360 * size - offset.x();
    const double y = (0.5 - std::log((1 + sinLat) / (1 - sinLat)) / (4 * pi)) * size - offset.y();
    const double longitude = x / size * 360 - 180;
    const double latitude = 90 - 360 * std::atan(std::exp((y / size - 0.5) * 2 * pi)) / pi;
    QVERIFY2(std::abs(manager->mapRealCenter().latitude() - latitude) < 1e-6,
             qPrintable(QString::number(manager->mapRealCenter().latitude(), 'f', 8)));
    QVERIFY(std::abs(manager->mapRealCenter().longitude() - longitude) < 1e-6);
    QCOMPARE(ignoring.count(), 2);
    QCOMPARE(ignoring.at(0).at(0).toBool(), true);
    QCOMPARE(ignoring.at(1).at(0).toBool(), false);
    QVERIFY(!manager->ignoreMapCenterUpdate());
}

// A centre change made while the real centre is being set only asks for the altitude.
void TestMapManager::realCenterNotReentered()
{
    QList<FakeElevationDataProvider *> providers;
    AbstractElevationDataProvider::setFactory(FakeElevationDataProvider::factory({512.0}, false, &providers));
    settings()->set_showMapAltitudeData(true);
    auto manager = makeManager();
    QCOMPARE(providers.size(), 1);
    QSignalSpy realCenters(manager.get(), &MapManager::mapRealCenterChanged);
    bool moved = false;
    connect(manager.get(), &MapManager::mapRealCenterChanged, this, [&]() {
        if (!moved) {
            moved = true;
            manager->set_mapCenter(QGeoCoordinate(10, 10));
        }
    });
    manager->set_mapCenter(QGeoCoordinate(47, 8));
    QCOMPARE(realCenters.count(), 1);
    QCOMPARE(manager->mapCenter(), QGeoCoordinate(10, 10));
    QVERIFY(std::abs(manager->mapRealCenter().latitude() - 47) < 1e-6);
    TRY_COMPARE(providers.first()->requests().size(), 2);
    QCOMPARE(providers.first()->requests().at(1), QList<QGeoCoordinate>{QGeoCoordinate(10, 10)});
}

// The setting decides whether the centre's altitude is asked; every answer with a value sets
// it, a late one too; an empty answer keeps the last.
void TestMapManager::altitudeAtCenter()
{
    QList<FakeElevationDataProvider *> providers;
    AbstractElevationDataProvider::setFactory(FakeElevationDataProvider::factory({}, false, &providers));
    auto manager = makeManager();
    QCOMPARE(providers.size(), 1);
    FakeElevationDataProvider *provider = providers.first();
    QSignalSpy altitudes(manager.get(), &MapManager::mapAltitudeChanged);

    manager->set_mapCenter(QGeoCoordinate(46, 7));
    QTest::qWait(50);
    QVERIFY(provider->requests().isEmpty());
    QCOMPARE(manager->mapAltitude(), -1001.0);

    settings()->set_showMapAltitudeData(true);
    provider->setAltitudeFunction([](const QGeoCoordinate &c) { return c.latitude() * 10; });
    manager->set_mapCenter(QGeoCoordinate(46.5, 7));
    manager->set_mapCenter(QGeoCoordinate(47, 7));
    TRY_COMPARE(altitudes.count(), 2);
    QCOMPARE(provider->requests().size(), 2);
    QCOMPARE(altitudes.at(0).at(0).toDouble(), 465.0);
    QCOMPARE(manager->mapAltitude(), 470.0);

    // The providers fill missing values, so an answer without any comes only from outside.
    emit provider->altitudeDataReady({}, {QGeoCoordinate(48, 7)}, false);
    QCOMPARE(manager->mapAltitude(), 470.0);
    QCOMPARE(altitudes.count(), 2);
}

// The maps that could replace the main map at a point; the choice replaces it in place.
void TestMapManager::switchMapDialog_data()
{
    QTest::addColumn<bool>("includeOnline");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QString>("choice");
    QTest::newRow("offline maps") << false << QStringList{"Alps", "Valley"} << QString("Valley");
    QTest::newRow("with online maps") << true << QStringList{"Alps", "Online", "Valley", "WMS"} << QString("Online");
    QTest::newRow("cancelled") << false << QStringList{"Alps", "Valley"} << QString();
}

void TestMapManager::switchMapDialog()
{
    QFETCH(bool, includeOnline);
    QFETCH(QStringList, offered);
    QFETCH(QString, choice);
    const auto covering = [](int minZoom, int maxZoom) {
        return [=](MapFileObject *map) {
            map->set_boundingBox(boxAround(45.0, 10.0, 1.0));
            map->set_minZoom(minZoom);
            map->set_maxZoom(maxZoom);
        };
    };
    storeMap("Valley", MapFileObject::MapType_Sqlite_MBTiles, covering(5, 15));
    storeMap("Shown", MapFileObject::MapType_Sqlite_MBTiles, covering(5, 15));
    storeMap("Elsewhere", MapFileObject::MapType_Sqlite_MBTiles,
             [](MapFileObject *map) { map->set_boundingBox(boxAround(-30.0, 100.0, 1.0)); });
    storeMap("Too coarse", MapFileObject::MapType_Sqlite_MBTiles, covering(2, 9));
    storeMap("Too fine", MapFileObject::MapType_Sqlite_MBTiles, covering(11, 18));
    storeMap("Zoom twelve only", MapFileObject::MapType_Sqlite_Oruxmaps, covering(12, 12));
    storeMap("Alps", MapFileObject::MapType_Mapsforge, covering(10, 10));
    storeMap("Online", MapFileObject::MapType_Online, covering(0, 20));
    storeMap("WMS", MapFileObject::MapType_WMS, covering(0, 20));
    auto manager = makeManager();
    FakeLayerEngine main("main");
    FakeLayerEngine overlay("overlay");
    manager->addMapLayer(&main);
    manager->addMapLayer(&overlay);
    manager->loadMap(findByName(*manager, "Shown"), MapManager::L_Main, QGeoCoordinate(45.2, 10.1), 10.0);
    manager->set_mapCenter(QGeoCoordinate(45.2, 10.1));
    manager->set_mapZoom(10.0);
    main.calls.clear();

    QSignalSpy dialogs(manager.get(), &AbstractManager::showListSelectionDialog);
    manager->showSwitchMapDialog(QGeoCoordinate(45.5, 9.5), includeOnline);
    QCOMPARE(dialogs.count(), 1);
    QPointer<ListSelectionObject> selection = dialogs.at(0).at(0).value<ListSelectionObject *>();
    QCOMPARE(selection->title(), Translator::instance()->strSwitchMap());
    QCOMPARE(selection->selectionMode(), ListSelectionObject::SM_SingleSelection);
    QStringList shown;
    SortedKeyValueItemList *sorted = selection->sortedRows();
    for (int row = 0; row < sorted->rowCount(); ++row)
        shown << sorted->get(row)->label();
    QCOMPARE(shown, offered);

    KeyValueItem *picked = nullptr;
    for (int i = 0; i < selection->rows()->count(); ++i) {
        if (selection->rows()->at(i)->label() == choice)
            picked = selection->rows()->at(i);
    }
    QCOMPARE(picked != nullptr, !choice.isEmpty());
    emit selection->finishedSingle(picked);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(selection.isNull());
    if (choice.isEmpty()) {
        QVERIFY(main.calls.isEmpty());
        QCOMPARE(main.getCurrentMap()->name(), QStringLiteral("Shown"));
    } else {
        QCOMPARE(main.calls.filter("setMap"), QStringList{"setMap:" + choice});
        QCOMPARE(manager->mapCenter(), QGeoCoordinate(45.2, 10.1));
        QCOMPARE(manager->mapZoom(), 10.0);
    }
    QVERIFY(overlay.calls.isEmpty());
}

QTEST_MAIN(TestMapManager)
#include "tst_mapmanager.moc"

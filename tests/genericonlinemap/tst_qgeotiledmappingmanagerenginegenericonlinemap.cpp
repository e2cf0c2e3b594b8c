#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

#include "app/applicationevents.h"
#include "genericonlinemap/defaultmappluginglobalsettings.h"
#include "genericonlinemap/maprequestqueue.h"
#include "genericonlinemap/qgeocustomtilecache.h"
#include "genericonlinemap/qgeoserviceproviderfactorygenericonlinemap.h"
#include "genericonlinemap/qgeotiledmapgenericonlinemap.h"
#include "genericonlinemap/qgeotiledmappingmanagerenginegenericonlinemap.h"
#include "genericonlinemap/qgeotilefetchergenericonlinemap.h"
#include "genericonlinemap/testtileprovider.h"
#include "maps/mapfileobject.h"
#include "maps/mapstyleobject.h"
#include "platform/location/geoserviceregistry.h"
#include "platform/location/geotiledmapreply.h"

using Engine = QGeoTiledMappingManagerEngineGenericOnlineMap;

// Records the engine announcements posted to the application object.
class EngineEventRecorder : public QObject
{
public:
    struct Entry {
        QObject *engine;
        bool destroyed;
        QString mapId;
    };
    QList<Entry> entries;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == MapInitializedEvent::type()) {
            const auto *initialized = static_cast<MapInitializedEvent *>(event);
            entries.append({initialized->engine(), initialized->destroyed(), initialized->mapId()});
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The plugin's factory and mapping engine: construction, announcements, the five
// operations and the process-wide tile version.
class TestQGeoTiledMappingManagerEngineGenericOnlineMap : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DefaultMapPluginGlobalSettings> m_settings;

    static std::unique_ptr<Engine> engine(const QString &mapId = QStringLiteral("main"))
    {
        return std::make_unique<Engine>(QVariantMap{{QStringLiteral("mapId"), mapId}});
    }

    static TileMapSnapshot onlineMap()
    {
        TileMapSnapshot map;
        map.valid = true;
        map.mapType = TileMapSnapshot::MT_Online;
        map.mapFilePath = QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}.png");
        return map;
    }

    // The pass in which the engine's provider thread serves a request of the current version.
    static TestTileProvider::PassRecord passServingRequest(Engine *engine)
    {
        auto *provider = qobject_cast<TestTileProvider *>(engine->fetcher()->providerThread());
        if (!provider)
            return {};
        const GeoTileSpec spec(QStringLiteral("genericonlinemap"), 0, 3, 1, 1, engine->tileVersion());
        std::unique_ptr<GeoTiledMapReply> reply(engine->fetcher()->getTileImage(spec));
        if (!QTest::qWaitFor([&reply]() { return reply->isFinished(); }, 20000))
            return {};
        const QList<TestTileProvider::PassRecord> passes = provider->passes();
        for (auto pass = passes.crbegin(); pass != passes.crend(); ++pass) {
            if (pass->hasRequest && pass->request.spec == spec)
                return *pass;
        }
        return {};
    }

    static void expectVersion(Engine *engine, int version)
    {
        QCOMPARE(engine->tileVersion(), version);
        QCOMPARE(engine->cache()->tileVersion(), version);
        QCOMPARE(engine->fetcher()->tileVersion(), version);
        QCOMPARE(Engine::currentTileVersion(), version);
    }

private slots:
    void initTestCase()
    {
        m_settings = std::make_unique<DefaultMapPluginGlobalSettings>();
        Engine::setGlobalSettings(m_settings.get());
    }

    void firstOperationGivesVersionOne()
    {
        QCOMPARE(Engine::currentTileVersion(), 0);
        auto main = engine();
        QCOMPARE(main->tileVersion(), -1);
        QCOMPARE(main->cache()->tileVersion(), -1);
        QCOMPARE(main->fetcher()->tileVersion(), -1);
        QSignalSpy versions(main.get(), &GeoTiledMappingEngine::tileVersionChanged);
        main->setMap(onlineMap(), TileStyleSnapshot(), {});
        expectVersion(main.get(), 1);
        QCOMPARE(versions.count(), 1);
    }

    void versionSharedByEngines()
    {
        auto main = engine(QStringLiteral("main"));
        auto overlay = engine(QStringLiteral("overlay"));
        const int start = Engine::currentTileVersion();
        main->setMap(onlineMap(), TileStyleSnapshot(), {});
        expectVersion(main.get(), start + 1);
        overlay->setMap(onlineMap(), TileStyleSnapshot(), {});
        expectVersion(overlay.get(), start + 2);
        main->reloadStyle();
        expectVersion(main.get(), start + 3);
        QCOMPARE(overlay->tileVersion(), start + 2);
    }

    void everyOperationRaisesTheVersion_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("mapAfter");
        QTest::newRow("set map") << "setMap" << true;
        QTest::newRow("set the same style again") << "setStyle" << true;
        QTest::newRow("unload") << "unloadMap" << false;
        QTest::newRow("reload style") << "reloadStyle" << true;
        QTest::newRow("reload map") << "reloadMap" << true;
    }
    void everyOperationRaisesTheVersion()
    {
        QFETCH(QString, operation);
        QFETCH(bool, mapAfter);
        auto main = engine();
        main->setMap(onlineMap(), TileStyleSnapshot(), {});
        const int before = Engine::currentTileVersion();
        QSignalSpy versions(main.get(), &GeoTiledMappingEngine::tileVersionChanged);
        const std::map<QString, std::function<void()>> operations{
            {QStringLiteral("setMap"), [&]() { main->setMap(onlineMap(), TileStyleSnapshot(), {}); }},
            {QStringLiteral("setStyle"), [&]() { main->setStyle(TileStyleSnapshot()); }},
            {QStringLiteral("unloadMap"), [&]() { main->unloadMap(); }},
            {QStringLiteral("reloadStyle"), [&]() { main->reloadStyle(); }},
            {QStringLiteral("reloadMap"), [&]() { main->reloadMap(); }},
        };
        operations.at(operation)();
        QCOMPARE(versions.count(), 1);
        QCOMPARE(versions.first().first().toInt(), before + 1);
        QCOMPARE(main->tileVersion(), before + 1);
        if (mapAfter) {
            QCOMPARE(main->cache()->tileVersion(), before + 1);
            QCOMPARE(main->fetcher()->tileVersion(), before + 1);
        }
        QCOMPARE(main->cache()->hasMap(), mapAfter);
        QCOMPARE(main->fetcher()->currentMap().valid, mapAfter);
    }

    void operationsWithoutMapStillRaise()
    {
        auto main = engine();
        const int before = Engine::currentTileVersion();
        main->reloadMap();
        main->reloadStyle();
        QCOMPARE(main->tileVersion(), before + 2);
        QCOMPARE(main->cache()->tileVersion(), before + 2);
        QCOMPARE(main->fetcher()->tileVersion(), before + 2);
        QVERIFY(!main->cache()->hasMap());
    }

    void operationsCancelPendingReplies()
    {
        auto main = engine();
        main->setMap(onlineMap(), TileStyleSnapshot(), {});
        const GeoTileSpec spec(QStringLiteral("genericonlinemap"), 0, 3, 1, 1, main->tileVersion());
        std::unique_ptr<GeoTiledMapReply> reply(main->fetcher()->getTileImage(spec));
        QCOMPARE(main->fetcher()->requestQueue()->count(), 1);
        main->setStyle(TileStyleSnapshot());
        QVERIFY(reply->isFinished());
        QCOMPARE(reply->error(), GeoTiledMapReply::RE_NoError);
        QCOMPARE(main->fetcher()->requestQueue()->count(), 0);
    }

    void construction()
    {
        m_settings->set_tileSize(512);
        auto main = engine();
        m_settings->set_tileSize(256);
        QCOMPARE(main->tileSize(), QSize(512, 512));
        QCOMPARE(main->getMapId(), QStringLiteral("main"));
        QVERIFY(main->getCopyright().isEmpty());
        const GeoCameraCapabilities capabilities = main->cameraCapabilities();
        QCOMPARE(capabilities.minimumZoomLevel(), 0.0);
        QCOMPARE(capabilities.maximumZoomLevel(), 22.0);
        QCOMPARE(capabilities.maximumTilt(), 89.0);
        QCOMPARE(capabilities.minimumFieldOfView(), 1.0);
        QCOMPARE(capabilities.maximumFieldOfView(), 179.0);
        QCOMPARE(capabilities.tileSize(), 512);
        QVERIFY(capabilities.supportsBearing() && capabilities.supportsRolling() && capabilities.supportsTilting());
        QCOMPARE(main->supportedMapTypes().size(), 1);
        QCOMPARE(main->supportedMapTypes().first().style(), GeoMapType::MS_NoMap);
        QCOMPARE(main->activeMapId(), 0);
        QVERIFY(main->fetcher());
        QVERIFY(main->cache());
    }

    void announcements_data()
    {
        QTest::addColumn<QVariantMap>("parameters");
        QTest::addColumn<QString>("mapId");
        QTest::newRow("main") << QVariantMap{{QStringLiteral("mapId"), QStringLiteral("main")}} << "main";
        QTest::newRow("overlay") << QVariantMap{{QStringLiteral("mapId"), QStringLiteral("overlay")}} << "overlay";
        QTest::newRow("no map id") << QVariantMap() << "";
    }
    void announcements()
    {
        QFETCH(QVariantMap, parameters);
        QFETCH(QString, mapId);
        QCoreApplication::sendPostedEvents();
        EngineEventRecorder recorder;
        qApp->installEventFilter(&recorder);
        GeoServiceFactory::Error error = GeoServiceFactory::SE_LoaderError;
        QString errorString = QStringLiteral("stale");
        auto *created = new Engine(parameters, &error, &errorString);
        QCOMPARE(error, GeoServiceFactory::SE_NoError);
        QVERIFY(errorString.isEmpty());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(recorder.entries.size(), 1);
        QCOMPARE(recorder.entries.at(0).engine, created);
        QCOMPARE(recorder.entries.at(0).destroyed, false);
        QCOMPARE(recorder.entries.at(0).mapId, mapId);
        delete created;
        QCoreApplication::sendPostedEvents();
        qApp->removeEventFilter(&recorder);
        QCOMPARE(recorder.entries.size(), 2);
        QCOMPARE(recorder.entries.at(1).engine, nullptr);
        QCOMPARE(recorder.entries.at(1).destroyed, true);
        QCOMPARE(recorder.entries.at(1).mapId, mapId);
    }

    void recordsAreSnapshotAndGuarded()
    {
        auto main = engine();
        auto *map = MapFileObject::create(MapFileObject::MapType_WMS);
        map->set_dbRowId(17);
        map->set_mapFilePath(QStringLiteral("http://127.0.0.1:9/wms?b={minlon}"));
        map->set_userAgent(QStringLiteral("Agent/1"));
        map->set_mapProjection(MapFileObject::EPSG_900913);
        map->set_minZoom(3);
        map->set_maxZoom(9);
        auto *style = MapStyleObject::createDefaultStyle();
        style->set_dbRowId(5);
        main->setMap(map, style, {map});
        QCOMPARE(main->getCurrentMap(), map);
        QCOMPARE(main->getCurrentStyle(), style);

        const TileMapSnapshot taken = main->fetcher()->currentMap();
        QVERIFY(taken.valid);
        QCOMPARE(taken.dbRowId, 17);
        QCOMPARE(taken.mapType, int(TileMapSnapshot::MT_WMS));
        QCOMPARE(taken.mapFilePath, map->mapFilePath());
        QCOMPARE(taken.userAgent, QStringLiteral("Agent/1"));
        QCOMPARE(taken.mapProjection, int(TileMapSnapshot::MP_EPSG_900913));
        QCOMPARE(taken.minZoom, 3);
        QCOMPARE(taken.maxZoom, 9);
        QCOMPARE(main->fetcher()->currentStyle().cacheStyleId(), 5);

        map->set_userAgent(QStringLiteral("Changed/2"));
        QCOMPARE(main->fetcher()->currentMap().userAgent, QStringLiteral("Agent/1"));

        delete style;
        QCOMPARE(main->getCurrentStyle(), nullptr);
        delete map;
        QCOMPARE(main->getCurrentMap(), nullptr);
        QVERIFY(main->fetcher()->currentMap().valid);

        main->unloadMap();
        QVERIFY(!main->fetcher()->currentMap().valid);
    }

    void reloadsTakeTheRecordsAnew()
    {
        auto main = engine();
        main->fetcher()->setProviderClass(TileMapSnapshot::MT_Sqlite_MBTiles,
                                          TileProviderClass::of<TestTileProvider>());
        auto *map = MapFileObject::create(MapFileObject::MapType_Sqlite_MBTiles);
        map->set_dbRowId(3);
        map->set_mapFilePath(QStringLiteral("a.mbtiles"));
        map->set_flags2({{QStringLiteral("magnitude"), 100}});
        auto *style = MapStyleObject::createDefaultStyle();
        style->set_dbRowId(4);
        style->set_filename(QStringLiteral("a.xml"));
        main->setMap(map, style, {map});

        // Edits of the shown records reach the provider at the reloads, not before.
        map->set_flags2({{QStringLiteral("magnitude"), 150}});
        style->set_filename(QStringLiteral("b.xml"));
        TestTileProvider::PassRecord pass = passServingRequest(main.get());
        QCOMPARE(pass.map.flags2.value(QStringLiteral("magnitude")).toInt(), 100);
        QCOMPARE(pass.style.filename, QStringLiteral("a.xml"));
        main->reloadMap();
        pass = passServingRequest(main.get());
        QCOMPARE(pass.map.flags2.value(QStringLiteral("magnitude")).toInt(), 150);
        QVERIFY(!pass.mapChanged);
        QCOMPARE(pass.style.filename, QStringLiteral("a.xml"));
        QCOMPARE(main->fetcher()->currentMap().flags2.value(QStringLiteral("magnitude")).toInt(), 150);
        main->reloadStyle();
        pass = passServingRequest(main.get());
        QCOMPARE(pass.style.filename, QStringLiteral("b.xml"));
        QCOMPARE(main->fetcher()->currentStyle().filename, QStringLiteral("b.xml"));
        const QList<TestTileProvider::PassRecord> passes =
            qobject_cast<TestTileProvider *>(main->fetcher()->providerThread())->passes();
        QVERIFY(std::any_of(passes.cbegin(), passes.cend(), [](const TestTileProvider::PassRecord &taken) {
            return taken.styleChanged && taken.style.filename == QLatin1String("b.xml");
        }));

        // Deleted records: the last snapshots stay.
        delete map;
        delete style;
        main->reloadMap();
        main->reloadStyle();
        pass = passServingRequest(main.get());
        QVERIFY(pass.map.valid);
        QCOMPARE(pass.map.dbRowId, 3);
        QCOMPARE(pass.map.flags2.value(QStringLiteral("magnitude")).toInt(), 150);
        QVERIFY(pass.style.valid);
        QCOMPARE(pass.style.filename, QStringLiteral("b.xml"));
    }

    void withoutSettingsDefaultsApply()
    {
        Engine::setGlobalSettings(nullptr);
        auto main = engine();
        QCOMPARE(main->tileSize(), QSize(256, 256));
        QCOMPARE(main->cache()->maxMemoryUsage(), 4194304);
        main->setMap(onlineMap(), TileStyleSnapshot(), {});
        Engine::setGlobalSettings(m_settings.get());
    }

    void settingsDeletedWhileEngineLives()
    {
        auto settings = std::make_unique<DefaultMapPluginGlobalSettings>();
        settings->set_limitMapsToZoomLevels(true);
        Engine::setGlobalSettings(settings.get());
        auto main = engine();
        main->setMap(onlineMap(), TileStyleSnapshot(), {});
        settings.reset();
        QCOMPARE(Engine::globalSettings(), DefaultMapPluginGlobalSettings::instance());
        const GeoTileSpec spec(QStringLiteral("genericonlinemap"), 0, 25, 0, 0, main->tileVersion());
        std::unique_ptr<GeoTiledMapReply> reply(main->fetcher()->getTileImage(spec));
        QVERIFY(reply);
        main->fetcher()->cancelAllRequests();
        Engine::setGlobalSettings(m_settings.get());
    }

    void copyrightsOncePerMapId()
    {
        auto main = engine();
        std::unique_ptr<GeoTiledMap> map(main->createMap());
        QVERIFY(qobject_cast<QGeoTiledMapGenericOnlineMap *>(map.get()));
        QSignalSpy copyrights(map.get(), &GeoTiledMap::copyrightsChanged);
        const QString plugin = QStringLiteral("genericonlinemap");
        map->setVisibleTiles({});
        QCOMPARE(copyrights.count(), 0);
        map->setVisibleTiles({GeoTileSpec(plugin, 0, 2, 0, 0, main->tileVersion())});
        QCOMPARE(copyrights.count(), 1);
        QVERIFY(copyrights.first().first().toString().isEmpty());
        map->setVisibleTiles({GeoTileSpec(plugin, 0, 2, 1, 0, main->tileVersion())});
        QCOMPARE(copyrights.count(), 1);
    }

    void factoryAndRegistration()
    {
        QGeoServiceProviderFactoryGenericOnlineMap factory;
        QCOMPARE(factory.name(), QStringLiteral("genericonlinemap"));
        QCOMPARE(factory.version(), 100);
        const QJsonObject meta = QGeoServiceProviderFactoryGenericOnlineMap::metaData();
        QCOMPARE(meta.value(QStringLiteral("Provider")).toString(), QStringLiteral("genericonlinemap"));
        QCOMPARE(meta.value(QStringLiteral("Version")).toInt(), 100);
        QCOMPARE(meta.value(QStringLiteral("Features")).toArray().first().toString(),
                 QStringLiteral("OnlineMappingFeature"));

        QVERIFY(registerGenericOnlineMapPlugin());
        QVERIFY(GeoServiceRegistry::hasFactory(QStringLiteral("genericonlinemap")));
        GeoServiceFactory::Error error = GeoServiceFactory::SE_LoaderError;
        std::unique_ptr<GeoTiledMappingEngine> created(GeoServiceRegistry::createMappingEngine(
            QStringLiteral("genericonlinemap"), {{QStringLiteral("mapId"), QStringLiteral("overlay")}}, &error));
        QCOMPARE(error, GeoServiceFactory::SE_NoError);
        auto *typed = qobject_cast<Engine *>(created.get());
        QVERIFY(typed);
        QCOMPARE(typed->getMapId(), QStringLiteral("overlay"));
        GeoServiceRegistry::unregisterFactory(QStringLiteral("genericonlinemap"));
    }
};

QTEST_MAIN(TestQGeoTiledMappingManagerEngineGenericOnlineMap)
#include "tst_qgeotiledmappingmanagerenginegenericonlinemap.moc"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "numberedtiles.h"
#include "platform/location/geoserviceregistry.h"
#include "platform/location/geotiledmap.h"
#include "support/testwait.h"
#include "testtileengine.h"

namespace {

GeoTileSpec spec(int x, int version = 1)
{
    return GeoTileSpec(QStringLiteral("testtiles"), 1, 4, x, 2, version);
}

// Counts the copyright evaluations the engine's maps receive.
class CountingMap : public GeoTiledMap
{
public:
    using GeoTiledMap::GeoTiledMap;
    int evaluations = 0;

protected:
    void evaluateCopyrights(const QSet<GeoTileSpec> &visibleTiles) override
    {
        ++evaluations;
        emit copyrightsChanged(QString::number(visibleTiles.size()));
    }
};

} // namespace

// The bookkeeping between maps, fetcher and cache, the tile version, and the registry.
class TestGeoTiledMappingEngine : public QObject
{
    Q_OBJECT
private slots:
    void twoMapsShareOneRequest()
    {
        TestTileEngine engine;
        engine.fetcher()->mode = TestTileFetcher::M_Manual;
        GeoTiledMap first(&engine);
        GeoTiledMap second(&engine);
        first.setVisibleTiles({spec(1), spec(2)});
        second.setVisibleTiles({spec(2), spec(3)});
        TRY_COMPARE(engine.fetcher()->activeCount(), 3);
        QCoreApplication::processEvents();
        QCOMPARE(engine.fetcher()->asked.size(), 3);

        // Spec 2 is still wanted by the second map: not cancelled.
        first.setVisibleTiles({spec(1)});
        QVERIFY(engine.fetcher()->isActive(spec(2)));
        second.setVisibleTiles({spec(3)});
        QVERIFY(!engine.fetcher()->isActive(spec(2)));
        QCOMPARE(engine.wantedTiles(), (QSet<GeoTileSpec>{spec(1), spec(3)}));
    }

    void finishedTileReachesEveryMapThatWantedIt()
    {
        TestTileEngine engine;
        engine.fetcher()->mode = TestTileFetcher::M_Manual;
        GeoTiledMap first(&engine);
        GeoTiledMap second(&engine);
        QSignalSpy changed(&second, &GeoTiledMap::tilesChanged);
        first.setVisibleTiles({spec(1)});
        second.setVisibleTiles({spec(1)});
        TRY_COMPARE(engine.fetcher()->activeCount(), 1);
        engine.fetcher()->replies.first()->finishWith(NumberedTiles::encoded(spec(1)));
        TRY_COMPARE(first.tileState(spec(1)), GeoTiledMap::TS_Ready);
        QCOMPARE(second.tileState(spec(1)), GeoTiledMap::TS_Ready);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(second.texture(spec(1))->image.pixelColor(10, 10), NumberedTiles::colourOf(spec(1)));
        QCOMPARE(engine.cache()->inserts.size(), 1);
        QCOMPARE(engine.cache()->inserts.first().areas, GeoTileCache::CacheAreas(GeoTileCache::CA_AllCaches));
        QVERIFY(engine.wantedTiles().isEmpty());
    }

    void emptyTileIsInsertedAndDrawsNothing()
    {
        TestTileEngine engine;
        engine.fetcher()->mode = TestTileFetcher::M_EmptyData;
        GeoTiledMap map(&engine);
        map.setVisibleTiles({spec(1)});
        TRY_COMPARE(map.tileState(spec(1)), GeoTiledMap::TS_Empty);
        QCOMPARE(engine.cache()->inserts.size(), 1);
        QVERIFY(engine.cache()->inserts.first().bytes.isEmpty());
        QVERIFY(!map.texture(spec(1)));
    }

    // A drawn tile goes to the cache and to the maps as the image it is, never encoded or
    // decoded on the way; one larger than a tile may be is refused as an encoded one is.
    void drawnImageReachesCacheAndMapsAsItIs_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("a tile") << 256 << true;
        QTest::newRow("four tiles a side") << 1024 << true;
        QTest::newRow("larger") << 1025 << false;
    }
    void drawnImageReachesCacheAndMapsAsItIs()
    {
        QFETCH(int, side);
        QFETCH(bool, accepted);
        TestTileEngine engine;
        engine.fetcher()->mode = TestTileFetcher::M_Manual;
        GeoTiledMap map(&engine);
        QSignalSpy errors(&engine, &GeoTiledMappingEngine::tileError);
        map.setVisibleTiles({spec(1)});
        TRY_COMPARE(engine.fetcher()->activeCount(), 1);
        const QImage drawn = NumberedTiles::image(spec(1), side);
        engine.fetcher()->replies.first()->finishWithImage(drawn);
        if (!accepted) {
            TRY_COMPARE(map.tileState(spec(1)), GeoTiledMap::TS_Failed);
            QCOMPARE(errors.size(), 1);
            QCOMPARE(errors.first().at(1).toString(), QStringLiteral("Tile image larger than 1024 pixels a side"));
            QVERIFY(engine.cache()->inserts.isEmpty());
            return;
        }
        TRY_COMPARE(map.tileState(spec(1)), GeoTiledMap::TS_Ready);
        QCOMPARE(engine.cache()->inserts.size(), 1);
        QVERIFY(engine.cache()->inserts.first().bytes.isEmpty());
        QCOMPARE(engine.cache()->inserts.first().image.cacheKey(), drawn.cacheKey());
        QCOMPARE(map.texture(spec(1))->image.cacheKey(), drawn.cacheKey());
        QVERIFY(errors.isEmpty());
    }

    void errorIsPassedOnAndSignalled()
    {
        TestTileEngine engine;
        engine.fetcher()->mode = TestTileFetcher::M_ParseError;
        GeoTiledMap map(&engine);
        QSignalSpy errors(&engine, &GeoTiledMappingEngine::tileError);
        map.setVisibleTiles({spec(1)});
        TRY_COMPARE(errors.size(), 1);
        QCOMPARE(errors.first().at(0).value<GeoTileSpec>(), spec(1));
        QCOMPARE(errors.first().at(1).toString(), QStringLiteral("bad tile"));
        QCOMPARE(map.tileState(spec(1)), GeoTiledMap::TS_Failed);
        QVERIFY(engine.cache()->inserts.isEmpty());
    }

    void cachedTilesAreNotRequested()
    {
        TestTileEngine engine;
        engine.cache()->preload(spec(1), NumberedTiles::image(spec(1)));
        GeoTiledMap map(&engine);
        map.setVisibleTiles({spec(1), spec(2)});
        QCOMPARE(map.tileState(spec(1)), GeoTiledMap::TS_Ready);
        QCOMPARE(map.requestedTiles(), QSet<GeoTileSpec>{spec(2)});
    }

    void tileVersionSignalsOnlyRealChanges_data()
    {
        QTest::addColumn<QList<int>>("versions");
        QTest::addColumn<int>("signals");
        QTest::newRow("same as now") << QList<int>{1} << 0;
        QTest::newRow("new") << QList<int>{2} << 1;
        QTest::newRow("new twice") << QList<int>{2, 2} << 1;
        QTest::newRow("back and forth") << QList<int>{2, 1} << 2;
    }
    void tileVersionSignalsOnlyRealChanges()
    {
        QFETCH(QList<int>, versions);
        TestTileEngine engine;
        QCOMPARE(engine.tileVersion(), 1);
        QSignalSpy changed(&engine, &GeoTiledMappingEngine::tileVersionChanged);
        for (int version : versions)
            engine.setTileVersion(version);
        QTEST(int(changed.size()), "signals");
    }

    void versionChangeReRequestsAndKeepsOldTextures()
    {
        TestTileEngine engine;
        GeoTiledMap map(&engine);
        map.setVisibleTiles({spec(1), spec(2)});
        TRY_COMPARE(map.tileState(spec(2)), GeoTiledMap::TS_Ready);
        const GeoTileTexturePtr old = map.texture(spec(1));

        engine.fetcher()->mode = TestTileFetcher::M_Manual;
        engine.setTileVersion(2);
        QCOMPARE(map.visibleTiles(), (QSet<GeoTileSpec>{spec(1, 2), spec(2, 2)}));
        QCOMPARE(map.requestedTiles(), (QSet<GeoTileSpec>{spec(1, 2), spec(2, 2)}));
        QCOMPARE(map.tileState(spec(1, 2)), GeoTiledMap::TS_Loading);
        QCOMPARE(map.texture(spec(1, 2)), old);

        TRY_COMPARE(engine.fetcher()->activeCount(), 2);
        for (const QPointer<TestTileReply> &reply : engine.fetcher()->replies) {
            if (!reply)
                continue;
            if (reply->tileSpec() == spec(1, 2))
                reply->finishWith(NumberedTiles::encoded(spec(1, 2)));
            else
                reply->finishWith(QByteArray());
        }
        TRY_COMPARE(map.tileState(spec(1, 2)), GeoTiledMap::TS_Ready);
        QCOMPARE(map.texture(spec(1, 2))->spec.version(), 2);
        TRY_COMPARE(map.tileState(spec(2, 2)), GeoTiledMap::TS_Empty);
        QVERIFY(!map.texture(spec(2, 2)));
    }

    // After a change of version (another map or style), a tile that fails shows nothing of the
    // old version: neither its own old texture nor an old one of a lower zoom stands in.
    void failedTileShowsNothingOfTheOldVersion()
    {
        TestTileEngine engine;
        GeoTiledMap map(&engine);
        const GeoTileSpec parent = spec(1).ancestor(1);
        map.setVisibleTiles({parent});
        TRY_COMPARE(map.tileState(parent), GeoTiledMap::TS_Ready);
        map.setVisibleTiles({spec(1)});
        TRY_COMPARE(map.tileState(spec(1)), GeoTiledMap::TS_Ready);
        int levels = 0;
        QCOMPARE(map.ancestorTexture(spec(1), &levels)->spec, parent);
        QCOMPARE(levels, 1);

        engine.fetcher()->mode = TestTileFetcher::M_ParseError;
        engine.setTileVersion(2);
        TRY_COMPARE(map.tileState(spec(1, 2)), GeoTiledMap::TS_Failed);
        QVERIFY(!map.texture(spec(1, 2)));
        QVERIFY(!map.ancestorTexture(spec(1, 2), &levels));
        QVERIFY(!map.standInTexture(spec(1, 2), &levels));

        // A lower zoom of the new version stands in.
        engine.cache()->preload(parent.withVersion(2), NumberedTiles::image(parent));
        QCOMPARE(map.ancestorTexture(spec(1, 2), &levels)->spec, parent.withVersion(2));
    }

    // After a change of how the cache serves tiles (night mode) the map shows what the cache
    // gives now, with the same version and no new request for tiles the cache holds.
    void refreshTakesTilesAgainFromTheCache()
    {
        TestTileEngine engine;
        engine.cache()->preload(spec(1), NumberedTiles::image(spec(1)));
        GeoTiledMap map(&engine);
        map.setVisibleTiles({spec(1), spec(2)});
        TRY_COMPARE(map.tileState(spec(2)), GeoTiledMap::TS_Ready);
        const GeoTileTexturePtr before = map.texture(spec(1));
        const int fetched = engine.fetcher()->replies.size();

        QImage inverted = NumberedTiles::image(spec(1));
        inverted.invertPixels();
        engine.cache()->preload(spec(1), inverted);
        QSignalSpy changed(&map, &GeoTiledMap::tilesChanged);
        map.refreshTextures();
        QVERIFY(changed.count() >= 1);
        QVERIFY(map.texture(spec(1)) != before);
        QCOMPARE(map.texture(spec(1))->image, inverted);
        QCOMPARE(map.tileState(spec(1)), GeoTiledMap::TS_Ready);
        QCOMPARE(map.tileVersion(), 1);
        QCOMPARE(map.tileState(spec(2)), GeoTiledMap::TS_Ready);
        QVERIFY(map.requestedTiles().isEmpty());
        QCOMPARE(engine.fetcher()->replies.size(), fetched);
    }

    void copyrightsEvaluatedWhenTilesAppear()
    {
        TestTileEngine engine;
        engine.fetcher()->mode = TestTileFetcher::M_Manual;
        CountingMap map(&engine);
        QSignalSpy copyrights(&map, &GeoTiledMap::copyrightsChanged);
        map.setVisibleTiles({spec(1), spec(2)});
        QCOMPARE(map.evaluations, 1);
        map.setVisibleTiles({spec(1)});
        QCOMPARE(map.evaluations, 1);
        map.setVisibleTiles({spec(1), spec(3)});
        QCOMPARE(map.evaluations, 2);
        QCOMPARE(copyrights.last().at(0).toString(), QStringLiteral("2"));
    }

    void destroyedMapReleasesItsTiles()
    {
        TestTileEngine engine;
        engine.fetcher()->mode = TestTileFetcher::M_Manual;
        auto *map = new GeoTiledMap(&engine);
        map->setVisibleTiles({spec(1)});
        TRY_COMPARE(engine.fetcher()->activeCount(), 1);
        delete map;
        QCOMPARE(engine.fetcher()->activeCount(), 0);
        QVERIFY(engine.wantedTiles().isEmpty());
        QCOMPARE(engine.fetcher()->replies.first()->abortCount, 1);
    }

    void fetcherAndCacheAreSetOnceAndDieWithTheEngine()
    {
        auto *engine = new TestTileEngine;
        QPointer<GeoTileFetcher> fetcher = engine->tileFetcher();
        QPointer<GeoTileCache> cache = engine->tileCache();
        QCOMPARE(engine->cache()->initCount, 1);
        auto *spareFetcher = new TestTileFetcher(engine);
        QTest::ignoreMessage(QtWarningMsg, "engine: the tile fetcher can be set once only");
        engine->setTileFetcher(spareFetcher);
        QTest::ignoreMessage(QtWarningMsg, "engine: the tile cache can be set once only");
        TestTileCache spareCache;
        engine->setTileCache(&spareCache);
        QCOMPARE(engine->tileFetcher(), fetcher.data());
        QCOMPARE(engine->tileCache(), cache.data());
        delete engine;
        QVERIFY(!fetcher);
        QVERIFY(!cache);
    }

    void registryCreatesEnginesByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantMap>("parameters");
        QTest::addColumn<int>("error");
        QTest::newRow("registered") << "registrytest" << QVariantMap{{"mapId", "main"}}
                                    << int(GeoServiceFactory::SE_NoError);
        QTest::newRow("unknown name") << "nothing" << QVariantMap() << int(GeoServiceFactory::SE_NotSupportedError);
        QTest::newRow("factory refuses") << "registrytest" << QVariantMap{{"fail", true}}
                                         << int(GeoServiceFactory::SE_MissingRequiredParameterError);
    }
    void registryCreatesEnginesByName()
    {
        QFETCH(QString, name);
        QFETCH(QVariantMap, parameters);
        QFETCH(int, error);
        GeoServiceRegistry::registerFactory(std::make_unique<TestTileFactory>(QStringLiteral("registrytest"), 100));
        GeoServiceFactory::Error reported = GeoServiceFactory::SE_LoaderError;
        QString text = QStringLiteral("unset");
        std::unique_ptr<GeoTiledMappingEngine> engine(
            GeoServiceRegistry::createMappingEngine(name, parameters, &reported, &text));
        QCOMPARE(int(reported), error);
        QCOMPARE(bool(engine), error == GeoServiceFactory::SE_NoError);
        QCOMPARE(text.isEmpty(), error == GeoServiceFactory::SE_NoError);
        if (engine) {
            QCOMPARE(engine->pluginName(), name);
            QCOMPARE(engine->parameters(), parameters);
        }
        GeoServiceRegistry::unregisterFactory(QStringLiteral("registrytest"));
    }

    void registryKeepsTheHighestVersion()
    {
        QVERIFY(
            GeoServiceRegistry::registerFactory(std::make_unique<TestTileFactory>(QStringLiteral("versioned"), 100)));
        QVERIFY(
            !GeoServiceRegistry::registerFactory(std::make_unique<TestTileFactory>(QStringLiteral("versioned"), 99)));
        QCOMPARE(GeoServiceRegistry::factoryVersion(QStringLiteral("versioned")), 100);
        QVERIFY(
            GeoServiceRegistry::registerFactory(std::make_unique<TestTileFactory>(QStringLiteral("versioned"), 101)));
        QCOMPARE(GeoServiceRegistry::factoryVersion(QStringLiteral("versioned")), 101);
        GeoServiceRegistry::unregisterFactory(QStringLiteral("versioned"));
        QVERIFY(!GeoServiceRegistry::hasFactory(QStringLiteral("versioned")));
        QCOMPARE(GeoServiceRegistry::factoryVersion(QStringLiteral("versioned")), -1);
    }
};

QTEST_MAIN(TestGeoTiledMappingEngine)
#include "tst_geotiledmappingengine.moc"

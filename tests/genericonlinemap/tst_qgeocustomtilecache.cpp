#include <QRegularExpression>
#include <QTest>

#include <memory>

#include "genericonlinemap/defaultmappluginglobalsettings.h"
#include "genericonlinemap/qgeocustomtilecache.h"
#include "support/testimages.h"

// The memory tile cache: cost limits, version and map gating, night mode, undecodable records.
class TestQGeoCustomTileCache : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DefaultMapPluginGlobalSettings> m_settings;

    static GeoTileSpec spec(int version, int x = 0)
    {
        return GeoTileSpec(QStringLiteral("genericonlinemap"), 0, 2, x, 1, version);
    }

    static TileMapSnapshot onlineMap()
    {
        TileMapSnapshot map;
        map.valid = true;
        map.dbRowId = 4;
        map.mapType = TileMapSnapshot::MT_Online;
        return map;
    }

    std::unique_ptr<QGeoCustomTileCache> cacheWithMap(int version = 5)
    {
        auto cache = std::make_unique<QGeoCustomTileCache>(m_settings.get());
        cache->setMap(onlineMap(), TileStyleSnapshot(), version, {});
        return cache;
    }

private slots:
    void init() { m_settings = std::make_unique<DefaultMapPluginGlobalSettings>(); }
    void cleanup() { m_settings.reset(); }

    void limitsFromSettings_data()
    {
        QTest::addColumn<int>("tileSide");
        QTest::addColumn<int>("memoryTiles");
        QTest::addColumn<int>("textureTiles");
        QTest::addColumn<int>("memoryLimit");
        QTest::addColumn<int>("textureLimit");
        QTest::newRow("defaults") << 256 << 16 << 16 << 4194304 << 4194304;
        QTest::newRow("bigger tiles") << 512 << 16 << 8 << 16777216 << 8388608;
        QTest::newRow("no textures") << 256 << 4 << 0 << 1048576 << 0;
    }
    void limitsFromSettings()
    {
        QFETCH(int, tileSide);
        QFETCH(int, memoryTiles);
        QFETCH(int, textureTiles);
        QFETCH(int, memoryLimit);
        QFETCH(int, textureLimit);
        m_settings->set_mapsforgeTileSize(tileSide);
        m_settings->set_mapViewMaxMemorySize(memoryTiles);
        m_settings->set_mapViewMaxTextureMemorySize(textureTiles);
        QGeoCustomTileCache cache(m_settings.get());
        QCOMPARE(cache.maxMemoryUsage(), memoryLimit);
        QCOMPARE(cache.maxTextureUsage(), textureLimit);
        cache.setMinTextureUsage(1000);
        QCOMPARE(cache.minTextureUsage(), 1000);
        QCOMPARE(cache.maxTextureUsage(), textureLimit + 1000);
        QCOMPARE(cache.costStrategyMemory(), GeoTileCache::CS_ByteSize);
        QCOMPARE(cache.maxDiskUsage(), 0);
    }

    void costsAreBytes()
    {
        auto cache = cacheWithMap();
        const QByteArray bytes = solidPng(Qt::red);
        cache->insert(spec(5), bytes, QStringLiteral("png"));
        QCOMPARE(cache->memoryUsage(), bytes.size());
        QCOMPARE(cache->textureUsage(), 0);
        QVERIFY(cache->get(spec(5)));
        QCOMPARE(cache->textureUsage(), 256 * 256 * 4);
    }

    // A drawn tile is charged its image's bytes in the memory tier and handed to the texture
    // tier as it is, without a decode.
    void drawnImageCostsItsBytes()
    {
        auto cache = cacheWithMap();
        QImage image(256, 256, QImage::Format_ARGB32);
        image.fill(Qt::red);
        cache->insertImage(spec(5), image);
        QCOMPARE(cache->memoryUsage(), 256 * 256 * 4);
        QCOMPARE(cache->textureUsage(), 0);
        const GeoTileTexturePtr texture = cache->get(spec(5));
        QVERIFY(texture);
        QCOMPARE(texture->image.cacheKey(), image.cacheKey());
        QCOMPARE(cache->textureUsage(), 256 * 256 * 4);
    }

    void memoryLimitEvictsDrawnImages()
    {
        m_settings->set_mapViewMaxMemorySize(1);
        m_settings->set_mapsforgeTileSize(8);
        auto cache = cacheWithMap();
        QCOMPARE(cache->maxMemoryUsage(), 256);
        QImage tile(8, 8, QImage::Format_ARGB32);
        tile.fill(Qt::blue);
        cache->insertImage(spec(5, 0), tile);
        cache->insertImage(spec(5, 1), tile);
        QCOMPARE(cache->memoryCount(), 1);
        QCOMPARE(cache->memoryUsage(), 256);
        QImage larger(9, 8, QImage::Format_ARGB32);
        larger.fill(Qt::blue);
        cache->insertImage(spec(5, 2), larger);
        QCOMPARE(cache->memoryCount(), 1);
        QVERIFY(cache->memoryUsage() <= cache->maxMemoryUsage());
    }

    void memoryLimitEvicts()
    {
        m_settings->set_mapViewMaxMemorySize(1);
        m_settings->set_mapsforgeTileSize(8);
        auto cache = cacheWithMap();
        QCOMPARE(cache->maxMemoryUsage(), 256);
        cache->insert(spec(5, 0), QByteArray(200, 'a'), QString());
        cache->insert(spec(5, 1), QByteArray(200, 'b'), QString());
        QCOMPARE(cache->memoryCount(), 1);
        QCOMPARE(cache->memoryUsage(), 200);
        cache->insert(spec(5, 2), QByteArray(300, 'c'), QString());
        QCOMPARE(cache->memoryCount(), 1);
    }

    void gating_data()
    {
        QTest::addColumn<bool>("withMap");
        QTest::addColumn<int>("insertVersion");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("areas");
        QTest::addColumn<bool>("found");
        const QByteArray image = solidPng(Qt::blue);
        QTest::newRow("current version") << true << 5 << image << int(GeoTileCache::CA_AllCaches) << true;
        QTest::newRow("memory area only") << true << 5 << image << int(GeoTileCache::CA_MemoryCache) << true;
        QTest::newRow("disk area only: no disk tier") << true << 5 << image << int(GeoTileCache::CA_DiskCache) << false;
        QTest::newRow("older version") << true << 4 << image << int(GeoTileCache::CA_AllCaches) << false;
        QTest::newRow("empty data") << true << 5 << QByteArray() << int(GeoTileCache::CA_AllCaches) << false;
        QTest::newRow("no map") << false << 5 << image << int(GeoTileCache::CA_AllCaches) << false;
    }
    void gating()
    {
        QFETCH(bool, withMap);
        QFETCH(int, insertVersion);
        QFETCH(QByteArray, bytes);
        QFETCH(int, areas);
        QFETCH(bool, found);
        // The same gates for the tile encoded and as drawn.
        for (const bool drawn : {false, true}) {
            auto cache = withMap ? cacheWithMap(5) : std::make_unique<QGeoCustomTileCache>(m_settings.get());
            if (drawn)
                cache->insertImage(spec(insertVersion), QImage::fromData(bytes), GeoTileCache::CacheAreas(areas));
            else
                cache->insert(spec(insertVersion), bytes, QStringLiteral("png"), GeoTileCache::CacheAreas(areas));
            QCOMPARE(cache->memoryCount(), found ? 1 : 0);
            QCOMPARE(bool(cache->get(spec(insertVersion))), found);
        }
    }

    void newVersionHidesAndEmptiesEverything_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("set map") << "setMap";
        QTest::newRow("set style") << "setStyle";
        QTest::newRow("reload style") << "clearStyleCache";
        QTest::newRow("reload map") << "clearCache";
        QTest::newRow("unload") << "unloadMap";
    }
    void newVersionHidesAndEmptiesEverything()
    {
        QFETCH(QString, operation);
        auto cache = cacheWithMap(5);
        cache->insert(spec(5), solidPng(Qt::green), QStringLiteral("png"));
        QVERIFY(cache->get(spec(5)));
        QCOMPARE(cache->textureCount(), 1);

        if (operation == QLatin1String("setMap"))
            QVERIFY(cache->setMap(onlineMap(), TileStyleSnapshot(), 6, {}).isEmpty());
        else if (operation == QLatin1String("setStyle"))
            QVERIFY(cache->setStyle(TileStyleSnapshot(), 6).isEmpty());
        else if (operation == QLatin1String("clearStyleCache"))
            cache->clearStyleCache(6);
        else if (operation == QLatin1String("clearCache"))
            cache->clearCache(6);
        else
            cache->unloadMap(6);

        QCOMPARE(cache->memoryCount(), 0);
        QCOMPARE(cache->textureCount(), 0);
        QVERIFY(!cache->get(spec(5)));
        cache->insert(spec(6), solidPng(Qt::green), QStringLiteral("png"));
        QCOMPARE(bool(cache->get(spec(6))), operation != QLatin1String("unloadMap"));
    }

    void olderVersionNotReturnedFromTextures()
    {
        auto cache = cacheWithMap(5);
        cache->insert(spec(5), solidPng(Qt::green), QStringLiteral("png"));
        QVERIFY(cache->get(spec(5)));
        QVERIFY(!cache->get(spec(4)));
    }

    void nightModeInvertsCopies()
    {
        auto cache = cacheWithMap();
        cache->insert(spec(5), solidPng(QColor(200, 100, 50)), QStringLiteral("png"));
        const GeoTileTexturePtr day = cache->get(spec(5));
        QVERIFY(day);
        QCOMPARE(day->image.pixel(10, 10), qRgb(200, 100, 50));

        m_settings->set_nightModeEnabled(true);
        const GeoTileTexturePtr night = cache->get(spec(5));
        QVERIFY(night);
        QVERIFY(night != day);
        QCOMPARE(night->spec, spec(5));
        QCOMPARE(night->image.pixel(10, 10), qRgb(55, 155, 205));
        QCOMPARE(day->image.pixel(10, 10), qRgb(200, 100, 50));

        m_settings->set_nightModeEnabled(false);
        QCOMPARE(cache->get(spec(5)), day);
    }

    void nightModeInvertsEachTextureOnce()
    {
        auto cache = cacheWithMap();
        cache->insert(spec(5), solidPng(QColor(200, 100, 50, 128)), QStringLiteral("png"));
        const GeoTileTexturePtr day = cache->get(spec(5));
        QVERIFY(day);
        const int memoryCount = cache->memoryCount();
        const int textureCount = cache->textureCount();
        const int dayUsage = cache->textureUsage();
        QCOMPARE(cache->inversionCount(), 0);

        m_settings->set_nightModeEnabled(true);
        GeoTileTexturePtr night;
        for (int i = 0; i < 1000; ++i)
            night = cache->get(spec(5));
        QCOMPARE(cache->inversionCount(), 1);
        QVERIFY(night && night != day);
        const QColor inverted = night->image.pixelColor(10, 10);
        QCOMPARE(inverted.alpha(), 128);
        QCOMPARE(day->image.pixelColor(10, 10).alpha(), 128);
        QVERIFY2(qAbs(inverted.red() - 55) <= 1 && qAbs(inverted.green() - 155) <= 1
                     && qAbs(inverted.blue() - 205) <= 1,
                 qPrintable(inverted.name(QColor::HexArgb)));
        // The copy is charged beside its texture.
        QCOMPARE(cache->textureUsage(), dayUsage + int(night->image.sizeInBytes()));

        // Switching takes effect at the next get, with nothing emptied and nothing made anew.
        m_settings->set_nightModeEnabled(false);
        QCOMPARE(cache->get(spec(5)), day);
        m_settings->set_nightModeEnabled(true);
        QCOMPARE(cache->get(spec(5)), night);
        QCOMPARE(cache->inversionCount(), 1);
        QCOMPARE(cache->memoryCount(), memoryCount);
        QCOMPARE(cache->textureCount(), textureCount);

        // The copy leaves with its texture.
        cache->clearCache(6);
        QCOMPARE(cache->textureUsage(), 0);
        QCOMPARE(cache->textureCount(), 0);
    }

    void nightModeOffNeverInverts()
    {
        auto cache = cacheWithMap();
        cache->insert(spec(5), solidPng(Qt::green), QStringLiteral("png"));
        for (int i = 0; i < 10; ++i)
            QVERIFY(cache->get(spec(5)));
        QCOMPARE(cache->inversionCount(), 0);
        QCOMPARE(cache->get(spec(5))->image.pixel(1, 1), qRgb(0, 255, 0));
    }

    void oversizedImageIsRefusedBeforeDecoding()
    {
        auto cache = cacheWithMap();
        cache->insert(spec(5), blankGreyPng(16000), QStringLiteral("png"));
        QCOMPARE(cache->memoryCount(), 1);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("larger than 1024 pixels a side"));
        QVERIFY(!cache->get(spec(5)));
        QCOMPARE(cache->memoryCount(), 0);
        QCOMPARE(cache->textureUsage(), 0);
        // Four times the tile side is still a tile.
        cache->insert(spec(5, 1), solidPng(Qt::green, 1024), QStringLiteral("png"));
        QVERIFY(cache->get(spec(5, 1)));
    }

    void undecodableRecordIsReportedAndDropped()
    {
        auto cache = cacheWithMap();
        cache->insert(spec(5), QByteArrayLiteral("<html>login</html>"), QString());
        QCOMPARE(cache->memoryCount(), 1);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Problem with tile image from memory cache"));
        QVERIFY(!cache->get(spec(5)));
        QCOMPARE(cache->memoryCount(), 0);
        QVERIFY(!cache->get(spec(5)));
    }

    void clearAllKeepsTiles()
    {
        auto cache = cacheWithMap();
        cache->insert(spec(5), solidPng(Qt::green), QStringLiteral("png"));
        cache->clearAll();
        QCOMPARE(cache->memoryCount(), 1);
    }

    void settingsGoneFallsBackToDefaults()
    {
        auto cache = cacheWithMap();
        m_settings->set_nightModeEnabled(true);
        m_settings.reset();
        cache->insert(spec(5), solidPng(QColor(200, 100, 50)), QStringLiteral("png"));
        const GeoTileTexturePtr texture = cache->get(spec(5));
        QVERIFY(texture);
        QCOMPARE(texture->image.pixel(1, 1), qRgb(200, 100, 50));
    }
};

QTEST_MAIN(TestQGeoCustomTileCache)
#include "tst_qgeocustomtilecache.moc"

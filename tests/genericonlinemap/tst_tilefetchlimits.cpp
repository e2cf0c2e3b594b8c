#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

#include "genericonlinemap/defaultmappluginglobalsettings.h"
#include "genericonlinemap/qgeomapreplygenericonlinemap.h"
#include "genericonlinemap/qgeotiledmappingmanagerenginegenericonlinemap.h"
#include "genericonlinemap/qgeotilefetchergenericonlinemap.h"
#include "platform/location/geotiledmap.h"
#include "support/compressionbomb.h"
#include "support/fakehttpserver.h"
#include "support/fakehttpserverthread.h"
#include "support/peakmemory.h"
#include "support/testimages.h"

Q_DECLARE_METATYPE(FakeHttpResponse)

// Hostile tile servers against the whole engine path: each answer ends as a failed tile
// within the transfer deadline, a map on another server is served meanwhile and the next
// tile of the map once the server has stopped, and the process's peak memory stays
// bounded (the bound allows for the sanitizers' allocator, which keeps freed memory for a
// while).
class TestTileFetchLimits : public QObject
{
    Q_OBJECT

    static constexpr int DEADLINE_MS = 2500;
    static constexpr qint64 MEMORY_BOUND_KB = 64 * 1024;
    static constexpr qint64 BOMB_BYTES = 1024LL * 1024 * 1024;

    std::unique_ptr<DefaultMapPluginGlobalSettings> m_settings;

    static GeoTileSpec spec(int version, int x)
    {
        return GeoTileSpec(QStringLiteral("genericonlinemap"), 0, 6, x, 5, version);
    }

    /// An online map of the server whose root address is root.
    static TileMapSnapshot onlineMap(const QUrl &root)
    {
        TileMapSnapshot map;
        map.valid = true;
        map.dbRowId = 1;
        map.mapType = TileMapSnapshot::MT_Online;
        map.mapFilePath = root.toString() + QStringLiteral("t/{z}/{x}/{y}.png");
        map.minZoom = 0;
        map.maxZoom = 18;
        return map;
    }

    static QByteArray xpm(int side)
    {
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(Qt::green);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "XPM");
        return bytes;
    }

private slots:
    void initTestCase()
    {
        m_settings = std::make_unique<DefaultMapPluginGlobalSettings>();
        QGeoTiledMappingManagerEngineGenericOnlineMap::setGlobalSettings(m_settings.get());
    }

    void hostileServerEndsAsFailedTile_data()
    {
        QTest::addColumn<FakeHttpResponse>("response");
        FakeHttpResponse endless = FakeHttpResponse::ok(QByteArray(), "image/png");
        endless.endlessBody = true;
        QTest::newRow("endless body") << endless;
        FakeHttpResponse large = FakeHttpResponse::ok(QByteArray(), "image/png");
        large.streamedBodySize = 50LL * 1024 * 1024;
        large.sendContentLength = false;
        QTest::newRow("50 MB body") << large;
        FakeHttpResponse announced = FakeHttpResponse::ok(QByteArray(), "image/png");
        announced.streamedBodySize = 50LL * 1024 * 1024;
        QTest::newRow("Content-Length above the limit") << announced;
        QTest::newRow("PNG declaring 16000x16000") << FakeHttpResponse::ok(blankGreyPng(16000), "image/png");
        FakeHttpResponse trickle = FakeHttpResponse::ok(solidPng(Qt::red, 16), "image/png");
        trickle.chunkSize = 1;
        trickle.chunkIntervalMs = 1000;
        QTest::newRow("one byte per second") << trickle;

        // Compressed answers that inflate to a gigabyte.
        QTest::newRow("gzip bomb") << FakeHttpResponse::ok(compressionBomb(BombEncoding::Gzip, BOMB_BYTES), "image/png")
                                          .withHeader("Content-Encoding", "gzip");
        QTest::newRow("deflate bomb") << FakeHttpResponse::ok(compressionBomb(BombEncoding::Deflate, BOMB_BYTES),
                                                              "image/png")
                                             .withHeader("Content-Encoding", "deflate");

        // Heads that are too long (failed at once, however fast they come) or do not end in time.
        FakeHttpResponse longLine = FakeHttpResponse::ok(solidPng(Qt::red, 16), "image/png");
        longLine.paddingHeaderSize = 8 * 1024 * 1024;
        QTest::newRow("8 MB header line") << longLine;
        FakeHttpResponse trickledHead = FakeHttpResponse::ok(solidPng(Qt::red, 16), "image/png");
        trickledHead.paddingHeaderSize = 1024 * 1024;
        trickledHead.chunkedHead = true;
        trickledHead.chunkSize = 16 * 1024;
        trickledHead.chunkIntervalMs = 250;
        QTest::newRow("1 MB header line, trickled") << trickledHead;
        FakeHttpResponse endlessHead = FakeHttpResponse::ok(QByteArray(), "image/png");
        endlessHead.endlessHead = true;
        QTest::newRow("endless header lines") << endlessHead;

        // Images of other formats than the raster formats of tiles.
        QTest::newRow("SVG tile") << FakeHttpResponse::ok(solidSvg(Qt::red, 256, 256), "image/svg+xml");
        QTest::newRow("TIFF tile") << FakeHttpResponse::ok(greyTiff(256), "image/tiff");
        QTest::newRow("XPM tile") << FakeHttpResponse::ok(xpm(16), "image/x-xpixmap");
    }

    void hostileServerEndsAsFailedTile()
    {
        QFETCH(FakeHttpResponse, response);
        FakeHttpServer server;
        QVERIFY(server.isListening());
        server.setResponse(QStringLiteral("/t/6/1/5.png"), response);
        server.setResponse(QStringLiteral("/t/6/2/5.png"), FakeHttpResponse::ok(solidPng(Qt::blue), "image/png"));
        FakeHttpServer other;
        QVERIFY(other.isListening());
        other.setResponse(QStringLiteral("/t/6/1/5.png"), FakeHttpResponse::ok(solidPng(Qt::green), "image/png"));

        QGeoTiledMappingManagerEngineGenericOnlineMap engine(
            QVariantMap{{QStringLiteral("mapId"), QStringLiteral("main")}});
        engine.fetcher()->setTransferDeadline(DEADLINE_MS);
        engine.fetcher()->setRetryPolicy(1, 0);
        engine.setMap(onlineMap(server.url(QStringLiteral("/"))), TileStyleSnapshot(), {});
        std::unique_ptr<GeoTiledMap> tiled(engine.createMap());
        QSignalSpy errors(&engine, &GeoTiledMappingEngine::tileError);

        const PeakMemory memory;
        const GeoTileSpec hostile = spec(engine.tileVersion(), 1);
        tiled->setVisibleTiles({hostile});
        // Without the deadline the trickle would take more than a minute, longer than this wait;
        // a busy machine may end the transfer late, but never that late.
        QTRY_COMPARE_WITH_TIMEOUT(tiled->tileState(hostile), GeoTiledMap::TS_Failed, DEADLINE_MS + 20000);
        QCOMPARE(errors.size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(QStringLiteral("/t/6/1/5.png")), 1, 20000);

        // The next map, on another server, is served, even while the hostile server goes on
        // sending.
        QGeoTiledMappingManagerEngineGenericOnlineMap otherEngine(
            QVariantMap{{QStringLiteral("mapId"), QStringLiteral("other")}});
        otherEngine.setMap(onlineMap(other.url(QStringLiteral("/"))), TileStyleSnapshot(), {});
        std::unique_ptr<GeoTiledMap> otherTiled(otherEngine.createMap());
        const GeoTileSpec otherTile = spec(otherEngine.tileVersion(), 1);
        otherTiled->setVisibleTiles({otherTile});
        QTRY_COMPARE_WITH_TIMEOUT(otherTiled->tileState(otherTile), GeoTiledMap::TS_Ready, 20000);

        if (memory.isMeasuring()) {
            const qint64 bound = MEMORY_BOUND_KB + PeakMemory::allocatorSlackKb();
            QVERIFY2(memory.growthKb() < bound,
                     qPrintable(QStringLiteral("peak grew by %1 KB, bound %2 KB").arg(memory.growthKb()).arg(bound)));
        }

        // Once the server has stopped its hostile answers, the next tile of its map is served.
        server.setResponse(QStringLiteral("/t/6/1/5.png"), FakeHttpResponse::ok(solidPng(Qt::red), "image/png"));
        // Qt may still be reading the head it had (slowly, byte by byte, in the sanitizer
        // build, and more slowly still on a busy machine: over 20 s seen with an 8 MB line),
        // and the next transfer waits for its network thread meanwhile: it gets time for that.
        server.closeOpenConnections();
        engine.fetcher()->setTransferDeadline(60000);
        engine.fetcher()->setTransferTimeout(60000);
        const GeoTileSpec next = spec(engine.tileVersion(), 2);
        tiled->setVisibleTiles({hostile, next});
        QTRY_COMPARE_WITH_TIMEOUT(tiled->tileState(next), GeoTiledMap::TS_Ready, 60000);
    }

    // Every tile of a screen answered with an endless body while the GUI thread is busy a
    // second between two turns of its event loop: the server goes on sending meanwhile (it
    // runs on a thread of its own), yet each transfer holds no more than a little over a
    // tile, and every tile ends as failed.
    void endlessBodiesWhileTheGuiThreadIsBusy()
    {
        constexpr int SIDE = 8;
        constexpr qint64 BUSY_BOUND_KB = 256 * 1024;
        FakeHttpResponse endless = FakeHttpResponse::ok(QByteArray(), "image/png");
        endless.endlessBody = true;
        FakeHttpServerThread server([&endless](FakeHttpServer &threaded) {
            for (int x = 0; x < SIDE; ++x) {
                for (int y = 0; y < SIDE; ++y)
                    threaded.setResponse(QStringLiteral("/t/6/%1/%2.png").arg(x).arg(y), endless);
            }
        });

        QGeoTiledMappingManagerEngineGenericOnlineMap engine(
            QVariantMap{{QStringLiteral("mapId"), QStringLiteral("main")}});
        // Neither the deadline nor the inactivity time-out ends these transfers: the limit does.
        engine.fetcher()->setTransferDeadline(0);
        engine.fetcher()->setTransferTimeout(0);
        engine.fetcher()->setRetryPolicy(1, 0);
        engine.setMap(onlineMap(server.url(QStringLiteral("/"))), TileStyleSnapshot(), {});
        std::unique_ptr<GeoTiledMap> tiled(engine.createMap());
        QSignalSpy errors(&engine, &GeoTiledMappingEngine::tileError);
        QSet<GeoTileSpec> tiles;
        for (int x = 0; x < SIDE; ++x) {
            for (int y = 0; y < SIDE; ++y)
                tiles.insert(GeoTileSpec(QStringLiteral("genericonlinemap"), 0, 6, x, y, engine.tileVersion()));
        }

        const PeakMemory memory;
        tiled->setVisibleTiles(tiles);
        const auto allFailed = [&] {
            for (const GeoTileSpec &tile : qAsConst(tiles)) {
                if (tiled->tileState(tile) != GeoTiledMap::TS_Failed)
                    return false;
            }
            return true;
        };
        QElapsedTimer waited;
        waited.start();
        while (!allFailed() && waited.elapsed() < 300000) {
            QThread::msleep(1000);
            QTest::qWait(20);
        }
        QVERIFY(allFailed());
        QCOMPARE(errors.size(), SIDE * SIDE);
        // Each failed at the tile limit.
        for (const QList<QVariant> &error : qAsConst(errors))
            QVERIFY2(error.at(1).toString().startsWith(QStringLiteral("Tile larger than")),
                     qPrintable(error.at(1).toString()));
        if (memory.isMeasuring()) {
            const qint64 bound = BUSY_BOUND_KB + PeakMemory::allocatorSlackKb();
            QVERIFY2(memory.growthKb() < bound,
                     qPrintable(QStringLiteral("peak grew by %1 KB, bound %2 KB").arg(memory.growthKb()).arg(bound)));
        }
    }
};

QTEST_MAIN(TestTileFetchLimits)
#include "tst_tilefetchlimits.moc"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "genericonlinemap/defaultmappluginglobalsettings.h"
#include "genericonlinemap/qgeomapreplygenericonlinemap.h"
#include "genericonlinemap/qgeotiledmappingmanagerenginegenericonlinemap.h"
#include "genericonlinemap/qgeotilefetchergenericonlinemap.h"
#include "platform/location/geotiledmap.h"
#include "support/fakehttpserver.h"
#include "support/testimages.h"

Q_DECLARE_METATYPE(FakeHttpResponse)

// Hostile tile servers against the whole engine path: each answer ends as a failed tile
// within the transfer deadline, the next tile of the map is still served, and the
// process's peak memory stays bounded. Built without sanitizers, whose allocator keeps
// freed memory and would hide what this measures.
class TestTileFetchLimits : public QObject
{
    Q_OBJECT

    static constexpr int DEADLINE_MS = 2500;
    static constexpr qint64 MEMORY_BOUND_KB = 64 * 1024;

    std::unique_ptr<DefaultMapPluginGlobalSettings> m_settings;

    static qint64 statusKb(const QByteArray &field)
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith(field + ':'))
                return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
        }
        return -1;
    }

    // Starts a new peak measurement (Linux: "5" resets the peak resident size).
    static bool resetPeak()
    {
        QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
        return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
    }

    static GeoTileSpec spec(int version, int x)
    {
        return GeoTileSpec(QStringLiteral("genericonlinemap"), 0, 6, x, 5, version);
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
    }

    void hostileServerEndsAsFailedTile()
    {
        QFETCH(FakeHttpResponse, response);
        FakeHttpServer server;
        QVERIFY(server.isListening());
        server.setResponse(QStringLiteral("/t/6/1/5.png"), response);
        server.setResponse(QStringLiteral("/t/6/2/5.png"), FakeHttpResponse::ok(solidPng(Qt::blue), "image/png"));

        QGeoTiledMappingManagerEngineGenericOnlineMap engine(
            QVariantMap{{QStringLiteral("mapId"), QStringLiteral("main")}});
        engine.fetcher()->setTransferDeadline(DEADLINE_MS);
        engine.fetcher()->setRetryPolicy(1, 0);
        TileMapSnapshot map;
        map.valid = true;
        map.dbRowId = 1;
        map.mapType = TileMapSnapshot::MT_Online;
        map.mapFilePath = server.url(QStringLiteral("/")).toString() + QStringLiteral("t/{z}/{x}/{y}.png");
        map.minZoom = 0;
        map.maxZoom = 18;
        engine.setMap(map, TileStyleSnapshot(), {});
        std::unique_ptr<GeoTiledMap> tiled(engine.createMap());
        QSignalSpy errors(&engine, &GeoTiledMappingEngine::tileError);

        const qint64 before = statusKb("VmRSS");
        const bool peakReset = resetPeak();
        const GeoTileSpec hostile = spec(engine.tileVersion(), 1);
        tiled->setVisibleTiles({hostile});
        // Without the deadline the trickle would take more than a minute, longer than this wait;
        // a busy machine may end the transfer late, but never that late.
        QTRY_COMPARE_WITH_TIMEOUT(tiled->tileState(hostile), GeoTiledMap::TS_Failed, DEADLINE_MS + 20000);
        QCOMPARE(errors.size(), 1);
        QTRY_COMPARE(server.requestCount(QStringLiteral("/t/6/1/5.png")), 1);

        const GeoTileSpec next = spec(engine.tileVersion(), 2);
        tiled->setVisibleTiles({hostile, next});
        QTRY_COMPARE(tiled->tileState(next), GeoTiledMap::TS_Ready);

        if (peakReset) {
            const qint64 peak = statusKb("VmHWM");
            QVERIFY2(peak - before < MEMORY_BOUND_KB,
                     qPrintable(QStringLiteral("peak %1 KB over %2 KB").arg(peak - before).arg(before)));
        }
        server.closeOpenConnections();
    }
};

QTEST_MAIN(TestTileFetchLimits)
#include "tst_tilefetchlimits.moc"

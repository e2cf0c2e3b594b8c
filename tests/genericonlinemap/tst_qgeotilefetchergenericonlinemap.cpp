#include <QNetworkReply>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "genericonlinemap/abstracttileproviderthread.h"
#include "genericonlinemap/defaultmappluginglobalsettings.h"
#include "genericonlinemap/maprequestqueue.h"
#include "genericonlinemap/qgeotiledmappingmanagerenginegenericonlinemap.h"
#include "genericonlinemap/qgeotilefetchergenericonlinemap.h"
#include "genericonlinemap/replyrecorder.h"
#include "genericonlinemap/testtileprovider.h"
#include "platform/location/geotiledmapreply.h"
#include "support/fakehttpserver.h"
#include "support/testimages.h"
#include "support/testwait.h"
#include "support/warningrecorder.h"

Q_DECLARE_METATYPE(FakeHttpResponse)

// The tile fetcher against the loopback tile server: URL templates, request headers,
// every outcome of a transfer, and the answers it gives without a transfer; and its
// provider branch with test provider classes in its provider table.
class TestQGeoTileFetcherGenericOnlineMap : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DefaultMapPluginGlobalSettings> m_settings;
    std::unique_ptr<FakeHttpServer> m_server;
    std::unique_ptr<QGeoTiledMappingManagerEngineGenericOnlineMap> m_engine;

    QGeoTileFetcherGenericOnlineMap *fetcher() const { return m_engine->fetcher(); }

    TileMapSnapshot map(int mapType, const QString &urlTemplate) const
    {
        TileMapSnapshot snapshot;
        snapshot.valid = true;
        snapshot.dbRowId = 1;
        snapshot.mapType = mapType;
        snapshot.mapFilePath = urlTemplate;
        snapshot.minZoom = 5;
        snapshot.maxZoom = 15;
        return snapshot;
    }

    QString base() const { return m_server->url(QStringLiteral("/")).toString(); }

    // Two kinds per test provider class: MBTiles and Locus share one, RMap and Oruxmaps the other.
    void registerTestProviders()
    {
        fetcher()->setProviderClass(TileMapSnapshot::MT_Sqlite_MBTiles, TileProviderClass::of<TestTileProvider>());
        fetcher()->setProviderClass(TileMapSnapshot::MT_Sqlite_Locus, TileProviderClass::of<TestTileProvider>());
        fetcher()->setProviderClass(TileMapSnapshot::MT_RMap, TileProviderClass::of<OtherTestTileProvider>());
        fetcher()->setProviderClass(TileMapSnapshot::MT_Sqlite_Oruxmaps,
                                    TileProviderClass::of<OtherTestTileProvider>());
    }

    TestTileProvider *provider() const { return qobject_cast<TestTileProvider *>(fetcher()->providerThread()); }

    // Requests a tile as the fetcher base does and records what becomes of the reply.
    std::shared_ptr<ReplyRecord> request(ReplyRecorder &recorder, int x = 1)
    {
        return recorder.record(fetcher()->getTileImage(spec(6, x, 1)));
    }

    GeoTileSpec spec(int zoom = 4, int x = 3, int y = 5) const
    {
        return GeoTileSpec(QStringLiteral("genericonlinemap"), 0, zoom, x, y, fetcher()->tileVersion());
    }

    // The reply for the spec once it finished; the test owns it. A reply still running after
    // 20 s fails the test.
    std::unique_ptr<GeoTiledMapReply> fetch(const GeoTileSpec &spec, int *finishedSignals = nullptr)
    {
        std::unique_ptr<GeoTiledMapReply> reply(fetcher()->getTileImage(spec));
        if (!reply)
            return reply;
        QSignalSpy finished(reply.get(), &GeoTiledMapReply::finished);
        if (!QTest::qWaitFor([&reply] { return reply->isFinished(); }, 20000))
            QTest::qFail("the tile reply finished within 20 s", __FILE__, __LINE__);
        QTest::qWait(20);
        if (finishedSignals)
            *finishedSignals = finished.count();
        return reply;
    }

private slots:
    void init()
    {
        m_settings = std::make_unique<DefaultMapPluginGlobalSettings>();
        QGeoTiledMappingManagerEngineGenericOnlineMap::setGlobalSettings(m_settings.get());
        m_server = std::make_unique<FakeHttpServer>();
        QVERIFY(m_server->isListening());
        m_engine = std::make_unique<QGeoTiledMappingManagerEngineGenericOnlineMap>(
            QVariantMap{{QStringLiteral("mapId"), QStringLiteral("main")}});
    }

    void cleanup()
    {
        m_engine.reset();
        m_server.reset();
        m_settings.reset();
    }

    void urlTemplateReachesTheServer_data()
    {
        QTest::addColumn<int>("mapType");
        QTest::addColumn<QString>("urlTemplate");
        QTest::addColumn<int>("tileSize");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::newRow("online") << int(TileMapSnapshot::MT_Online) << "tiles/{z}/{x}/{y}.png?ts={ts}" << 256
                                << "/tiles/4/3/5.png"
                                << "ts=256";
        QTest::newRow("overlay, repeats, other tile size")
            << int(TileMapSnapshot::MT_Online_Overlay) << "o/{x}-{x}/{y}/{z}/{ts}" << 512 << "/o/3-3/5/4/512"
            << "";
        QTest::newRow("upper case is no placeholder")
            << int(TileMapSnapshot::MT_Online) << "u/{X}/{z}" << 256 << "/u/%7BX%7D/4"
            << "";
        QTest::newRow("WMS in degrees") << int(TileMapSnapshot::MT_WMS)
                                        << "wms?bbox={minlon},{minlat},{maxlon},{maxlat}&w={ts}" << 256 << "/wms"
                                        << "bbox=-112.500000,40.979898,-90.000000,55.776573&w=256";
    }
    void urlTemplateReachesTheServer()
    {
        QFETCH(int, mapType);
        QFETCH(QString, urlTemplate);
        QFETCH(int, tileSize);
        QFETCH(QString, path);
        QFETCH(QString, query);
        m_settings->set_tileSize(tileSize);
        m_engine->setMap(map(mapType, base() + urlTemplate), TileStyleSnapshot(), {});
        m_server->setResponse(path, FakeHttpResponse::ok(solidPng(Qt::red, 4), "image/png"));
        const auto reply = fetch(spec());
        QVERIFY(reply->isFinished());
        QCOMPARE(m_server->requests().size(), 1);
        QCOMPARE(m_server->requests().first().path, path);
        QCOMPARE(m_server->requests().first().query, query);
        QCOMPARE(reply->error(), GeoTiledMapReply::RE_NoError);
        QCOMPARE(reply->mapImageData(), solidPng(Qt::red, 4));
    }

    void wmsInMercatorMetres()
    {
        TileMapSnapshot wms = map(TileMapSnapshot::MT_WMS, base() + QStringLiteral("wms?b={minlon},{maxlat}"));
        wms.mapProjection = TileMapSnapshot::MP_EPSG_900913;
        m_engine->setMap(wms, TileStyleSnapshot(), {});
        m_server->setResponse(QStringLiteral("/wms"), FakeHttpResponse::ok(solidPng(Qt::red, 4), "image/png"));
        fetch(spec(0, 0, 0));
        QCOMPARE(m_server->requests().size(), 1);
        QCOMPARE(m_server->requests().first().query, QStringLiteral("b=-20037508.340000,20037508.340040"));
    }

    void requestHeaders_data()
    {
        QTest::addColumn<QString>("userAgent");
        QTest::addColumn<QVariantHash>("headers");
        QTest::addColumn<QByteArray>("sentUserAgent");
        QTest::addColumn<QByteArray>("sentReferer");
        QTest::newRow("user agent") << "VordanthisTest/1.0" << QVariantHash() << QByteArray("VordanthisTest/1.0")
                                    << QByteArray();
        QTest::newRow("raw header") << ""
                                    << QVariantHash{{QStringLiteral("Referer"), QStringLiteral("http://a.example/")}}
                                    << QByteArray() << QByteArray("http://a.example/");
        QTest::newRow("raw User-Agent replaces the field")
            << "Field/1" << QVariantHash{{QStringLiteral("User-Agent"), QStringLiteral("Raw/2")}} << QByteArray("Raw/2")
            << QByteArray();
    }
    void requestHeaders()
    {
        QFETCH(QString, userAgent);
        QFETCH(QVariantHash, headers);
        QFETCH(QByteArray, sentUserAgent);
        QFETCH(QByteArray, sentReferer);
        TileMapSnapshot online = map(TileMapSnapshot::MT_Online, base() + QStringLiteral("t/{z}.png"));
        online.userAgent = userAgent;
        online.headers = headers;
        m_engine->setMap(online, TileStyleSnapshot(), {});
        m_server->setResponse(QStringLiteral("/t/4.png"), FakeHttpResponse::ok(solidPng(Qt::red, 4), "image/png"));
        fetch(spec());
        QCOMPARE(m_server->requests().size(), 1);
        const FakeHttpRequest request = m_server->requests().first();
        if (sentUserAgent.isEmpty())
            QVERIFY(!request.header("User-Agent").startsWith("VordanthisTest"));
        else
            QCOMPARE(request.header("User-Agent"), sentUserAgent);
        QCOMPARE(request.header("Referer"), sentReferer);
    }

    // Each outcome, and how the fetcher reports it for the user's message: a failure with the
    // host, the network error and the HTTP status (reported -1: none; -2: a failure whose
    // error the network layer picks), or a tile that arrived.
    void outcomes_data()
    {
        QTest::addColumn<FakeHttpResponse>("response");
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("withData");
        QTest::addColumn<int>("reported");
        QTest::addColumn<int>("status");
        QTest::newRow("image") << FakeHttpResponse::ok(solidPng(Qt::red, 4), "image/png")
                               << int(GeoTiledMapReply::RE_NoError) << true << -1 << 0;
        QTest::newRow("empty body: a tile without content")
            << FakeHttpResponse::ok(QByteArray(), "image/png") << int(GeoTiledMapReply::RE_NoError) << false << -1 << 0;
        QTest::newRow("missing tile") << FakeHttpResponse::error(404, "not here")
                                      << int(GeoTiledMapReply::RE_UnknownError) << false << -1 << 0;
        QTest::newRow("forbidden tile") << FakeHttpResponse::error(403, "no") << int(GeoTiledMapReply::RE_UnknownError)
                                        << false << int(QNetworkReply::ContentAccessDenied) << 403;
        QTest::newRow("server error") << FakeHttpResponse::error(500) << int(GeoTiledMapReply::RE_CommunicationError)
                                      << false << int(QNetworkReply::InternalServerError) << 500;
        QTest::newRow("HTML page is no tile")
            << FakeHttpResponse::ok("<html><body>Please log in</body></html>", "text/html")
            << int(GeoTiledMapReply::RE_ParseError) << false << int(QNetworkReply::UnknownContentError) << 200;
        QTest::newRow("redirect followed")
            << FakeHttpResponse::redirect("/real.png") << int(GeoTiledMapReply::RE_NoError) << true << -1 << 0;
        QTest::newRow("redirect status without location")
            << FakeHttpResponse::error(302, "moved") << int(GeoTiledMapReply::RE_CommunicationError) << false << -2
            << 302;
        FakeHttpResponse stall = FakeHttpResponse::ok(solidPng(Qt::red, 4), "image/png");
        stall.neverAnswer = true;
        QTest::newRow("stalled server times out")
            << stall << int(GeoTiledMapReply::RE_CommunicationError) << false << int(QNetworkReply::TimeoutError) << 0;
        FakeHttpResponse cut = FakeHttpResponse::ok(solidPng(Qt::red, 4), "image/png");
        cut.stallAfterBytes = 10;
        QTest::newRow("transfer stalls midway")
            << cut << int(GeoTiledMapReply::RE_CommunicationError) << false << int(QNetworkReply::TimeoutError) << 200;
    }
    void outcomes()
    {
        QFETCH(FakeHttpResponse, response);
        QFETCH(int, error);
        QFETCH(bool, withData);
        QFETCH(int, reported);
        QFETCH(int, status);
        // Long enough that no answer of a busy machine runs into it; only a stalled transfer does.
        fetcher()->setTransferTimeout(1500);
        m_engine->setMap(map(TileMapSnapshot::MT_Online, base() + QStringLiteral("t/{z}/{x}/{y}.png")),
                         TileStyleSnapshot(), {});
        m_server->setResponse(QStringLiteral("/t/4/3/5.png"), response);
        m_server->setResponse(QStringLiteral("/real.png"), FakeHttpResponse::ok(solidPng(Qt::blue, 4), "image/png"));
        QSignalSpy failed(m_engine.get(), &QGeoTiledMappingManagerEngineGenericOnlineMap::tileTransferFailed);
        QSignalSpy arrived(m_engine.get(), &QGeoTiledMappingManagerEngineGenericOnlineMap::tileTransferSucceeded);

        int finishedSignals = 0;
        const auto reply = fetch(spec(), &finishedSignals);
        QVERIFY(reply->isFinished());
        QCOMPARE(finishedSignals, 1);
        QCOMPARE(int(reply->error()), error);
        QCOMPARE(reply->errorString().isEmpty(), error == GeoTiledMapReply::RE_NoError);
        QCOMPARE(!reply->mapImageData().isEmpty(), withData);
        QCOMPARE(fetcher()->requestQueue()->count(), 0);
        QCOMPARE(arrived.count(), withData ? 1 : 0);
        QCOMPARE(failed.count(), reported == -1 ? 0 : 1);
        if (reported != -1) {
            QCOMPARE(failed.first().at(0).toString(), QStringLiteral("127.0.0.1"));
            if (reported != -2)
                QCOMPARE(failed.first().at(1).toInt(), reported);
            QCOMPARE(failed.first().at(2).toInt(), status);
        }
        m_server->closeOpenConnections();
    }

    void statusDecidesRetry_data()
    {
        QTest::addColumn<FakeHttpResponse>("response");
        QTest::addColumn<bool>("arrives");
        QTest::addColumn<bool>("retried");
        const QByteArray png = solidPng(Qt::red, 4);
        QTest::newRow("200 with a PNG") << FakeHttpResponse::ok(png, "image/png") << true << false;
        QTest::newRow("204") << FakeHttpResponse::error(204) << true << false;
        QTest::newRow("301 to a 404") << FakeHttpResponse::redirect("/gone.png", 301) << false << false;
        for (const int status : {400, 403, 404, 410})
            QTest::addRow("%d", status) << FakeHttpResponse::error(status) << false << false;
        for (const int status : {408, 429, 500, 503})
            QTest::addRow("%d", status) << FakeHttpResponse::error(status) << false << true;
        FakeHttpResponse stalled = FakeHttpResponse::ok(png, "image/png");
        stalled.stallAfterBytes = 0;
        QTest::newRow("stalled transfer") << stalled << false << true;
    }

    // Through the fetcher base: a tile the server lacks is given up at once and quietly,
    // passing trouble is retried with back-off and then given up with one warning.
    void statusDecidesRetry()
    {
        QFETCH(FakeHttpResponse, response);
        QFETCH(bool, arrives);
        QFETCH(bool, retried);
        // Long enough that no answer of a busy machine runs into it; only a stalled transfer does.
        fetcher()->setTransferTimeout(1000);
        fetcher()->setRetryPolicy(1, 5);
        m_engine->setMap(map(TileMapSnapshot::MT_Online, base() + QStringLiteral("t/{z}/{x}/{y}.png")),
                         TileStyleSnapshot(), {});
        m_server->setResponse(QStringLiteral("/t/6/3/5.png"), response);
        QSignalSpy finished(fetcher(), &GeoTileFetcher::tileFinished);
        QSignalSpy failed(fetcher(), &GeoTileFetcher::tileError);

        WarningRecorder warnings;
        fetcher()->updateTileRequests({spec(6)}, {});
        QTRY_COMPARE_WITH_TIMEOUT(finished.size() + failed.size(), 1, 30000);
        QTest::qWait(100);
        QCOMPARE(finished.size(), arrives ? 1 : 0);
        QCOMPARE(failed.size(), arrives ? 0 : 1);
        QCOMPARE(m_server->requestCount(QStringLiteral("/t/6/3/5.png")), retried ? 6 : 1);
        const QStringList givingUp = warnings.take().filter(QStringLiteral("giving up"));
        QCOMPARE(givingUp.size(), retried ? 1 : 0);
        if (!arrives && !retried)
            QVERIFY2(failed.at(0).at(1).toString().contains(QStringLiteral("HTTP status 4")),
                     qPrintable(failed.at(0).at(1).toString()));
        m_server->closeOpenConnections();
    }

    void customHeadersStayWithTheirOrigin_data()
    {
        QTest::addColumn<bool>("otherOrigin");
        QTest::newRow("same origin keeps them") << false;
        QTest::newRow("other port drops them") << true;
    }

    void customHeadersStayWithTheirOrigin()
    {
        QFETCH(bool, otherOrigin);
        FakeHttpServer other;
        QVERIFY(other.isListening());
        FakeHttpServer &target = otherOrigin ? other : *m_server;
        target.setResponse(QStringLiteral("/moved.png"), FakeHttpResponse::ok(solidPng(Qt::blue, 4), "image/png"));
        m_server->setResponse(QStringLiteral("/t.png"),
                              FakeHttpResponse::redirect(target.url(QStringLiteral("/moved.png")).toEncoded()));
        TileMapSnapshot online = map(TileMapSnapshot::MT_Online, base() + QStringLiteral("t.png"));
        online.userAgent = QStringLiteral("VordanthisTest/1.0");
        online.headers = QVariantHash{{QStringLiteral("Authorization"), QStringLiteral("Bearer secret")},
                                      {QStringLiteral("X-Api-Key"), QStringLiteral("k123")}};
        m_engine->setMap(online, TileStyleSnapshot(), {});

        const auto reply = fetch(spec());
        QCOMPARE(int(reply->error()), int(GeoTiledMapReply::RE_NoError));
        QVERIFY(!reply->mapImageData().isEmpty());
        QCOMPARE(m_server->requests().first().header("authorization"), QByteArray("Bearer secret"));
        QCOMPARE(target.requestCount(QStringLiteral("/moved.png")), 1);
        const FakeHttpRequest moved = target.requests().last();
        QCOMPARE(moved.path, QStringLiteral("/moved.png"));
        QCOMPARE(moved.header("authorization").isEmpty(), otherOrigin);
        QCOMPARE(moved.header("x-api-key").isEmpty(), otherOrigin);
        QCOMPARE(moved.header("user-agent"), QByteArray("VordanthisTest/1.0"));
    }

    void abortEndsTransferQuietly()
    {
        m_engine->setMap(map(TileMapSnapshot::MT_Online, base() + QStringLiteral("slow.png")), TileStyleSnapshot(), {});
        FakeHttpResponse never = FakeHttpResponse::ok(solidPng(Qt::red, 4));
        never.neverAnswer = true;
        m_server->setResponse(QStringLiteral("/slow.png"), never);
        std::unique_ptr<GeoTiledMapReply> reply(fetcher()->getTileImage(spec()));
        QVERIFY(!reply->isFinished());
        QCOMPARE(fetcher()->requestQueue()->count(), 1);
        QSignalSpy finished(reply.get(), &GeoTiledMapReply::finished);
        reply->abort();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(reply->error(), GeoTiledMapReply::RE_NoError);
        QVERIFY(reply->mapImageData().isEmpty());
        QCOMPARE(fetcher()->requestQueue()->count(), 0);
    }

    void cancelAllFinishesPendingReplies()
    {
        m_engine->setMap(map(TileMapSnapshot::MT_Online, base() + QStringLiteral("slow/{x}.png")), TileStyleSnapshot(),
                         {});
        FakeHttpResponse never = FakeHttpResponse::ok(solidPng(Qt::red, 4));
        never.neverAnswer = true;
        m_server->setResponse(QStringLiteral("/slow/1.png"), never);
        m_server->setResponse(QStringLiteral("/slow/2.png"), never);
        std::unique_ptr<GeoTiledMapReply> first(fetcher()->getTileImage(spec(6, 1, 1)));
        std::unique_ptr<GeoTiledMapReply> second(fetcher()->getTileImage(spec(6, 2, 1)));
        QCOMPARE(fetcher()->requestQueue()->count(), 2);
        fetcher()->cancelAllRequests();
        QVERIFY(first->isFinished());
        QVERIFY(second->isFinished());
        QCOMPARE(fetcher()->requestQueue()->count(), 0);
    }

    void answersWithoutTransfer_data()
    {
        QTest::addColumn<bool>("withMap");
        QTest::addColumn<int>("mapType");
        QTest::addColumn<int>("versionOffset");
        QTest::addColumn<QString>("warning");
        QTest::newRow("no map") << false << 0 << 0 << QString();
        QTest::newRow("outdated spec") << true << int(TileMapSnapshot::MT_Online) << -1 << QString();
        QTest::newRow("offline kind without provider")
            << true << int(TileMapSnapshot::MT_Sqlite_MBTiles) << 0 << QString();
        QTest::newRow("unknown kind") << true << 11 << 0
                                      << "Unsupported map type in getTileImage(). This should never happen.";
    }
    void answersWithoutTransfer()
    {
        QFETCH(bool, withMap);
        QFETCH(int, mapType);
        QFETCH(int, versionOffset);
        QFETCH(QString, warning);
        // The kind is served by no provider class here, built in or not.
        fetcher()->setProviderClass(mapType, TileProviderClass());
        if (withMap)
            m_engine->setMap(map(mapType, base() + QStringLiteral("t.png")), TileStyleSnapshot(), {});
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        GeoTileSpec request = spec();
        request.setVersion(request.version() + versionOffset);
        std::unique_ptr<GeoTiledMapReply> reply(fetcher()->getTileImage(request));
        QVERIFY(reply->isFinished());
        QCOMPARE(reply->error(), GeoTiledMapReply::RE_NoError);
        QVERIFY(reply->mapImageData().isEmpty());
        QCOMPARE(fetcher()->requestQueue()->count(), 0);
        QTest::qWait(50);
        QCOMPARE(m_server->requests().size(), 0);
    }

    void zoomLimits_data()
    {
        QTest::addColumn<bool>("limit");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<bool>("transparent");
        QTest::newRow("below the range") << true << 4 << true;
        QTest::newRow("lowest zoom of the range") << true << 5 << false;
        QTest::newRow("highest zoom of the range") << true << 15 << false;
        QTest::newRow("above the range") << true << 16 << true;
        QTest::newRow("limits off") << false << 16 << false;
    }
    void zoomLimits()
    {
        QFETCH(bool, limit);
        QFETCH(int, zoom);
        QFETCH(bool, transparent);
        m_settings->set_limitMapsToZoomLevels(limit);
        m_engine->setMap(map(TileMapSnapshot::MT_Online, base() + QStringLiteral("z/{z}.png")), TileStyleSnapshot(),
                         {});
        m_server->setHandler(QStringLiteral("/z/%1.png").arg(zoom), [](const FakeHttpRequest &) {
            return FakeHttpResponse::ok(solidPng(Qt::red, 4), "image/png");
        });
        const auto reply = fetch(spec(zoom, 0, 0));
        QVERIFY(reply->isFinished());
        QCOMPARE(m_server->requests().size(), transparent ? 0 : 1);
        QImage image;
        QVERIFY(image.loadFromData(reply->mapImageData()));
        if (transparent) {
            QCOMPARE(image.size(), QSize(256, 256));
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(image.pixel(255, 255)), 0);
        }
    }

    void providerThreadFollowsTheMapKind()
    {
        registerTestProviders();
        ReplyRecorder replies;
        QVERIFY(!fetcher()->providerThread());
        m_engine->setMap(map(TileMapSnapshot::MT_Sqlite_MBTiles, QStringLiteral("a.mbtiles")), TileStyleSnapshot(), {});
        const QPointer<AbstractTileProviderThread> first = fetcher()->providerThread();
        QVERIFY(first);
        QCOMPARE(first->metaObject(), &TestTileProvider::staticMetaObject);
        QVERIFY(first->isRunning());
        const auto answered = request(replies, 1);
        TRY_COMPARE(answered->finished, 1);
        QCOMPARE(answered->data, provider()->payload());

        // Another kind of the same class: the thread stays and takes the new map.
        m_engine->setMap(map(TileMapSnapshot::MT_Sqlite_Locus, QStringLiteral("b.sqlitedb")), TileStyleSnapshot(), {});
        QCOMPARE(fetcher()->providerThread(), first.data());
        const auto kept = request(replies, 2);
        TRY_COMPARE(kept->finished, 1);
        QCOMPARE(kept->data, provider()->payload());
        const TestTileProvider::PassRecord pass = provider()->passes().last();
        QCOMPARE(pass.map.mapFilePath, QStringLiteral("b.sqlitedb"));

        // A kind of the other class replaces it, waiting for the tile in production.
        provider()->setGateClosed(true);
        const auto producing = request(replies, 3);
        QVERIFY(provider()->waitUntilProducing());
        QVERIFY(TestTileProvider::runWhileGateOpensLater(provider(), [this]() {
            m_engine->setMap(map(TileMapSnapshot::MT_RMap, QStringLiteral("c.rmap")), TileStyleSnapshot(), {});
        }));
        QVERIFY(first.isNull());
        QCOMPARE(producing->finished, 1);
        QVERIFY(producing->data.isEmpty());
        const QPointer<AbstractTileProviderThread> second = fetcher()->providerThread();
        QVERIFY(second);
        QCOMPARE(second->metaObject(), &OtherTestTileProvider::staticMetaObject);
        const auto queued = request(replies, 4);

        // An online map needs no thread.
        m_engine->setMap(map(TileMapSnapshot::MT_Online, base() + QStringLiteral("t.png")), TileStyleSnapshot(), {});
        QVERIFY(second.isNull());
        QVERIFY(!fetcher()->providerThread());
        QCOMPARE(queued->finished, 1);
        TRY_COMPARE(replies.liveCount(), 0);
        QVERIFY(!replies.anyFinishedTwice());
        QCOMPARE(fetcher()->requestQueue()->count(), 0);
    }

    void kindWithoutProviderClassGetsEmptyReply()
    {
        registerTestProviders();
        m_engine->setMap(map(TileMapSnapshot::MT_Sqlite_MBTiles, QStringLiteral("a.mbtiles")), TileStyleSnapshot(), {});
        QVERIFY(fetcher()->providerThread());
        fetcher()->setProviderClass(TileMapSnapshot::MT_Relief, TileProviderClass());
        m_engine->setMap(map(TileMapSnapshot::MT_Relief, QString()), TileStyleSnapshot(), {});
        QVERIFY(!fetcher()->providerThread());
        std::unique_ptr<GeoTiledMapReply> reply(fetcher()->getTileImage(spec(6)));
        QVERIFY(reply->isFinished());
        QCOMPARE(reply->error(), GeoTiledMapReply::RE_NoError);
        QVERIFY(reply->mapImageData().isEmpty());
        QCOMPARE(fetcher()->requestQueue()->count(), 0);
    }

    void providerTakesNewVersionAtOnce_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("reload map") << "reloadMap";
        QTest::newRow("reload style") << "reloadStyle";
        QTest::newRow("set style") << "setStyle";
        QTest::newRow("set map of the same class") << "setMap";
    }
    void providerTakesNewVersionAtOnce()
    {
        QFETCH(QString, operation);
        registerTestProviders();
        m_engine->setMap(map(TileMapSnapshot::MT_Sqlite_MBTiles, QStringLiteral("a.mbtiles")), TileStyleSnapshot(), {});
        if (operation == QLatin1String("reloadMap"))
            m_engine->reloadMap();
        else if (operation == QLatin1String("reloadStyle"))
            m_engine->reloadStyle();
        else if (operation == QLatin1String("setStyle"))
            m_engine->setStyle(TileStyleSnapshot());
        else
            m_engine->setMap(map(TileMapSnapshot::MT_Sqlite_Locus, QStringLiteral("b.sqlitedb")), TileStyleSnapshot(),
                             {});
        QCOMPARE(fetcher()->providerThread()->tileVersion(), fetcher()->tileVersion());
        ReplyRecorder replies;
        const auto record = request(replies);
        QCOMPARE(record->finished, 0);
        QCOMPARE(fetcher()->requestQueue()->count(), 1);
        TRY_COMPARE(record->finished, 1);
        QCOMPARE(record->data, provider()->payload());
        QCOMPARE(provider()->passes().last().tileVersion, fetcher()->tileVersion());
    }

    void cancelAllRequestsWithProvider()
    {
        registerTestProviders();
        m_engine->setMap(map(TileMapSnapshot::MT_Sqlite_MBTiles, QStringLiteral("a.mbtiles")), TileStyleSnapshot(), {});
        provider()->setGateClosed(true);
        ReplyRecorder replies;
        const auto producing = request(replies, 1);
        QVERIFY(provider()->waitUntilProducing());
        const auto queued = {request(replies, 2), request(replies, 3)};
        QCOMPARE(fetcher()->requestQueue()->count(), 3);

        fetcher()->cancelAllRequests();
        QCOMPARE(fetcher()->requestQueue()->count(), 0);
        for (const auto &record : queued) {
            QCOMPARE(record->finished, 1);
            QCOMPARE(record->error, GeoTiledMapReply::RE_NoError);
            QVERIFY(record->data.isEmpty());
        }
        QCOMPARE(producing->finished, 0);
        QVERIFY(!producing->reply->isAborted());
        provider()->openGate();
        TRY_COMPARE(producing->finished, 1);
        QCOMPARE(producing->data, provider()->payload());
        TRY_COMPARE(replies.liveCount(), 0);
    }

    void unloadAndEngineDeletionFinishProviderReplies_data()
    {
        QTest::addColumn<bool>("deleteEngine");
        QTest::newRow("unload") << false;
        QTest::newRow("engine deleted") << true;
    }
    void unloadAndEngineDeletionFinishProviderReplies()
    {
        QFETCH(bool, deleteEngine);
        registerTestProviders();
        m_engine->setMap(map(TileMapSnapshot::MT_Sqlite_MBTiles, QStringLiteral("a.mbtiles")), TileStyleSnapshot(), {});
        const QPointer<AbstractTileProviderThread> thread = fetcher()->providerThread();
        provider()->setGateClosed(true);
        ReplyRecorder replies;
        const auto producing = request(replies, 1);
        QVERIFY(provider()->waitUntilProducing());
        const auto queued = request(replies, 2);
        QVERIFY(TestTileProvider::runWhileGateOpensLater(provider(), [this, deleteEngine]() {
            if (deleteEngine)
                m_engine.reset();
            else
                m_engine->unloadMap();
        }));
        QVERIFY(thread.isNull());
        QCOMPARE(producing->finished, 1);
        QCOMPARE(queued->finished, 1);
        TRY_COMPARE(replies.liveCount(), 0);
        QVERIFY(!replies.anyFinishedTwice());
        if (!deleteEngine)
            QVERIFY(!fetcher()->providerThread());
    }

    void providerOpenErrorReachesTheEngine()
    {
        registerTestProviders();
        QSignalSpy errors(m_engine.get(), &QGeoTiledMappingManagerEngineGenericOnlineMap::mapError);
        m_engine->setMap(map(TileMapSnapshot::MT_RMap, QStringLiteral("missing.rmap")), TileStyleSnapshot(), {});
        TRY_COMPARE(errors.count(), 1);
        QCOMPARE(errors.first().first().toString(), TestTileProvider::openErrorText(QStringLiteral("missing.rmap")));
        ReplyRecorder replies;
        const auto record = request(replies);
        TRY_COMPARE(record->finished, 1);
        QCOMPARE(record->error, GeoTiledMapReply::RE_UnknownError);
        QCOMPARE(record->text, TestTileProvider::failureText());
    }

    void mapErrorReachesTheEngineWithItsText()
    {
        QSignalSpy errors(m_engine.get(), &QGeoTiledMappingManagerEngineGenericOnlineMap::mapError);
        emit fetcher()->mapError(QStringLiteral("Error opening map file: /x.map"));
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.first().first().toString(), QStringLiteral("Error opening map file: /x.map"));
    }
};

QTEST_MAIN(TestQGeoTileFetcherGenericOnlineMap)
#include "tst_qgeotilefetchergenericonlinemap.moc"

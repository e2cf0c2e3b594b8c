// Tiles that cannot be fetched reach the user of the map page as one message per map and
// cause, however many tiles and retries fail, until a tile of the map arrives again: the
// built-in OpenStreetMap map pointed at a loopback server that answers 500, and at a port
// that refuses connections.

#include <QApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include "app/appmanager.h"
#include "genericonlinemap/qgeoserviceproviderfactorygenericonlinemap.h"
#include "genericonlinemap/qgeotiledmappingmanagerenginegenericonlinemap.h"
#include "maps/builtinmaps.h"
#include "maps/mapfileobject.h"
#include "maps/mapfileobjectlist.h"
#include "maps/mapmanager.h"
#include "platform/location/geomap.h"
#include "platform/location/geotilefetcher.h"
#include "settings/globalsettings.h"
#include "support/fakehttpserver.h"
#include "support/mainpagesession.h"
#include "support/testimages.h"
#include "support/testwait.h"

using Engine = QGeoTiledMappingManagerEngineGenericOnlineMap;

class TestTileFailuresQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(qml);
        registerGenericOnlineMapPlugin();
        Engine::setGlobalSettings(GlobalSettings::instance());
        QVERIFY(m_server.isListening());
        // Every tile, whatever its coordinates (they travel in the query), takes one route.
        m_server.setHandler(QStringLiteral("/tile"), [this](const FakeHttpRequest &) {
            return m_serveTiles ? FakeHttpResponse::ok(solidPng(QColor(40, 160, 60)), "image/png")
                                : FakeHttpResponse::error(500, "broken");
        });
        // The built-in map's own server is never asked: its tiles are missing here (404).
        setBuiltInOsmTileServerForTests(m_server.url(QStringLiteral("/osm")).toString());
        QVERIFY(m_session.start());
        m_maps = m_session.manager()->mapManager();
        m_map = m_session.page()->findChild<GeoMap *>(QStringLiteral("mainMap"));
        QVERIFY(m_maps && m_map);
        TRY_VERIFY(engine());
        m_map->setCenter(QGeoCoordinate(46.5, 11.3));
        m_map->setZoomLevel(5);
    }

    void cleanupTestCase()
    {
        m_session.stop();
        setBuiltInOsmTileServerForTests(QString());
    }

    void cleanup() { QVERIFY2(m_session.warnings().isEmpty(), qPrintable(m_session.warnings().join('\n'))); }

    // Many tiles fail, each also in its retries, and the page says so once; a tile that
    // arrives ends it, and the next failure is told again.
    void serverErrorToldOnceUntilATileArrives()
    {
        QSignalSpy toasts(m_maps, &AbstractManager::showToast);
        QSignalSpy failures(engine(), &Engine::tileTransferFailed);
        QSignalSpy arrivals(engine(), &Engine::tileTransferSucceeded);
        showMapFrom(m_server.url(QStringLiteral("/tile")).toString() + QStringLiteral("?z={z}&x={x}&y={y}"));
        QTRY_VERIFY_WITH_TIMEOUT(failures.count() >= 12, 20000);
        QCOMPARE(toasts.count(), 1);
        QCOMPARE(toasts.first().at(0).toString(),
                 QStringLiteral("Map tiles could not be loaded from 127.0.0.1: HTTP error 500."));
        QCOMPARE(arrivals.count(), 0);

        // The server recovers: the retries bring tiles, and nothing more is said. The answer
        // changes only while no transfer is open, so that no failure answered before it is
        // reported after the first tile.
        QVERIFY(waitUntilNoTransferIsOpen());
        m_serveTiles = true;
        QTRY_VERIFY_WITH_TIMEOUT(arrivals.count() > 0, 20000);
        QCOMPARE(toasts.count(), 1);

        // It fails again: tiles of another zoom level fail, and that is told once more (no tile
        // answered before the change arrives after it).
        QVERIFY(waitUntilNoTransferIsOpen());
        m_serveTiles = false;
        const int before = failures.count();
        m_map->setZoomLevel(7);
        QTRY_VERIFY_WITH_TIMEOUT(failures.count() >= before + 12, 20000);
        QCOMPARE(toasts.count(), 2);
        QCOMPARE(toasts.last().at(0).toString(), toasts.first().at(0).toString());
    }

    // A server that cannot be reached at all: one message with its reason.
    void refusedConnectionToldOnce()
    {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        QSignalSpy toasts(m_maps, &AbstractManager::showToast);
        QSignalSpy failures(engine(), &Engine::tileTransferFailed);
        showMapFrom(QStringLiteral("http://127.0.0.1:%1/tile?z={z}&x={x}&y={y}").arg(port));
        m_map->setZoomLevel(9);
        QTRY_VERIFY_WITH_TIMEOUT(failures.count() >= 12, 20000);
        QCOMPARE(toasts.count(), 1);
        QCOMPARE(toasts.first().at(0).toString(),
                 QStringLiteral("Map tiles could not be loaded from 127.0.0.1: connection refused."));
    }

private:
    Engine *engine() const { return qobject_cast<Engine *>(m_map->engine()); }

    // Whether every tile transfer the fetcher started has ended (its answer reported): tiles
    // queued or waiting for a retry start later, and get the server's answer of that time.
    bool waitUntilNoTransferIsOpen()
    {
        GeoTileFetcher *fetcher = engine()->tileFetcher();
        return fetcher && QTest::qWaitFor([fetcher] { return fetcher->activeCount() == 0; }, 20000);
    }

    // The built-in online map takes tiles from the address template; the main layer reloads it.
    void showMapFrom(const QString &urlTemplate)
    {
        MapFileObject *osm = nullptr;
        for (int i = 0; i < m_maps->mapFileListSource()->count(); ++i) {
            MapFileObject *map = m_maps->mapFileListSource()->at(i);
            if (map->mapType() == MapFileObject::MapType_Online)
                osm = map;
        }
        QVERIFY(osm);
        osm->set_mapFilePath(urlTemplate);
        if (osm->loadedAsLayer() != MapManager::L_Main)
            m_maps->loadMap(osm, MapManager::L_Main, m_map->center(), m_map->zoomLevel());
        else
            m_maps->reloadLayer(MapManager::L_Main);
    }

    FakeHttpServer m_server;
    bool m_serveTiles = false;
    mainpagetest::MainPageSession m_session;
    MapManager *m_maps = nullptr;
    GeoMap *m_map = nullptr;
};

VORDANTHIS_MAIN_PAGE_TEST_MAIN(TestTileFailuresQml)
#include "tst_tilefailuresqml.moc"

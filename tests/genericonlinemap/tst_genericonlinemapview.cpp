#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "genericonlinemap/databasecache.h"
#include "genericonlinemap/defaultmappluginglobalsettings.h"
#include "genericonlinemap/mapviewtestsupport.h"
#include "genericonlinemap/qgeocustomtilecache.h"
#include "genericonlinemap/qgeotilefetchergenericonlinemap.h"
#include "maps/mapfileobject.h"
#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqlitestatement.h"
#include "support/fakehttpserver.h"
#include "support/testimages.h"
#include "support/testwait.h"

using Engine = QGeoTiledMappingManagerEngineGenericOnlineMap;

// A map item of the program with the plugin, shown on the (virtual) display: an online
// map whose URL template points at the loopback tile server fills the window with its
// tiles, switching the map replaces every tile, and a map with a disk cache shows again
// from its cache file without the server.
class TestGenericOnlineMapView : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DefaultMapPluginGlobalSettings> m_settings;
    std::unique_ptr<FakeHttpServer> m_server;
    MapViewTestWindow m_window;

    GeoMap *map() const { return m_window.map(); }
    Engine *engine() const { return m_window.engine(); }

    // Tile colours: the map's red, the column's green, the row's blue.
    static QColor colourOf(int red, int x, int y) { return QColor(red, 40 + 60 * x, 40 + 60 * y); }

    void serveMap(const QString &name, int red)
    {
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 4; ++y) {
                m_server->setResponse(
                    QStringLiteral("/%1/2/%2/%3.png").arg(name).arg(x).arg(y),
                    FakeHttpResponse::ok(solidPng(colourOf(red, x, y), 256, QImage::Format_RGB32), "image/png"));
            }
        }
    }

    MapFileObject *onlineMap(const QString &name)
    {
        MapFileObject *record = MapFileObject::create(MapFileObject::MapType_Online);
        record->setParent(this);
        record->set_mapFilePath(m_server->url(QStringLiteral("/")).toString() + name
                                + QStringLiteral("/{z}/{x}/{y}.png"));
        return record;
    }

    static bool near(const QColor &a, const QColor &b) { return MapViewTestWindow::near(a, b); }

    // The tiles of zoom 2 in the window (x and y 1 and 2) that the cache file holds.
    static int storedTilesInView(const QString &cacheFile)
    {
        vdsqlite::SQLiteDatabase database(cacheFile, SQLITE_OPEN_READONLY);
        vdsqlite::SQLiteStatement statement(&database);
        statement.Prepare(QStringLiteral("SELECT COUNT(*) FROM TILES WHERE tile_z=2 AND tile_x IN (1, 2) AND "
                                         "tile_y IN (1, 2)"));
        const int count = statement.FetchRow() ? statement.GetColumnInt(0) : -1;
        statement.FreeQuery();
        return count;
    }

    // Whether the window shows the four middle tiles of zoom 2 in the map's colours.
    bool showsMap(int red, QString *mismatch)
    {
        const QImage frame = m_window.grab();
        for (int y = 1; y <= 2; ++y) {
            for (int x = 1; x <= 2; ++x) {
                const QPoint centre((x - 1) * 256 + 128, (y - 1) * 256 + 128);
                const QColor actual = frame.pixelColor(centre);
                if (!near(actual, colourOf(red, x, y))) {
                    *mismatch = QStringLiteral("tile %1/%2 shows %3 instead of %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(actual.name(), colourOf(red, x, y).name());
                    return false;
                }
            }
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        m_settings = std::make_unique<DefaultMapPluginGlobalSettings>();
        Engine::setGlobalSettings(m_settings.get());
        QVERIFY(MapViewTestWindow::registerTypes());
    }

    void init()
    {
        m_server = std::make_unique<FakeHttpServer>();
        QVERIFY(m_server->isListening());
        const QString error = m_window.open();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(engine()->getMapId(), QStringLiteral("main"));
    }

    void cleanup()
    {
        m_window.close();
        m_server.reset();
    }

    void showsOnlineTilesAndSwitchesMaps()
    {
        serveMap(QStringLiteral("a"), 200);
        serveMap(QStringLiteral("b"), 20);
        MapFileObject *first = onlineMap(QStringLiteral("a"));
        MapFileObject *second = onlineMap(QStringLiteral("b"));

        engine()->setMap(first, nullptr, {first, second});
        QString mismatch;
        QTRY_VERIFY2_WITH_TIMEOUT(showsMap(200, &mismatch), qPrintable(mismatch), 10000);
        TRY_VERIFY(map()->tilesComplete());
        QCOMPARE(m_server->requestCount(QStringLiteral("/a/2/1/1.png")), 1);

        engine()->setMap(second, nullptr, {first, second});
        QTRY_VERIFY2_WITH_TIMEOUT(showsMap(20, &mismatch), qPrintable(mismatch), 10000);
        TRY_VERIFY(map()->tilesComplete());
        for (int x = 1; x <= 2; ++x) {
            for (int y = 1; y <= 2; ++y)
                QCOMPARE(m_server->requestCount(QStringLiteral("/b/2/%1/%2.png").arg(x).arg(y)), 1);
        }

        engine()->setMap(first, nullptr, {first, second});
        QTRY_VERIFY2_WITH_TIMEOUT(showsMap(200, &mismatch), qPrintable(mismatch), 10000);
    }

    // Choosing another map replaces the picture: where the new map has no tile, nothing of the
    // old map is drawn, neither the old tile of that place nor an old one of a lower zoom.
    void switchingMapsDrawsNothingOfTheOldMap()
    {
        serveMap(QStringLiteral("a"), 200);
        for (int x = 0; x < 2; ++x) {
            for (int y = 0; y < 2; ++y) {
                m_server->setResponse(
                    QStringLiteral("/a/1/%1/%2.png").arg(x).arg(y),
                    FakeHttpResponse::ok(solidPng(colourOf(100, x, y), 256, QImage::Format_RGB32), "image/png"));
            }
        }
        // The other map has two of the four tiles in view.
        for (int xy = 1; xy <= 2; ++xy) {
            m_server->setResponse(
                QStringLiteral("/b/2/%1/%1.png").arg(xy),
                FakeHttpResponse::ok(solidPng(colourOf(20, xy, xy), 256, QImage::Format_RGB32), "image/png"));
        }
        MapFileObject *first = onlineMap(QStringLiteral("a"));
        MapFileObject *second = onlineMap(QStringLiteral("b"));
        // The first map seen at zoom 1, then at zoom 2: its tiles of both zoom levels are known.
        map()->setZoomLevel(1.0);
        engine()->setMap(first, nullptr, {first, second});
        QTRY_VERIFY_WITH_TIMEOUT(map()->tilesComplete(), 10000);
        map()->setZoomLevel(2.0);
        QString mismatch;
        QTRY_VERIFY2_WITH_TIMEOUT(showsMap(200, &mismatch), qPrintable(mismatch), 10000);
        TRY_VERIFY(map()->tilesComplete());

        engine()->setMap(second, nullptr, {first, second});
        GeoTileFetcher *fetcher = engine()->fetcher();
        QTRY_VERIFY_WITH_TIMEOUT(m_server->requestCount(QStringLiteral("/b/2/2/1.png")) == 1
                                     && m_server->requestCount(QStringLiteral("/b/2/1/2.png")) == 1
                                     && fetcher->queuedCount() == 0 && fetcher->activeCount() == 0,
                                 20000);
        const auto shows = [this](int x, int y, const QColor &colour) {
            return near(m_window.grab().pixelColor((x - 1) * 256 + 128, (y - 1) * 256 + 128), colour);
        };
        QTRY_VERIFY_WITH_TIMEOUT(shows(1, 1, colourOf(20, 1, 1)) && shows(2, 2, colourOf(20, 2, 2)), 10000);
        QTRY_VERIFY2_WITH_TIMEOUT(shows(2, 1, Qt::black) && shows(1, 2, Qt::black),
                                  qPrintable(m_window.grab().pixelColor(384, 128).name() + QLatin1Char(' ')
                                             + m_window.grab().pixelColor(128, 384).name()),
                                  10000);
    }

    void unloadingShowsNoTiles()
    {
        serveMap(QStringLiteral("a"), 200);
        MapFileObject *first = onlineMap(QStringLiteral("a"));
        engine()->setMap(first, nullptr, {first});
        QString mismatch;
        QTRY_VERIFY2_WITH_TIMEOUT(showsMap(200, &mismatch), qPrintable(mismatch), 10000);
        engine()->unloadMap();
        QTRY_VERIFY_WITH_TIMEOUT(near(m_window.grab().pixelColor(128, 128), Qt::black), 10000);
    }

    void missingTilesDoNotHang()
    {
        MapFileObject *nowhere = onlineMap(QStringLiteral("missing"));
        engine()->fetcher()->setRetryPolicy(10, 1);
        engine()->setMap(nowhere, nullptr, {nowhere});
        // A tile the server does not have is asked for once, not retried.
        QTRY_VERIFY_WITH_TIMEOUT(m_server->requestCount(QStringLiteral("/missing/2/1/1.png")) == 1, 20000);
        // Once every answer is handled, no retry waits.
        GeoTileFetcher *fetcher = engine()->fetcher();
        QTRY_VERIFY_WITH_TIMEOUT(fetcher->queuedCount() == 0 && fetcher->activeCount() == 0, 20000);
        QCOMPARE(fetcher->waitingRetryCount(), 0);
        QCOMPARE(m_server->requestCount(QStringLiteral("/missing/2/1/1.png")), 1);
        serveMap(QStringLiteral("a"), 200);
        MapFileObject *first = onlineMap(QStringLiteral("a"));
        engine()->setMap(first, nullptr, {first});
        QString mismatch;
        QTRY_VERIFY2_WITH_TIMEOUT(showsMap(200, &mismatch), qPrintable(mismatch), 10000);
    }

    void cachedMapShowsAfterRestartWithoutNetwork()
    {
        QTemporaryDir cacheFolder;
        QVERIFY(cacheFolder.isValid());
        const QString cacheFile = cacheFolder.filePath(QStringLiteral("a.sqlite"));
        serveMap(QStringLiteral("a"), 200);
        MapFileObject *record = onlineMap(QStringLiteral("a"));
        record->set_dbRowId(7);
        record->set_supportsCaching(true);
        record->set_cacheSize(1000);
        record->set_cacheDatabaseFile(cacheFile);

        engine()->setMap(record, nullptr, {record});
        QString mismatch;
        QTRY_VERIFY2_WITH_TIMEOUT(showsMap(200, &mismatch), qPrintable(mismatch), 10000);
        TRY_VERIFY(map()->tilesComplete());
        // The tiles in view reach the cache file in the background.
        QTRY_COMPARE_WITH_TIMEOUT(storedTilesInView(cacheFile), 4, 10000);

        // A restart without network: a new map item (a new engine) on the same map, and a
        // server that answers no tile.
        m_window.close();
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 4; ++y)
                m_server->removeRoute(QStringLiteral("/a/2/%1/%2.png").arg(x).arg(y));
        }
        m_server->clearRequests();
        const QString error = m_window.open();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        engine()->setMap(record, nullptr, {record});
        QVERIFY(engine()->cache()->diskCache());
        QVERIFY(engine()->cache()->diskCache()->getCachedTileSpecs().size() >= 4);
        QTRY_VERIFY2_WITH_TIMEOUT(showsMap(200, &mismatch), qPrintable(mismatch), 10000);
        for (int x = 1; x <= 2; ++x) {
            for (int y = 1; y <= 2; ++y)
                QCOMPARE(m_server->requestCount(QStringLiteral("/a/2/%1/%2.png").arg(x).arg(y)), 0);
        }

        // Reloading the map empties its cache file.
        engine()->reloadMap();
        QCOMPARE(storedTilesInView(cacheFile), 0);
    }
};

QTEST_MAIN(TestGenericOnlineMapView)
#include "tst_genericonlinemapview.moc"

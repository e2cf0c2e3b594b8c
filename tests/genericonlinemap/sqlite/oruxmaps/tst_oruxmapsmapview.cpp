#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

#include "genericonlinemap/defaultmappluginglobalsettings.h"
#include "genericonlinemap/rasteroverlaycheck.h"
#include "genericonlinemap/sqlite/oruxmaps/oruxmapsqlitefile.h"
#include "genericonlinemap/sqlite/oruxmaps/oruxmapstestmaps.h"
#include "support/testwait.h"

using Engine = QGeoTiledMappingManagerEngineGenericOnlineMap;

namespace {

constexpr int TILE_SIZE = RasterOverlayCheck::TILE_SIZE;

} // namespace

// Oruxmaps maps (UTM, Swiss grid, Mercator) as the overlay map over an online base map from
// the loopback tile server, on the (virtual) display: the window shows the base colour with
// the map's own tiles laid over it (which the tile tests hold against GDAL's warp of the same
// images), with the map's corner in the middle of the window; a folder without its database
// reports the error through the engine and leaves the base map.
class TestOruxmapsMapView : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DefaultMapPluginGlobalSettings> m_settings;
    std::unique_ptr<FakeHttpServer> m_server;
    MapViewTestWindow m_window;

private slots:
    void initTestCase()
    {
        m_settings = std::make_unique<DefaultMapPluginGlobalSettings>();
        m_settings->set_mapsforgeTileSize(TILE_SIZE);
        m_settings->set_highQualityRasterRendering(true);
        Engine::setGlobalSettings(m_settings.get());
        QVERIFY(MapViewTestWindow::registerTypes());
    }

    void init()
    {
        m_server = std::make_unique<FakeHttpServer>();
        QVERIFY(m_server->isListening());
        const QString error = m_window.open(true);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void cleanup()
    {
        m_window.close();
        m_server.reset();
    }

    void mapLiesOverTheBaseMap_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("zoom");
        for (const QString &file : {QStringLiteral("utm/roads.xml"), QStringLiteral("swiss/bern.xml"),
                                    QStringLiteral("mercator/feldberg.xml")}) {
            for (int zoom : {12, 13, 15})
                QTest::addRow("%s, zoom %d", qPrintable(file), zoom) << file << zoom;
        }
    }
    void mapLiesOverTheBaseMap()
    {
        QFETCH(QString, file);
        QFETCH(int, zoom);
        auto reader = std::make_shared<OruxmapsSqliteFile>(oruxmapsTestPath(file));
        QVERIFY(reader->open());
        // The map's corner, moved to a whole pixel of the zoom, so that the tiles lie on whole
        // pixels of the window.
        const QGeoCoordinate topLeft = reader->getBoundingBox().topLeft();
        const qint64 mapSize = MFMercatorProjection::getMapSize(zoom, TILE_SIZE);
        const QGeoCoordinate corner(
            MFMercatorProjection::pixelYToLatitude(
                std::round(MFMercatorProjection::latitudeToPixelY(topLeft.latitude(), mapSize)), mapSize),
            MFMercatorProjection::pixelXToLongitude(
                std::round(MFMercatorProjection::longitudeToPixelX(topLeft.longitude(), mapSize)), mapSize));

        RasterOverlayCheck::serveBaseMap(m_server.get(), corner, zoom);
        MapFileObject *base = RasterOverlayCheck::baseMap(m_server.get(), this);
        QSignalSpy baseErrors(m_window.engine(), &Engine::mapError);
        QSignalSpy overlayErrors(m_window.overlayEngine(), &Engine::mapError);
        m_window.engine()->setMap(base, nullptr, {base});
        m_window.overlayEngine()->setMap(oruxmapsTestMap(file), TileStyleSnapshot(), {});
        m_window.map()->setZoomLevel(zoom);
        m_window.map()->setCenter(corner);
        TRY_COMPARE(m_window.overlay()->zoomLevel(), double(zoom));
        QTRY_VERIFY_WITH_TIMEOUT(m_window.map()->tilesComplete() && m_window.overlay()->tilesComplete(), 10000);

        const QImage expected = RasterOverlayCheck::expectedView(
            [reader, zoom](int x, int y) { return reader->getTile(x, y, zoom, TILE_SIZE, true); }, corner, zoom);
        RasterOverlayCheck::Difference diff;
        // The frame after the last tile arrived may still be on its way.
        QTRY_VERIFY2_WITH_TIMEOUT(
            (diff = RasterOverlayCheck::difference(m_window.grab(), expected),
             diff.mean < 1.5 && diff.farShare < 0.005),
            qPrintable(QStringLiteral("mean difference %1, far pixels %2").arg(diff.mean).arg(diff.farShare)), 20000);
        // The map's corner sits in the middle: the window shows both maps, each in a visible share.
        const double baseShare = RasterOverlayCheck::shareOf(m_window.grab(), RasterOverlayCheck::baseColour());
        QVERIFY2(baseShare > 0.1 && baseShare < 0.98, qPrintable(QString::number(baseShare)));
        QCOMPARE(baseErrors.count(), 0);
        QCOMPARE(overlayErrors.count(), 0);
    }

    void folderWithoutDatabaseReportsTheError()
    {
        const QGeoCoordinate centre(48.1, 9.03);
        RasterOverlayCheck::serveBaseMap(m_server.get(), centre, 13);
        MapFileObject *base = RasterOverlayCheck::baseMap(m_server.get(), this);
        QSignalSpy overlayErrors(m_window.overlayEngine(), &Engine::mapError);
        m_window.engine()->setMap(base, nullptr, {base});
        m_window.overlayEngine()->setMap(oruxmapsTestMap(QStringLiteral("missing-db/roads.xml")), TileStyleSnapshot(),
                                         {});
        m_window.map()->setZoomLevel(13);
        m_window.map()->setCenter(centre);
        TRY_COMPARE(overlayErrors.count(), 1);
        QCOMPARE(overlayErrors.first().first().toString(),
                 QStringLiteral("Error opening file '%1' (The Oruxmap database file 'roads.db' is missing.).")
                     .arg(oruxmapsTestPath(QStringLiteral("missing-db/roads.xml"))));
        QTRY_VERIFY_WITH_TIMEOUT(m_window.map()->tilesComplete(), 10000);
        TRY_VERIFY(MapViewTestWindow::near(m_window.grab().pixelColor(256, 256), RasterOverlayCheck::baseColour()));
    }
};

QTEST_MAIN(TestOruxmapsMapView)
#include "tst_oruxmapsmapview.moc"

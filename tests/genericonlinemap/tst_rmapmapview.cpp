#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "genericonlinemap/defaultmappluginglobalsettings.h"
#include "genericonlinemap/rasteroverlaycheck.h"
#include "genericonlinemap/rmap/rmapfile.h"
#include "mapsforge/core/mfmercatorprojection.h"
#include "support/testpaths.h"
#include "support/testwait.h"

using Engine = QGeoTiledMappingManagerEngineGenericOnlineMap;

namespace {

const QString RMAPS = testpaths::build(VORDANTHIS_TEST_RMAPS);
const QColor BASE_COLOUR = RasterOverlayCheck::baseColour();
constexpr int TILE_SIZE = RasterOverlayCheck::TILE_SIZE;
constexpr int VIEW_SIZE = RasterOverlayCheck::VIEW_SIZE;

QString rmapPath(const QString &name)
{
    return RMAPS + QLatin1Char('/') + name;
}

} // namespace

// An RMap map as the overlay map over an online base map from the loopback tile server, on
// the (virtual) display: what the window shows is the base colour with the RMap's own tiles
// laid over it where the projection puts them, at every zoom, with the map's corner in the
// middle of the window.
class TestRMapMapView : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DefaultMapPluginGlobalSettings> m_settings;
    std::unique_ptr<FakeHttpServer> m_server;
    MapViewTestWindow m_window;

    static TileMapSnapshot rmapOverlay(const QString &name)
    {
        TileMapSnapshot map;
        map.valid = true;
        map.dbRowId = 1;
        map.mapType = TileMapSnapshot::MT_RMap;
        map.mapFilePath = name;
        map.fullMapFilePath = rmapPath(name);
        map.minZoom = 0;
        map.maxZoom = 22;
        return map;
    }

    // The window as it must look, from the reader's own tiles.
    static QImage expectedView(const QString &name, const QGeoCoordinate &centre, int zoom)
    {
        auto file = std::make_shared<RMapFile>();
        if (!file->open(rmapPath(name)))
            return QImage();
        return RasterOverlayCheck::expectedView(
            [file, zoom](int x, int y) { return file->getTile(x, y, zoom, TILE_SIZE, true); }, centre, zoom);
    }

private slots:
    void initTestCase()
    {
        m_settings = std::make_unique<DefaultMapPluginGlobalSettings>();
        m_settings->set_mapsforgeTileSize(TILE_SIZE);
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

    void rmapLiesOverTheBaseMap_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("zoom");
        for (const QString &file : {QStringLiteral("utm-north.rmap"), QStringLiteral("gauss-krueger.rmap")}) {
            for (int zoom : {11, 13, 15})
                QTest::addRow("%s, zoom %d", qPrintable(file), zoom) << file << zoom;
        }
    }
    void rmapLiesOverTheBaseMap()
    {
        QFETCH(QString, file);
        QFETCH(int, zoom);
        RMapFile reader;
        QVERIFY(reader.open(rmapPath(file)));
        const QGeoRectangle box = reader.getBoundingBox();
        const QGeoCoordinate corner = box.topLeft();

        RasterOverlayCheck::serveBaseMap(m_server.get(), corner, zoom);
        MapFileObject *base = RasterOverlayCheck::baseMap(m_server.get(), this);
        QSignalSpy baseErrors(m_window.engine(), &Engine::mapError);
        QSignalSpy overlayErrors(m_window.overlayEngine(), &Engine::mapError);
        m_window.engine()->setMap(base, nullptr, {base});
        m_window.overlayEngine()->setMap(rmapOverlay(file), TileStyleSnapshot(), {});
        m_window.map()->setZoomLevel(zoom);
        m_window.map()->setCenter(corner);
        TRY_COMPARE(m_window.overlay()->zoomLevel(), double(zoom));
        QTRY_VERIFY_WITH_TIMEOUT(m_window.map()->tilesComplete() && m_window.overlay()->tilesComplete(), 10000);

        const QImage expected = expectedView(file, corner, zoom);
        QVERIFY(!expected.isNull());
        RasterOverlayCheck::Difference diff;
        // The frame after the last tile arrived may still be on its way.
        QTRY_VERIFY2_WITH_TIMEOUT(
            (diff = RasterOverlayCheck::difference(m_window.grab(), expected),
             diff.mean < 1.5 && diff.farShare < 0.005),
            qPrintable(QStringLiteral("mean difference %1, far pixels %2").arg(diff.mean).arg(diff.farShare)), 20000);
        // The box's corner sits in the middle: the window shows both maps, each in a visible share.
        const double baseShare = RasterOverlayCheck::shareOf(m_window.grab(), BASE_COLOUR);
        QVERIFY2(baseShare > 0.1 && baseShare < 0.98, qPrintable(QString::number(baseShare)));
        QCOMPARE(baseErrors.count(), 0);
        QCOMPARE(overlayErrors.count(), 0);
    }

    void unopenableOverlayLeavesTheBaseMap()
    {
        const QGeoCoordinate centre(48.1, 9.05);
        RasterOverlayCheck::serveBaseMap(m_server.get(), centre, 13);
        MapFileObject *base = RasterOverlayCheck::baseMap(m_server.get(), this);
        QSignalSpy overlayErrors(m_window.overlayEngine(), &Engine::mapError);
        m_window.engine()->setMap(base, nullptr, {base});
        m_window.overlayEngine()->setMap(rmapOverlay(QStringLiteral("bad-magic.rmap")), TileStyleSnapshot(), {});
        m_window.map()->setZoomLevel(13);
        m_window.map()->setCenter(centre);
        TRY_COMPARE(overlayErrors.count(), 1);
        QCOMPARE(overlayErrors.first().first().toString(),
                 QStringLiteral("Error opening file '%1'.").arg(rmapPath(QStringLiteral("bad-magic.rmap"))));
        QTRY_VERIFY_WITH_TIMEOUT(m_window.map()->tilesComplete(), 10000);
        TRY_VERIFY(MapViewTestWindow::near(m_window.grab().pixelColor(VIEW_SIZE / 2, VIEW_SIZE / 2), BASE_COLOUR));
    }
};

QTEST_MAIN(TestRMapMapView)
#include "tst_rmapmapview.moc"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "elevation/elevationtestfiles.h"
#include "genericonlinemap/defaultmappluginglobalsettings.h"
#include "genericonlinemap/hillshaderproviderthread.h"
#include "genericonlinemap/rasteroverlaycheck.h"
#include "mapsforge/core/mftile.h"
#include "mapsforge/graphics/qmfgraphicfactory.h"
#include "mapsforge/hillshading/mfhillshadingconfig.h"
#include "mapsforge/theme/mfhillshading.h"
#include "support/testwait.h"

using Engine = QGeoTiledMappingManagerEngineGenericOnlineMap;

namespace {

const QColor BASE_COLOUR = RasterOverlayCheck::baseColour();
constexpr int TILE_SIZE = RasterOverlayCheck::TILE_SIZE;

TileMapSnapshot hillshadingOverlay()
{
    TileMapSnapshot map;
    map.valid = true;
    map.dbRowId = 1;
    map.mapType = TileMapSnapshot::MT_Hillshader;
    map.minZoom = 5;
    map.maxZoom = 17;
    return map;
}

} // namespace

// A hill-shading map over a folder of ".hgt" files as the overlay map over an online base map
// from the loopback tile server, on the (virtual) display: the window shows the base colour
// under the shading of the terrain at the map's magnitude, as the hill-shading tiles draw it.
class TestHillshaderMapView : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DefaultMapPluginGlobalSettings> m_settings;
    std::unique_ptr<FakeHttpServer> m_server;
    QTemporaryDir m_folder;
    MapViewTestWindow m_window;

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QVERIFY(elevationtest::makeHgt(m_folder.filePath(QStringLiteral("N46E011.hgt")),
                                       {QStringLiteral("--side"), QStringLiteral("1201"), QStringLiteral("--pattern"),
                                        QStringLiteral("hills"), QStringLiteral("--base"), QStringLiteral("500")}));
        m_settings = std::make_unique<DefaultMapPluginGlobalSettings>();
        m_settings->set_mapsforgeTileSize(TILE_SIZE);
        m_settings->set_elevationDataCachePath(m_folder.path());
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

    void terrainIsShadedOverTheBaseMap_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::newRow("zoom 10") << 10;
        QTest::newRow("zoom 12") << 12;
    }
    void terrainIsShadedOverTheBaseMap()
    {
        QFETCH(int, zoom);
        const QGeoCoordinate centre(46.7, 11.35);
        RasterOverlayCheck::serveBaseMap(m_server.get(), centre, zoom);
        MapFileObject *base = RasterOverlayCheck::baseMap(m_server.get(), this);
        QSignalSpy overlayErrors(m_window.overlayEngine(), &Engine::mapError);
        m_window.engine()->setMap(base, nullptr, {base});
        m_window.overlayEngine()->setMap(hillshadingOverlay(), TileStyleSnapshot(), {});
        m_window.map()->setZoomLevel(zoom);
        m_window.map()->setCenter(centre);
        TRY_COMPARE(m_window.overlay()->zoomLevel(), double(zoom));
        QTRY_VERIFY_WITH_TIMEOUT(m_window.map()->tilesComplete() && m_window.overlay()->tilesComplete(), 20000);

        // The window as it must look, from tiles drawn the way the provider draws them.
        auto factory = QSharedPointer<QMFGraphicFactory>::create();
        auto config = QSharedPointer<MFHillshadingConfig>::create(m_folder.path(), factory, nullptr,
                                                                  HillshaderProviderThread::algorithmFor(0));
        auto instruction = HillshaderProviderThread::instructionFor(5, 17, 200, factory);
        const QImage expected = RasterOverlayCheck::expectedView(
            [&](int x, int y) {
                QByteArray data;
                HillshaderProviderThread::drawTile(factory, config, instruction, MFTile(x, y, zoom, TILE_SIZE), data);
                return QImage::fromData(data);
            },
            centre, zoom);
        RasterOverlayCheck::Difference diff;
        QTRY_VERIFY2_WITH_TIMEOUT(
            (diff = RasterOverlayCheck::difference(m_window.grab(), expected),
             diff.mean < 1.5 && diff.farShare < 0.005),
            qPrintable(QStringLiteral("mean difference %1, far pixels %2").arg(diff.mean).arg(diff.farShare)), 20000);
        // Shaded, not covered: the base colour shows through everywhere, darkened or lightened.
        const QImage frame = m_window.grab();
        QVERIFY(RasterOverlayCheck::shareOf(frame, BASE_COLOUR) < 0.5);
        QVERIFY(frame.pixelColor(256, 256) != frame.pixelColor(100, 100));
        QCOMPARE(overlayErrors.count(), 0);
    }
};

QTEST_MAIN(TestHillshaderMapView)
#include "tst_hillshadermapview.moc"

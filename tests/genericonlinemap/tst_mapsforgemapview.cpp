#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "genericonlinemap/defaultmappluginglobalsettings.h"
#include "genericonlinemap/mapsforgetileproviderthread.h"
#include "genericonlinemap/mapsforgetilesupport.h"
#include "genericonlinemap/mapviewtestsupport.h"
#include "genericonlinemap/qgeotilefetchergenericonlinemap.h"
#include "mapsforge/core/mfmercatorprojection.h"
#include "support/testpaths.h"

using Engine = QGeoTiledMappingManagerEngineGenericOnlineMap;

namespace {

const QString TOWN = testpaths::build(VORDANTHIS_TEST_MAPS "/dense-town.map");
// The built-in theme's map background.
const QColor BACKGROUND(QStringLiteral("#f3f0e8"));

TileMapSnapshot mapsforgeMap(qlonglong id, const QString &path)
{
    return mapsforgetiles::mapSnapshot(id, path);
}

// The town's centre: the middle of its centre tile.
QGeoCoordinate townCentre()
{
    const qint64 mapSize = MFMercatorProjection::getMapSize(16, 256);
    return QGeoCoordinate(MFMercatorProjection::pixelYToLatitude((mapsforgetiles::CENTRE_Y + 0.5) * 256, mapSize),
                          MFMercatorProjection::pixelXToLongitude((mapsforgetiles::CENTRE_X + 0.5) * 256, mapSize));
}

} // namespace

// A Mapsforge map drawn by the plugin's map view on the (virtual) display with the built-in
// theme: the town's streets, buildings and names fill the window; switching to another map
// leaves no tile unanswered.
class TestMapsforgeMapView : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DefaultMapPluginGlobalSettings> m_settings;
    MapViewTestWindow m_window;

private slots:
    void initTestCase()
    {
        QVERIFY(QFile::exists(TOWN));
        m_settings = std::make_unique<DefaultMapPluginGlobalSettings>();
        m_settings->set_mapsforgeTileSize(256);
        Engine::setGlobalSettings(m_settings.get());
        QVERIFY(MapViewTestWindow::registerTypes());
    }

    void init()
    {
        const QString error = m_window.open();
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void cleanup() { m_window.close(); }

    void townIsShown()
    {
        QSignalSpy errors(m_window.engine(), &Engine::mapError);
        m_window.engine()->setMap(mapsforgeMap(1, TOWN), TileStyleSnapshot(), {});
        QVERIFY(qobject_cast<MapsforgeTileProviderThread *>(m_window.engine()->fetcher()->providerThread()));
        m_window.map()->setZoomLevel(16);
        m_window.map()->setCenter(townCentre());
        QTRY_VERIFY_WITH_TIMEOUT(m_window.map()->tilesComplete(), 20000);

        const QImage frame = m_window.grab().convertToFormat(QImage::Format_RGB32);
        int background = 0;
        int dark = 0;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                const QColor colour = frame.pixelColor(x, y);
                if (MapViewTestWindow::near(colour, BACKGROUND))
                    ++background;
                if (colour.red() < 90 && colour.green() < 90 && colour.blue() < 90)
                    ++dark;
            }
        }
        const int pixels = frame.width() * frame.height();
        // Most of the town is drawn over the background; names leave dark text pixels.
        QVERIFY2(background < pixels / 2, qPrintable(QString::number(background)));
        QVERIFY2(dark > 200, qPrintable(QString::number(dark)));
        QCOMPARE(errors.count(), 0);
    }

    void switchingMapsLeavesNoReplyBehind()
    {
        m_window.engine()->setMap(mapsforgeMap(1, TOWN), TileStyleSnapshot(), {});
        m_window.map()->setZoomLevel(16);
        m_window.map()->setCenter(townCentre());
        // At once, while the town's tiles are drawn.
        QTest::qWait(50);
        m_window.engine()->setMap(mapsforgeMap(2, testpaths::build(VORDANTHIS_TEST_MAPS "/basic.map")),
                                  TileStyleSnapshot(), {});
        QTRY_VERIFY_WITH_TIMEOUT(m_window.map()->tilesComplete(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(m_window.engine()->fetcher()->providerThread()->queuedCount(), 0, 20000);
    }
};

QTEST_MAIN(TestMapsforgeMapView)
#include "tst_mapsforgemapview.moc"

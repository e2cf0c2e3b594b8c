// The two map items of the map page on the virtual display, with the program's storage in the
// test's HOME and the built-in OpenStreetMap map pointed at a loopback tile server: the first
// start shows its tiles, panning writes the view into the map manager, and a restart brings
// the map back at the stored position.

#include <QApplication>
#include <QGeoRectangle>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

#include "app/appmanager.h"
#include "app/qmlregistration.h"
#include "core/storage/databasemanager.h"
#include "genericonlinemap/qgeoserviceproviderfactorygenericonlinemap.h"
#include "genericonlinemap/qgeotiledmappingmanagerenginegenericonlinemap.h"
#include "maps/builtinmaps.h"
#include "maps/mapfileobject.h"
#include "maps/mapfileobjectlist.h"
#include "maps/mapmanager.h"
#include "platform/location/geomap.h"
#include "settings/globalsettings.h"
#include "settings/units/unithandler.h"
#include "support/fakehttpserver.h"
#include "support/testimages.h"
#include "support/testwait.h"

namespace {

const char *const WINDOW = R"(
import QtQuick 2.15
import QtQuick.Controls 2.15
import "qrc:/qml"
ApplicationWindow {
    visible: true
    width: 600
    height: 600
    StackView {
        anchors.fill: parent
        initialItem: MainPage {
            objectName: "mainPage"
        }
    }
}
)";

constexpr int LAST_TILE_ZOOM = 4;

} // namespace

class TestMapManagerQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(qml);
        GlobalSettings *settings = GlobalSettings::instance();
        settings->update_lastAppVersion(AppManager::CURRENT_APP_VERSION);
        registerGenericOnlineMapPlugin();
        QGeoTiledMappingManagerEngineGenericOnlineMap::setGlobalSettings(settings);
        DatabaseManager::init(settings->mainDatabasePath(), QStringLiteral("maindb.sqlite"));
        QVERIFY(DatabaseManager::instance() && DatabaseManager::instance()->isOpen());
        registerQmlTypes();

        QVERIFY(m_server.isListening());
        const QByteArray tile = solidPng(QColor(200, 30, 40));
        for (int z = 0; z <= LAST_TILE_ZOOM; ++z) {
            for (int x = 0; x < (1 << z); ++x) {
                for (int y = 0; y < (1 << z); ++y)
                    m_server.setResponse(QStringLiteral("/osm/%1/%2/%3.png").arg(z).arg(x).arg(y),
                                         FakeHttpResponse::ok(tile, "image/png"));
            }
        }
        setBuiltInOsmTileServerForTests(m_server.url(QStringLiteral("/osm")).toString());
    }

    void cleanupTestCase() { setBuiltInOsmTileServerForTests(QString()); }

    void firstStartShowsTheMapAndRestartKeepsThePlace()
    {
        open();
        MapManager *manager = mapManager();
        QVERIFY(manager);
        QCOMPARE(manager->mapFileListSource()->count(), 3);
        MapFileObject *osm = manager->mapFileListSource()->at(0);
        QCOMPARE(osm->loadedAsLayer(), int(MapManager::L_Main));
        QVERIFY(osm->mapFilePath().startsWith(m_server.url(QStringLiteral("/osm")).toString()));

        // The tiles of the loopback server fill the main map item.
        QTRY_VERIFY_WITH_TIMEOUT(centrePixelIs(QColor(200, 30, 40)), 20000);
        QVERIFY(!m_server.requests().isEmpty());
        for (const FakeHttpRequest &request : m_server.requests())
            QVERIFY(request.header("user-agent").startsWith("Vordanthis/"));

        // Panning and zooming the map item writes the view into the manager.
        GeoMap *map = mainMap();
        map->setZoomLevel(3.0);
        map->setCenter(QGeoCoordinate(46.5, 9.25));
        QCOMPARE(manager->mapCenter(), QGeoCoordinate(46.5, 9.25));
        QCOMPARE(manager->mapZoom(), 3.0);
        // Without a centre offset the real centre is the centre.
        QVERIFY(qAbs(manager->mapRealCenter().latitude() - 46.5) < 1e-6);
        QVERIFY(qAbs(manager->mapRealCenter().longitude() - 9.25) < 1e-6);
        TRY_VERIFY(manager->visibleRegion().isValid() && manager->visibleRegion().contains(QGeoCoordinate(46.5, 9.25)));
        // The overlay map item follows the main one.
        QCOMPARE(overlayMap()->center(), QGeoCoordinate(46.5, 9.25));
        QCOMPARE(overlayMap()->zoomLevel(), 3.0);
        QVERIFY(overlayMap()->isOverlayLayer());
        QVERIFY(!overlayMap()->isInteractive());

        // A change of the manager's centre moves the map item.
        manager->set_mapCenter(QGeoCoordinate(47.0, 8.0));
        QCOMPARE(map->center(), QGeoCoordinate(47.0, 8.0));

        // A restart comes back with the same map at the stored position.
        m_engine.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        open();
        manager = mapManager();
        QCOMPARE(manager->mapFileListSource()->count(), 3);
        TRY_COMPARE(manager->mapFileListSource()->at(0)->loadedAsLayer(), int(MapManager::L_Main));
        TRY_COMPARE(mainMap()->center(), QGeoCoordinate(47.0, 8.0));
        QCOMPARE(mainMap()->zoomLevel(), 3.0);
        QTRY_VERIFY_WITH_TIMEOUT(centrePixelIs(QColor(200, 30, 40)), 20000);
    }

    // The scale bar under the map follows the zoom and the unit system with the manager's label
    // and width.
    void scaleBarFollowsZoom()
    {
        GlobalSettings::instance()->set_mapScalebarVisible(true);
        open();
        MapManager *manager = mapManager();
        QVERIFY(manager);
        auto *scaleBar = m_window->findChild<QQuickItem *>(QStringLiteral("scaleBar"));
        QVERIFY(scaleBar);
        auto *label = m_window->findChild<QQuickItem *>(QStringLiteral("scaleBarLabel"));
        auto *bar = m_window->findChild<QQuickItem *>(QStringLiteral("scaleBarBar"));
        QVERIFY(label && bar);
        GeoMap *map = mainMap();
        // At the equator 100 pixels span about 1957 km at zoom 3 and 978 km at zoom 4.
        const QList<QPair<double, int>> zooms{{3.0, 2000000}, {4.0, 1000000}, {2.0, 5000000}};
        for (const auto &zoom : zooms) {
            map->setCenter(QGeoCoordinate(0.0, 20.0));
            map->setZoomLevel(zoom.first);
            const QString expected = UnitHandler::instance()->getScaleText(zoom.second);
            TRY_COMPARE(label->property("text").toString(), expected);
            QCOMPARE(manager->scalebarText(), expected);
            QCOMPARE(int(bar->width()), manager->scalebarWidth());
            QVERIFY2(bar->width() >= 100 && bar->width() <= 130, qPrintable(QString::number(bar->width())));
        }
        // Another unit system shows at once, the map left where it is.
        GlobalSettings::instance()->set_distanceMetric(UnitHandler::Imperial);
        QTRY_VERIFY2_WITH_TIMEOUT(label->property("text").toString().endsWith(QLatin1String(" mi")),
                                  qPrintable(label->property("text").toString()), TEST_WAIT_MS);
        QCOMPARE(label->property("text").toString(), manager->scalebarText());
        GlobalSettings::instance()->set_distanceMetric(UnitHandler::Metric);
        TRY_COMPARE(label->property("text").toString(), UnitHandler::instance()->getScaleText(5000000));
        QVERIFY(scaleBar->isVisible());
        GlobalSettings::instance()->set_mapScalebarVisible(false);
        QVERIFY(!scaleBar->isVisible());
        GlobalSettings::instance()->set_mapScalebarVisible(true);
        m_engine.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    void open()
    {
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_engine->loadData(WINDOW);
        QCOMPARE(m_engine->rootObjects().size(), 1);
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }
    QQuickItem *page() const { return m_window->findChild<QQuickItem *>(QStringLiteral("mainPage")); }
    MapManager *mapManager() const
    {
        auto *appManager = page()->property("appManager").value<AppManager *>();
        return appManager ? appManager->mapManager() : nullptr;
    }
    GeoMap *mainMap() const { return m_window->findChild<GeoMap *>(QStringLiteral("mainMap")); }
    GeoMap *overlayMap() const { return m_window->findChild<GeoMap *>(QStringLiteral("overlayMap")); }
    bool centrePixelIs(const QColor &colour) const
    {
        const QImage image = m_window->grabWindow();
        const QColor seen = image.pixelColor(image.width() / 2, image.height() / 2);
        return qAbs(seen.red() - colour.red()) <= 2 && qAbs(seen.green() - colour.green()) <= 2
               && qAbs(seen.blue() - colour.blue()) <= 2;
    }

    FakeHttpServer m_server;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
};

QTEST_MAIN(TestMapManagerQml)
#include "tst_mapmanagerqml.moc"

// A Mapsforge map dropped on the window of a fresh start (handed to processImportUrls, as the
// window's drop area does): listed, shown in the main map at its start position and drawn there
// by the tile plugin with the built-in theme. The built-in online map of the first start comes
// from a loopback server.

#include <QApplication>
#include <QFile>
#include <QLineF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "app/appmanager.h"
#include "genericonlinemap/qgeoserviceproviderfactorygenericonlinemap.h"
#include "genericonlinemap/qgeotiledmappingmanagerenginegenericonlinemap.h"
#include "maps/builtinmaps.h"
#include "maps/mapfileobject.h"
#include "maps/mapfileobjectlist.h"
#include "maps/mapmanager.h"
#include "maps/mapsforgestylesettings.h"
#include "mapsforge/theme/mfstylemenuthemereader.h"
#include "platform/location/geomap.h"
#include "settings/globalsettings.h"
#include "support/fakehttpserver.h"
#include "support/mainpagesession.h"
#include "support/testimages.h"
#include "support/testpaths.h"

class TestMapsforgeImportQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(qml);
        qRegisterMetaType<QList<MapFileObject *>>();
        QVERIFY(m_files.isValid());
        MapsforgeStyleSettings::themeReader() = &MFStyleMenuThemeReader::read;
        registerGenericOnlineMapPlugin();
        QGeoTiledMappingManagerEngineGenericOnlineMap::setGlobalSettings(GlobalSettings::instance());
        QVERIFY(m_server.isListening());
        m_server.setHandler(QStringLiteral("/osm"), [](const FakeHttpRequest &) {
            return FakeHttpResponse::ok(solidPng(QColor(Qt::gray)), "image/png");
        });
        setBuiltInOsmTileServerForTests(m_server.url(QStringLiteral("/osm")).toString());
        QVERIFY(m_session.start());
        QVERIFY(QTest::qWaitForWindowExposed(m_session.page()->window()));
    }

    void cleanupTestCase()
    {
        m_session.stop();
        setBuiltInOsmTileServerForTests(QString());
    }

    // The dense town dropped on the window: listed, shown in the main map at its start
    // position and drawn there with the built-in theme (most of the map differs from the
    // theme's background, names leave dark text pixels). Once its file is gone, loading it
    // again names the file in a message.
    void droppedMapsforgeMapIsDrawn()
    {
        const QString path = m_files.filePath(QStringLiteral("dense-town.map"));
        QVERIFY(QFile::copy(testpaths::build(VORDANTHIS_TEST_MAPS "/dense-town.map"), path));
        AppManager *manager = m_session.manager();
        MapManager *maps = manager->mapManager();
        QSignalSpy finished(maps, &MapManager::mapImportFinished);
        manager->processImportUrls({QUrl::fromLocalFile(path)});
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
        const auto imported = finished.at(0).at(1).value<QList<MapFileObject *>>();
        QCOMPARE(imported.size(), 1);
        MapFileObject *map = imported.first();
        QCOMPARE(map->mapType(), MapFileObject::MapType_Mapsforge);
        QCOMPARE(maps->mapShownInLayer(MapManager::L_Main), map);

        auto *mainMap = m_session.page()->findChild<GeoMap *>(QStringLiteral("mainMap"));
        QVERIFY(mainMap);
        // The town's start position is in the middle of the main map.
        const QGeoCoordinate start(map->defaultLatitude(), map->defaultLongitude());
        QTRY_VERIFY2_WITH_TIMEOUT(
            QLineF(mainMap->fromCoordinate(start, false), QPointF(mainMap->width() / 2, mainMap->height() / 2)).length()
                < mainMap->height() / 4,
            qPrintable(QStringLiteral("%1 shows %2 at zoom %3")
                           .arg(start.toString(), mainMap->center().toString())
                           .arg(mainMap->zoomLevel())),
            20000);
        QTRY_VERIFY_WITH_TIMEOUT(mainMap->tilesComplete(), 20000);
        QTest::qWait(200);
        m_session.saveScreenshot(QStringLiteral("densetown.png"));
        const QImage frame = m_session.page()->window()->grabWindow().convertToFormat(QImage::Format_RGB32);
        const QRectF area = mainMap->mapRectToScene(QRectF(0, 0, mainMap->width(), mainMap->height()));
        const QColor background(QStringLiteral("#f3f0e8"));
        int pixels = 0, onBackground = 0, dark = 0;
        for (int y = int(area.top()) + 80; y < int(area.bottom()) - 80; y += 2) {
            for (int x = int(area.left()) + 80; x < int(area.right()) - 80; x += 2) {
                const QColor colour = frame.pixelColor(x, y);
                ++pixels;
                if (qAbs(colour.red() - background.red()) <= 2 && qAbs(colour.green() - background.green()) <= 2
                    && qAbs(colour.blue() - background.blue()) <= 2)
                    ++onBackground;
                if (colour.red() < 90 && colour.green() < 90 && colour.blue() < 90)
                    ++dark;
            }
        }
        QVERIFY2(pixels > 0 && onBackground < pixels / 2,
                 qPrintable(QStringLiteral("%1 of %2").arg(onBackground).arg(pixels)));
        QVERIFY2(dark > 50, qPrintable(QString::number(dark)));

        // The file removed meanwhile: loading the listed map again reports it by name.
        QSignalSpy messages(maps, &AbstractManager::showMessageDialog);
        maps->unloadMap(map);
        QVERIFY(QFile::remove(path));
        maps->loadMap(map, MapManager::L_Main, QGeoCoordinate(), -1);
        QTRY_VERIFY_WITH_TIMEOUT(!messages.isEmpty(), 20000);
        QCOMPARE(messages.at(0).at(1).toString(), QStringLiteral("Error opening file '%1'.").arg(path));
    }

private:
    QTemporaryDir m_files;
    FakeHttpServer m_server;
    mainpagetest::MainPageSession m_session;
};

VORDANTHIS_MAIN_PAGE_TEST_MAIN(TestMapsforgeImportQml)
#include "tst_mapsforgeimportqml.moc"

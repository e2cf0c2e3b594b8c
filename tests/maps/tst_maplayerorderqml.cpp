// The layers of the map page on the virtual display, bottom to top: the main map's tiles, the
// overlay map's tiles, then the map items. A track and a bookmark over the built-in hill-shading
// overlay keep their own colours, and where the overlay has no elevation data it is
// see-through, so the main map shows there.

#include <QApplication>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include "app/appmanager.h"
#include "core/storage/databasemanager.h"
#include "elevation/elevationtestfiles.h"
#include "genericonlinemap/qgeoserviceproviderfactorygenericonlinemap.h"
#include "genericonlinemap/qgeotiledmappingmanagerenginegenericonlinemap.h"
#include "maps/builtinmaps.h"
#include "maps/mapfileobject.h"
#include "maps/mapfileobjectlist.h"
#include "maps/mapmanager.h"
#include "platform/location/geomap.h"
#include "settings/globalsettings.h"
#include "support/fakehttpserver.h"
#include "support/mainpagesession.h"
#include "support/testimages.h"
#include "support/testwait.h"
#include "tracks/track.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"
#include "waypoints/bookmarkoverlay.h"
#include "waypoints/overlaymanager.h"
#include "waypoints/trackwaypoint.h"

namespace {

const QColor BASE_COLOUR(30, 90, 200);
const QColor TRACK_COLOUR(255, 0, 255);
// The view: the elevation file covers 46 to 47 degrees north, so the north of the view has none.
const QGeoCoordinate CENTRE(47.0, 11.5);
constexpr int ZOOM = 10;
const QGeoCoordinate BOOKMARK(46.9, 11.3);
constexpr double TRACK_LATITUDE = 46.8;

bool near(const QColor &a, const QColor &b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

QString text(const QColor &colour)
{
    return colour.name(QColor::HexArgb);
}

} // namespace

class TestMapLayerOrderQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(qml);
        QVERIFY(m_folder.isValid());
        QVERIFY(elevationtest::makeHgt(m_folder.filePath(QStringLiteral("N46E011.hgt")),
                                       {QStringLiteral("--side"), QStringLiteral("1201"), QStringLiteral("--pattern"),
                                        QStringLiteral("hills"), QStringLiteral("--base"), QStringLiteral("500")}));
        GlobalSettings *settings = GlobalSettings::instance();
        settings->set_elevationDataCachePath(m_folder.path());
        registerGenericOnlineMapPlugin();
        QGeoTiledMappingManagerEngineGenericOnlineMap::setGlobalSettings(settings);
        QVERIFY(m_server.isListening());
        m_server.setHandler(QStringLiteral("/tile"), [](const FakeHttpRequest &) {
            return FakeHttpResponse::ok(solidPng(BASE_COLOUR), "image/png");
        });
        setBuiltInOsmTileServerForTests(m_server.url(QStringLiteral("/osm")).toString());
        QVERIFY(m_session.start());
        m_map = m_session.page()->findChild<GeoMap *>(QStringLiteral("mainMap"));
        m_overlayMap = m_session.page()->findChild<GeoMap *>(QStringLiteral("overlayMap"));
        QVERIFY(m_map && m_overlayMap);
        TRY_VERIFY(m_map->engine() && m_overlayMap->engine());
    }

    void cleanupTestCase()
    {
        m_session.stop();
        setBuiltInOsmTileServerForTests(QString());
    }

    void itemsStayAboveTheHillShading()
    {
        MapManager *maps = m_session.manager()->mapManager();
        MapFileObject *online = mapOfType(maps, MapFileObject::MapType_Online);
        MapFileObject *hillshader = mapOfType(maps, MapFileObject::MapType_Hillshader);
        QVERIFY(online && hillshader);
        // The map of the last start has come back (at its own place) before the test moves.
        TRY_COMPARE(online->loadedAsLayer(), int(MapManager::L_Main));
        online->set_mapFilePath(m_server.url(QStringLiteral("/tile")).toString()
                                + QStringLiteral("?z={z}&x={x}&y={y}"));
        maps->loadMap(online, MapManager::L_Main, CENTRE, ZOOM);
        maps->loadMap(hillshader, MapManager::L_Overlay, CENTRE, ZOOM);
        m_map->setCenter(CENTRE);
        m_map->setZoomLevel(ZOOM);

        // A track across the view, in a colour of its own.
        TrackManager *tracks = m_session.manager()->trackManager();
        const QString gpx = m_folder.filePath(QStringLiteral("valley.gpx"));
        QVERIFY(writeTrack(gpx));
        tracks->importTrackFile(gpx);
        TRY_COMPARE(tracks->trackListSource()->count(), 1);
        Track *track = tracks->trackListSource()->at(0);
        track->set_color(TRACK_COLOUR);
        track->set_line_width(9);
        tracks->loadTrack(track, Track::LT_Track, -1, false);
        auto *lines = m_session.page()->findChild<QQuickItem *>(QStringLiteral("loadedTrackLines"));
        QVERIFY(lines);
        TRY_COMPARE(lines->property("count").toInt(), 1);

        // A bookmark inside the shaded part.
        OverlayManager *overlays = m_session.manager()->overlayManager();
        BookmarkOverlay *bookmarks = overlays->createBookmarkOverlay(QStringLiteral("Huts"));
        TrackWaypoint hut(BOOKMARK);
        hut.update_name(QStringLiteral("Hut"));
        QVERIFY(DatabaseManager::instance()->saveOverlayWaypoint(&hut, bookmarks->dbRowId()));
        overlays->loadOverlay(bookmarks);
        QQuickItem *pin = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((pin = m_session.page()->findChild<QQuickItem *>(QStringLiteral("overlayItem"))),
                                 15000);
        auto *pinImage = pin->property("sourceItem").value<QQuickItem *>();
        QVERIFY(pinImage);
        QTRY_COMPARE_WITH_TIMEOUT(pinImage->property("status").toInt(), 1, 15000);

        QTRY_VERIFY_WITH_TIMEOUT(m_map->tilesComplete() && m_overlayMap->tilesComplete(), 20000);
        // The overlay shades the terrain of the elevation file: the base colour changes there.
        const QGeoCoordinate shaded(46.75, 11.8);
        QTRY_VERIFY_WITH_TIMEOUT(!near(pixelAt(shaded), BASE_COLOUR, 10), 20000);
        const QImage frame = m_session.page()->window()->grabWindow();

        // Outside the elevation file the overlay lets the main map through.
        const QColor north = frame.pixelColor(scenePoint(QGeoCoordinate(47.25, 11.8)));
        QVERIFY2(near(north, BASE_COLOUR, 3), qPrintable(text(north)));

        // The line keeps its colour above the shading.
        const QColor line = frame.pixelColor(scenePoint(QGeoCoordinate(TRACK_LATITUDE, 11.6)));
        QVERIFY2(near(line, TRACK_COLOUR, 8), qPrintable(text(line)));

        // So does the pin: its drawn pixels are those of its icon.
        const QImage icon = pinImage->window()->grabWindow().copy(
            QRect(pinImage->mapToScene(QPointF()).toPoint(), pinImage->size().toSize()));
        const QImage expected = QImage(iconPath(pinImage))
                                    .scaled(pinImage->size().toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                    .convertToFormat(QImage::Format_ARGB32);
        // Pixels inside an area of one colour: edges depend on how each side scaled the icon.
        const auto solid = [&expected](int x, int y) {
            const QColor centre = expected.pixelColor(x, y);
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (!near(expected.pixelColor(x + dx, y + dy), centre, 6))
                        return false;
                }
            }
            return centre.alpha() == 255 && centre.saturation() >= 100;
        };
        int compared = 0;
        for (int y = 1; y + 1 < expected.height(); ++y) {
            for (int x = 1; x + 1 < expected.width(); ++x) {
                const QColor want = expected.pixelColor(x, y);
                if (!solid(x, y))
                    continue;
                const QColor seen = icon.pixelColor(x, y);
                QVERIFY2(
                    near(seen, want, 24),
                    qPrintable(
                        QStringLiteral("pin pixel %1,%2: %3 instead of %4").arg(x).arg(y).arg(text(seen), text(want))));
                ++compared;
            }
        }
        QVERIFY(compared > 50);
        QVERIFY2(m_session.warnings().isEmpty(), qPrintable(m_session.warnings().join('\n')));
    }

private:
    static MapFileObject *mapOfType(MapManager *maps, MapFileObject::MapType type)
    {
        for (int i = 0; i < maps->mapFileListSource()->count(); ++i) {
            if (maps->mapFileListSource()->at(i)->mapType() == type)
                return maps->mapFileListSource()->at(i);
        }
        return nullptr;
    }

    static bool writeTrack(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
            return false;
        QByteArray points;
        for (double longitude = 11.0; longitude <= 12.0; longitude += 0.25)
            points +=
                QStringLiteral("<trkpt lat=\"%1\" lon=\"%2\"></trkpt>\n").arg(TRACK_LATITUDE).arg(longitude).toUtf8();
        file.write("<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\">\n<trk><name>Valley</name><trkseg>\n"
                   + points + "</trkseg></trk>\n</gpx>\n");
        return file.error() == QFileDevice::NoError;
    }

    // The icon file the pin's image shows, as a resource or file path.
    static QString iconPath(QQuickItem *image)
    {
        const QUrl source = image->property("source").toUrl();
        return source.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + source.path() : source.toLocalFile();
    }

    QPoint scenePoint(const QGeoCoordinate &coordinate) const
    {
        return m_map->mapToScene(m_map->fromCoordinate(coordinate)).toPoint();
    }

    QColor pixelAt(const QGeoCoordinate &coordinate) const
    {
        return m_session.page()->window()->grabWindow().pixelColor(scenePoint(coordinate));
    }

    QTemporaryDir m_folder;
    FakeHttpServer m_server;
    mainpagetest::MainPageSession m_session;
    GeoMap *m_map = nullptr;
    GeoMap *m_overlayMap = nullptr;
};

VORDANTHIS_MAIN_PAGE_TEST_MAIN(TestMapLayerOrderQml)
#include "tst_maplayerorderqml.moc"

#include <QPainter>
#include <QtTest>

#include <cmath>
#include <memory>

#include "genericonlinemap/defaultmappluginglobalsettings.h"
#include "genericonlinemap/mapsforge/mfmercatorprojection.h"
#include "genericonlinemap/mapviewtestsupport.h"
#include "genericonlinemap/rmap/rmapfile.h"
#include "maps/mapfileobject.h"
#include "support/fakehttpserver.h"
#include "support/testimages.h"

using Engine = QGeoTiledMappingManagerEngineGenericOnlineMap;

namespace {

const QString RMAPS = QStringLiteral(VORDANTHIS_TEST_RMAPS);
const QColor BASE_COLOUR(255, 0, 255);
constexpr int TILE_SIZE = 256;
constexpr int VIEW_SIZE = 512;

QString rmapPath(const QString &name)
{
    return RMAPS + QLatin1Char('/') + name;
}

// The world pixel at the window's upper-left corner when the window is centred on `centre`.
QPointF viewOrigin(const QGeoCoordinate &centre, int zoom)
{
    return QPointF(MFMercatorProjection::longitudeToPixelX(centre.longitude(), zoom, TILE_SIZE) - VIEW_SIZE / 2,
                   MFMercatorProjection::latitudeToPixelY(centre.latitude(), zoom, TILE_SIZE) - VIEW_SIZE / 2);
}

// The tile numbers the window touches in one direction.
QPair<int, int> tileRange(double origin)
{
    return {int(std::floor(origin / TILE_SIZE)), int(std::floor((origin + VIEW_SIZE - 1) / TILE_SIZE))};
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

    void serveBaseMap(const QGeoCoordinate &centre, int zoom)
    {
        const QPointF origin = viewOrigin(centre, zoom);
        const auto xs = tileRange(origin.x());
        const auto ys = tileRange(origin.y());
        for (int x = xs.first; x <= xs.second; ++x) {
            for (int y = ys.first; y <= ys.second; ++y) {
                m_server->setResponse(QStringLiteral("/base/%1/%2/%3.png").arg(zoom).arg(x).arg(y),
                                      FakeHttpResponse::ok(solidPng(BASE_COLOUR, TILE_SIZE, QImage::Format_RGB32),
                                                           "image/png"));
            }
        }
    }

    MapFileObject *baseMap()
    {
        MapFileObject *record = MapFileObject::create(MapFileObject::MapType_Online);
        record->setParent(this);
        record->set_mapFilePath(m_server->url(QStringLiteral("/base/")).toString() + QStringLiteral("{z}/{x}/{y}.png"));
        return record;
    }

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

    // The window as it must look: the base colour, and over it the reader's own tiles of
    // the zoom placed at their world pixels.
    static QImage expectedView(const QString &name, const QGeoCoordinate &centre, int zoom)
    {
        QImage view(VIEW_SIZE, VIEW_SIZE, QImage::Format_ARGB32);
        view.fill(BASE_COLOUR);
        RMapFile file;
        if (!file.open(rmapPath(name)))
            return QImage();
        const QPointF origin = viewOrigin(centre, zoom);
        const auto xs = tileRange(origin.x());
        const auto ys = tileRange(origin.y());
        QPainter painter(&view);
        for (int x = xs.first; x <= xs.second; ++x) {
            for (int y = ys.first; y <= ys.second; ++y) {
                const QImage tile = file.getTile(x, y, zoom, TILE_SIZE, true);
                painter.drawImage(QPointF(x * TILE_SIZE - origin.x(), y * TILE_SIZE - origin.y()), tile);
            }
        }
        return view;
    }

    struct Difference
    {
        double mean = 0;     // mean difference per channel
        double farShare = 0; // share of pixels where a channel differs by more than 64
    };

    static Difference difference(const QImage &actual, const QImage &expected)
    {
        Difference result;
        qint64 sum = 0;
        int far = 0;
        for (int y = 0; y < VIEW_SIZE; ++y) {
            for (int x = 0; x < VIEW_SIZE; ++x) {
                const QColor a = actual.pixelColor(x, y);
                const QColor e = expected.pixelColor(x, y);
                const int dr = qAbs(a.red() - e.red());
                const int dg = qAbs(a.green() - e.green());
                const int db = qAbs(a.blue() - e.blue());
                sum += dr + dg + db;
                if (qMax(dr, qMax(dg, db)) > 64)
                    ++far;
            }
        }
        result.mean = double(sum) / (3.0 * VIEW_SIZE * VIEW_SIZE);
        result.farShare = double(far) / (VIEW_SIZE * VIEW_SIZE);
        return result;
    }

    static double shareOf(const QImage &frame, const QColor &colour)
    {
        int count = 0;
        for (int y = 0; y < VIEW_SIZE; ++y) {
            for (int x = 0; x < VIEW_SIZE; ++x)
                count += MapViewTestWindow::near(frame.pixelColor(x, y), colour) ? 1 : 0;
        }
        return double(count) / (VIEW_SIZE * VIEW_SIZE);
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
        for (const char *file : {"utm-north.rmap", "gauss-krueger.rmap"}) {
            for (int zoom : {11, 13, 15})
                QTest::addRow("%s, zoom %d", file, zoom) << QString::fromLatin1(file) << zoom;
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

        serveBaseMap(corner, zoom);
        MapFileObject *base = baseMap();
        QSignalSpy baseErrors(m_window.engine(), &Engine::mapError);
        QSignalSpy overlayErrors(m_window.overlayEngine(), &Engine::mapError);
        m_window.engine()->setMap(base, nullptr, {base});
        m_window.overlayEngine()->setMap(rmapOverlay(file), TileStyleSnapshot(), {});
        m_window.map()->setZoomLevel(zoom);
        m_window.map()->setCenter(corner);
        QTRY_COMPARE(m_window.overlay()->zoomLevel(), double(zoom));
        QTRY_VERIFY_WITH_TIMEOUT(m_window.map()->tilesComplete() && m_window.overlay()->tilesComplete(), 10000);

        const QImage expected = expectedView(file, corner, zoom);
        QVERIFY(!expected.isNull());
        Difference diff;
        // The frame after the last tile arrived may still be on its way.
        QTRY_VERIFY2_WITH_TIMEOUT((diff = difference(m_window.grab(), expected), diff.mean < 1.5 && diff.farShare < 0.005),
                                  qPrintable(QStringLiteral("mean difference %1, far pixels %2")
                                                 .arg(diff.mean)
                                                 .arg(diff.farShare)),
                                  5000);
        // The box's corner sits in the middle: the window shows both maps, each in a visible share.
        const double baseShare = shareOf(m_window.grab(), BASE_COLOUR);
        QVERIFY2(baseShare > 0.1 && baseShare < 0.98, qPrintable(QString::number(baseShare)));
        QCOMPARE(baseErrors.count(), 0);
        QCOMPARE(overlayErrors.count(), 0);
    }

    void unopenableOverlayLeavesTheBaseMap()
    {
        const QGeoCoordinate centre(48.1, 9.05);
        serveBaseMap(centre, 13);
        MapFileObject *base = baseMap();
        QSignalSpy overlayErrors(m_window.overlayEngine(), &Engine::mapError);
        m_window.engine()->setMap(base, nullptr, {base});
        m_window.overlayEngine()->setMap(rmapOverlay(QStringLiteral("bad-magic.rmap")), TileStyleSnapshot(), {});
        m_window.map()->setZoomLevel(13);
        m_window.map()->setCenter(centre);
        QTRY_COMPARE(overlayErrors.count(), 1);
        QCOMPARE(overlayErrors.first().first().toString(),
                 QStringLiteral("Error opening file '%1'.").arg(rmapPath(QStringLiteral("bad-magic.rmap"))));
        QTRY_VERIFY_WITH_TIMEOUT(m_window.map()->tilesComplete(), 10000);
        QTRY_VERIFY(MapViewTestWindow::near(m_window.grab().pixelColor(VIEW_SIZE / 2, VIEW_SIZE / 2), BASE_COLOUR));
    }
};

QTEST_MAIN(TestRMapMapView)
#include "tst_rmapmapview.moc"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "genericonlinemap/abstracttileproviderthread.h"
#include "genericonlinemap/defaultmappluginglobalsettings.h"
#include "genericonlinemap/maprequestqueue.h"
#include "genericonlinemap/mapviewtestsupport.h"
#include "genericonlinemap/qgeotilefetchergenericonlinemap.h"
#include "genericonlinemap/sqlite/tiledbfixtures.h"
#include "support/testwait.h"

using Engine = QGeoTiledMappingManagerEngineGenericOnlineMap;

// A map item of the program on the (virtual) display showing SQLite tile databases: the
// stored tiles in their places, stitched tiles below the stored zooms and magnified ones
// above them, and a switch from an MBTiles map to a Locus map on the same provider thread.
class TestSQLiteProviderMapView : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DefaultMapPluginGlobalSettings> m_settings;
    MapViewTestWindow m_window;

    GeoMap *map() const { return m_window.map(); }
    Engine *engine() const { return m_window.engine(); }

    // Whether the window shows a size x size grid of cells (the window is 512 px wide) in the
    // colours of the stored tiles of the zoom from firstX/firstY on.
    bool shows(int size, int zoom, int firstX, int firstY, int salt, QString *mismatch) const
    {
        const QImage frame = m_window.grab();
        const int cell = 512 / size;
        for (int i = 0; i < size; ++i) {
            for (int j = 0; j < size; ++j) {
                const QPoint centre(i * cell + cell / 2, j * cell + cell / 2);
                const QColor expected = tileColour(zoom, firstX + i, firstY + j, salt);
                const QColor actual = frame.pixelColor(centre);
                if (!MapViewTestWindow::near(actual, expected)) {
                    *mismatch = QStringLiteral("cell %1,%2 shows %3 instead of %4")
                                    .arg(i)
                                    .arg(j)
                                    .arg(actual.name(), expected.name());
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
        const QString error = m_window.open();
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void cleanup() { m_window.close(); }

    void showsStoredStitchedAndMagnifiedTiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("mapType");
        QTest::addColumn<int>("salt");
        QTest::newRow("MBTiles") << "tiles.mbtiles" << int(TileMapSnapshot::MT_Sqlite_MBTiles) << 0;
        QTest::newRow("MBTiles, map and images")
            << "normalised.mbtiles" << int(TileMapSnapshot::MT_Sqlite_MBTiles) << 0;
        QTest::newRow("Locus") << "world.sqlitedb" << int(TileMapSnapshot::MT_Sqlite_Locus) << 100;
    }
    void showsStoredStitchedAndMagnifiedTiles()
    {
        QFETCH(QString, file);
        QFETCH(int, mapType);
        QFETCH(int, salt);
        QSignalSpy errors(engine(), &Engine::mapError);
        engine()->setMap(tileDbMap(file, mapType), TileStyleSnapshot(), {});
        QString mismatch;
        // Zoom 2 is stored: tiles 1 and 2 in each direction fill the window.
        QTRY_VERIFY2_WITH_TIMEOUT(shows(2, 2, 1, 1, salt, &mismatch), qPrintable(mismatch), 10000);
        // Zoom 1 lies below the stored zooms: the world in two tiles per side, each stitched
        // from four stored tiles.
        map()->setZoomLevel(1.0);
        QTRY_VERIFY2_WITH_TIMEOUT(shows(4, 2, 0, 0, salt, &mismatch), qPrintable(mismatch), 10000);
        // Zoom 4 lies above them: tiles 7 and 8, magnified from zoom 3.
        map()->setZoomLevel(4.0);
        QTRY_VERIFY2_WITH_TIMEOUT(shows(2, 4, 7, 7, salt, &mismatch), qPrintable(mismatch), 10000);
        TRY_VERIFY(map()->tilesComplete());
        QCOMPARE(errors.count(), 0);
    }

    void switchingToLocusKeepsTheThread()
    {
        engine()->setMap(tileDbMap(QStringLiteral("tiles.mbtiles"), TileMapSnapshot::MT_Sqlite_MBTiles),
                         TileStyleSnapshot(), {});
        QString mismatch;
        QTRY_VERIFY2_WITH_TIMEOUT(shows(2, 2, 1, 1, 0, &mismatch), qPrintable(mismatch), 10000);
        const QPointer<AbstractTileProviderThread> thread = engine()->fetcher()->providerThread();
        QVERIFY(thread);

        engine()->setMap(tileDbMap(QStringLiteral("world.sqlitedb"), TileMapSnapshot::MT_Sqlite_Locus),
                         TileStyleSnapshot(), {});
        QTRY_VERIFY2_WITH_TIMEOUT(shows(2, 2, 1, 1, 100, &mismatch), qPrintable(mismatch), 10000);
        TRY_VERIFY(map()->tilesComplete());
        QCOMPARE(engine()->fetcher()->providerThread(), thread.data());
        TRY_COMPARE(engine()->fetcher()->requestQueue()->count(), 0);
        QCOMPARE(thread->queuedCount(), 0);
    }
};

QTEST_MAIN(TestSQLiteProviderMapView)
#include "tst_sqliteprovidermapview.moc"

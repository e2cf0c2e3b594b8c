#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "genericonlinemap/enginetilefixture.h"
#include "genericonlinemap/qgeotiledmappingmanagerenginegenericonlinemap.h"
#include "genericonlinemap/qgeotilefetchergenericonlinemap.h"
#include "genericonlinemap/replyrecorder.h"
#include "genericonlinemap/sqlite/sqliteproviderthread.h"
#include "genericonlinemap/sqlite/tiledbfixtures.h"
#include "platform/location/geotiledmapreply.h"
#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqlitestatement.h"
#include "support/requiredtool.h"
#include "support/testwait.h"
#include "support/warningrecorder.h"

namespace {

const int MBTILES = TileMapSnapshot::MT_Sqlite_MBTiles;
const int LOCUS = TileMapSnapshot::MT_Sqlite_Locus;

// One expected cell of a drawn tile: the pixel and the stored tile whose colour it shows.
struct Cell {
    QPoint pixel;
    int zoom;
    int x;
    int y;
};

} // namespace

Q_DECLARE_METATYPE(QVector<Cell>)

// SQLite tile databases served through an engine of the plugin: the provider the fetcher
// chooses, stored tiles, tiles drawn below and above the stored zoom range, the answers to
// what cannot be served, open failures, and a cross-check against a file written by GDAL.
class TestSQLiteProviderThread : public EngineTileFixture
{
    Q_OBJECT

private:
    void showMap(const QString &name, int mapType)
    {
        m_engine->setMap(tileDbMap(name, mapType), TileStyleSnapshot(), {});
    }

    static int transparentPixels(const QImage &image)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += qAlpha(image.pixel(x, y)) == 0 ? 1 : 0;
        }
        return count;
    }

    // The cells of a grid of sub tiles: per side `count` cells of `edge` pixels, the first
    // showing the stored tile firstX/firstY of the zoom; each cell checked at its centre.
    static QVector<Cell> grid(int zoom, int firstX, int firstY, int count, int edge)
    {
        QVector<Cell> cells;
        for (int i = 0; i < count; ++i) {
            for (int j = 0; j < count; ++j)
                cells.append({QPoint(i * edge + edge / 2, j * edge + edge / 2), zoom, firstX + i, firstY + j});
        }
        return cells;
    }

    // The pixels well inside a magnified tile, all in the colour of the tile itself (its
    // quarter of the stored quad tile).
    static QVector<Cell> flat(int zoom, int x, int y)
    {
        QVector<Cell> cells;
        for (int at : {4, 64, 128, 192, 251})
            cells.append({QPoint(at, 255 - at), zoom, x, y});
        return cells;
    }

private slots:
    void initTestCase() { setUpSettings(false); }

    void init()
    {
        m_settings->set_mapsforgeTileSize(256);
        m_settings->set_sqliteHighZoomStitchingSubTiles(1000);
        newEngine();
    }

    void cleanup() { m_engine.reset(); }

    void bothKindsShareOneThread()
    {
        showMap(QStringLiteral("tiles.mbtiles"), MBTILES);
        const QPointer<AbstractTileProviderThread> thread = fetcher()->providerThread();
        QVERIFY(qobject_cast<SQLiteProviderThread *>(thread.data()));
        showMap(QStringLiteral("world.sqlitedb"), LOCUS);
        QCOMPARE(fetcher()->providerThread(), thread.data());
        QVERIFY(hasColour(fetchImage(2, 1, 3), 128, 128, tileColour(2, 1, 3, 100)));
        showMap(QStringLiteral("tiles.mbtiles"), MBTILES);
        QCOMPARE(fetcher()->providerThread(), thread.data());
        QVERIFY(hasColour(fetchImage(2, 1, 3), 128, 128, tileColour(2, 1, 3)));
    }

    void storedTiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("mapType");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("MBTiles x 3, y 1, zoom 2 (tile_row 2)") << "tiles.mbtiles" << MBTILES << 2 << 3 << 1;
        QTest::newRow("map and images") << "normalised.mbtiles" << MBTILES << 2 << 3 << 1;
        QTest::newRow("tiles view over tables of its own") << "deduplicated.mbtiles" << MBTILES << 2 << 3 << 1;
        QTest::newRow("Locus zoom 17 (z 0)") << "ends.sqlitedb" << LOCUS << 17 << 5 << 7;
        QTest::newRow("Locus zoom 0 (z 17)") << "ends.sqlitedb" << LOCUS << 0 << 0 << 0;
    }
    void storedTiles()
    {
        QFETCH(QString, file);
        QFETCH(int, mapType);
        QFETCH(int, zoom);
        QFETCH(int, x);
        QFETCH(int, y);
        showMap(file, mapType);
        const QImage image = fetchImage(zoom, x, y);
        QVERIFY(!image.isNull());
        QVERIFY(hasColour(image, image.width() / 2, image.height() / 2, tileColour(zoom, x, y)));
    }

    void storedTileIsHandedOnAsStored()
    {
        showMap(QStringLiteral("tiles.mbtiles"), MBTILES);
        ReplyRecorder recorder;
        const auto record = fetch(recorder, 2, 3, 1);
        QCOMPARE(record->error, GeoTiledMapReply::RE_NoError);
        QCOMPARE(record->data, storedMBTilesBlob(QStringLiteral("tiles.mbtiles"), 2, 3, 2));
    }

    void fileIsFreeOnceTheQueueRunsEmpty()
    {
        QTemporaryDir dir;
        TileMapSnapshot map = tileDbMap(QStringLiteral("tiles.mbtiles"), MBTILES);
        map.fullMapFilePath = writableTileDbCopy(QStringLiteral("tiles.mbtiles"), dir.path());
        QVERIFY(!map.fullMapFilePath.isEmpty());
        m_engine->setMap(map, TileStyleSnapshot(), {});
        QVERIFY(hasColour(fetchImage(2, 3, 1), 128, 128, tileColour(2, 3, 1)));
        vdsqlite::SQLiteDatabase writer(map.fullMapFilePath);
        QTRY_VERIFY_WITH_TIMEOUT(canWriteExclusively(&writer), 20000);
    }

    void notServed_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("mapType");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("missing inside the range") << "tiles.mbtiles" << MBTILES << 3 << 0 << 0;
        QTest::newRow("missing inside the range, map and images") << "normalised.mbtiles" << MBTILES << 3 << 0 << 0;
        QTest::newRow("missing inside the Locus range") << "locus.sqlitedb" << LOCUS << 13 << 0 << 0;
        QTest::newRow("refused tile inside the range") << "huge.mbtiles" << MBTILES << 2 << 0 << 0;
        QTest::newRow("nothing stored under a tile below the range") << "locus.sqlitedb" << LOCUS << 10 << 0 << 0;
        QTest::newRow("nothing stored over a tile above the range") << "locus.sqlitedb" << LOCUS << 16 << 0 << 0;
        QTest::newRow("empty MBTiles (zoom 0 to 0), inside") << "empty.mbtiles" << MBTILES << 0 << 0 << 0;
        QTest::newRow("empty MBTiles, above") << "empty.mbtiles" << MBTILES << 5 << 3 << 3;
        QTest::newRow("empty Locus (zoom 17 to 17), below") << "empty.sqlitedb" << LOCUS << 5 << 3 << 3;
        QTest::newRow("NULL blob inside the range") << "emptytiles.mbtiles" << MBTILES << 1 << 0 << 1;
        QTest::newRow("empty blob inside the range") << "emptytiles.mbtiles" << MBTILES << 1 << 1 << 1;
        QTest::newRow("manual tile over a NULL blob") << "emptytiles.mbtiles" << MBTILES << 2 << 0 << 2;
        QTest::newRow("manual tile over an empty blob") << "emptytiles.mbtiles" << MBTILES << 2 << 2 << 3;
        // The one stored tile, 3/4/2, only touches the edge of these.
        QTest::newRow("stored tile at the east edge, below the range") << "lone.mbtiles" << MBTILES << 1 << 0 << 0;
        QTest::newRow("stored tile at the south edge, below the range") << "lone.mbtiles" << MBTILES << 2 << 2 << 0;
        QTest::newRow("stored tile at the east edge, above the range") << "lone.mbtiles" << MBTILES << 4 << 7 << 4;
        QTest::newRow("sub tiles under 2 pixels") << "locus.sqlitedb" << LOCUS << 3 << 3 << 2;
    }
    void notServed()
    {
        QFETCH(QString, file);
        QFETCH(int, mapType);
        QFETCH(int, zoom);
        QFETCH(int, x);
        QFETCH(int, y);
        showMap(file, mapType);
        ReplyRecorder recorder;
        const auto record = fetch(recorder, zoom, x, y);
        QCOMPARE(record->finished, 1);
        QCOMPARE(record->error, GeoTiledMapReply::RE_UnknownError);
        QCOMPARE(record->text, SQLiteProviderThread::failureText());
        QVERIFY(record->data.isEmpty());
    }

    void manualTiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("mapType");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QVector<Cell>>("cells");
        // Below the range: the stored tiles as a grid.
        QTest::newRow("zoom 5 from stored 7: columns 40-43, rows 48-51, 64 px")
            << "stitch.mbtiles" << MBTILES << 5 << 10 << 12 << grid(7, 40, 48, 4, 64);
        QTest::newRow("zoom 0 from stored 2") << "tiles.mbtiles" << MBTILES << 0 << 0 << 0 << grid(2, 0, 0, 4, 64);
        QTest::newRow("zoom 1 from stored 2, map and images")
            << "normalised.mbtiles" << MBTILES << 1 << 1 << 0 << grid(2, 2, 0, 2, 128);
        QTest::newRow("Locus zoom 10 from stored 11")
            << "locus.sqlitedb" << LOCUS << 10 << 500 << 350 << grid(11, 1000, 700, 2, 128);
        // Above the range: the stored tile scaled to 512 px at offset 0 or -256, each quarter
        // of a quad tile in the colour of the tile it covers.
        QTest::newRow("zoom 4 from 3, offset 0, 0") << "tiles.mbtiles" << MBTILES << 4 << 6 << 10 << flat(4, 6, 10);
        QTest::newRow("offset -256, 0") << "tiles.mbtiles" << MBTILES << 4 << 7 << 10 << flat(4, 7, 10);
        QTest::newRow("offset 0, -256") << "tiles.mbtiles" << MBTILES << 4 << 6 << 11 << flat(4, 6, 11);
        QTest::newRow("offset -256, -256, map and images")
            << "normalised.mbtiles" << MBTILES << 4 << 7 << 11 << flat(4, 7, 11);
        QTest::newRow("Locus zoom 16 from 15")
            << "locus.sqlitedb" << LOCUS << 16 << 32001 << 22400 << flat(16, 32001, 22400);
        // The one stored tile 3/4/2: a quarter of the zoom 1 tile over it, all of a zoom 4 one.
        QTest::newRow("one stored tile, below the range")
            << "lone.mbtiles" << MBTILES << 1 << 1 << 0 << QVector<Cell>{{QPoint(32, 160), 3, 4, 2}};
        QTest::newRow("one stored tile, above the range")
            << "lone.mbtiles" << MBTILES << 4 << 8 << 4
            << QVector<Cell>{{QPoint(1, 1), 3, 4, 2}, {QPoint(254, 254), 3, 4, 2}};
    }
    void manualTiles()
    {
        QFETCH(QString, file);
        QFETCH(int, mapType);
        QFETCH(int, zoom);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QVector<Cell>, cells);
        showMap(file, mapType);
        const QImage image = fetchImage(zoom, x, y);
        QCOMPARE(image.size(), QSize(256, 256));
        for (const Cell &cell : qAsConst(cells)) {
            QVERIFY2(hasColour(image, cell.pixel.x(), cell.pixel.y(), tileColour(cell.zoom, cell.x, cell.y)),
                     qPrintable(QStringLiteral("pixel %1,%2 is %3, not the colour of %4/%5/%6")
                                    .arg(cell.pixel.x())
                                    .arg(cell.pixel.y())
                                    .arg(image.pixelColor(cell.pixel).name(QColor::HexArgb))
                                    .arg(cell.zoom)
                                    .arg(cell.x)
                                    .arg(cell.y)));
        }
    }

    void subTileLimit_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("complete");
        // Five levels below: 1024 sub tiles of 8 px cover the tile.
        QTest::newRow("default 1000: part stays transparent") << 1000 << false;
        QTest::newRow("2000: the whole tile") << 2000 << true;
    }
    void subTileLimit()
    {
        QFETCH(int, limit);
        QFETCH(bool, complete);
        m_settings->set_sqliteHighZoomStitchingSubTiles(limit);
        showMap(QStringLiteral("stitch.mbtiles"), MBTILES);
        const QImage image = fetchImage(2, 1, 1);
        QCOMPARE(image.size(), QSize(256, 256));
        const int transparent = transparentPixels(image);
        if (complete)
            QCOMPARE(transparent, 0);
        else
            QVERIFY(transparent >= 24 * 8 * 8);
        QVERIFY(hasColour(image, 4, 4, tileColour(7, 32, 32)));
    }

    void refusedSubTilesStayTransparent()
    {
        // Under zoom 1 tile 0/0: 2/0/0 claims 30000 px, 2/0/1 is over the size limit.
        showMap(QStringLiteral("huge.mbtiles"), MBTILES);
        const QImage image = fetchImage(1, 0, 0);
        QCOMPARE(image.size(), QSize(256, 256));
        QCOMPARE(qAlpha(image.pixel(64, 64)), 0);
        QCOMPARE(qAlpha(image.pixel(64, 192)), 0);
        QVERIFY(hasColour(image, 192, 64, tileColour(2, 1, 0)));
        QVERIFY(hasColour(image, 192, 192, tileColour(2, 1, 1)));
    }

    void magnifiedFarBeyondTheRange()
    {
        // Twelve levels above zoom 3: only the covered part of the one tile is drawn.
        showMap(QStringLiteral("tiles.mbtiles"), MBTILES);
        const int x = 5 * 4096 + 700;
        const int y = 2 * 4096 + 100;
        const QImage image = fetchImage(15, x, y);
        QCOMPARE(image.size(), QSize(256, 256));
        const QColor quarter = tileColour(4, 2 * 5 + (700 >= 2048 ? 1 : 0), 2 * 2 + (100 >= 2048 ? 1 : 0));
        QVERIFY(hasColour(image, 0, 0, quarter));
        QVERIFY(hasColour(image, 255, 255, quarter));
    }

    void tileSizeFollowsTheEngineOperations()
    {
        showMap(QStringLiteral("tiles.mbtiles"), MBTILES);
        QCOMPARE(fetchImage(4, 6, 10).size(), QSize(256, 256));
        // The settings reach the provider with the snapshot of the next engine operation.
        m_settings->set_mapsforgeTileSize(512);
        m_engine->setStyle(TileStyleSnapshot());
        const QImage larger = fetchImage(4, 6, 10);
        QCOMPARE(larger.size(), QSize(512, 512));
        QVERIFY(hasColour(larger, 256, 256, tileColour(4, 6, 10)));
        m_settings->set_mapsforgeTileSize(128);
        m_engine->setStyle(TileStyleSnapshot());
        const QImage smaller = fetchImage(0, 0, 0);
        QCOMPARE(smaller.size(), QSize(128, 128));
        QVERIFY(hasColour(smaller, 16, 112, tileColour(2, 0, 3)));
    }

    void openFailures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("mapType");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << "nowhere.mbtiles" << MBTILES << "cannot open";
        QTest::newRow("missing Locus file") << "nowhere.sqlitedb" << LOCUS << "cannot open";
        QTest::newRow("no SQLite file") << "notsqlite.mbtiles" << MBTILES << "not a database";
        QTest::newRow("no tile table") << "notiles.mbtiles" << MBTILES << "no such table: map";
    }
    void openFailures()
    {
        QFETCH(QString, file);
        QFETCH(int, mapType);
        QFETCH(QString, reason);
        QSignalSpy errors(m_engine.get(), &Engine::mapError);
        WarningRecorder warnings;
        showMap(file, mapType);
        TRY_COMPARE(errors.count(), 1);
        QCOMPARE(errors.first().first().toString(), QStringLiteral("Error opening file '%1'.").arg(tileDbPath(file)));
        const QStringList report = warnings.take();
        QCOMPARE(report.size(), 3);
        QVERIFY2(report.at(0).startsWith(QLatin1String("Exception Occured in SQLiteProvider: ")),
                 qPrintable(report.at(0)));
        QVERIFY2(report.at(0).contains(reason), qPrintable(report.at(0)));
        QVERIFY(report.at(1).startsWith(QLatin1String("SQLite result code: ")));
        QVERIFY2(report.at(2).contains(QLatin1String("sqliteproviderthread.cpp,")), qPrintable(report.at(2)));
        QVERIFY(!QFileInfo::exists(tileDbPath(QStringLiteral("nowhere.mbtiles"))));

        // Later requests are answered, with the failure text.
        ReplyRecorder recorder;
        const auto record = fetch(recorder, 2, 1, 1);
        QCOMPARE(record->text, SQLiteProviderThread::failureText());

        // A later map change opens a file again.
        showMap(QStringLiteral("tiles.mbtiles"), MBTILES);
        QVERIFY(hasColour(fetchImage(2, 1, 1), 128, 128, tileColour(2, 1, 1)));
        QCOMPARE(errors.count(), 1);
    }

    void failedOpenClosesThePreviousFile()
    {
        showMap(QStringLiteral("tiles.mbtiles"), MBTILES);
        QVERIFY(!fetchImage(2, 1, 1).isNull());
        QSignalSpy errors(m_engine.get(), &Engine::mapError);
        WarningRecorder warnings;
        showMap(QStringLiteral("nowhere.sqlitedb"), LOCUS);
        TRY_COMPARE(errors.count(), 1);
        ReplyRecorder recorder;
        QCOMPARE(fetch(recorder, 2, 1, 1)->text, SQLiteProviderThread::failureText());
    }

    void gdalCrossCheck()
    {
        const QString file = tileDbPath(QStringLiteral("gdal.mbtiles"));
        REQUIRE_INSTALLED(QFileInfo::exists(file), QStringLiteral("%1 of gdal_translate (gdal-bin)").arg(file));
        struct Stored {
            int zoom;
            int column;
            int row;
            QByteArray blob;
        };
        QVector<Stored> stored;
        {
            vdsqlite::SQLiteDatabase database(file, SQLITE_OPEN_READONLY);
            vdsqlite::SQLiteStatement statement(&database);
            statement.Prepare(QStringLiteral("SELECT zoom_level, tile_column, tile_row, tile_data FROM tiles "
                                             "ORDER BY zoom_level, tile_column, tile_row"));
            while (statement.FetchRow())
                stored.append({statement.GetColumnInt(0), statement.GetColumnInt(1), statement.GetColumnInt(2),
                               statement.GetColumnByteArray(3)});
            statement.FreeQuery();
        }
        QVERIFY(stored.size() >= 3);
        QSet<int> zooms;
        showMap(QStringLiteral("gdal.mbtiles"), MBTILES);
        ReplyRecorder recorder;
        for (int i = 0; i < stored.size(); i += qMax(1, stored.size() / 12)) {
            const Stored &tile = stored.at(i);
            const int y = (1 << tile.zoom) - 1 - tile.row;
            const auto record = fetch(recorder, tile.zoom, tile.column, y);
            QCOMPARE(record->error, GeoTiledMapReply::RE_NoError);
            QVERIFY2(record->data == tile.blob,
                     qPrintable(QStringLiteral("tile %1/%2/%3 differs").arg(tile.zoom).arg(tile.column).arg(y)));
            zooms.insert(tile.zoom);
        }
        QVERIFY(zooms.size() >= 2);
    }
};

QTEST_GUILESS_MAIN(TestSQLiteProviderThread)
#include "tst_sqliteproviderthread.moc"

#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include "genericonlinemap/sqlite/sqlitetiledatabase.h"
#include "genericonlinemap/sqlite/tiledbfixtures.h"
#include "platform/sqlite/sqliteexception.h"
#include "support/warningrecorder.h"

using Point = QPair<int, int>;

namespace {

/// The peak resident memory of the process so far, in KB.
long peakMemoryKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

Q_DECLARE_METATYPE(SQLiteTileDatabase::Layout)

// The tile databases as the provider reads them: which layout and zoom range a file has,
// which stored row a tile request reads, what is refused, and the range of a drawn tile.
class TestSQLiteTileDatabase : public QObject
{
    Q_OBJECT

private slots:
    void layoutAndZoomRange_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("mapType");
        QTest::addColumn<SQLiteTileDatabase::Layout>("layout");
        QTest::addColumn<int>("minZoom");
        QTest::addColumn<int>("maxZoom");
        const int mbtiles = TileMapSnapshot::MT_Sqlite_MBTiles;
        const int locus = TileMapSnapshot::MT_Sqlite_Locus;
        QTest::newRow("MBTiles, tiles table")
            << "tiles.mbtiles" << mbtiles << SQLiteTileDatabase::L_MBTilesTable << 2 << 3;
        QTest::newRow("MBTiles, tiles view over map and images")
            << "normalised.mbtiles" << mbtiles << SQLiteTileDatabase::L_MBTilesMapImages << 2 << 3;
        QTest::newRow("Locus, z 2 to 6") << "locus.sqlitedb" << locus << SQLiteTileDatabase::L_Locus << 11 << 15;
        QTest::newRow("Locus, z 0 and 17") << "ends.sqlitedb" << locus << SQLiteTileDatabase::L_Locus << 0 << 17;
        QTest::newRow("MBTiles, empty") << "empty.mbtiles" << mbtiles << SQLiteTileDatabase::L_MBTilesTable << 0 << 0;
        QTest::newRow("MBTiles, tiles view over tables of its own")
            << "deduplicated.mbtiles" << mbtiles << SQLiteTileDatabase::L_MBTilesTable << 2 << 3;
        QTest::newRow("Locus, empty") << "empty.sqlitedb" << locus << SQLiteTileDatabase::L_Locus << 17 << 17;
        QTest::newRow("another map type reads nothing")
            << "tiles.mbtiles" << int(TileMapSnapshot::MT_RMap) << SQLiteTileDatabase::L_None << -1 << -1;
    }
    void layoutAndZoomRange()
    {
        QFETCH(QString, file);
        QFETCH(int, mapType);
        QFETCH(SQLiteTileDatabase::Layout, layout);
        QFETCH(int, minZoom);
        QFETCH(int, maxZoom);
        SQLiteTileDatabase database(tileDbPath(file), mapType);
        QCOMPARE(database.layout(), layout);
        QCOMPARE(database.minZoom(), minZoom);
        QCOMPARE(database.maxZoom(), maxZoom);
    }

    void openFailures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("mapType");
        QTest::addColumn<QString>("error");
        QTest::newRow("missing file") << "nowhere.mbtiles" << int(TileMapSnapshot::MT_Sqlite_MBTiles) << "cannot open";
        QTest::newRow("missing Locus file")
            << "nowhere.sqlitedb" << int(TileMapSnapshot::MT_Sqlite_Locus) << "cannot open";
        QTest::newRow("no SQLite file") << "notsqlite.mbtiles" << int(TileMapSnapshot::MT_Sqlite_MBTiles)
                                        << "not a database";
        QTest::newRow("neither tiles nor map")
            << "notiles.mbtiles" << int(TileMapSnapshot::MT_Sqlite_MBTiles) << "no such table: map";
        QTest::newRow("Locus without tiles")
            << "notiles.mbtiles" << int(TileMapSnapshot::MT_Sqlite_Locus) << "no such table: tiles";
    }
    void openFailures()
    {
        QFETCH(QString, file);
        QFETCH(int, mapType);
        QFETCH(QString, error);
        try {
            SQLiteTileDatabase database(tileDbPath(file), mapType);
            QFAIL("the file opened");
        } catch (const vdsqlite::SQLiteException &exception) {
            QVERIFY2(exception.GetString().contains(error), qPrintable(exception.GetString()));
        }
        // Read-only: a missing file is not created.
        QCOMPARE(QFileInfo::exists(tileDbPath(file)), !file.startsWith(QLatin1String("nowhere")));
    }

    void storedTiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("mapType");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("found");
        const int mbtiles = TileMapSnapshot::MT_Sqlite_MBTiles;
        const int locus = TileMapSnapshot::MT_Sqlite_Locus;
        QTest::newRow("MBTiles x 3, y 1, zoom 2") << "tiles.mbtiles" << mbtiles << 2 << 3 << 1 << true;
        QTest::newRow("MBTiles north-west corner") << "tiles.mbtiles" << mbtiles << 2 << 0 << 0 << true;
        QTest::newRow("map and images x 3, y 1, zoom 2") << "normalised.mbtiles" << mbtiles << 2 << 3 << 1 << true;
        QTest::newRow("map and images south-west corner") << "normalised.mbtiles" << mbtiles << 2 << 0 << 3 << true;
        QTest::newRow("tiles view x 3, y 1, zoom 2") << "deduplicated.mbtiles" << mbtiles << 2 << 3 << 1 << true;
        QTest::newRow("missing, tiles view") << "deduplicated.mbtiles" << mbtiles << 3 << 0 << 0 << false;
        QTest::newRow("NULL blob is missing") << "emptytiles.mbtiles" << mbtiles << 1 << 0 << 1 << false;
        QTest::newRow("empty blob is missing") << "emptytiles.mbtiles" << mbtiles << 1 << 1 << 1 << false;
        QTest::newRow("Locus zoom 17 reads z 0") << "ends.sqlitedb" << locus << 17 << 5 << 7 << true;
        QTest::newRow("Locus zoom 0 reads z 17") << "ends.sqlitedb" << locus << 0 << 0 << 0 << true;
        QTest::newRow("Locus zoom 11") << "locus.sqlitedb" << locus << 11 << 1001 << 700 << true;
        QTest::newRow("missing inside the range") << "tiles.mbtiles" << mbtiles << 3 << 0 << 0 << false;
        QTest::newRow("missing, map and images") << "normalised.mbtiles" << mbtiles << 3 << 0 << 0 << false;
        QTest::newRow("missing Locus tile") << "locus.sqlitedb" << locus << 13 << 0 << 0 << false;
        QTest::newRow("zoom not stored") << "tiles.mbtiles" << mbtiles << 5 << 0 << 0 << false;
        QTest::newRow("Locus x and y are not swapped") << "ends.sqlitedb" << locus << 17 << 7 << 5 << false;
    }
    void storedTiles()
    {
        QFETCH(QString, file);
        QFETCH(int, mapType);
        QFETCH(int, zoom);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, found);
        SQLiteTileDatabase database(tileDbPath(file), mapType);
        QByteArray data;
        QCOMPARE(database.getTile(x, y, zoom, data), found);
        if (!found) {
            QVERIFY(data.isEmpty());
            return;
        }
        const QImage image = QImage::fromData(data);
        QVERIFY(!image.isNull());
        QVERIFY(hasColour(image, image.width() / 2, image.height() / 2, tileColour(zoom, x, y)));
    }

    void storedTileIsTheStoredBlob()
    {
        // x 3, y 1 at zoom 2 is tile_row 2, handed on byte for byte.
        SQLiteTileDatabase database(tileDbPath(QStringLiteral("tiles.mbtiles")), TileMapSnapshot::MT_Sqlite_MBTiles);
        QByteArray data;
        QVERIFY(database.getTile(3, 1, 2, data));
        const QByteArray stored = storedMBTilesBlob(QStringLiteral("tiles.mbtiles"), 2, 3, 2);
        QVERIFY(!stored.isEmpty());
        QCOMPARE(data, stored);
    }

    void readBatchHoldsTheFileUntilItEnds()
    {
        QTemporaryDir dir;
        const QString path = writableTileDbCopy(QStringLiteral("tiles.mbtiles"), dir.path());
        QVERIFY(!path.isEmpty());
        SQLiteTileDatabase database(path, TileMapSnapshot::MT_Sqlite_MBTiles);
        vdsqlite::SQLiteDatabase writer(path);
        QByteArray data;
        for (int round = 0; round < 2; ++round) {
            QVERIFY(database.getTile(3, 1, 2, data));
            QVERIFY(database.getTile(1, 1, 2, data));
            QVERIFY(!canWriteExclusively(&writer));
            database.endReadBatch();
            QVERIFY(canWriteExclusively(&writer));
        }
    }

    void refusedTiles_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("found");
        QTest::newRow("header claims 30000 x 30000 pixels") << 0 << 0 << false;
        QTest::newRow("one byte over the size limit") << 0 << 1 << false;
        QTest::newRow("ordinary tile beside them") << 1 << 0 << true;
    }
    void refusedTiles()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, found);
        SQLiteTileDatabase database(tileDbPath(QStringLiteral("huge.mbtiles")), TileMapSnapshot::MT_Sqlite_MBTiles);
        WarningRecorder warnings;
        QByteArray data;
        QCOMPARE(database.getTile(x, y, 2, data), found);
        QCOMPARE(warnings.take().size(), found ? 0 : 1);
        QVERIFY(SQLiteTileDatabase::decodeTile(data.constData(), data.size()).isNull() != found);
    }

    void oversizedBlobIsNotRead()
    {
        // A 64 MB tile is refused from its stored length, without being read: the peak memory
        // stays far below its size, and only the first such tile is logged.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("large.mbtiles"));
        {
            vdsqlite::SQLiteDatabase database(path);
            vdsqlite::SQLiteStatement statement(&database);
            statement.SqlStatement(
                QStringLiteral("CREATE TABLE tiles (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, "
                               "tile_data BLOB);"));
            statement.SqlStatement(QStringLiteral("INSERT INTO tiles VALUES (2, 0, 3, zeroblob(67108864)), "
                                                  "(2, 1, 3, zeroblob(67108864));"));
        }
        const long peakBefore = peakMemoryKb();
        SQLiteTileDatabase database(path, TileMapSnapshot::MT_Sqlite_MBTiles);
        WarningRecorder warnings;
        QByteArray data;
        QVERIFY(!database.getTile(0, 0, 2, data));
        QVERIFY(!database.getTile(1, 0, 2, data));
        int visited = 0;
        QCOMPARE(database.readRange(2, 0, 0, 0, 1, 10,
                                    [&visited](int, int, const char *blob, int bytes) {
                                        ++visited;
                                        return !blob && bytes == 0;
                                    }),
                 2);
        QCOMPARE(visited, 2);
        const QStringList logged = warnings.take();
        QCOMPARE(logged.size(), 1);
        QVERIFY2(logged.first().contains(QLatin1String("left unread, the first of 67108864 bytes")),
                 qPrintable(logged.first()));
        QVERIFY2(peakMemoryKb() - peakBefore < 32 * 1024,
                 qPrintable(QStringLiteral("peak grew by %1 KB").arg(peakMemoryKb() - peakBefore)));
    }

    void unsupportedMapTypeWarns()
    {
        SQLiteTileDatabase database(tileDbPath(QStringLiteral("tiles.mbtiles")), TileMapSnapshot::MT_RMap);
        QTest::ignoreMessage(QtWarningMsg, "SQLiteProviderThread: unsupported map type 9");
        QByteArray data;
        QVERIFY(!database.getTile(0, 0, 2, data));
    }

    void readErrorIsReportedAsMissing()
    {
        // The tiles table has no column tile_data: the zoom range reads, a tile does not.
        SQLiteTileDatabase database(tileDbPath(QStringLiteral("badcolumns.mbtiles")),
                                    TileMapSnapshot::MT_Sqlite_MBTiles);
        QCOMPARE(database.maxZoom(), 2);
        WarningRecorder warnings;
        QByteArray data;
        QVERIFY(!database.getTile(0, 0, 2, data));
        const QStringList report = warnings.take();
        QCOMPARE(report.size(), 3);
        QVERIFY2(report.at(0).startsWith(QLatin1String("Exception Occured in SQLiteProvider: ")),
                 qPrintable(report.at(0)));
        QVERIFY2(report.at(0).contains(QLatin1String("no such column: tile_data")), qPrintable(report.at(0)));
        QCOMPARE(report.at(1), QStringLiteral("SQLite result code: 1"));
        QVERIFY2(QRegularExpression(QStringLiteral("sqlitetiledatabase\\.cpp,\\d+$")).match(report.at(2)).hasMatch(),
                 qPrintable(report.at(2)));
    }

    void rangeOfADrawnTile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("mapType");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QRect>("range");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("count");
        const int mbtiles = TileMapSnapshot::MT_Sqlite_MBTiles;
        QTest::newRow("MBTiles, zoom 7 under zoom 5 tile 10/12")
            << "stitch.mbtiles" << mbtiles << 7 << QRect(QPoint(40, 48), QPoint(43, 51)) << 1000 << 16;
        QTest::newRow("with the next row and column")
            << "stitch.mbtiles" << mbtiles << 7 << QRect(QPoint(40, 48), QPoint(44, 52)) << 1000 << 25;
        QTest::newRow("limit cuts") << "stitch.mbtiles" << mbtiles << 7 << QRect(QPoint(32, 32), QPoint(64, 64)) << 1000
                                    << 1000;
        QTest::newRow("map and images") << "normalised.mbtiles" << mbtiles << 2 << QRect(QPoint(1, 0), QPoint(2, 1))
                                        << 1000 << 4;
        QTest::newRow("Locus") << "locus.sqlitedb" << int(TileMapSnapshot::MT_Sqlite_Locus) << 11
                               << QRect(QPoint(1000, 700), QPoint(1001, 701)) << 1000 << 4;
    }
    void rangeOfADrawnTile()
    {
        QFETCH(QString, file);
        QFETCH(int, mapType);
        QFETCH(int, zoom);
        QFETCH(QRect, range);
        QFETCH(int, limit);
        QFETCH(int, count);
        SQLiteTileDatabase database(tileDbPath(file), mapType);
        QSet<Point> seen;
        bool coloursMatch = true;
        const int read = database.readRange(zoom, range.top(), range.bottom(), range.left(), range.right(), limit,
                                            [&](int x, int y, const char *data, int bytes) {
                                                seen.insert({x, y});
                                                const QImage image = SQLiteTileDatabase::decodeTile(data, bytes);
                                                coloursMatch =
                                                    coloursMatch && hasColour(image, 0, 0, tileColour(zoom, x, y));
                                                return true;
                                            });
        QCOMPARE(read, count);
        QCOMPARE(seen.size(), count);
        QVERIFY(coloursMatch);
        for (const Point &point : qAsConst(seen))
            QVERIFY(range.contains(point.first, point.second));
    }

    void visitorStopsTheRange()
    {
        SQLiteTileDatabase database(tileDbPath(QStringLiteral("stitch.mbtiles")), TileMapSnapshot::MT_Sqlite_MBTiles);
        int visits = 0;
        const int read =
            database.readRange(7, 32, 64, 32, 64, 1000, [&](int, int, const char *, int) { return ++visits < 3; });
        QCOMPARE(visits, 3);
        QCOMPARE(read, 3);
    }
};

QTEST_GUILESS_MAIN(TestSQLiteTileDatabase)
#include "tst_sqlitetiledatabase.moc"

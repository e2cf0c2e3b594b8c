// The analysis of SQLite tile databases: MBTiles files in both schemas with their metadata,
// Locus SQLite files, and the files that give no map. Each row builds its file through our
// SQLite layer in a temporary folder.

#include <QFileInfo>
#include <QGeoRectangle>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>

#include <cmath>
#include <memory>

#include "genericonlinemap/utils.h"
#include "maps/mapfileobject.h"
#include "maps/sqllitemapanalyzer.h"
#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqlitestatement.h"
#include "support/testfiles.h"
#include "support/warningrecorder.h"

namespace {

const char *const TEXT_FILE = "<text>";
const char *const NO_FILE = "<none>";
const QString OPEN_FAILURE = QStringLiteral("^Exception Occured: ");
const QString RESULT_CODE = QStringLiteral("^SQLite result code: \\d+$");
const QString SOURCE_LINE = QStringLiteral("sqllitemapanalyzer\\.cpp,\\d+$");
const QString INVALID_BOX = QStringLiteral("^Locus SQLite: map's bounding box is invalid\\.$");

const QStringList FLAT_SCHEMA{
    "CREATE TABLE tiles (zoom_level integer, tile_column integer, tile_row integer, tile_data blob);"};
const QStringList NORMALISED_SCHEMA{
    "CREATE TABLE map (zoom_level integer, tile_column integer, tile_row integer, tile_id text);",
    "CREATE TABLE images (tile_data blob, tile_id text);",
    "CREATE VIEW tiles AS SELECT map.zoom_level AS zoom_level, map.tile_column AS tile_column, map.tile_row AS "
    "tile_row, images.tile_data AS tile_data FROM map JOIN images ON images.tile_id = map.tile_id;"};
const QStringList METADATA_SCHEMA{"CREATE TABLE metadata (name text, value text);"};
// A de-duplicating writer's layout: each image once, the tiles a view over both tables.
const QStringList DEDUPLICATED_SCHEMA{
    "CREATE TABLE tiles_shallow (zoom_level integer, tile_column integer, tile_row integer, tile_data_id integer);",
    "CREATE TABLE tiles_data (tile_data_id integer primary key, tile_data blob);",
    "INSERT INTO tiles_data VALUES (1, x'89');",
    "CREATE VIEW tiles AS SELECT tiles_shallow.zoom_level AS zoom_level, tiles_shallow.tile_column AS tile_column, "
    "tiles_shallow.tile_row AS tile_row, tiles_data.tile_data AS tile_data FROM tiles_shallow JOIN tiles_data ON "
    "tiles_shallow.tile_data_id = tiles_data.tile_data_id;"};
const QString VECTOR_TILES =
    QStringLiteral("^The map file 'alps.mbtiles' holds vector tiles \\((pbf|compressed)\\), which "
                   "cannot be shown: only MBTiles files of images can be imported\\.$");
const QStringList LOCUS_SCHEMA{"CREATE TABLE tiles (x int, y int, z int, s int, image blob, PRIMARY KEY (x,y,z,s));"};

// One insert per tile of one zoom level over a range of columns and rows; the statement takes
// the zoom level, column and row as %1, %2 and %3.
QStringList tileInserts(const QString &insert, int zoom, int firstColumn, int lastColumn, int firstRow, int lastRow)
{
    QStringList sql;
    for (int column = firstColumn; column <= lastColumn; ++column)
        for (int row = firstRow; row <= lastRow; ++row)
            sql << insert.arg(zoom).arg(column).arg(row);
    return sql;
}

// Tiles in the flat MBTiles table.
QStringList flatTiles(int zoom, int firstColumn, int lastColumn, int firstRow, int lastRow)
{
    return tileInserts(QStringLiteral("INSERT INTO tiles VALUES (%1, %2, %3, x'89');"), zoom, firstColumn, lastColumn,
                       firstRow, lastRow);
}

QStringList normalisedTiles(int zoom, int firstColumn, int lastColumn, int firstRow, int lastRow)
{
    QStringList sql;
    for (int column = firstColumn; column <= lastColumn; ++column)
        for (int row = firstRow; row <= lastRow; ++row) {
            const QString id = QStringLiteral("%1/%2/%3").arg(zoom).arg(column).arg(row);
            sql << QStringLiteral("INSERT INTO map VALUES (%1, %2, %3, '%4');").arg(zoom).arg(column).arg(row).arg(id)
                << QStringLiteral("INSERT INTO images VALUES (x'89', '%1');").arg(id);
        }
    return sql;
}

QStringList locusTiles(int storedZ, int firstX, int lastX, int firstY, int lastY)
{
    QStringList sql;
    for (int x = firstX; x <= lastX; ++x)
        for (int y = firstY; y <= lastY; ++y)
            sql << QStringLiteral("INSERT INTO tiles VALUES (%1, %2, %3, 0, x'89');").arg(x).arg(y).arg(storedZ);
    return sql;
}

// Tiles of the de-duplicated layout, all sharing its one stored image.
QStringList deduplicatedTiles(int zoom, int firstColumn, int lastColumn, int firstRow, int lastRow)
{
    return tileInserts(QStringLiteral("INSERT INTO tiles_shallow VALUES (%1, %2, %3, 1);"), zoom, firstColumn,
                       lastColumn, firstRow, lastRow);
}

QStringList metadata(const QList<QPair<QString, QString>> &rows)
{
    QStringList sql = METADATA_SCHEMA;
    for (const auto &row : rows)
        sql << QStringLiteral("INSERT INTO metadata VALUES ('%1', '%2');").arg(row.first, row.second);
    return sql;
}

// Web Mercator tile edges, written out here rather than taken from the tile class.
double tileNorth(int row, int zoom)
{
    const double n = M_PI - 2.0 * M_PI * row / std::pow(2.0, zoom);
    return 180.0 / M_PI * std::atan(std::sinh(n));
}

double tileWest(int column, int zoom)
{
    return column / std::pow(2.0, zoom) * 360.0 - 180.0;
}

// From the north-west corner of tile (west, north) to the south-east corner of tile (east, south).
QGeoRectangle tileBox(int west, int north, int east, int south, int zoom)
{
    return QGeoRectangle(QGeoCoordinate(tileNorth(north, zoom), tileWest(west, zoom)),
                         QGeoCoordinate(tileNorth(south + 1, zoom), tileWest(east + 1, zoom)));
}

QGeoRectangle box(double north, double west, double south, double east)
{
    return QGeoRectangle(QGeoCoordinate(north, west), QGeoCoordinate(south, east));
}

bool near(double a, double b)
{
    return std::fabs(a - b) < 1e-9;
}

bool sameBox(const QGeoRectangle &a, const QGeoRectangle &b)
{
    return near(a.topLeft().latitude(), b.topLeft().latitude())
           && near(a.topLeft().longitude(), b.topLeft().longitude())
           && near(a.bottomRight().latitude(), b.bottomRight().latitude())
           && near(a.bottomRight().longitude(), b.bottomRight().longitude());
}

QString describe(const QGeoRectangle &rect)
{
    return QStringLiteral("(%1, %2) - (%3, %4)")
        .arg(rect.topLeft().latitude(), 0, 'f', 9)
        .arg(rect.topLeft().longitude(), 0, 'f', 9)
        .arg(rect.bottomRight().latitude(), 0, 'f', 9)
        .arg(rect.bottomRight().longitude(), 0, 'f', 9);
}

/// What one analysis should give; a null map when valid is false.
struct Expected {
    bool valid = true;
    MapFileObject::MapType type = MapFileObject::MapType_Sqlite_MBTiles;
    QString name;
    QString comments;
    QGeoRectangle box;
    int defaultZoom = 0;
    QGeoCoordinate defaultCentre; // invalid: the centre of the box
    float lastZoom = 0.0f;        // MBTiles: the default zoom; Locus: the record's default
    int minZoom = 1;
    int maxZoom = 22;
};

} // namespace

Q_DECLARE_METATYPE(Expected)

class TestSqlLiteMapAnalyzer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void analysis_data();
    void analysis();
    void tableAndColumnChecks();
    void vectorTiles();

private:
    QString makeFile(const QString &fileName, const QStringList &sql);

    QTemporaryDir m_dir;
    int m_rowNumber = 0;
};

void TestSqlLiteMapAnalyzer::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QLocale::setDefault(QLocale::c());
}

// Builds the file in a folder of its own (row names may share file names).
QString TestSqlLiteMapAnalyzer::makeFile(const QString &fileName, const QStringList &sql)
{
    const QString folder = m_dir.filePath(QString::number(++m_rowNumber));
    QDir().mkpath(folder);
    if (fileName == QLatin1String(NO_FILE))
        return folder + QStringLiteral("/missing.mbtiles");
    if (sql.size() == 1 && sql.first() == QLatin1String(TEXT_FILE)) {
        const QString path = folder + QStringLiteral("/notes.mbtiles");
        writeTestFile(path, "These are notes about maps, not a database.\n");
        return path;
    }
    const QString path = folder + QLatin1Char('/') + fileName;
    vdsqlite::SQLiteDatabase database(path);
    database.BeginTransaction();
    for (const QString &statement : sql)
        database.ExecuteSql(statement);
    database.CommitTransaction();
    return path;
}

void TestSqlLiteMapAnalyzer::analysis_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<Expected>("expected");
    QTest::addColumn<QStringList>("warnings");

    const QStringList noWarnings;
    const QStringList sqliteFailure{OPEN_FAILURE, RESULT_CODE, SOURCE_LINE};
    const QGeoRectangle alpsTiles = tileBox(16, 11, 17, 13, 5);

    Expected flat;
    flat.name = "Alps";
    flat.comments = "Summer edition";
    flat.box = box(47.8, 5.9, 45.8, 10.5);
    flat.defaultZoom = 9;
    flat.defaultCentre = QGeoCoordinate(47.2, 11.4);
    flat.lastZoom = 9.0f;
    flat.minZoom = 5;
    flat.maxZoom = 14;
    QTest::newRow("flat schema with metadata") << "alps.mbtiles"
                                               << FLAT_SCHEMA + flatTiles(5, 16, 17, 18, 20)
                                                      + metadata({{"name", "Alps"},
                                                                  {"description", "Summer edition"},
                                                                  {"bounds", "5.9,45.8,10.5,47.8"},
                                                                  {"center", "11.4,47.2,9"},
                                                                  {"minzoom", "5"},
                                                                  {"maxzoom", "14"},
                                                                  {"format", "png"}})
                                               << flat << noWarnings;

    // Rows 18 to 20 at zoom 5 are the top-origin rows 13 down to 11; the level 6 tiles are
    // not the lowest level and do not count.
    Expected corner;
    corner.name = "alps";
    corner.box = alpsTiles;
    corner.defaultZoom = 5;
    corner.lastZoom = 5.0f;
    QTest::newRow("rows counted from the south, lowest level only")
        << "alps.mbtiles" << FLAT_SCHEMA + flatTiles(6, 0, 1, 0, 1) + flatTiles(5, 16, 17, 18, 20) << corner
        << noWarnings;
    QTest::newRow("normalised schema behind a view named tiles")
        << "alps.mbtiles" << NORMALISED_SCHEMA + normalisedTiles(5, 16, 17, 18, 20) << corner << noWarnings;

    Expected none;
    none.valid = false;
    QTest::newRow("normalised schema without the view")
        << "alps.mbtiles" << NORMALISED_SCHEMA.mid(0, 2) + normalisedTiles(5, 16, 17, 18, 20) << none << sqliteFailure;
    QTest::newRow("table tiles without tile_data beside map and images")
        << "alps.mbtiles"
        << NORMALISED_SCHEMA.mid(0, 2)
               + QStringList{"CREATE TABLE tiles (zoom_level integer, tile_column integer, tile_row integer);"}
        << none << noWarnings;
    QTest::newRow("no tile table") << "alps.mbtiles" << METADATA_SCHEMA << none << noWarnings;
    QTest::newRow("tiles as a view over de-duplicated tables")
        << "alps.mbtiles" << DEDUPLICATED_SCHEMA + deduplicatedTiles(5, 16, 17, 18, 20) << corner << noWarnings;
    QTest::newRow("a view tiles without tile_data")
        << "alps.mbtiles"
        << QStringList{"CREATE TABLE t (zoom_level integer, tile_column integer, tile_row integer);",
                       "CREATE VIEW tiles AS SELECT * FROM t;"}
        << none << noWarnings;

    QTest::newRow("metadata as a view")
        << "alps.mbtiles"
        << FLAT_SCHEMA + flatTiles(5, 16, 17, 18, 20)
               + QStringList{"CREATE TABLE settings (key text, text text);",
                             "INSERT INTO settings VALUES ('name', 'Alps'), ('description', 'Summer edition'), "
                             "('bounds', '5.9,45.8,10.5,47.8'), ('center', '11.4,47.2,9'), ('minzoom', '5'), "
                             "('maxzoom', '14');",
                             "CREATE VIEW metadata AS SELECT key AS name, text AS value FROM settings;"}
        << flat << noWarnings;

    // Vector tiles are refused with a text (see vectorTiles); rows that only look alike are not.
    QTest::newRow("format pbf") << "alps.mbtiles"
                                << FLAT_SCHEMA + flatTiles(5, 16, 17, 18, 20) + metadata({{"format", "pbf"}}) << none
                                << QStringList{VECTOR_TILES};
    QTest::newRow("gzip tile without a format row")
        << "alps.mbtiles" << FLAT_SCHEMA + QStringList{"INSERT INTO tiles VALUES (5, 16, 18, x'1f8b0800000000000003');"}
        << none << QStringList{VECTOR_TILES};
    QTest::newRow("zlib tile of the normalised schema")
        << "alps.mbtiles"
        << NORMALISED_SCHEMA
               + QStringList{"INSERT INTO map VALUES (5, 16, 18, 'a');",
                             "INSERT INTO images VALUES (x'789c0300', 'a');"}
        << none << QStringList{VECTOR_TILES};
    Expected gzipPng = corner;
    gzipPng.box = tileBox(16, 13, 16, 13, 5);
    QTest::newRow("gzip bytes under format png")
        << "alps.mbtiles"
        << FLAT_SCHEMA + QStringList{"INSERT INTO tiles VALUES (5, 16, 18, x'1f8b0800000000000003');"}
               + metadata({{"format", "png"}})
        << gzipPng << noWarnings;

    Expected threePartBounds = corner;
    QTest::newRow("bounds of three parts")
        << "alps.mbtiles" << FLAT_SCHEMA + flatTiles(5, 16, 17, 18, 20) + metadata({{"bounds", "5.9,45.8,10.5"}})
        << threePartBounds << noWarnings;

    Expected emptyBoundPart = corner;
    QTest::newRow("bounds with an empty part")
        << "alps.mbtiles" << FLAT_SCHEMA + flatTiles(5, 16, 17, 18, 20) + metadata({{"bounds", "5.9,,10.5,47.8,"}})
        << emptyBoundPart << noWarnings;

    Expected textBounds = corner;
    textBounds.box = box(0, 0, 0, 0);
    textBounds.defaultCentre = QGeoCoordinate(0, 0);
    QTest::newRow("bounds of four words")
        << "alps.mbtiles" << FLAT_SCHEMA + flatTiles(5, 16, 17, 18, 20) + metadata({{"bounds", "w,s,e,n"}})
        << textBounds << noWarnings;

    Expected twoPartCentre = corner;
    QTest::newRow("center of two parts") << "alps.mbtiles"
                                         << FLAT_SCHEMA + flatTiles(5, 16, 17, 18, 20)
                                                + metadata({{"center", "11.4,47.2"}})
                                         << twoPartCentre << noWarnings;

    Expected lowZoom = corner;
    lowZoom.defaultZoom = 3;
    lowZoom.lastZoom = 3.0f;
    lowZoom.defaultCentre = QGeoCoordinate(47.2, 11.4);
    QTest::newRow("center with zoom 1") << "alps.mbtiles"
                                        << FLAT_SCHEMA + flatTiles(5, 16, 17, 18, 20)
                                               + metadata({{"center", "11.4,,47.2,1"}})
                                        << lowZoom << noWarnings;

    Expected lastName = corner;
    lastName.name = "B";
    QTest::newRow("two name rows") << "alps.mbtiles"
                                   << FLAT_SCHEMA + flatTiles(5, 16, 17, 18, 20)
                                          + metadata({{"name", "A"}, {"name", "B"}})
                                   << lastName << noWarnings;

    Expected emptyName = corner;
    emptyName.name = "alps";
    emptyName.comments = "";
    QTest::newRow("capitalised Name row")
        << "alps.mbtiles" << FLAT_SCHEMA + flatTiles(5, 16, 17, 18, 20) + metadata({{"Name", "A"}}) << emptyName
        << noWarnings;

    Expected world;
    world.name = "world";
    world.box = tileBox(0, 0, 0, 0, 0);
    world.defaultZoom = 3;
    world.lastZoom = 3.0f;
    QTest::newRow("empty tile table") << "world.mbtiles" << FLAT_SCHEMA << world << noWarnings;

    Expected deep;
    deep.name = "deep";
    deep.box = box(80, -180, -80, 180);
    deep.defaultZoom = 40;
    deep.lastZoom = 40.0f;
    QTest::newRow("zoom level beyond the tile arithmetic")
        << "deep.mbtiles" << FLAT_SCHEMA + flatTiles(40, 5, 5, 5, 5) << deep << QStringList{INVALID_BOX};

    Expected upperCase = corner;
    QTest::newRow("suffix in capitals") << "alps.MBTILES" << FLAT_SCHEMA + flatTiles(5, 16, 17, 18, 20) << upperCase
                                        << noWarnings;
    QTest::newRow("suffix of no tile database")
        << "alps.db" << FLAT_SCHEMA + flatTiles(5, 16, 17, 18, 20) << none << noWarnings;
    QTest::newRow("text file") << "notes.mbtiles" << QStringList{TEXT_FILE} << none << sqliteFailure;
    QTest::newRow("missing file") << NO_FILE << QStringList() << none << sqliteFailure;

    // Locus: z holds 17 minus the zoom level, rows count from the north.
    Expected locusTwoLevels;
    locusTwoLevels.type = MapFileObject::MapType_Sqlite_Locus;
    locusTwoLevels.name = "tirol";
    locusTwoLevels.box = tileBox(1086, 716, 1087, 717, 11);
    locusTwoLevels.defaultZoom = 11;
    locusTwoLevels.lastZoom = 1.0f;
    QTest::newRow("Locus tiles at two levels")
        << "tirol.sqlitedb"
        << LOCUS_SCHEMA + locusTiles(5, 2172, 2175, 1432, 1435) + locusTiles(6, 1086, 1087, 716, 717) << locusTwoLevels
        << noWarnings;

    Expected locusOneLevel = locusTwoLevels;
    locusOneLevel.box = tileBox(1000, 700, 1003, 702, 10);
    locusOneLevel.defaultZoom = 10;
    QTest::newRow("Locus tiles at one level")
        << "tirol.SQLITEDB" << LOCUS_SCHEMA + locusTiles(7, 1000, 1003, 700, 702) << locusOneLevel << noWarnings;

    Expected locusEmpty = locusTwoLevels;
    locusEmpty.box = tileBox(0, 0, 0, 0, 17);
    locusEmpty.defaultZoom = 17;
    QTest::newRow("Locus without tiles") << "tirol.sqlitedb" << LOCUS_SCHEMA << locusEmpty << noWarnings;

    QTest::newRow("Locus without column s")
        << "tirol.sqlitedb" << QStringList{"CREATE TABLE tiles (x int, y int, z int, image blob);"} << none
        << noWarnings;

    Expected locusDeep = locusTwoLevels;
    locusDeep.box = box(80, -180, -80, 180);
    locusDeep.defaultZoom = 37;
    QTest::newRow("Locus zoom level beyond the tile arithmetic")
        << "tirol.sqlitedb" << LOCUS_SCHEMA + locusTiles(-20, 1, 1, 1, 1) << locusDeep << QStringList{INVALID_BOX};
}

void TestSqlLiteMapAnalyzer::analysis()
{
    QFETCH(QString, fileName);
    QFETCH(QStringList, sql);
    QFETCH(Expected, expected);
    QFETCH(QStringList, warnings);

    const QString path = makeFile(fileName, sql);
    WarningRecorder recorder;
    std::unique_ptr<MapFileObject> map(SqlLiteMapAnalyzer::createMapFileObject(path));
    const QStringList logged = recorder.take();
    QCOMPARE(logged.size(), warnings.size());
    for (int i = 0; i < warnings.size(); ++i)
        QVERIFY2(logged.at(i).contains(QRegularExpression(warnings.at(i))), qPrintable(logged.at(i)));

    QCOMPARE(bool(map), expected.valid);
    if (!map)
        return;
    QCOMPARE(map->parent(), nullptr);
    QCOMPARE(map->dbRowId(), qlonglong(-1));
    QCOMPARE(map->mapType(), expected.type);
    QCOMPARE(map->name(), expected.name);
    QCOMPARE(map->comments(), expected.comments);
    QVERIFY2(sameBox(map->boundingBox(), expected.box),
             qPrintable(describe(map->boundingBox()) + " != " + describe(expected.box)));
    const QGeoCoordinate centre =
        expected.defaultCentre.isValid() ? expected.defaultCentre : map->boundingBox().center();
    QCOMPARE(map->defaultZoom(), expected.defaultZoom);
    QVERIFY(near(map->defaultLatitude(), centre.latitude()));
    QVERIFY(near(map->defaultLongitude(), centre.longitude()));
    QCOMPARE(map->lastZoom(), expected.lastZoom);
    if (expected.type == MapFileObject::MapType_Sqlite_MBTiles) {
        QVERIFY(near(map->lastLatitude(), centre.latitude()));
        QVERIFY(near(map->lastLongitude(), centre.longitude()));
    } else {
        QCOMPARE(map->lastLatitude(), 51.47);
        QCOMPARE(map->lastLongitude(), 0.0);
    }
    QCOMPARE(map->minZoom(), expected.minZoom);
    QCOMPARE(map->maxZoom(), expected.maxZoom);
    QVERIFY(!map->supportsCaching());
    QCOMPARE(map->cacheSize(), 0);

    const QFileInfo info(path);
    QCOMPARE(map->mapFilePath(), path);
    QCOMPARE(map->filesize(), info.size());
    QCOMPARE(map->timeModified(), getFileCreationTime(path).toMSecsSinceEpoch());
    QCOMPARE(map->modifiedDateTime(), getFileCreationTime(path));
}

// The table check sees tables, not views; the column check asks for names only and looks
// up nothing but plain identifiers.
void TestSqlLiteMapAnalyzer::tableAndColumnChecks()
{
    const QString path = makeFile(
        QStringLiteral("checks.mbtiles"),
        NORMALISED_SCHEMA + QStringList{"CREATE TABLE \"odd name\" (a int);", "CREATE TABLE \"group\" (a int);"});
    vdsqlite::SQLiteDatabase database(path, SQLITE_OPEN_READONLY);
    vdsqlite::SQLiteStatement statement(&database);
    QVERIFY(SqlLiteMapAnalyzer::tableExists(QStringLiteral("map"), &statement));
    QVERIFY(!SqlLiteMapAnalyzer::tableExists(QStringLiteral("tiles"), &statement));
    QVERIFY(SqlLiteMapAnalyzer::tableOrViewExists(QStringLiteral("tiles"), &statement));
    QVERIFY(SqlLiteMapAnalyzer::tableOrViewExists(QStringLiteral("map"), &statement));
    QVERIFY(!SqlLiteMapAnalyzer::tableOrViewExists(QStringLiteral("metadata"), &statement));
    QVERIFY(!SqlLiteMapAnalyzer::tableExists(QStringLiteral("map' OR '1'='1"), &statement));
    QVERIFY(SqlLiteMapAnalyzer::tableExists(QStringLiteral("odd name"), &statement));
    QVERIFY(SqlLiteMapAnalyzer::columnsExist(QStringLiteral("images"), {"tile_id", "tile_data"}, &statement));
    QVERIFY(SqlLiteMapAnalyzer::columnsExist(QStringLiteral("images"), {}, &statement));
    QVERIFY(!SqlLiteMapAnalyzer::columnsExist(QStringLiteral("images"), {"tile_id", "zoom_level"}, &statement));
    QVERIFY(!SqlLiteMapAnalyzer::columnsExist(QStringLiteral("nothing"), {"a"}, &statement));
    QVERIFY(SqlLiteMapAnalyzer::columnsExist(QStringLiteral("group"), {"a"}, &statement));

    QTest::ignoreMessage(QtWarningMsg, "SqlLiteMapAnalyzer: not a table name: odd name");
    QVERIFY(!SqlLiteMapAnalyzer::columnsExist(QStringLiteral("odd name"), {"a"}, &statement));
    QVERIFY(!statement.IsPrepared());
}

// The text of a refused vector file names the file and why, for the user; a raster file
// leaves the text alone.
void TestSqlLiteMapAnalyzer::vectorTiles()
{
    const QString vector = makeFile(QStringLiteral("alps.mbtiles"),
                                    FLAT_SCHEMA + flatTiles(5, 16, 17, 18, 20) + metadata({{"format", "pbf"}}));
    QString error;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(VECTOR_TILES));
    QVERIFY(!SqlLiteMapAnalyzer::createMapFileObject(vector, &error));
    QCOMPARE(error, QStringLiteral("The map file 'alps.mbtiles' holds vector tiles (pbf), which cannot be shown: only "
                                   "MBTiles files of images can be imported."));

    const QString raster = makeFile(QStringLiteral("alps.mbtiles"), FLAT_SCHEMA + flatTiles(5, 16, 17, 18, 20));
    error.clear();
    std::unique_ptr<MapFileObject> map(SqlLiteMapAnalyzer::createMapFileObject(raster, &error));
    QVERIFY(map);
    QVERIFY(error.isEmpty());
}

QTEST_MAIN(TestSqlLiteMapAnalyzer)
#include "tst_sqllitemapanalyzer.moc"

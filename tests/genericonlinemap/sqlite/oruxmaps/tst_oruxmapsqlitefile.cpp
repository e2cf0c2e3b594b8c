#include <QTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <cmath>

#include "genericonlinemap/sqlite/oruxmaps/oruxmapsqlitefile.h"
#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqlitestatement.h"
#include "settings/units/projectiontransform.h"
#include "support/categoryrecorder.h"
#include "support/testpaths.h"

namespace {

const QString ORUXMAPS = testpaths::build(VORDANTHIS_TEST_ORUXMAPS);
const char CATEGORY[] = "vordanthis.genericonlinemap.rastermaps";

// What make_oruxmaps.py wrote beside a case folder.
QJsonObject expected(const QString &name)
{
    QFile file(ORUXMAPS + QLatin1Char('/') + name + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing %s", qPrintable(file.fileName()));
    return QJsonDocument::fromJson(file.readAll()).object();
}

QString calibrationPath(const QJsonObject &want)
{
    return ORUXMAPS + QLatin1Char('/') + want.value(QStringLiteral("folder")).toString() + QLatin1Char('/')
           + want.value(QStringLiteral("calibration")).toString();
}

// The recorded lines without the outer MapCalibration's "Depth 1" line, which every map made
// here logs.
QStringList logged(const CategoryRecorder &recorder)
{
    QStringList lines = recorder.messages();
    lines.removeAll(QStringLiteral("debug: Depth 1: false 0"));
    return lines;
}

double number(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toDouble();
}

bool near(double actual, double wanted, double tolerance)
{
    return std::abs(actual - wanted) <= tolerance;
}

const QString UTM_TERMS = QStringLiteral(" +datum=WGS84 +units=m +no_defs");
const QString SWISS =
    QStringLiteral("+proj=somerc +lat_0=46.95240555555556 +lon_0=7.439583333333333 +k_0=1 +x_0=2600000 +y_0=1200000 "
                   "+ellps=bessel +towgs84=674.374,15.056,405.346,0,0,0,0 +units=m +no_defs");
const QString MERCATOR = QStringLiteral("+proj=merc +datum=WGS84 +units=m +no_defs");

} // namespace

// The Oruxmaps reader on the map folders of tests/data/oruxmaps/make_oruxmaps.py and on small
// folders made here: what the map catalogue reads, the projections and projected boxes of the
// layers, the failures with their texts and log lines, and the pasting of calibration text into
// PROJ definitions.
class TestOruxmapsSqliteFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_folders = 0;

    // A map folder with map.xml and, when `database` is set, map.db with the given SQL run on it.
    QString makeFolder(const QString &xml, const QString &databaseSql)
    {
        const QString folder = m_dir.filePath(QString::number(++m_folders));
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/map.xml"));
        if (!file.open(QIODevice::WriteOnly) || file.write(xml.toUtf8()) < 0)
            qFatal("cannot write %s", qPrintable(file.fileName()));
        if (!databaseSql.isEmpty()) {
            vdsqlite::SQLiteDatabase database(folder + QStringLiteral("/map.db"));
            database.ExecuteSql(databaseSql);
        }
        return file.fileName();
    }

    static QString layerXml(int level, const QString &projection, const QString &points, int width = 512,
                            int height = 384, int chunk = 128)
    {
        return QStringLiteral("<OruxTracker><MapCalibration layers=\"false\" layerLevel=\"%1\">"
                              "<MapChunks xMax=\"4\" yMax=\"3\" projection=\"%2\" img_height=\"%6\" img_width=\"%6\"/>"
                              "<MapDimensions width=\"%4\" height=\"%5\"/>"
                              "<MapBounds minLat=\"47.5\" maxLat=\"48\" minLon=\"7.5\" maxLon=\"8\"/>"
                              "<CalibrationPoints>%3</CalibrationPoints></MapCalibration></OruxTracker>")
            .arg(level)
            .arg(projection, points)
            .arg(width)
            .arg(height)
            .arg(chunk);
    }

    static QString mapXml(const QString &layers)
    {
        return QStringLiteral("<OruxTracker><MapCalibration><MapName>Made here</MapName>%1</MapCalibration>"
                              "</OruxTracker>")
            .arg(layers);
    }

    static QString point(const char *corner, double lon, double lat)
    {
        return QStringLiteral("<CalibrationPoint corner=\"%1\" lon=\"%2\" lat=\"%3\"/>")
            .arg(QLatin1String(corner))
            .arg(lon, 0, 'g', 17)
            .arg(lat, 0, 'g', 17);
    }

    static QString corners()
    {
        return point("TL", 7.5, 48) + point("TR", 8, 48) + point("BR", 8, 47.5) + point("BL", 7.5, 47.5);
    }

    static const QString TILES_SQL;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QLoggingCategory::setFilterRules(QStringLiteral("vordanthis.genericonlinemap.rastermaps.debug=true"));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    void fixtures_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name :
             {"utm", "swiss", "mercator", "tmerc", "many-chunks", "old", "sui-lowercase", "utm-alone", "one-point",
              "empty-tiles", "cut-off", "missing-db", "no-image-column", "flat-layer", "tmerc-short", "nadgrids"}) {
            QTest::newRow(name) << QString::fromLatin1(name);
        }
    }

    // Every case of the script: open's result, error text and log lines, then what the
    // catalogue reads and every layer against the script's numbers (its projected box against
    // the corners of the source image that GDAL georeferenced).
    void fixtures()
    {
        QFETCH(QString, name);
        const QJsonObject want = expected(name);
        OruxmapsSqliteFile reader(calibrationPath(want));
        QVERIFY(!reader.getCalibration());

        CategoryRecorder recorder(CATEGORY);
        QString message = QStringLiteral("untouched");
        QCOMPARE(reader.open(&message), want.value(QStringLiteral("opens")).toBool());
        QCOMPARE(message, want.value(QStringLiteral("message")).toString(QStringLiteral("untouched")));
        const QString debug = want.value(QStringLiteral("debug")).toString();
        if (!debug.isEmpty())
            QVERIFY2(recorder.messages().contains(QStringLiteral("debug: ") + debug),
                     qPrintable(recorder.messages().join(QLatin1Char('\n'))));
        for (const QString &line : recorder.messages())
            QVERIFY2(!line.startsWith(QLatin1String("warning")), qPrintable(line));

        QCOMPARE(reader.getCalibration() != nullptr, want.value(QStringLiteral("parses")).toBool());
        const QString databasePath = QFileInfo(calibrationPath(want)).path() + QLatin1Char('/')
                                     + want.value(QStringLiteral("database")).toString();
        QCOMPARE(reader.getDatabasePath(), databasePath);
        const bool hasDatabase = want.value(QStringLiteral("hasDatabase")).toBool();
        const bool parses = want.value(QStringLiteral("parses")).toBool();
        QCOMPARE(reader.getFileSize(), hasDatabase && parses ? QFileInfo(databasePath).size() : 0);
        if (!parses)
            return;

        QCOMPARE(reader.getName(), want.value(QStringLiteral("name")).toString());
        if (want.value(QStringLiteral("opens")).toBool()) {
            QCOMPARE(reader.getMinZoom(), want.value(QStringLiteral("minZoom")).toInt());
            QCOMPARE(reader.getMaxZoom(), want.value(QStringLiteral("maxZoom")).toInt());
        }

        const QJsonArray layers = want.value(QStringLiteral("layers")).toArray();
        const QList<OruxmapsMapLayer> &got = reader.getCalibration()->layers;
        QCOMPARE(got.size(), layers.size());
        const QJsonObject firstBounds = layers.at(0).toObject().value(QStringLiteral("bounds")).toObject();
        const QGeoRectangle box = reader.getBoundingBox();
        QVERIFY(near(box.topLeft().latitude(), number(firstBounds, "maxLat"), 1e-9));
        QVERIFY(near(box.topLeft().longitude(), number(firstBounds, "minLon"), 1e-9));
        QVERIFY(near(box.bottomRight().latitude(), number(firstBounds, "minLat"), 1e-9));
        QVERIFY(near(box.bottomRight().longitude(), number(firstBounds, "maxLon"), 1e-9));

        const QString definition = want.value(QStringLiteral("definition")).toString();
        for (int i = 0; i < layers.size(); ++i) {
            const QJsonObject layer = layers.at(i).toObject();
            const OruxmapsMapLayer &l = got.at(i);
            QCOMPARE(l.layerLevel, layer.value(QStringLiteral("level")).toInt());
            QCOMPARE(l.layers, false);
            QCOMPARE(l.name, layer.value(QStringLiteral("name")).toString());
            QCOMPARE(l.width, number(layer, "width"));
            QCOMPARE(l.height, number(layer, "height"));
            QCOMPARE(l.chunks.xMax, layer.value(QStringLiteral("xMax")).toInt());
            QCOMPARE(l.chunks.yMax, layer.value(QStringLiteral("yMax")).toInt());
            QCOMPARE(l.chunks.imgWidth, layer.value(QStringLiteral("imgWidth")).toInt());
            QCOMPARE(l.chunks.imgHeight, layer.value(QStringLiteral("imgHeight")).toInt());
            QCOMPARE(l.chunks.datum, layer.value(QStringLiteral("datum")).toString());
            QCOMPARE(l.chunks.projection, layer.value(QStringLiteral("projection")).toString());
            QCOMPARE(l.chunks.fileName, layer.value(QStringLiteral("fileName")).toString());
            const QJsonObject bounds = layer.value(QStringLiteral("bounds")).toObject();
            QVERIFY(near(l.minLat, number(bounds, "minLat"), 1e-9));
            QVERIFY(near(l.maxLat, number(bounds, "maxLat"), 1e-9));
            QVERIFY(near(l.minLon, number(bounds, "minLon"), 1e-9));
            QVERIFY(near(l.maxLon, number(bounds, "maxLon"), 1e-9));
            const QJsonArray points = layer.value(QStringLiteral("points")).toArray();
            QCOMPARE(l.calibrationPoints.size(), points.size());
            for (int p = 0; p < points.size(); ++p) {
                const QJsonArray point = points.at(p).toArray();
                QCOMPARE(l.calibrationPoints.at(p).corner, point.at(0).toString());
                QVERIFY(near(l.calibrationPoints.at(p).longitude, point.at(1).toDouble(), 1e-9));
                QVERIFY(near(l.calibrationPoints.at(p).latitude, point.at(2).toDouble(), 1e-9));
            }
            if (!want.value(QStringLiteral("opens")).toBool())
                continue;

            QVERIFY(l.projectionHandle);
            QVERIFY(l.projectionHandle == got.at(0).projectionHandle); // one definition, one projection
            QVERIFY(l.flipY);
            QCOMPARE(l.drawable, layer.value(QStringLiteral("drawable")).toBool());
            QCOMPARE(OruxmapsSqliteFile::projectionDefinition(l.chunks.projection), definition);
            if (layer.contains(QStringLiteral("box"))) {
                // Metres; the points went through 12 decimals of a degree and back, and the Swiss grid's
                // datum shift is taken at height 0 here and in 2D by GDAL (a millimetre).
                const QJsonObject wantBox = layer.value(QStringLiteral("box")).toObject();
                QVERIFY2(near(l.projectedLeft, number(wantBox, "left"), 1e-2),
                         qPrintable(QString::number(l.projectedLeft, 'f', 6)));
                QVERIFY2(near(l.projectedTop, number(wantBox, "top"), 1e-2),
                         qPrintable(QString::number(l.projectedTop, 'f', 6)));
                QVERIFY2(near(l.projectedRight, number(wantBox, "right"), 1e-2),
                         qPrintable(QString::number(l.projectedRight, 'f', 6)));
                QVERIFY2(near(l.projectedBottom, number(wantBox, "bottom"), 1e-2),
                         qPrintable(QString::number(l.projectedBottom, 'f', 6)));
            }
        }
    }

    // The catalogue's refresh passes no error text: the failures that have one return false all
    // the same.
    void failuresWithoutErrorText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("database missing") << QStringLiteral("missing-db");
        QTest::newRow("projection refused") << QStringLiteral("nadgrids");
        QTest::newRow("short Transverse Mercator") << QStringLiteral("tmerc-short");
    }

    void failuresWithoutErrorText()
    {
        QFETCH(QString, name);
        OruxmapsSqliteFile reader(calibrationPath(expected(name)));
        QVERIFY(!reader.open());
        QVERIFY(reader.getCalibration());
    }

    void projectionDefinition_data()
    {
        QTest::addColumn<QString>("projection");
        QTest::addColumn<QString>("definition");
        QTest::newRow("UTM with a zone") << "UTM,32" << QStringLiteral("+proj=utm +zone=32") + UTM_TERMS;
        QTest::newRow("UTM, further fields unused") << "UTM,33,N" << QStringLiteral("+proj=utm +zone=33") + UTM_TERMS;
        QTest::newRow("UTM alone is no UTM text: Mercator") << "UTM" << MERCATOR;
        QTest::newRow("UTM in lower case: Mercator") << "utm,32" << MERCATOR;
        QTest::newRow("UTM with an empty zone") << "UTM," << UTM_TERMS;
        QTest::newRow("UTM zone with a PROJ parameter") << "UTM,32 +nadgrids=x" << UTM_TERMS;
        QTest::newRow("UTM zone with a blank") << "UTM, 32" << UTM_TERMS;
        QTest::newRow("UTM zone as a word") << "UTM,north" << UTM_TERMS;
        QTest::newRow("the Swiss grid") << "(SUI) Swiss Grid" << SWISS;
        QTest::newRow("the Swiss grid in lower case") << "(sui) swiss grid" << SWISS;
        QTest::newRow("the Swiss grid and one character more: Mercator") << "(SUI) Swiss Grid " << MERCATOR;
        QTest::newRow("Transverse Mercator with six fields")
            << "Transverse Mercator,9,0,0.9996,500000,0"
            << QStringLiteral("+proj=tmerc +lat_0=0 +lon_0=9 +k=1 +x_0=500000 +y_0=0") + UTM_TERMS;
        QTest::newRow("Transverse Mercator, the scale field is not used")
            << "Transverse Mercator,-3.5,1e1,any,500000,-100,extra"
            << QStringLiteral("+proj=tmerc +lat_0=1e1 +lon_0=-3.5 +k=1 +x_0=500000 +y_0=-100") + UTM_TERMS;
        QTest::newRow("Transverse Mercator without its last field")
            << "Transverse Mercator,9,0,0.9996,500000" << UTM_TERMS;
        QTest::newRow("Transverse Mercator with a PROJ flag in a field")
            << "Transverse Mercator,9 +over,0,0.9996,500000,0" << UTM_TERMS;
        QTest::newRow("Transverse Mercator with an empty field") << "Transverse Mercator,9,0,0.9996,,0" << UTM_TERMS;
        QTest::newRow("Transverse Mercator without a comma: Mercator") << "Transverse Mercator" << MERCATOR;
        QTest::newRow("geographic: Mercator") << "Latitude/Longitude" << MERCATOR;
        QTest::newRow("Mercator") << "Mercator" << MERCATOR;
        QTest::newRow("empty: Mercator") << "" << MERCATOR;
        QTest::newRow("PROJ text of its own: Mercator") << "+proj=longlat +nadgrids=@x" << MERCATOR;
    }

    // Each text to its definition, and whether PROJ takes it: only the definitions without
    // "+proj" are refused.
    void projectionDefinition()
    {
        QFETCH(QString, projection);
        QFETCH(QString, definition);
        const QString made = OruxmapsSqliteFile::projectionDefinition(projection);
        QCOMPARE(made, definition);
        QCOMPARE(ProjectionTransform::create(made) != nullptr, made.startsWith(QLatin1String("+proj=")));
    }

    // A north-up Mercator layer with its four corners: top greater than bottom, left less than
    // right; a point that does not transform (a latitude beyond the pole) is left out of the box;
    // equal points change nothing.
    void projectedBox()
    {
        const QString points = corners() + point("N", 7.75, 91) + point("TL", 7.5, 48);
        const QString path = makeFolder(mapXml(layerXml(12, QStringLiteral("Mercator"), points)), TILES_SQL);
        OruxmapsSqliteFile reader(path);
        QVERIFY(reader.open());
        const OruxmapsMapLayer &layer = reader.getCalibration()->layers.at(0);
        double left = 7.5;
        double top = 48;
        double right = 8;
        double bottom = 47.5;
        const auto mercator = ProjectionTransform::create(MERCATOR);
        QVERIFY(mercator->forward(left, top));
        QVERIFY(mercator->forward(right, bottom));
        QVERIFY(layer.projectedTop > layer.projectedBottom);
        QVERIFY(layer.projectedLeft < layer.projectedRight);
        QVERIFY(near(layer.projectedLeft, left, 1e-6));
        QVERIFY2(near(layer.projectedTop, top, 1e-6), qPrintable(QString::number(layer.projectedTop, 'g', 17)));
        QVERIFY(near(layer.projectedRight, right, 1e-6));
        QVERIFY(near(layer.projectedBottom, bottom, 1e-6));
        QVERIFY(layer.drawable);
    }

    // Layers that cannot be placed are kept and marked, one debug line each; open() succeeds
    // because the catalogue needs only the name, the bounds, the zoom range and the size.
    void layersThatCannotBePlaced_data()
    {
        QTest::addColumn<QString>("layer");
        QTest::addColumn<QString>("debug");
        QTest::newRow("no calibration points")
            << layerXml(12, QStringLiteral("UTM,32"), QString())
            << "Layer 0 (level 12) cannot be placed: size 512 x 384, chunks 128 x 128, 0 calibration points";
        QTest::newRow("one calibration point")
            << layerXml(12, QStringLiteral("UTM,32"), point("TL", 7.5, 48))
            << "Layer 0 (level 12) cannot be placed: size 512 x 384, chunks 128 x 128, 1 calibration points";
        QTest::newRow("points on one meridian")
            << layerXml(12, QStringLiteral("Mercator"), point("TL", 7.5, 48) + point("BL", 7.5, 47.5))
            << "Layer 0 (level 12) cannot be placed: size 512 x 384, chunks 128 x 128, 2 calibration points";
        QTest::newRow("points on one parallel")
            << layerXml(12, QStringLiteral("Mercator"), point("TL", 7.5, 48) + point("TR", 8, 48))
            << "Layer 0 (level 12) cannot be placed: size 512 x 384, chunks 128 x 128, 2 calibration points";
        QTest::newRow("only points outside the domain")
            << layerXml(12, QStringLiteral("Mercator"), point("TL", 7.5, 91) + point("BR", 8, -95))
            << "Layer 0 (level 12) cannot be placed: size 512 x 384, chunks 128 x 128, 2 calibration points";
        QTest::newRow("width 0") << layerXml(
            12, QStringLiteral("UTM,32"), corners(),
            0) << "Layer 0 (level 12) cannot be placed: size 0 x 384, chunks 128 x 128, 4 calibration points";
        QTest::newRow("negative height") << layerXml(
            12, QStringLiteral("UTM,32"), corners(), 512,
            -384) << "Layer 0 (level 12) cannot be placed: size 512 x -384, chunks 128 x 128, 4 calibration points";
        QTest::newRow("chunk size 0") << layerXml(
            12, QStringLiteral("UTM,32"), corners(), 512, 384,
            0) << "Layer 0 (level 12) cannot be placed: size 512 x 384, chunks 0 x 0, 4 calibration points";
    }

    void layersThatCannotBePlaced()
    {
        QFETCH(QString, layer);
        QFETCH(QString, debug);
        const QString good = layerXml(14, QStringLiteral("UTM,32"), corners());
        const QString path = makeFolder(mapXml(layer + good), TILES_SQL);
        OruxmapsSqliteFile reader(path);
        CategoryRecorder recorder(CATEGORY);
        QString message;
        QVERIFY(reader.open(&message));
        QVERIFY(message.isEmpty());
        QCOMPARE(logged(recorder), QStringList{QStringLiteral("debug: ") + debug});
        const QList<OruxmapsMapLayer> &layers = reader.getCalibration()->layers;
        QCOMPARE(layers.size(), 2);
        QVERIFY(!layers.at(0).drawable);
        QVERIFY(layers.at(0).projectionHandle);
        QVERIFY(layers.at(1).drawable);
        QCOMPARE(reader.getName(), QStringLiteral("Made here"));
        QVERIFY(reader.getBoundingBox() == QGeoRectangle(QGeoCoordinate(48, 7.5), QGeoCoordinate(47.5, 8)));
        QCOMPARE(reader.getMinZoom(), 12);
        QCOMPARE(reader.getMaxZoom(), 14);
    }

    // The database checks: a view named tiles is no table, a tiles table without a required
    // column (compared case-sensitively) fails without an error text, and a file that is no
    // database makes the SQLite layer throw, which is logged and releases the database.
    void databaseFailures_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("log");
        const QStringList columns{QStringLiteral("debug: Table does not contain requirde columns")};
        QTest::newRow("no tiles table") << "CREATE TABLE other (x, y, z, image);" << QByteArray() << columns;
        QTest::newRow("column IMAGE in capitals") << "CREATE TABLE tiles (x, y, z, IMAGE);" << QByteArray() << columns;
        QTest::newRow("tiles is a view") << "CREATE TABLE t (x, y, z, image); CREATE VIEW tiles AS SELECT * FROM t;"
                                         << QByteArray() << columns;
        QTest::newRow("no database") << QString() << QByteArray(4096, 'x')
                                     << QStringList{QStringLiteral("warning: Exception Occured in OruxmapsSqlite: "),
                                                    QStringLiteral("warning: SQLite result code: 26"),
                                                    QStringLiteral("warning: "),
                                                    QStringLiteral("debug: Error opening file ")};
    }

    void databaseFailures()
    {
        QFETCH(QString, sql);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, log);
        const QString path = makeFolder(mapXml(layerXml(12, QStringLiteral("UTM,32"), corners())), sql);
        const QString databasePath = QFileInfo(path).path() + QStringLiteral("/map.db");
        if (!bytes.isEmpty()) {
            QFile file(databasePath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(bytes), qint64(bytes.size()));
        }
        OruxmapsSqliteFile reader(path);
        CategoryRecorder recorder(CATEGORY);
        QString message = QStringLiteral("untouched");
        QVERIFY(!reader.open(&message));
        QCOMPARE(message, QStringLiteral("untouched"));
        const QStringList messages = logged(recorder);
        QCOMPARE(messages.size(), log.size());
        for (int i = 0; i < log.size(); ++i)
            QVERIFY2(messages.at(i).startsWith(log.at(i)), qPrintable(messages.at(i)));
        if (log.size() > 1) {
            QVERIFY(messages.at(2).contains(QLatin1String("oruxmapsqlitefile.cpp,")));
            QCOMPARE(messages.at(3), QStringLiteral("debug: Error opening file ") + databasePath);
        }
        QCOMPARE(reader.getFileSize(), QFileInfo(databasePath).size());
        QCOMPARE(reader.getMinZoom(), 0);
        QCOMPARE(reader.getMaxZoom(), 0);
        QVERIFY(!reader.getCalibration()->layers.at(0).projectionHandle);
    }

    // A folder named like the database is no database file.
    void databaseFolder()
    {
        const QString path = makeFolder(mapXml(layerXml(12, QStringLiteral("UTM,32"), corners())), QString());
        QVERIFY(QDir().mkpath(QFileInfo(path).path() + QStringLiteral("/map.db")));
        OruxmapsSqliteFile reader(path);
        QString message;
        QVERIFY(!reader.open(&message));
        QCOMPARE(message, QStringLiteral("The Oruxmap database file 'map.db' is missing."));
    }

    // The second layer's projection is refused: the walk stops there, the first layer keeps its
    // projection, the third gets none.
    void projectionRefusedMidway()
    {
        const QString layers = layerXml(12, QStringLiteral("UTM,32"), corners())
                               + layerXml(13, QStringLiteral("UTM,"), corners())
                               + layerXml(14, QStringLiteral("Mercator"), corners());
        OruxmapsSqliteFile reader(makeFolder(mapXml(layers), TILES_SQL));
        CategoryRecorder recorder(CATEGORY);
        QString message;
        QVERIFY(!reader.open(&message));
        QCOMPARE(message, QStringLiteral("The map projection 'UTM,' could not be determined. Please contact us."));
        QCOMPARE(logged(recorder), QStringList{QStringLiteral("debug: ERROR MAP PROJECTION")});
        const QList<OruxmapsMapLayer> &got = reader.getCalibration()->layers;
        QVERIFY(got.at(0).projectionHandle);
        QVERIFY(!got.at(1).projectionHandle);
        QVERIFY(!got.at(2).projectionHandle);
        QCOMPARE(reader.getMinZoom(), 12);
        QCOMPARE(reader.getMaxZoom(), 14);
    }

    void tableExists()
    {
        const QString path =
            makeFolder(QString(), QStringLiteral("CREATE TABLE tiles (x); CREATE VIEW v AS SELECT 1;"));
        vdsqlite::SQLiteDatabase database(QFileInfo(path).path() + QStringLiteral("/map.db"), SQLITE_OPEN_READONLY);
        vdsqlite::SQLiteStatement statement(&database);
        QVERIFY(OruxmapsSqliteFile::tableExists(QStringLiteral("tiles"), &statement));
        QVERIFY(!OruxmapsSqliteFile::tableExists(QStringLiteral("v"), &statement));
        QVERIFY(!OruxmapsSqliteFile::tableExists(QStringLiteral("tiles' OR '1'='1"), &statement));
        QVERIFY(!statement.IsPrepared());
    }
};

const QString TestOruxmapsSqliteFile::TILES_SQL =
    QStringLiteral("CREATE TABLE tiles (x int, y int, z int, image blob, PRIMARY KEY (x, y, z));"
                   "INSERT INTO tiles VALUES (0, 0, 12, x'00'), (1, 0, 14, x'00');");

QTEST_GUILESS_MAIN(TestOruxmapsSqliteFile)
#include "tst_oruxmapsqlitefile.moc"

#include <QJsonValue>
#include <QTest>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

#include <cmath>
#include <limits>
#include <tuple>

#include "genericonlinemap/rmap/rmapfile.h"
#include "mapsforge/core/mfboundingbox.h"
#include "settings/units/projectiontransform.h"
#include "support/categoryrecorder.h"
#include "support/testpaths.h"

namespace {

const QString RMAPS = testpaths::build(VORDANTHIS_TEST_RMAPS);
const char CATEGORY[] = "vordanthis.genericonlinemap.rastermaps";

QString rmap(const QString &name)
{
    return RMAPS + QLatin1Char('/') + name;
}

// What make_rmap.py wrote beside a map that opens: its numbers, lines and points.
QJsonObject expected(const QString &map)
{
    QFile file(rmap(map + QStringLiteral(".json")));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing %s", qPrintable(file.fileName()));
    return QJsonDocument::fromJson(file.readAll()).object();
}

const QString WGS84_TERMS = QStringLiteral(" +datum=WGS84 +units=m +no_defs");
const QString DHDN_TERMS = QStringLiteral(" +ellps=bessel +towgs84=606,23,413,0,0,0,0 +units=m +no_defs");

} // namespace

// The RMap reader on the maps of tests/data/rmap/make_rmap.py: what a valid map reports, the
// projection definitions, the calibration, and the refusal of broken and hostile files.
class TestRMapFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("vordanthis.genericonlinemap.rastermaps.debug=true"));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    void validMaps_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<bool>("originAtTop");
        QTest::addColumn<int>("defaultZoom");
        QTest::newRow("UTM north, three layers, points in metres") << "utm-north" << false << 12;
        QTest::newRow("UTM south, three layers, points in degrees") << "utm-south" << false << 13;
        QTest::newRow("geographic, one layer") << "geographic" << true << 0;
        QTest::newRow("Gauss-Krueger on DHDN, two layers") << "gauss-krueger" << false << 0;
        QTest::newRow("layer height a multiple of the tile height") << "tile-multiple" << false << 0;
    }

    // Everything the catalogue and the tile drawing read, against what the script wrote and
    // what cs2cs computed for the reference points.
    void validMaps()
    {
        QFETCH(QString, map);
        QFETCH(bool, originAtTop);
        QFETCH(int, defaultZoom);
        const QJsonObject want = expected(map);
        RMapFile reader;
        QVERIFY(reader.open(rmap(map + QStringLiteral(".rmap"))));

        QCOMPARE(reader.getName(), want.value(QStringLiteral("name")).toString());
        QCOMPARE(reader.getWidth(), want.value(QStringLiteral("width")).toInt());
        QCOMPARE(reader.getHeight(), want.value(QStringLiteral("height")).toInt());
        QCOMPARE(reader.getTileWidth(), want.value(QStringLiteral("tileWidth")).toInt());
        QCOMPARE(reader.getTileHeight(), want.value(QStringLiteral("tileHeight")).toInt());
        QCOMPARE(reader.getMinZoom(), 0);
        QCOMPARE(reader.getMaxZoom(), 22);
        QCOMPARE(reader.getDefaultZoom(), defaultZoom);
        QCOMPARE(reader.isOriginAtTop(), originAtTop);

        QFile file(rmap(map + QStringLiteral(".rmap")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const QJsonArray layers = want.value(QStringLiteral("layers")).toArray();
        QCOMPARE(reader.getLayers().size(), layers.size());
        for (int i = 0; i < layers.size(); ++i) {
            const RMapLayer &layer = reader.getLayers().at(i);
            const QJsonArray sizes = layers.at(i).toArray();
            QCOMPARE(layer.width, sizes.at(0).toInt());
            QCOMPARE(layer.height, sizes.at(1).toInt());
            QCOMPARE(layer.tilesX, sizes.at(2).toInt());
            QCOMPARE(layer.tilesY, sizes.at(3).toInt());
            QCOMPARE(layer.tileOffsets.size(), layer.tilesX * layer.tilesY);
            for (const qint64 offset : layer.tileOffsets)
                QVERIFY(bytes.mid(int(offset) + 8, 2) == QByteArray("\xFF\xD8")); // a JPEG starts there
            QVERIFY(layer.resolutionX > 0);
        }

        const QJsonObject box = want.value(QStringLiteral("box")).toObject();
        const QGeoRectangle rect = reader.getBoundingBox();
        QVERIFY(std::abs(rect.topLeft().latitude() - box.value(QStringLiteral("north")).toDouble()) < 1e-7);
        QVERIFY(std::abs(rect.topLeft().longitude() - box.value(QStringLiteral("west")).toDouble()) < 1e-7);
        QVERIFY(std::abs(rect.bottomRight().latitude() - box.value(QStringLiteral("south")).toDouble()) < 1e-7);
        QVERIFY(std::abs(rect.bottomRight().longitude() - box.value(QStringLiteral("east")).toDouble()) < 1e-7);

        // The map-projection extent is the rectangle of the points in map units.
        double minX = std::numeric_limits<double>::max();
        double maxX = -minX;
        double minY = minX;
        double maxY = -minX;
        for (const QJsonValue &point : want.value(QStringLiteral("projected")).toArray()) {
            const QJsonArray xy = point.toArray();
            minX = std::min(minX, xy.at(0).toDouble());
            maxX = std::max(maxX, xy.at(0).toDouble());
            minY = std::min(minY, xy.at(1).toDouble());
            maxY = std::max(maxY, xy.at(1).toDouble());
        }
        const double tolerance = originAtTop ? 1e-9 : 1e-3; // degrees, or metres after cs2cs and back
        QVERIFY(std::abs(reader.getOriginX() - minX) < tolerance);
        QVERIFY(std::abs(reader.getEndX() - maxX) < tolerance);
        QVERIFY(std::abs(reader.getOriginY() - (originAtTop ? maxY : minY)) < tolerance);
        QVERIFY(std::abs(reader.getEndY() - (originAtTop ? minY : maxY)) < tolerance);
    }

    // The version, writer, projection and datum lines in file order, each with a line feed.
    void description()
    {
        const QJsonObject want = expected(QStringLiteral("utm-north"));
        QString text;
        for (const QJsonValue &line : want.value(QStringLiteral("lines")).toArray()) {
            const QString value = line.toString();
            for (const char *key : {"Version=", "Projection=", "Datum=", "VerCompeGPS="}) {
                if (value.startsWith(QLatin1String(key)))
                    text += value + QLatin1Char('\n');
            }
        }
        QCOMPARE(text, QStringLiteral("Version=2\nVerCompeGPS=7.7.2\nProjection=0,UTM,32,N\nDatum=WGS 84\n"));
        RMapFile reader;
        QVERIFY(reader.open(rmap(QStringLiteral("utm-north.rmap"))));
        QCOMPARE(reader.getDescription(), text);
    }

    // The numbers of the calibration: 10 km x 8 km on 1000 x 800 pixels in UTM, and a
    // geographic map whose origin is its top edge.
    void calibration()
    {
        RMapFile utm;
        QVERIFY(utm.open(rmap(QStringLiteral("utm-north.rmap"))));
        QCOMPARE(utm.getResolutionX(), 10.0);
        QCOMPARE(utm.getResolutionY(), 10.0);
        QCOMPARE(utm.getOriginX(), 500000.0);
        QCOMPARE(utm.getOriginY(), 5322000.0); // the smallest northing
        QCOMPARE(utm.getEndY(), 5330000.0);
        QVERIFY(!utm.isOriginAtTop());
        const QVector<double> layerResolutions{10.0, 20.0, 40.0};
        for (int i = 0; i < layerResolutions.size(); ++i) {
            QCOMPARE(utm.getLayers().at(i).resolutionX, layerResolutions.at(i));
            QCOMPARE(utm.getLayers().at(i).resolutionY, layerResolutions.at(i));
        }

        RMapFile geographic;
        QVERIFY(geographic.open(rmap(QStringLiteral("geographic.rmap"))));
        QVERIFY(geographic.isOriginAtTop());
        QCOMPARE(geographic.getOriginY(), 48.0); // the largest y
        QVERIFY(qFuzzyCompare(geographic.getResolutionX(), 0.001));
        QVERIFY(qFuzzyCompare(geographic.getResolutionY(), -0.001));
    }

    void findLayerForResolution_data()
    {
        QTest::addColumn<double>("resolution");
        QTest::addColumn<int>("layer");
        // utm-north has layers of 10, 20 and 40 m a pixel.
        QTest::newRow("finer than the full image") << 5.0 << 0;
        QTest::newRow("the full image") << 10.0 << 0;
        QTest::newRow("tie between 10 and 20: the earlier") << 15.0 << 0;
        QTest::newRow("nearer 20") << 17.0 << 1;
        QTest::newRow("tie between 20 and 40: the earlier") << 30.0 << 1;
        QTest::newRow("nearer 40") << 35.0 << 2;
        QTest::newRow("the coarsest") << 40.0 << 2;
        QTest::newRow("coarser than the coarsest") << 1000.0 << 2;
        QTest::newRow("not a number") << std::nan("") << 0;
    }

    void findLayerForResolution()
    {
        QFETCH(double, resolution);
        QFETCH(int, layer);
        RMapFile reader;
        QCOMPARE(reader.findLayerForResolution(10.0).tileOffsets.size(), 0); // no layer before open
        QVERIFY(reader.open(rmap(QStringLiteral("utm-north.rmap"))));
        const RMapLayer &chosen = reader.findLayerForResolution(resolution);
        QCOMPARE(int(&chosen - reader.getLayers().constData()), layer);
    }

    // Boxes in the map projection; a box reaching outside a transverse Mercator zone fails
    // instead of giving infinite numbers.
    void projectBoundingBox()
    {
        RMapFile utm;
        QVERIFY(utm.open(rmap(QStringLiteral("utm-north.rmap"))));
        const QGeoRectangle box = utm.getBoundingBox();
        RMapFile::ProjectedBox projected;
        QVERIFY(utm.projectBoundingBox(MFBoundingBox(box), &projected));
        // The geographic box of the corners is a little larger than the raster (the grid is
        // not aligned with the meridians): it contains the raster and reaches past it by metres.
        QVERIFY(projected.minX <= 500000.001 && projected.minX > 499950.0);
        QVERIFY(projected.maxX >= 509999.999 && projected.maxX < 510050.0);
        QVERIFY(projected.nearY <= 5322000.001 && projected.nearY > 5321950.0); // origin at the bottom: the smaller y
        QVERIFY(projected.farY >= 5329999.999 && projected.farY < 5330050.0);

        RMapFile geographic;
        QVERIFY(geographic.open(rmap(QStringLiteral("geographic.rmap"))));
        QVERIFY(geographic.projectBoundingBox(MFBoundingBox(47.8, 8.0, 48.0, 8.3), &projected));
        QVERIFY(qFuzzyCompare(projected.nearY, 48.0)); // origin at the top: the larger y
        QVERIFY(qFuzzyCompare(projected.farY, 47.8));

        RMapFile gaussKrueger;
        QVERIFY(gaussKrueger.open(rmap(QStringLiteral("gauss-krueger.rmap"))));
        const RMapFile::ProjectedBox untouched = projected;
        // PROJ's transverse Mercator fails near the equator a quarter of the globe away from the
        // central meridian (9 degrees east here).
        QVERIFY(!gaussKrueger.projectBoundingBox(MFBoundingBox(0.0, 80.0, 10.0, 99.0), &projected));
        QVERIFY(!gaussKrueger.projectBoundingBox(MFBoundingBox(-5.0, -81.0, 0.0, -70.0), &projected));
        QVERIFY(!gaussKrueger.projectBoundingBox(MFBoundingBox(), &projected)); // the unset box
        QCOMPARE(projected.minX, untouched.minX);
    }

    void definitions_data()
    {
        QTest::addColumn<QString>("projection");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("definition");
        QTest::addColumn<bool>("originAtTop");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("warning");

        // Every projection row with every datum row.
        const QVector<std::tuple<QString, QString, bool>> projections{
            {QStringLiteral("0,UTM,33,S"), QStringLiteral("+proj=utm +zone=33 +south"), false},
            {QStringLiteral("0,UTM,33,N"), QStringLiteral("+proj=utm +zone=33 "), false},
            {QStringLiteral("1,Lat/Long"), QStringLiteral("+proj=longlat"), true},
            {QStringLiteral("2,Mercator"), QStringLiteral("+proj=merc"), true},
            {QStringLiteral("3,Transverse Mercator,9,0,0.9996,500000,0"),
             QStringLiteral("+proj=tmerc +lon_0=9 +lat_0=0 +k=1 +x_0=500000 +y_0=0"), false},
            {QStringLiteral("114,whatever follows"),
             QStringLiteral("+proj=tmerc +lat_0=0 +lon_0=12 +k=1 +x_0=4500000 +y_0=0"), false},
            {QStringLiteral("117,"), QStringLiteral("+proj=tmerc +lat_0=0 +lon_0=9  +k=1 +x_0=3500000 +y_0=0"), false},
        };
        const QVector<QPair<QString, QString>> datums{
            {QStringLiteral("WGS 84"), WGS84_TERMS},
            {QStringLiteral("Potsdam Rauenberg DHDN"), DHDN_TERMS},
            {QStringLiteral("European 1950"), QString()},
        };
        for (const auto &projection : projections) {
            for (const auto &datum : datums) {
                QTest::addRow("%s / %s", qPrintable(std::get<0>(projection)), qPrintable(datum.first))
                    << std::get<0>(projection) << datum.first << std::get<1>(projection) + datum.second
                    << std::get<2>(projection) << true << QString();
            }
        }

        const QString merc = QStringLiteral("+proj=merc") + WGS84_TERMS;
        QTest::newRow("3, fields trimmed")
            << "3,TM, 9 , 47.5 ,1, 500000 , 0 "
            << "WGS 84"
            << "+proj=tmerc +lon_0=9 +lat_0=47.5 +k=1 +x_0=500000 +y_0=0" + WGS84_TERMS << false << true << QString();
        QTest::newRow("3, six fields") << "3,TM,9,0,0.9996,500000"
                                       << "WGS 84" << merc << false << true
                                       << "Invalid projection string: 3,TM,9,0,0.9996,500000";
        QTest::newRow("3, a PROJ parameter pasted")
            << "3,TM,9 +nadgrids=x,0,1,500000,0"
            << "WGS 84" << merc << false << true << "Invalid projection string: 3,TM,9 +nadgrids=x,0,1,500000,0";
        QTest::newRow("3, a PROJ flag pasted")
            << "3,TM,9,0,1,500000,0 +over"
            << "WGS 84" << merc << false << true << "Invalid projection string: 3,TM,9,0,1,500000,0 +over";
        QTest::newRow("3, nan") << "3,TM,nan,0,1,500000,0"
                                << "WGS 84" << merc << false << true
                                << "Invalid projection string: 3,TM,nan,0,1,500000,0";
        QTest::newRow("UTM zone not a number") << "0,UTM,33 +over,N"
                                               << "WGS 84"
                                               << "+proj=utm +zone=0 " + WGS84_TERMS << false << false << QString();
        QTest::newRow("UTM zone 61") << "0,UTM,61,N"
                                     << "WGS 84"
                                     << "+proj=utm +zone=61 " + WGS84_TERMS << false << false << QString();
        QTest::newRow("UTM without hemisphere") << "0,UTM,33"
                                                << "WGS 84" << WGS84_TERMS << false << false << QString();
        QTest::newRow("unknown projection") << "5,Lambert"
                                            << "WGS 84" << WGS84_TERMS << false << false << QString();
        QTest::newRow("unknown projection, unknown datum")
            << "5,Lambert"
            << "European 1950" << QString() << false << false << QString();
    }

    // The definition text built from the file's values; PROJ accepts or rejects it.
    void definitions()
    {
        QFETCH(QString, projection);
        QFETCH(QString, datum);
        QFETCH(QString, definition);
        QFETCH(bool, originAtTop);
        QFETCH(bool, accepted);
        QFETCH(QString, warning);
        RMapFile reader;
        const CategoryRecorder log(CATEGORY);
        QCOMPARE(reader.initProjection(projection, datum), accepted);
        QCOMPARE(reader.getProjectionDefinition(), definition);
        QCOMPARE(reader.isOriginAtTop(), originAtTop);
        QCOMPARE(reader.getMapProjection() != nullptr, accepted);
        if (!warning.isEmpty())
            QCOMPARE(log.find(warning), QStringLiteral("warning: ") + warning);
        if (accepted) {
            const QString source = log.find(QStringLiteral("source rmap:"));
            QCOMPARE(source, QStringLiteral("debug: source rmap: ") + reader.getMapProjection()->definitionText());
            QVERIFY2(source.contains(QLatin1String("+proj=")), qPrintable(source));
        }
    }

    void refused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << "missing.rmap"
                                      << "warning: Error opening " + rmap(QStringLiteral("missing.rmap"));
        QTest::newRow("bad magic") << "bad-magic.rmap"
                                   << "debug: The file is not a CompeGPSRasterImage";
        QTest::newRow("version 2.0") << "version-2.0.rmap"
                                     << "debug: Unkown version 2.0";
        QTest::newRow("bare line feeds") << "bare-lf.rmap"
                                         << "debug: Unkown version 2\nVerCompeGPS";
        QTest::newRow("point of four fields") << "short-point.rmap"
                                              << "debug: Failed to read reference point 4";
        QTest::newRow("P line without =") << "point-without-value.rmap"
                                          << "debug: Failed to read reference point 1";
        QTest::newRow("unknown projection")
            << "unknown-projection.rmap"
            << "debug: Unknown projection and datum (5,LambertWGS 84). Please contact us.";
        QTest::newRow("UTM of three fields")
            << "utm-three-fields.rmap"
            << "debug: Unknown projection and datum (0,UTM,32WGS 84). Please contact us.";
        QTest::newRow("points on one spot")
            << "points-no-area.rmap"
            << "debug: RMap calibration: the 4 usable of 4 reference points span no area";
        QTest::newRow("no points") << "no-points.rmap"
                                   << "debug: RMap calibration: the 0 usable of 0 reference points span no area";
        QTest::newRow("no layer") << "no-layers.rmap"
                                  << "debug: RMap header: layer count 0 does not fit";
        QTest::newRow("layer count 2^31") << "layer-count-2-31.rmap"
                                          << "debug: RMap header: layer count -2147483648 does not fit";
        QTest::newRow("layer count beyond the file") << "layer-count-beyond-file.rmap"
                                                     << "debug: RMap header: layer count 100000000 does not fit";
        QTest::newRow("tile grid beyond 32 bits") << "tile-grid-overflow.rmap"
                                                  << "debug: RMap layer 0: tile grid 65536 x 65536 does not fit";
        QTest::newRow("negative tile grid") << "negative-tile-grid.rmap"
                                            << "debug: RMap layer 0: tile grid -4 x -4";
        QTest::newRow("map data beyond the file") << "map-data-beyond-file.rmap"
                                                  << "debug: RMap map data: length 2147483647 does not fit";
        QTest::newRow("layer record beyond the file")
            << "layer-offset-beyond-file.rmap"
            << "debug: RMap layer 0: offset 1099511627776 lies outside the file";
        QTest::newRow("negative map-data offset") << "map-data-offset-beyond-file.rmap"
                                                  << "debug: RMap header: map-data offset -8 lies outside the file";
        QTest::newRow("cut in half") << "truncated.rmap"
                                     << "debug: RMap header: map-data offset";
        QTest::newRow("cut inside the header") << "header-only.rmap"
                                               << "debug: RMap header: the file ends after 40 bytes";
    }

    // Each refusal with its message; the out-text is written only for a projection and datum
    // the reader cannot handle.
    void refused()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        const QString level = message.section(QStringLiteral(": "), 0, 0) + QStringLiteral(": ");
        const QString text = message.section(QStringLiteral(": "), 1);
        {
            RMapFile reader;
            const CategoryRecorder log(CATEGORY);
            QVERIFY(!reader.open(rmap(file)));
            QVERIFY2(log.find(text).startsWith(message), qPrintable(log.messages().join(QLatin1Char('|'))));
            QVERIFY(log.find(text).startsWith(level));
        }
        RMapFile reader;
        QString errorMessage = QStringLiteral("untouched");
        QVERIFY(!reader.open(rmap(file), &errorMessage));
        if (text.startsWith(QLatin1String("Unknown projection and datum")))
            QCOMPARE(errorMessage, text);
        else
            QCOMPARE(errorMessage, QStringLiteral("untouched"));
    }

    void opensWithNotes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("definition");
        QTest::newRow("sub-format 11, 7, 0") << "subformat-11-7-0.rmap"
                                             << "debug: Unkown sub format 11, 7, 0"
                                             << "+proj=utm +zone=32 " + WGS84_TERMS;
        QTest::newRow("no version line") << "no-version.rmap" << QString() << "+proj=utm +zone=32 " + WGS84_TERMS;
        QTest::newRow("projection without datum")
            << "projection-without-datum.rmap" << QString() << " +proj=longlat +datum=WGS84 +units=m +no_defs";
        QTest::newRow("unsupported datum") << "unsupported-datum.rmap"
                                           << "debug: Possible unsupported datum European 1950"
                                           << "+proj=utm +zone=32 ";
        QTest::newRow("3, value cut at its =")
            << "pasted-nadgrids.rmap"
            << "warning: Invalid projection string: 3,Transverse Mercator,9 +nadgrids"
            << "+proj=merc" + WGS84_TERMS;
        QTest::newRow("3, value with a PROJ flag")
            << "pasted-flag.rmap"
            << "warning: Invalid projection string: 3,Transverse Mercator,9 +over,0,0.9996,500000,0"
            << "+proj=merc" + WGS84_TERMS;
        QTest::newRow("point outside the domain")
            << "point-outside-domain.rmap"
            << "debug: RMap calibration: reference point 4 (100, 0) does not transform"
            << "+proj=utm +zone=32 " + WGS84_TERMS;
    }

    // Files that open with a note in the log, or take a fallback.
    void opensWithNotes()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        QFETCH(QString, definition);
        RMapFile reader;
        const CategoryRecorder log(CATEGORY);
        QString errorMessage = QStringLiteral("untouched");
        QVERIFY(reader.open(rmap(file), &errorMessage));
        QCOMPARE(errorMessage, QStringLiteral("untouched"));
        QCOMPARE(reader.getProjectionDefinition(), definition);
        if (!message.isEmpty())
            QVERIFY2(log.find(message.section(QStringLiteral(": "), 1)).startsWith(message),
                     qPrintable(log.messages().join(QLatin1Char('|'))));
        QVERIFY(reader.getBoundingBox().isValid());
    }

    // The geographic fallback puts the origin at the top; the name falls back to the file's
    // complete base name; a point that does not transform leaves the box of the others.
    void fallbacks()
    {
        RMapFile fallback;
        QVERIFY(fallback.open(rmap(QStringLiteral("projection-without-datum.rmap"))));
        QVERIFY(fallback.isOriginAtTop());

        RMapFile unnamed;
        QCOMPARE(unnamed.getName(), QString());
        QVERIFY(unnamed.open(rmap(QStringLiteral("alps.topo.rmap"))));
        QCOMPARE(unnamed.getName(), QStringLiteral("alps.topo"));

        RMapFile outside;
        QVERIFY(outside.open(rmap(QStringLiteral("point-outside-domain.rmap"))));
        RMapFile corners;
        QVERIFY(corners.open(rmap(QStringLiteral("utm-north.rmap"))));
        QVERIFY(
            std::abs(outside.getBoundingBox().topLeft().longitude() - corners.getBoundingBox().topLeft().longitude())
            < 1e-7);
        QVERIFY(std::abs(outside.getBoundingBox().bottomRight().longitude()
                         - corners.getBoundingBox().bottomRight().longitude())
                < 1e-7);
        QVERIFY(std::abs(outside.getOriginX() - 500000.0) < 1e-3);
        QVERIFY(std::abs(outside.getEndX() - 510000.0) < 1e-3);
    }
};

QTEST_GUILESS_MAIN(TestRMapFile)
#include "tst_rmapfile.moc"

#include <QSignalSpy>
#include <QTest>

#include <QLoggingCategory>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

#include "elevation/elevationtestfiles.h"
#include "elevation/reliefcolorentry.h"
#include "genericonlinemap/enginetilefixture.h"
#include "genericonlinemap/gdaltestsupport.h"
#include "genericonlinemap/qgeotiledmappingmanagerenginegenericonlinemap.h"
#include "genericonlinemap/qgeotilefetchergenericonlinemap.h"
#include "genericonlinemap/reliefproviderthread.h"
#include "genericonlinemap/replyrecorder.h"
#include "maps/mapfileobject.h"
#include "mapsforge/core/mfmercatorprojection.h"
#include "platform/location/geotiledmapreply.h"
#include "support/externaltool.h"
#include "support/requiredtool.h"
#include "support/testwait.h"
#include "support/warningrecorder.h"

using Options = ReliefProviderThread::Options;

namespace {

TileMapSnapshot reliefMap(const QVariantHash &flags2 = {})
{
    TileMapSnapshot map;
    map.valid = true;
    map.dbRowId = 1;
    map.mapType = TileMapSnapshot::MT_Relief;
    map.minZoom = 0;
    map.maxZoom = 20;
    map.flags2 = flags2;
    return map;
}

QStringList plateau(const QString &path, int base)
{
    return {path,
            QStringLiteral("--side"),
            QStringLiteral("121"),
            QStringLiteral("--pattern"),
            QStringLiteral("plateau"),
            QStringLiteral("--base"),
            QString::number(base)};
}

QVariantList table(const QVector<ReliefColorEntry> &entries)
{
    QVariantList list;
    for (const ReliefColorEntry &entry : entries)
        list.append(QVariant::fromValue(entry));
    return list;
}

QRgb colour(float height, const Options &options)
{
    uchar rgba[4] = {1, 2, 3, 4};
    if (!ReliefProviderThread::colourOf(height, options, rgba))
        return 0;
    return qRgba(rgba[0], rgba[1], rgba[2], rgba[3]);
}

} // namespace

Q_DECLARE_METATYPE(QVector<ReliefColorEntry>)

// Relief maps: the options of a map, the colour step, and tiles served through an engine
// of the plugin over a temporary elevation folder (cells, borders, sea, reloads, stopping).
class TestReliefProviderThread : public EngineTileFixture
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_folder;

    QImage tileImage(int zoom, int x, int y) { return fetchImage(zoom, x, y).convertToFormat(QImage::Format_RGBA8888); }

    QImage tileAt(double latitude, double longitude, int zoom)
    {
        return fetchImageAt(latitude, longitude, zoom).convertToFormat(QImage::Format_RGBA8888);
    }

    // The default scheme's colour of a height between 0 and 5000 m.
    static QRgb defaultColour(float height) { return colour(height, ReliefProviderThread::optionsOf({})); }

    static bool near(QRgb a, QRgb b, int tolerance = 1)
    {
        return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
               && qAbs(qBlue(a) - qBlue(b)) <= tolerance && qAlpha(a) == qAlpha(b);
    }

private slots:
    void initTestCase()
    {
        setUpSettings();
        ReliefColorEntry::registerMetaType();
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
        // Four cells around the crossing of the equator and the prime meridian, and one in the Alps.
        QVERIFY(elevationtest::makeHgtFiles({plateau(m_folder->filePath(QStringLiteral("N00E000.hgt")), 1000),
                                             plateau(m_folder->filePath(QStringLiteral("N00W001.hgt")), 2000),
                                             plateau(m_folder->filePath(QStringLiteral("S01W001.hgt")), 3000),
                                             plateau(m_folder->filePath(QStringLiteral("S01E000.hgt")), 4000),
                                             plateau(m_folder->filePath(QStringLiteral("N47E011.hgt")), 500)}));
    }

    void init()
    {
        m_settings->set_mapsforgeTileSize(256);
        m_settings->set_elevationDataCachePath(m_folder->path());
        newEngine();
    }

    void cleanup() { m_engine.reset(); }

    void options_data()
    {
        QTest::addColumn<QVariantHash>("flags2");
        QTest::addColumn<int>("minHeight");
        QTest::addColumn<int>("maxHeight");
        QTest::addColumn<int>("colorMode");
        QTest::addColumn<QVector<ReliefColorEntry>>("colorTable");
        const QVector<ReliefColorEntry> standard{ReliefColorEntry(0, 0, 255, 255, 0.0),
                                                 ReliefColorEntry(0, 255, 0, 255, 0.5),
                                                 ReliefColorEntry(255, 0, 0, 255, 1.0)};
        const QVector<ReliefColorEntry> grey{ReliefColorEntry(10, 10, 10, 255, 0.0),
                                             ReliefColorEntry(250, 250, 250, 255, 1.0)};
        QTest::newRow("none given") << QVariantHash() << 0 << 5000 << 0 << standard;
        QTest::newRow("minimum equals maximum")
            << QVariantHash{{"minheight", 1000}, {"maxheight", 1000}} << 0 << 5000 << 0 << standard;
        QTest::newRow("fractional minimum cut toward zero")
            << QVariantHash{{"minheight", -120.9}, {"maxheight", 3000.7}} << -120 << 3000 << 0 << standard;
        QTest::newRow("empty colour table")
            << QVariantHash{{"colortable", QVariantList()}} << 0 << 5000 << 0 << standard;
        QTest::newRow("colour table no list")
            << QVariantHash{{"colortable", QStringLiteral("red")}} << 0 << 5000 << 0 << standard;
        QTest::newRow("a plain number in the table")
            << QVariantHash{{"colortable", QVariantList{QVariant::fromValue(grey.at(0)), 7}}} << 0 << 5000 << 0
            << QVector<ReliefColorEntry>{grey.at(0), ReliefColorEntry(0, 0, 0, 255, 0.0)};
        QTest::newRow("own table, nearest")
            << QVariantHash{{"colortable", table(grey)}, {"colormode", 1}} << 0 << 5000 << 1 << grey;
    }
    void options()
    {
        QFETCH(QVariantHash, flags2);
        QFETCH(int, minHeight);
        QFETCH(int, maxHeight);
        QFETCH(int, colorMode);
        QFETCH(QVector<ReliefColorEntry>, colorTable);
        const Options options = ReliefProviderThread::optionsOf(flags2);
        QCOMPARE(options.minHeight, minHeight);
        QCOMPARE(options.maxHeight, maxHeight);
        QCOMPARE(options.colorMode, colorMode);
        QCOMPARE(options.colorTable, colorTable);
    }

    void colourStep_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QVector<ReliefColorEntry>>("stops");
        QTest::addColumn<float>("height");
        QTest::addColumn<QRgb>("expected");
        const ReliefColorEntry black(0, 0, 0, 255, 0.0);
        const ReliefColorEntry white(255, 255, 255, 255, 1.0);
        const QVector<ReliefColorEntry> blackWhite{black, white};
        const QVector<ReliefColorEntry> three{ReliefColorEntry(0, 0, 255, 255, 0.0),
                                              ReliefColorEntry(0, 255, 0, 255, 0.5),
                                              ReliefColorEntry(255, 0, 0, 255, 1.0)};
        QTest::newRow("below the minimum") << 0 << three << -300.0f << qRgba(0, 0, 255, 255);
        QTest::newRow("above the maximum") << 0 << three << 9000.0f << qRgba(255, 0, 0, 255);
        QTest::newRow("on a stop, linear") << 0 << three << 2500.0f << qRgba(0, 255, 0, 255);
        QTest::newRow("on a stop, nearest") << 1 << three << 2500.0f << qRgba(0, 255, 0, 255);
        QTest::newRow("linear, channels truncated") << 0 << blackWhite << 1500.0f << qRgba(76, 76, 76, 255);
        QTest::newRow("nearest at 0.3") << 1 << blackWhite << 1500.0f << qRgba(0, 0, 0, 255);
        QTest::newRow("nearest at 0.5: the upper stop") << 1 << blackWhite << 2500.0f << qRgba(255, 255, 255, 255);
        QTest::newRow("nearest at 0.7") << 1 << blackWhite << 3500.0f << qRgba(255, 255, 255, 255);
        QTest::newRow("above a last stop at 0.8")
            << 0 << QVector<ReliefColorEntry>{black, ReliefColorEntry(200, 100, 50, 255, 0.8)} << 4500.0f
            << qRgba(200, 100, 50, 255);
    }
    void colourStep()
    {
        QFETCH(int, mode);
        QFETCH(QVector<ReliefColorEntry>, stops);
        QFETCH(float, height);
        QFETCH(QRgb, expected);
        Options options;
        options.colorMode = mode;
        options.colorTable = stops;
        QCOMPARE(colour(height, options), expected);
    }

    void mapWithoutOptionsColoursByHeight()
    {
        m_engine->setMap(reliefMap(), TileStyleSnapshot(), {});
        QVERIFY(qobject_cast<ReliefProviderThread *>(fetcher()->providerThread()));
        const QImage image = tileAt(47.5, 11.5, 12);
        QCOMPARE(image.size(), QSize(256, 256));
        // 500 m of 0..5000: a tenth of the way from blue to green.
        for (const QPoint &point : {QPoint(0, 0), QPoint(128, 128), QPoint(255, 255)})
            QVERIFY2(near(image.pixel(point), defaultColour(500.0f)),
                     qPrintable(QString::number(image.pixel(point), 16)));
        QVERIFY(near(defaultColour(500.0f), qRgba(0, 51, 204, 255)));
    }

    // A tile's pixels take the colour of their height under the map's options, whatever the
    // range, the mode and however close the stops.
    void tilesTakeTheColourOfTheirHeight_data()
    {
        QTest::addColumn<QVariantHash>("flags2");
        const ReliefColorEntry black(0, 0, 0, 255, 0.5);
        const ReliefColorEntry white(255, 255, 255, 255, 0.502);
        QTest::newRow("middle of a narrow range") << QVariantHash{{"minheight", 400}, {"maxheight", 600}};
        QTest::newRow("below the range") << QVariantHash{{"minheight", 600}, {"maxheight", 900}};
        QTest::newRow("above the range") << QVariantHash{{"minheight", -900}, {"maxheight", 450}};
        QTest::newRow("nearest, halfway between stops")
            << QVariantHash{{"maxheight", 1000}, {"colormode", 1}, {"colortable", table({black, white})}};
        QTest::newRow("between stops a thousandth apart")
            << QVariantHash{{"minheight", -1}, {"maxheight", 999}, {"colortable", table({black, white})}};
    }
    void tilesTakeTheColourOfTheirHeight()
    {
        QFETCH(QVariantHash, flags2);
        m_engine->setMap(reliefMap(flags2), TileStyleSnapshot(), {});
        const QImage image = tileAt(47.5, 11.5, 12);
        const QRgb expected = colour(500.0f, ReliefProviderThread::optionsOf(flags2));
        for (const QPoint &point : {QPoint(0, 0), QPoint(128, 128), QPoint(255, 255)})
            QVERIFY2(near(image.pixel(point), expected),
                     qPrintable(QStringLiteral("%1 against %2")
                                    .arg(image.pixel(point), 8, 16, QLatin1Char('0'))
                                    .arg(expected, 8, 16, QLatin1Char('0'))));
    }

    // Outside the elevation files the overlay is see-through: the map under it shows.
    void seaIsTransparent()
    {
        m_engine->setMap(reliefMap(), TileStyleSnapshot(), {});
        const QImage image = tileAt(-30.5, -20.5, 10);
        QCOMPARE(image.size(), QSize(256, 256));
        for (int y = 0; y < image.height(); y += 15) {
            for (int x = 0; x < image.width(); x += 15)
                QCOMPARE(image.pixel(x, y), qRgba(0, 0, 0, 0));
        }
    }

    void cellsSwitchAtEquatorAndPrimeMeridian()
    {
        m_engine->setMap(reliefMap(), TileStyleSnapshot(), {});
        // Zoom 8: tiles of 1.40625 degrees meeting at 0/0.
        const QImage southEast = tileImage(8, 128, 128);
        QVERIFY(near(southEast.pixel(10, 0), defaultColour(1000.0f))); // the north edge: N00E000
        QVERIFY(near(southEast.pixel(10, 1), defaultColour(4000.0f))); // just south: S01E000
        const QImage northWest = tileImage(8, 127, 127);
        // Column 74 is 1 degree west: W001 from there, nothing west of it.
        QCOMPARE(northWest.pixel(73, 250), qRgba(0, 0, 0, 0));
        QVERIFY(near(northWest.pixel(74, 250), defaultColour(2000.0f)));
        QVERIFY(near(northWest.pixel(255, 250), defaultColour(2000.0f)));
        const QImage southWest = tileImage(8, 127, 128);
        QVERIFY(near(southWest.pixel(200, 0), defaultColour(2000.0f)));
        QVERIFY(near(southWest.pixel(200, 100), defaultColour(3000.0f)));
    }

    void rowsFollowMercator()
    {
        // Row r samples the latitude of Mercator row (origin + r), not a latitude spaced
        // evenly between the tile's edges: at zoom 4 they fall into different cells.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        m_settings->set_elevationDataCachePath(folder.path());
        const int zoom = 4;
        const int y = MFMercatorProjection::latitudeToTileY(47.0, zoom);
        const qint64 mapSize = MFMercatorProjection::getMapSize(zoom, 256);
        const double north = MFMercatorProjection::pixelYToLatitude(double(y) * 256, mapSize);
        const double south = MFMercatorProjection::pixelYToLatitude(double(y + 1) * 256, mapSize);
        int row = -1;
        int cell = 0;
        for (int r = 0; r < 256 && row < 0; ++r) {
            const double mercator = MFMercatorProjection::pixelYToLatitude(double(y) * 256 + r, mapSize);
            const double even = north - r * (north - south) / 256;
            if (std::floor(mercator) != std::floor(even) && mercator - std::floor(mercator) > 0.1
                && mercator - std::floor(mercator) < 0.9) {
                row = r;
                cell = int(std::floor(mercator));
            }
        }
        QVERIFY(row >= 0);
        QVERIFY(
            elevationtest::makeHgt(folder.filePath(QStringLiteral("N%1E011.hgt").arg(cell, 2, 10, QLatin1Char('0'))),
                                   plateau(QString(), 2500).mid(1)));
        m_engine->setMap(reliefMap(), TileStyleSnapshot(), {});
        const int x = MFMercatorProjection::longitudeToTileX(11.5, zoom);
        const QImage image = tileImage(zoom, x, y);
        const int column = int((11.5 - (-180.0 + x * 22.5)) / 22.5 * 256);
        QVERIFY2(near(image.pixel(column, row), defaultColour(2500.0f)),
                 qPrintable(QStringLiteral("row %1, cell %2").arg(row).arg(cell)));
    }

    void oldestLoadedFileIsEvicted_data()
    {
        QTest::addColumn<int>("cells");
        QTest::addColumn<bool>("firstKept");
        QTest::newRow("eleven cells stay loaded") << 11 << true;
        QTest::newRow("the twelfth evicts the oldest") << 12 << false;
    }
    void oldestLoadedFileIsEvicted()
    {
        QFETCH(int, cells);
        QFETCH(bool, firstKept);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        m_settings->set_elevationDataCachePath(folder.path());
        QList<QStringList> files;
        for (int cell = 1; cell <= cells; ++cell)
            files.append(
                plateau(folder.filePath(QStringLiteral("N47E%1.hgt").arg(cell, 3, 10, QLatin1Char('0'))), 500));
        QVERIFY(elevationtest::makeHgtFiles(files));
        m_engine->setMap(reliefMap(), TileStyleSnapshot(), {});
        for (int cell = 1; cell <= cells; ++cell)
            QVERIFY(near(tileAt(47.5, cell + 0.5, 12).pixel(128, 128), defaultColour(500.0f)));
        // Gone from the folder: only a thread that still holds the file can colour the cell.
        QVERIFY(QFile::remove(folder.filePath(QStringLiteral("N47E001.hgt"))));
        const QRgb again = tileAt(47.3, 1.3, 12).pixel(128, 128);
        QCOMPARE(near(again, defaultColour(500.0f)), firstKept);
        if (!firstKept)
            QCOMPARE(again, qRgba(0, 0, 0, 0));
    }

    void unsupportedColourModeWarnsOncePerRow()
    {
        m_engine->setMap(reliefMap({{"colormode", 2}}), TileStyleSnapshot(), {});
        WarningRecorder warnings;
        const QImage image = tileAt(47.5, 11.5, 12);
        QCOMPARE(image.size(), QSize(256, 256));
        QCOMPARE(warnings.take().filter(QStringLiteral("Unsupported relief color mode 2")).size(), 256);
        QCOMPARE(image.pixel(128, 128), qRgba(0, 0, 0, 0));
    }

    void optionsAndFilesFromTheNextReload()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        m_settings->set_elevationDataCachePath(folder.path());
        QVERIFY(elevationtest::makeHgt(folder.filePath(QStringLiteral("N47E011.hgt")), plateau(QString(), 500).mid(1)));
        MapFileObject record(1, MapFileObject::MapType_Relief, QStringLiteral("relief"), QStringLiteral("Relief"),
                             QString(), QString(), false, 0, 0, 0, 8, 47, 11, 0, 20, QString(), QString(), 0, 0,
                             QString(), 0, QGeoRectangle(), QString(), QString(), QString(), QByteArray(),
                             MapFileObject::EPSG_4326);
        m_engine->setMap(&record, nullptr, {});
        QVERIFY(near(tileAt(47.5, 11.5, 12).pixel(128, 128), defaultColour(500.0f)));
        QCOMPARE(tileAt(48.5, 11.5, 12).pixel(128, 128), qRgba(0, 0, 0, 0));

        QVariantHash flags2 = record.flags2();
        flags2.insert(ReliefProviderThread::maxHeightKey, 1000);
        record.set_flags2(flags2);
        QVERIFY(elevationtest::makeHgt(folder.filePath(QStringLiteral("N48E011.hgt")), plateau(QString(), 500).mid(1)));
        QVERIFY(near(tileAt(47.5, 11.5, 12).pixel(128, 128), defaultColour(500.0f)));
        QCOMPARE(tileAt(48.5, 11.5, 12).pixel(128, 128), qRgba(0, 0, 0, 0));

        m_engine->reloadMap();
        // 500 of 0..1000: the middle stop.
        QVERIFY(near(tileAt(47.5, 11.5, 12).pixel(128, 128), qRgba(0, 255, 0, 255)));
        QVERIFY(near(tileAt(48.5, 11.5, 12).pixel(128, 128), qRgba(0, 255, 0, 255)));
    }

    void tilesLikeGdal_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("mode");
        QTest::newRow("zoom 4") << 4 << 0;
        QTest::newRow("zoom 8") << 8 << 0;
        QTest::newRow("zoom 12") << 12 << 0;
        QTest::newRow("zoom 12, nearest") << 12 << 1;
    }
    // Whole tiles against gdalwarp of the cell to web Mercator (shifted half a pixel north-west,
    // since a pixel samples its north-west corner) and gdaldem color-relief with the same stops.
    void tilesLikeGdal()
    {
        QFETCH(int, zoom);
        QFETCH(int, mode);
        REQUIRE_TOOLS(QStringLiteral("gdaldem"), QStringLiteral("gdalwarp"), QStringLiteral("gdal_translate"));
        const gdaltest::Tools gdal;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString hgtPath = folder.filePath(QStringLiteral("N46E011.hgt"));
        QVERIFY(elevationtest::makeHgt(hgtPath,
                                       {QStringLiteral("--side"), QStringLiteral("1201"), QStringLiteral("--pattern"),
                                        QStringLiteral("ramp-ns"), QStringLiteral("--base"), QStringLiteral("100"),
                                        QStringLiteral("--step"), QStringLiteral("3")}));
        m_settings->set_elevationDataCachePath(folder.path());
        m_engine->setMap(reliefMap({{"colormode", mode}}), TileStyleSnapshot(), {});

        const int x = MFMercatorProjection::longitudeToTileX(11.5, zoom);
        const int y = MFMercatorProjection::latitudeToTileY(46.5, zoom);
        const QString colours = folder.filePath(QStringLiteral("colours.txt"));
        {
            QFile file(colours);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("0 0 0 255 255\n2500 0 255 0 255\n5000 255 0 0 255\nnv 0 0 0 0\n");
        }
        const QString warped = folder.filePath(QStringLiteral("warped.tif"));
        const QString coloured = folder.filePath(QStringLiteral("coloured.tif"));
        const QString png = folder.filePath(QStringLiteral("coloured.png"));
        QByteArray output;
        QString errors;
        QVERIFY2(runExternalTool(gdal.warp, gdaltest::warpToTile(x, y, zoom, 0.5, hgtPath, warped), &output, &errors),
                 qPrintable(errors));
        QStringList relief{QStringLiteral("color-relief"), QStringLiteral("-q"), QStringLiteral("-alpha")};
        if (mode == 1)
            relief << QStringLiteral("-nearest_color_entry");
        QVERIFY2(runExternalTool(gdal.dem, relief + QStringList{warped, colours, coloured}, &output, &errors),
                 qPrintable(errors));
        QVERIFY2(runExternalTool(gdal.translate,
                                 {QStringLiteral("-q"), QStringLiteral("-of"), QStringLiteral("PNG"), coloured, png},
                                 &output, &errors),
                 qPrintable(errors));
        const QImage reference = QImage(png).convertToFormat(QImage::Format_RGBA8888);
        QCOMPARE(reference.size(), QSize(256, 256));
        const QImage tile = tileImage(zoom, x, y);
        QCOMPARE(tile.size(), QSize(256, 256));

        // Pixels whose sample lies inside the cell, a pixel away from its edges.
        const qint64 mapSize = MFMercatorProjection::getMapSize(zoom, 256);
        const double west = -180.0 + x * 360.0 / (1 << zoom);
        const double degreesPerPixel = 360.0 / (1 << zoom) / 256;
        int inside = 0;
        int close = 0;
        for (int row = 0; row < 256; ++row) {
            const double latitude = MFMercatorProjection::pixelYToLatitude(double(y) * 256 + row, mapSize);
            for (int column = 0; column < 256; ++column) {
                const double longitude = west + column * degreesPerPixel;
                const double margin = 2 * degreesPerPixel;
                if (latitude <= 46 + margin || latitude >= 47 - margin || longitude <= 11 + margin
                    || longitude >= 12 - margin)
                    continue;
                ++inside;
                const QRgb ours = tile.pixel(column, row);
                const QRgb theirs = reference.pixel(column, row);
                close += near(ours, theirs, 2) ? 1 : 0;
            }
        }
        QVERIFY(inside > 50);
        QVERIFY2(close >= inside * 99 / 100, qPrintable(QStringLiteral("%1 of %2 within 2").arg(close).arg(inside)));
    }

    void stoppingWhileDrawingSendsNothing()
    {
        m_settings->set_mapsforgeTileSize(2048);
        m_engine->setMap(reliefMap(), TileStyleSnapshot(), {});
        ReplyRecorder recorder;
        std::vector<std::shared_ptr<ReplyRecord>> records;
        for (int x = 0; x < 3; ++x) {
            const GeoTileSpec spec(QStringLiteral("genericonlinemap"), 0, 12,
                                   MFMercatorProjection::longitudeToTileX(11.5, 12) + x,
                                   MFMercatorProjection::latitudeToTileY(47.5, 12), fetcher()->tileVersion());
            records.push_back(recorder.record(fetcher()->getTileImage(spec)));
        }
        QTest::qWait(5);
        m_engine.reset();
        TRY_COMPARE(recorder.liveCount(), 0);
        QVERIFY(!recorder.anyFinishedTwice());
        for (const auto &record : records) {
            QCOMPARE(record->finished, 1);
            QCOMPARE(record->error, GeoTiledMapReply::RE_NoError);
        }
        QVERIFY(records.back()->data.isEmpty());
    }
};

QTEST_MAIN(TestReliefProviderThread)
#include "tst_reliefproviderthread.moc"

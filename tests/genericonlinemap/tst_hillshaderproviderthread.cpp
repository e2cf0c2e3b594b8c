#include <QSignalSpy>
#include <QTest>

#include <QLoggingCategory>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>

#include <memory>

#include "elevation/elevationtestfiles.h"
#include "genericonlinemap/enginetilefixture.h"
#include "genericonlinemap/gdaltestsupport.h"
#include "genericonlinemap/hillshaderproviderthread.h"
#include "genericonlinemap/qgeotiledmappingmanagerenginegenericonlinemap.h"
#include "genericonlinemap/qgeotilefetchergenericonlinemap.h"
#include "genericonlinemap/replyrecorder.h"
#include "maps/mapfileobject.h"
#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/hillshading/mfdiffuselightshadingalgorithm.h"
#include "mapsforge/hillshading/mfsimpleshadingalgorithm.h"
#include "platform/location/geotiledmapreply.h"
#include "support/requiredtool.h"
#include "support/testwait.h"

namespace {

TileMapSnapshot hillshadingMap(const QVariantHash &flags2 = {})
{
    TileMapSnapshot map;
    map.valid = true;
    map.dbRowId = 1;
    map.mapType = TileMapSnapshot::MT_Hillshader;
    map.minZoom = 5;
    map.maxZoom = 17;
    map.flags2 = flags2;
    return map;
}

QStringList hgt(const QString &path, const QString &pattern, int side = 121)
{
    return {path,
            QStringLiteral("--side"),
            QString::number(side),
            QStringLiteral("--pattern"),
            pattern,
            QStringLiteral("--base"),
            QStringLiteral("500"),
            QStringLiteral("--step"),
            QStringLiteral("3")};
}

bool runTool(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool.setStandardOutputFile(QProcess::nullDevice());
    tool.start(program, arguments);
    return tool.waitForFinished(120000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

double pearson(const QVector<double> &a, const QVector<double> &b)
{
    const int n = a.size();
    double meanA = 0, meanB = 0;
    for (int i = 0; i < n; ++i) {
        meanA += a.at(i);
        meanB += b.at(i);
    }
    meanA /= n;
    meanB /= n;
    double cov = 0, varA = 0, varB = 0;
    for (int i = 0; i < n; ++i) {
        cov += (a.at(i) - meanA) * (b.at(i) - meanB);
        varA += (a.at(i) - meanA) * (a.at(i) - meanA);
        varB += (b.at(i) - meanB) * (b.at(i) - meanB);
    }
    return cov / std::sqrt(varA * varB);
}

} // namespace

// Hill-shading maps served through an engine of the plugin, over a temporary elevation
// folder: the shading's grey and opacity, the zoom range, the algorithm of the settings,
// cells without files, what reaches the thread with the engine's operations, and stopping.
class TestHillshaderProviderThread : public EngineTileFixture
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_folder;

    QImage shadeAt(double latitude, double longitude, int zoom = 12)
    {
        return fetchImageAt(latitude, longitude, zoom).convertToFormat(QImage::Format_ARGB32);
    }

private slots:
    void initTestCase()
    {
        setUpSettings();
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
        QVERIFY(elevationtest::makeHgtFiles({hgt(m_folder->filePath(QStringLiteral("N47E011.hgt")), "plateau"),
                                             hgt(m_folder->filePath(QStringLiteral("N46E011.hgt")), "hills")}));
    }

    void init()
    {
        m_settings->set_mapsforgeTileSize(256);
        m_settings->set_elevationDataCachePath(m_folder->path());
        m_settings->set_mapsforgeShadingAlgorithm(MapPluginGlobalSettings::SAT_SimpleShading);
        newEngine();
    }

    void cleanup() { m_engine.reset(); }

    void flatCellAtTheMapsMagnitude_data()
    {
        QTest::addColumn<QVariantHash>("flags2");
        QTest::addColumn<int>("alpha");
        QTest::newRow("no options: 200") << QVariantHash() << 200;
        QTest::newRow("64") << QVariantHash{{QStringLiteral("magnitude"), 64}} << 64;
        QTest::newRow("100.9 truncated") << QVariantHash{{QStringLiteral("magnitude"), 100.9}} << 100;
        QTest::newRow("300: full") << QVariantHash{{QStringLiteral("magnitude"), 300}} << 255;
    }
    void flatCellAtTheMapsMagnitude()
    {
        QFETCH(QVariantHash, flags2);
        QFETCH(int, alpha);
        m_engine->setMap(hillshadingMap(flags2), TileStyleSnapshot(), {});
        QVERIFY(qobject_cast<HillshaderProviderThread *>(fetcher()->providerThread()));
        const QImage image = shadeAt(47.5, 11.5);
        QCOMPARE(image.size(), QSize(256, 256));
        for (const QPoint &point : {QPoint(0, 0), QPoint(128, 128), QPoint(255, 255)}) {
            const QRgb pixel = image.pixel(point);
            QVERIFY2(qAbs(qAlpha(pixel) - alpha) <= 1, qPrintable(QString::number(qAlpha(pixel))));
            QVERIFY2(qAbs(qRed(pixel) - 128) <= 1, qPrintable(QString::number(qRed(pixel))));
            QCOMPARE(qGreen(pixel), qRed(pixel));
        }
    }

    void magnitudeOfOptions_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("absent") << QVariant() << 200;
        QTest::newRow("text") << QVariant(QStringLiteral("120.7")) << 120;
        QTest::newRow("not a number") << QVariant(QStringLiteral("bright")) << 200;
        QTest::newRow("negative truncated toward zero") << QVariant(-3.9) << -3;
        QTest::newRow("beyond 16 bits") << QVariant(100000) << 32767;
    }
    void magnitudeOfOptions()
    {
        QFETCH(QVariant, value);
        QFETCH(int, expected);
        QVariantHash flags2;
        if (value.isValid())
            flags2.insert(HillshaderProviderThread::magnitudeKey, value);
        QCOMPARE(int(HillshaderProviderThread::magnitudeOf(flags2)), expected);
    }

    void zoomOutsideTheMapIsTransparent_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::newRow("below") << 4;
        QTest::newRow("above") << 18;
    }
    void zoomOutsideTheMapIsTransparent()
    {
        QFETCH(int, zoom);
        m_settings->set_mapsforgeTileSize(512);
        m_engine->setMap(hillshadingMap(), TileStyleSnapshot(), {});
        ReplyRecorder recorder;
        const auto record = fetchAt(recorder, 47.5, 11.5, zoom);
        QCOMPARE(record->error, GeoTiledMapReply::RE_NoError);
        QVERIFY(record->data.startsWith("\x89PNG"));
        const QImage image = QImage::fromData(record->data).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(512, 512));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(qAlpha(image.pixel(x, y)), 0);
    }

    // Outside the elevation files the overlay is see-through: the map under it shows.
    void cellWithoutFileIsTransparent()
    {
        QSignalSpy errors(m_engine.get(), &Engine::mapError);
        m_engine->setMap(hillshadingMap(), TileStyleSnapshot(), {});
        ReplyRecorder recorder;
        const auto record = fetchAt(recorder, 30.5, 30.5, 12);
        QCOMPARE(record->error, GeoTiledMapReply::RE_NoError);
        const QImage image = QImage::fromData(record->data).convertToFormat(QImage::Format_ARGB32);
        for (const QPoint &point : {QPoint(0, 0), QPoint(128, 128), QPoint(255, 255)})
            QCOMPARE(qAlpha(image.pixel(point)), 0);
        QCOMPARE(errors.count(), 0);
    }

    void algorithmOfTheSettings_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<bool>("diffuse");
        QTest::newRow("0: simple") << 0 << false;
        QTest::newRow("1: diffuse") << 1 << true;
        QTest::newRow("7: simple") << 7 << false;
    }
    void algorithmOfTheSettings()
    {
        QFETCH(int, setting);
        QFETCH(bool, diffuse);
        const QSharedPointer<MFShadingAlgorithm> algorithm = HillshaderProviderThread::algorithmFor(setting);
        if (diffuse) {
            auto *light = dynamic_cast<MFDiffuseLightShadingAlgorithm *>(algorithm.data());
            QVERIFY(light);
            QCOMPARE(light->getHeightAngle(), 50.0f);
        } else {
            auto *simple = dynamic_cast<MFSimpleShadingAlgorithm *>(algorithm.data());
            QVERIFY(simple);
            QCOMPARE(simple->getLinearity(), 0.1);
            QCOMPARE(simple->getScale(), 0.666);
        }
    }

    void settingChangeReachesOnlyANewThread()
    {
        m_engine->setMap(hillshadingMap(), TileStyleSnapshot(), {});
        const QPointer<AbstractTileProviderThread> thread = fetcher()->providerThread();
        const QImage simple = shadeAt(46.5, 11.5, 10);
        QVERIFY(!simple.isNull());

        m_settings->set_mapsforgeShadingAlgorithm(MapPluginGlobalSettings::SAT_DiffuseLightShading);
        m_engine->setMap(hillshadingMap(), TileStyleSnapshot(), {});
        QCOMPARE(fetcher()->providerThread(), thread.data());
        QCOMPARE(shadeAt(46.5, 11.5, 10), simple);

        newEngine();
        m_engine->setMap(hillshadingMap(), TileStyleSnapshot(), {});
        const QImage diffuse = shadeAt(46.5, 11.5, 10);
        QVERIFY(!diffuse.isNull());
        QVERIFY(diffuse != simple);
    }

    void optionsAndFilesAfterTheNextOperation()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        m_settings->set_elevationDataCachePath(folder.path());
        QVERIFY(
            elevationtest::makeHgt(folder.filePath(QStringLiteral("N47E011.hgt")), hgt(QString(), "plateau").mid(1)));
        MapFileObject record(1, MapFileObject::MapType_Hillshader, QStringLiteral("hill"), QStringLiteral("Hills"),
                             QString(), QString(), false, 0, 0, 0, 8, 47, 11, 5, 17, QString(), QString(), 0, 0,
                             QString(), 0, QGeoRectangle(), QString(), QString(), QString(), QByteArray(),
                             MapFileObject::EPSG_4326);
        m_engine->setMap(&record, nullptr, {});
        QVERIFY(qAbs(qAlpha(shadeAt(47.5, 11.5).pixel(128, 128)) - 200) <= 1);
        QCOMPARE(qAlpha(shadeAt(48.5, 11.5).pixel(128, 128)), 0);

        QVariantHash flags2 = record.flags2();
        flags2.insert(HillshaderProviderThread::magnitudeKey, 100);
        record.set_flags2(flags2);
        QVERIFY(
            elevationtest::makeHgt(folder.filePath(QStringLiteral("N48E011.hgt")), hgt(QString(), "plateau").mid(1)));
        QVERIFY(qAbs(qAlpha(shadeAt(47.5, 11.5).pixel(128, 128)) - 200) <= 1);
        QCOMPARE(qAlpha(shadeAt(48.5, 11.5).pixel(128, 128)), 0);

        m_engine->reloadMap();
        QVERIFY(qAbs(qAlpha(shadeAt(47.5, 11.5).pixel(128, 128)) - 100) <= 1);
        QVERIFY(qAbs(qAlpha(shadeAt(48.5, 11.5).pixel(128, 128)) - 100) <= 1);
    }

    void litLikeGdal_data()
    {
        QTest::addColumn<int>("algorithm");
        QTest::addColumn<int>("zoom");
        QTest::newRow("simple, zoom 10") << 0 << 10;
        QTest::newRow("simple, zoom 12") << 0 << 12;
        QTest::newRow("diffuse, zoom 10") << 1 << 10;
        QTest::newRow("diffuse, zoom 12") << 1 << 12;
    }
    void litLikeGdal()
    {
        QFETCH(int, algorithm);
        QFETCH(int, zoom);
        REQUIRE_TOOLS(QStringLiteral("gdaldem"), QStringLiteral("gdalwarp"), QStringLiteral("gdal_translate"));
        const gdaltest::Tools gdal;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString hgtPath = folder.filePath(QStringLiteral("N46E011.hgt"));
        QVERIFY(elevationtest::makeHgt(hgtPath, hgt(QString(), "hills", 1201).mid(1)));
        m_settings->set_elevationDataCachePath(folder.path());
        m_settings->set_mapsforgeShadingAlgorithm(MapPluginGlobalSettings::ShadingAlgorithmType(algorithm));
        m_engine->setMap(hillshadingMap({{QStringLiteral("magnitude"), 255}}), TileStyleSnapshot(), {});

        // A tile over the western hill of the terrain.
        const int x = MFMercatorProjection::longitudeToTileX(11.30, zoom);
        const int y = MFMercatorProjection::latitudeToTileY(46.74, zoom);
        const QString shade = folder.filePath(QStringLiteral("shade.tif"));
        const QString warped = folder.filePath(QStringLiteral("warped.tif"));
        const QString png = folder.filePath(QStringLiteral("warped.png"));
        QVERIFY(runTool(gdal.dem, {QStringLiteral("hillshade"), QStringLiteral("-az"), QStringLiteral("315"),
                                   QStringLiteral("-alt"), QStringLiteral("50"), QStringLiteral("-s"),
                                   QStringLiteral("111120"), hgtPath, shade}));
        QVERIFY(runTool(gdal.warp, gdaltest::warpToTile(x, y, zoom, 0.0, shade, warped)));
        QVERIFY(
            runTool(gdal.translate, {QStringLiteral("-q"), QStringLiteral("-of"), QStringLiteral("PNG"), warped, png}));
        const QImage reference = QImage(png).convertToFormat(QImage::Format_Grayscale8);
        QCOMPARE(reference.size(), QSize(256, 256));

        ReplyRecorder recorder;
        const auto record = fetch(recorder, zoom, x, y);
        QVERIFY(record->finished > 0);
        const QImage tile = QImage::fromData(record->data).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(tile.size(), QSize(256, 256));

        QVector<double> ours;
        QVector<double> theirs;
        for (int row = 4; row < 252; ++row) {
            for (int column = 4; column < 252; ++column) {
                ours << qRed(tile.pixel(column, row));
                theirs << reference.constScanLine(row)[column];
            }
        }
        const double r = pearson(ours, theirs);
        qInfo("Pearson correlation with gdaldem: %.3f", r);
        QVERIFY2(r >= 0.9, qPrintable(QString::number(r)));
    }

    void stoppingWhileDrawingSendsNothing()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // A large cell takes a while to shade, so the engine goes while the tile is drawn.
        QVERIFY(elevationtest::makeHgt(folder.filePath(QStringLiteral("N47E011.hgt")),
                                       hgt(QString(), "hills", 1201).mid(1)));
        m_settings->set_elevationDataCachePath(folder.path());
        m_engine->setMap(hillshadingMap(), TileStyleSnapshot(), {});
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
        // At least the last request was still waiting: finished without data.
        QVERIFY(records.back()->data.isEmpty());
    }
};

QTEST_MAIN(TestHillshaderProviderThread)
#include "tst_hillshaderproviderthread.moc"

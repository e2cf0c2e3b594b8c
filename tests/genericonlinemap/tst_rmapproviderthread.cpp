#include <QSignalSpy>
#include <QTest>

#include <QLoggingCategory>
#include <QPointer>

#include <memory>

#include "genericonlinemap/enginetilefixture.h"
#include "genericonlinemap/qgeotiledmappingmanagerenginegenericonlinemap.h"
#include "genericonlinemap/qgeotilefetchergenericonlinemap.h"
#include "genericonlinemap/replyrecorder.h"
#include "genericonlinemap/rmap/rmapfile.h"
#include "genericonlinemap/rmap/rmapproviderthread.h"
#include "genericonlinemap/testtileprovider.h"
#include "mapsforge/core/mfmercatorprojection.h"
#include "platform/location/geotiledmapreply.h"
#include "support/testpaths.h"
#include "support/testwait.h"

namespace {

const QString RMAPS = testpaths::build(VORDANTHIS_TEST_RMAPS);

QString rmapPath(const QString &name)
{
    return RMAPS + QLatin1Char('/') + name;
}

TileMapSnapshot mapOfType(const QString &name, int mapType)
{
    TileMapSnapshot map;
    map.valid = true;
    map.dbRowId = 1;
    map.mapType = mapType;
    map.mapFilePath = name;
    map.fullMapFilePath = rmapPath(name);
    map.minZoom = 0;
    map.maxZoom = 22;
    return map;
}

} // namespace

// RMap maps served through an engine of the plugin: the provider the fetcher chooses for
// them, the PNG tiles in the tile size of the settings, open failures and the answers to
// what cannot be served.
class TestRMapProviderThread : public EngineTileFixture
{
    Q_OBJECT

private:
    void showMap(const QString &name, int mapType = TileMapSnapshot::MT_RMap)
    {
        m_engine->setMap(mapOfType(name, mapType), TileStyleSnapshot(), {});
    }

    // The tile of `zoom` at the centre of the map.
    std::shared_ptr<ReplyRecord> fetchCentre(ReplyRecorder &recorder, const QString &name, int zoom)
    {
        RMapFile file;
        if (!file.open(rmapPath(name)))
            qFatal("cannot open %s", qPrintable(name));
        const QGeoCoordinate centre = file.getBoundingBox().center();
        return fetchAt(recorder, centre.latitude(), centre.longitude(), zoom);
    }

private slots:
    void initTestCase() { setUpSettings(); }

    void init()
    {
        m_settings->set_mapsforgeTileSize(256);
        newEngine();
    }

    void cleanup() { m_engine.reset(); }

    void tilesAreDrawnAsPng_data()
    {
        QTest::addColumn<int>("tileSize");
        QTest::newRow("256") << 256;
        QTest::newRow("512") << 512;
    }
    void tilesAreDrawnAsPng()
    {
        QFETCH(int, tileSize);
        m_settings->set_mapsforgeTileSize(tileSize);
        showMap(QStringLiteral("utm-north.rmap"));
        QVERIFY(qobject_cast<RMapProviderThread *>(fetcher()->providerThread()));
        ReplyRecorder recorder;
        const auto record = fetchCentre(recorder, QStringLiteral("utm-north.rmap"), 16);
        QCOMPARE(record->finished, 1);
        QCOMPARE(record->error, GeoTiledMapReply::RE_NoError);
        QVERIFY(record->data.startsWith("\x89PNG"));
        const QImage image = QImage::fromData(record->data);
        QCOMPARE(image.size(), QSize(tileSize, tileSize));
        QCOMPARE(qAlpha(image.pixel(tileSize / 2, tileSize / 2)), 255);
    }

    void tileOutsideTheMapIsTransparent()
    {
        showMap(QStringLiteral("utm-north.rmap"));
        ReplyRecorder recorder;
        const auto record = fetch(recorder, 4, 3, 3);
        QCOMPARE(record->error, GeoTiledMapReply::RE_NoError);
        const QImage image = QImage::fromData(record->data);
        QCOMPARE(image.size(), QSize(256, 256));
        QCOMPARE(qAlpha(image.pixel(128, 128)), 0);
    }

    void openFailures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("missing file") << "nowhere.rmap";
        QTest::newRow("no RMap file") << "bad-magic.rmap";
        QTest::newRow("unknown projection") << "unknown-projection.rmap";
        QTest::newRow("truncated") << "truncated.rmap";
    }
    void openFailures()
    {
        QFETCH(QString, file);
        QSignalSpy errors(m_engine.get(), &Engine::mapError);
        showMap(file);
        TRY_COMPARE(errors.count(), 1);
        QCOMPARE(errors.first().first().toString(), QStringLiteral("Error opening file '%1'.").arg(rmapPath(file)));

        // Requests are answered with the failure until the next map change.
        ReplyRecorder recorder;
        for (int x : {0, 1}) {
            const auto record = fetch(recorder, 1, x, 0);
            QCOMPARE(record->finished, 1);
            QCOMPARE(record->error, GeoTiledMapReply::RE_UnknownError);
            QCOMPARE(record->text, RMapProviderThread::failureText());
            QVERIFY(record->data.isEmpty());
        }
        QCOMPARE(errors.count(), 1);

        showMap(QStringLiteral("utm-north.rmap"));
        const auto record = fetchCentre(recorder, QStringLiteral("utm-north.rmap"), 14);
        QCOMPARE(record->error, GeoTiledMapReply::RE_NoError);
        QCOMPARE(errors.count(), 1);
    }

    void failedOpenDropsThePreviousReader()
    {
        showMap(QStringLiteral("utm-north.rmap"));
        ReplyRecorder recorder;
        QCOMPARE(fetchCentre(recorder, QStringLiteral("utm-north.rmap"), 14)->error, GeoTiledMapReply::RE_NoError);
        QSignalSpy errors(m_engine.get(), &Engine::mapError);
        showMap(QStringLiteral("nowhere.rmap"));
        TRY_COMPARE(errors.count(), 1);
        QCOMPARE(fetchCentre(recorder, QStringLiteral("utm-north.rmap"), 14)->text, RMapProviderThread::failureText());
    }

    void requestOfAnotherVersionIsFinishedWithoutData()
    {
        showMap(QStringLiteral("utm-north.rmap"));
        ReplyRecorder recorder;
        const auto record = fetch(recorder, 4, 3, 3, 1);
        QCOMPARE(record->finished, 1);
        QCOMPARE(record->error, GeoTiledMapReply::RE_NoError);
        QVERIFY(record->data.isEmpty());
    }

    void otherMapKindReplacesTheThread()
    {
        fetcher()->setProviderClass(TileMapSnapshot::MT_Sqlite_Oruxmaps, TileProviderClass::of<TestTileProvider>());
        showMap(QStringLiteral("utm-north.rmap"));
        const QPointer<AbstractTileProviderThread> rmapThread = fetcher()->providerThread();
        QVERIFY(qobject_cast<RMapProviderThread *>(rmapThread.data()));
        showMap(QStringLiteral("geographic.rmap"));
        QCOMPARE(fetcher()->providerThread(), rmapThread.data());
        showMap(QStringLiteral("orux.db"), TileMapSnapshot::MT_Sqlite_Oruxmaps);
        QVERIFY(rmapThread.isNull());
        QVERIFY(qobject_cast<TestTileProvider *>(fetcher()->providerThread()));
    }
};

QTEST_MAIN(TestRMapProviderThread)
#include "tst_rmapproviderthread.moc"

#include <QSignalSpy>
#include <QTest>

#include <QLoggingCategory>
#include <QPointer>
#include <QTemporaryDir>

#include <memory>

#include "genericonlinemap/enginetilefixture.h"
#include "genericonlinemap/qgeotiledmappingmanagerenginegenericonlinemap.h"
#include "genericonlinemap/qgeotilefetchergenericonlinemap.h"
#include "genericonlinemap/replyrecorder.h"
#include "genericonlinemap/sqlite/oruxmaps/oruxmapsproviderthread.h"
#include "genericonlinemap/sqlite/oruxmaps/oruxmapsqlitefile.h"
#include "genericonlinemap/sqlite/oruxmaps/oruxmapstestmaps.h"
#include "genericonlinemap/testtileprovider.h"
#include "mapsforge/core/mfmercatorprojection.h"
#include "platform/location/geotiledmapreply.h"
#include "support/testwait.h"

namespace {

const QString UTM = QStringLiteral("utm/roads.xml");

} // namespace

// Oruxmaps maps served through an engine of the plugin: the provider the fetcher chooses for
// them, the PNG tiles in the tile size of the settings, open failures with the reader's reason
// and the answers to what cannot be served.
class TestOruxmapsProviderThread : public EngineTileFixture
{
    Q_OBJECT

private:
    void showMap(const QString &name, int mapType = TileMapSnapshot::MT_Sqlite_Oruxmaps)
    {
        m_engine->setMap(oruxmapsTestMap(name, mapType), TileStyleSnapshot(), {});
    }

    // The tile of `zoom` at the centre of the UTM map.
    std::shared_ptr<ReplyRecord> fetchCentre(ReplyRecorder &recorder, int zoom)
    {
        OruxmapsSqliteFile file(oruxmapsTestPath(UTM));
        if (!file.open())
            qFatal("cannot open %s", qPrintable(UTM));
        const QGeoCoordinate centre = file.getBoundingBox().center();
        return fetchAt(recorder, centre.latitude(), centre.longitude(), zoom);
    }

private slots:
    void initTestCase() { setUpSettings(); }

    void init()
    {
        m_settings->set_mapsforgeTileSize(256);
        m_settings->set_highQualityRasterRendering(true);
        newEngine();
    }

    void cleanup() { m_engine.reset(); }

    void tilesAreDrawnAsPng_data()
    {
        QTest::addColumn<int>("tileSize");
        QTest::addColumn<bool>("smooth");
        QTest::newRow("256, smooth") << 256 << true;
        QTest::newRow("512, not smooth") << 512 << false;
    }
    void tilesAreDrawnAsPng()
    {
        QFETCH(int, tileSize);
        QFETCH(bool, smooth);
        m_settings->set_mapsforgeTileSize(tileSize);
        m_settings->set_highQualityRasterRendering(smooth);
        showMap(UTM);
        QVERIFY(qobject_cast<OruxmapsProviderThread *>(fetcher()->providerThread()));
        ReplyRecorder recorder;
        const auto record = fetchCentre(recorder, 16);
        QCOMPARE(record->finished, 1);
        QCOMPARE(record->error, GeoTiledMapReply::RE_NoError);
        QVERIFY(record->data.startsWith("\x89PNG"));
        const QImage image = QImage::fromData(record->data);
        QCOMPARE(image.size(), QSize(tileSize, tileSize));
        QCOMPARE(qAlpha(image.pixel(tileSize / 2, tileSize / 2)), 255);
    }

    void tileOutsideTheMapIsTransparent()
    {
        showMap(UTM);
        ReplyRecorder recorder;
        const auto record = fetch(recorder, 14, 3, 3);
        QCOMPARE(record->error, GeoTiledMapReply::RE_NoError);
        const QImage image = QImage::fromData(record->data);
        QCOMPARE(image.size(), QSize(256, 256));
        QCOMPARE(qAlpha(image.pixel(128, 128)), 0);
    }

    void openFailures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing database") << "missing-db/roads.xml"
                                          << "The Oruxmap database file 'roads.db' is missing.";
        QTest::newRow("no complete layer") << "flat-layer/flat.xml"
                                           << "";
        QTest::newRow("missing calibration file") << "nowhere/none.xml"
                                                  << "";
    }
    void openFailures()
    {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        QSignalSpy errors(m_engine.get(), &Engine::mapError);
        showMap(file);
        TRY_COMPARE(errors.count(), 1);
        QCOMPARE(errors.first().first().toString(),
                 QStringLiteral("Error opening file '%1' (%2).").arg(oruxmapsTestPath(file), reason));

        // Requests are answered with the failure until the next map change.
        ReplyRecorder recorder;
        for (int x : {0, 1}) {
            const auto record = fetch(recorder, 1, x, 0);
            QCOMPARE(record->finished, 1);
            QCOMPARE(record->error, GeoTiledMapReply::RE_UnknownError);
            QCOMPARE(record->text, OruxmapsProviderThread::failureText());
            QVERIFY(record->data.isEmpty());
        }
        QCOMPARE(errors.count(), 1);

        showMap(UTM);
        const auto record = fetchCentre(recorder, 14);
        QCOMPARE(record->error, GeoTiledMapReply::RE_NoError);
        QCOMPARE(errors.count(), 1);
    }

    void failedOpenDropsThePreviousReader()
    {
        showMap(UTM);
        ReplyRecorder recorder;
        QCOMPARE(fetchCentre(recorder, 14)->error, GeoTiledMapReply::RE_NoError);
        QSignalSpy errors(m_engine.get(), &Engine::mapError);
        showMap(QStringLiteral("missing-db/roads.xml"));
        TRY_COMPARE(errors.count(), 1);
        QCOMPARE(fetchCentre(recorder, 14)->text, OruxmapsProviderThread::failureText());
    }

    void requestOfAnotherVersionIsFinishedWithoutData()
    {
        showMap(UTM);
        ReplyRecorder recorder;
        const auto record = fetch(recorder, 14, 3, 3, 1);
        QCOMPARE(record->finished, 1);
        QCOMPARE(record->error, GeoTiledMapReply::RE_NoError);
        QVERIFY(record->data.isEmpty());
    }

    void otherMapKindReplacesTheThread()
    {
        fetcher()->setProviderClass(TileMapSnapshot::MT_RMap, TileProviderClass::of<TestTileProvider>());
        showMap(UTM);
        const QPointer<AbstractTileProviderThread> oruxmapsThread = fetcher()->providerThread();
        QVERIFY(qobject_cast<OruxmapsProviderThread *>(oruxmapsThread.data()));
        showMap(QStringLiteral("swiss/bern.xml"));
        QCOMPARE(fetcher()->providerThread(), oruxmapsThread.data());
        showMap(QStringLiteral("map.rmap"), TileMapSnapshot::MT_RMap);
        QVERIFY(oruxmapsThread.isNull());
        QVERIFY(qobject_cast<TestTileProvider *>(fetcher()->providerThread()));
    }
};

QTEST_MAIN(TestOruxmapsProviderThread)
#include "tst_oruxmapsproviderthread.moc"

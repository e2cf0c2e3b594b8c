#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

#include "genericonlinemap/defaultmappluginglobalsettings.h"
#include "genericonlinemap/genericgeotiledmapreply.h"
#include "genericonlinemap/maprequestqueue.h"
#include "genericonlinemap/replyrecorder.h"
#include "genericonlinemap/testtileprovider.h"
#include "support/testwait.h"

Q_DECLARE_METATYPE(TileStyleSnapshot)

namespace {

constexpr int VERSION = 7;

// Ways a request under test ends.
enum Ending {
    Answered,
    DeletedWhileQueued,
    DeletedWhileInProduction,
    AbortedInProduction,
    AbortedThenDeleted
};

TileMapSnapshot map(const QString &path = QStringLiteral("maps/a.mbtiles"), qlonglong id = 1)
{
    TileMapSnapshot snapshot;
    snapshot.valid = true;
    snapshot.dbRowId = id;
    snapshot.mapType = TileMapSnapshot::MT_Sqlite_MBTiles;
    snapshot.mapFilePath = path;
    snapshot.fullMapFilePath = QStringLiteral("/data/") + path;
    return snapshot;
}

TileStyleSnapshot style(qlonglong id = 5, const QString &file = QStringLiteral("a.xml"))
{
    TileStyleSnapshot snapshot;
    snapshot.valid = true;
    snapshot.dbRowId = id;
    snapshot.filename = file;
    return snapshot;
}

GeoTileSpec spec(int x, int version)
{
    return GeoTileSpec(QStringLiteral("genericonlinemap"), 0, 3, x, 1, version);
}

// Deletes the provider while its production waits at the closed gate; returns whether the
// deletion waited for the tile.
bool deleteWhileProducing(TestTileProvider *provider)
{
    return TestTileProvider::runWhileGateOpensLater(provider, [provider]() { delete provider; });
}

} // namespace

// The provider thread base with a test provider: start and wake-up, change flags and
// snapshots, aborting, stopping, and the rule that every request taken is answered once.
class TestAbstractTileProviderThread : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DefaultMapPluginGlobalSettings> m_settings;
    std::unique_ptr<MapRequestQueue> m_queue;
    ReplyRecorder m_replies;

    // A provider request as the fetcher makes it.
    std::shared_ptr<ReplyRecord> request(TestTileProvider &provider, int x, int version)
    {
        auto *reply = new GenericGeoTiledMapReply(m_queue.get(), spec(x, version));
        m_queue->addRequest(reply);
        const auto record = m_replies.record(reply);
        provider.enqueueRequest(reply->request());
        return record;
    }

private slots:
    void initTestCase() { m_settings = std::make_unique<DefaultMapPluginGlobalSettings>(); }

    void init()
    {
        m_settings->set_mapsforgeTileSize(256);
        m_queue = std::make_unique<MapRequestQueue>();
    }

    void cleanup()
    {
        TRY_COMPARE(m_replies.liveCount(), 0);
        QVERIFY(!m_replies.anyFinishedTwice());
        m_replies.clear();
        QCOMPARE(m_queue->count(), 0);
        m_queue.reset();
    }

    void startsOnFirstSetMapAndTakesMapAndStyle()
    {
        TestTileProvider provider(m_settings.get());
        QVERIFY(!provider.isRunning());
        QCOMPARE(provider.tileVersion(), -1);
        provider.setMap(map(), style(), 1, {map(), map(QStringLiteral("b.mbtiles"), 2)}, {spec(0, 1)});
        QVERIFY(provider.isRunning());
        QCOMPARE(provider.tileVersion(), 1);
        QVERIFY(provider.waitForPasses(1));
        QTest::qWait(50);
        QCOMPARE(provider.passCount(), 1);
        const TestTileProvider::PassRecord pass = provider.passes().first();
        QVERIFY(pass.mapChanged);
        QVERIFY(pass.styleChanged);
        QCOMPARE(pass.map.dbRowId, 1);
        QCOMPARE(pass.style.filename, QStringLiteral("a.xml"));
        QCOMPARE(pass.tileVersion, 1);
        QCOMPARE(pass.allMaps.size(), 2);
        QCOMPARE(pass.cachedTiles, QList<GeoTileSpec>{spec(0, 1)});
        QVERIFY(!pass.hasRequest);
    }

    void setTileVersionAloneDoesNotWake()
    {
        TestTileProvider provider(m_settings.get());
        provider.setMap(map(), style(), 1, {}, {});
        QVERIFY(provider.waitForPasses(1));
        TileMapSnapshot edited = map();
        edited.flags2.insert(QStringLiteral("magnitude"), 50);
        provider.setTileVersion(2, edited);
        QCOMPARE(provider.tileVersion(), 2);
        QTest::qWait(100);
        QCOMPARE(provider.passCount(), 1);

        const auto record = request(provider, 3, 2);
        TRY_COMPARE(record->finished, 1);
        QCOMPARE(record->data, provider.payload());
        const TestTileProvider::PassRecord pass = provider.passes().last();
        QCOMPARE(pass.tileVersion, 2);
        QVERIFY(!pass.mapChanged);
        QVERIFY(pass.hasRequest);
        QCOMPARE(pass.map.flags2.value(QStringLiteral("magnitude")).toInt(), 50);
    }

    void settingsSnapshotTakenWithEachOperation()
    {
        TestTileProvider provider(m_settings.get());
        m_settings->set_mapsforgeTileSize(512);
        provider.setMap(map(), style(), 1, {}, {});
        m_settings->set_mapsforgeTileSize(384);
        const auto first = request(provider, 1, 1);
        TRY_COMPARE(first->finished, 1);
        QCOMPARE(provider.passes().last().settings.mapsforgeTileSize, 512);
        provider.setStyle(style(), 2, {});
        const auto second = request(provider, 1, 2);
        TRY_COMPARE(second->finished, 1);
        QCOMPARE(provider.passes().last().settings.mapsforgeTileSize, 384);
    }

    void workArrivingDuringProductionIsNotLost()
    {
        TestTileProvider provider(m_settings.get());
        provider.setGateClosed(true);
        provider.setMap(map(), style(), 1, {}, {});
        const auto first = request(provider, 1, 1);
        QVERIFY(provider.waitUntilProducing());
        const auto second = request(provider, 2, 1);
        provider.setStyle(style(6, QStringLiteral("b.xml")), 1, {});
        provider.openGate(2);
        TRY_COMPARE(first->finished, 1);
        TRY_COMPARE(second->finished, 1);
        QCOMPARE(second->data, provider.payload());
        const QList<TestTileProvider::PassRecord> passes = provider.passes();
        QCOMPARE(passes.last().request.spec, spec(2, 1));
        QVERIFY(passes.last().styleChanged);
        QCOMPARE(passes.last().style.filename, QStringLiteral("b.xml"));
    }

    void styleChangeFlag_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<TileStyleSnapshot>("newStyle");
        QTest::addColumn<bool>("styleChanged");
        QTest::newRow("set map, same style") << "setMap" << style() << false;
        QTest::newRow("set map, same style with other options") << "setMap" << [] {
            TileStyleSnapshot s = style();
            s.enableHillshading = true;
            return s;
        }() << false;
        QTest::newRow("set map, other record") << "setMap" << style(6) << true;
        QTest::newRow("set map, other file") << "setMap" << style(5, QStringLiteral("b.xml")) << true;
        QTest::newRow("set map, no style") << "setMap" << TileStyleSnapshot() << true;
        QTest::newRow("set style, same style") << "setStyle" << style() << true;
        QTest::newRow("reload style") << "reloadStyle" << style() << true;
    }
    void styleChangeFlag()
    {
        QFETCH(QString, operation);
        QFETCH(TileStyleSnapshot, newStyle);
        QFETCH(bool, styleChanged);
        TestTileProvider provider(m_settings.get());
        provider.setMap(map(), style(), 1, {}, {});
        QVERIFY(provider.waitForPasses(1));
        if (operation == QLatin1String("setMap"))
            provider.setMap(map(QStringLiteral("b.mbtiles"), 2), newStyle, 2, {}, {});
        else if (operation == QLatin1String("setStyle"))
            provider.setStyle(newStyle, 2, {});
        else
            provider.reloadStyle(2, newStyle);
        QVERIFY(provider.waitForPasses(2));
        const TestTileProvider::PassRecord pass = provider.passes().at(1);
        QCOMPARE(pass.styleChanged, styleChanged);
        QCOMPARE(pass.mapChanged, operation == QLatin1String("setMap"));
        QCOMPARE(pass.style.enableHillshading, newStyle.enableHillshading);
        QCOMPARE(pass.tileVersion, 2);
    }

    void abortQueuedRequests_data()
    {
        QTest::addColumn<bool>("abortInProduction");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        QTest::newRow("the request in production gets its tile")
            << false << int(GeoTiledMapReply::RE_NoError) << QString();
        QTest::newRow("aborted while in production")
            << true << int(GeoTiledMapReply::RE_UnknownError) << "Request aborted.";
    }
    void abortQueuedRequests()
    {
        QFETCH(bool, abortInProduction);
        QFETCH(int, error);
        QFETCH(QString, text);
        TestTileProvider provider(m_settings.get());
        provider.setGateClosed(true);
        provider.setMap(map(), style(), 1, {}, {});
        const auto producing = request(provider, 1, 1);
        QVERIFY(provider.waitUntilProducing());
        const auto queued = {request(provider, 2, 1), request(provider, 3, 1)};
        QCOMPARE(provider.queuedCount(), 2);

        provider.abortQueuedRequests();
        QCOMPARE(provider.queuedCount(), 0);
        for (const auto &record : queued) {
            QCOMPARE(record->finished, 1);
            QCOMPARE(record->error, GeoTiledMapReply::RE_NoError);
            QVERIFY(record->data.isEmpty());
        }
        QCOMPARE(producing->finished, 0);
        if (abortInProduction) {
            producing->reply->abort();
            QCOMPARE(producing->finished, 0);
        }
        provider.openGate(3);
        TRY_COMPARE(producing->finished, 1);
        QCOMPARE(int(producing->error), error);
        QCOMPARE(producing->text, text);
        QCOMPARE(producing->data.isEmpty(), abortInProduction);
        QTest::qWait(50);
        QCOMPARE(provider.producedCount(), 1);
    }

    void answerWithWorkBehindItArrivesWhileTheNextTileIsProduced()
    {
        // The first answer is given while the second request waits in the queue; it is
        // delivered while the second tile is held in production.
        TestTileProvider provider(m_settings.get());
        provider.setGateClosed(true);
        provider.setMap(map(), style(), 1, {}, {});
        const auto first = request(provider, 1, 1);
        QVERIFY(provider.waitUntilProducing());
        const auto second = request(provider, 2, 1);
        provider.openGate();
        QVERIFY(provider.waitUntilProducing());
        TRY_COMPARE(first->finished, 1);
        QCOMPARE(first->data, provider.payload());
        QCOMPARE(second->finished, 0);
        provider.openGate();
        TRY_COMPARE(second->finished, 1);
        QCOMPARE(second->data, provider.payload());
    }

    void answerForDeletedReplyIsDropped()
    {
        TestTileProvider provider(m_settings.get());
        provider.setGateClosed(true);
        provider.setMap(map(), style(), 1, {}, {});
        const auto deleted = request(provider, 1, 1);
        QVERIFY(provider.waitUntilProducing());
        delete deleted->reply.data();
        provider.setGateClosed(false);
        provider.openGate();
        const auto later = request(provider, 2, 1);
        TRY_COMPARE(later->finished, 1);
        QCOMPARE(later->data, provider.payload());
        QCOMPARE(provider.producedCount(), 2);
        QCOMPARE(deleted->finished, 0);
    }

    void deletingWhileWaitingReturnsPromptly()
    {
        auto *provider = new TestTileProvider(m_settings.get());
        provider->setMap(map(), style(), 1, {}, {});
        const auto record = request(*provider, 1, 1);
        TRY_COMPARE(record->finished, 1);
        QElapsedTimer clock;
        clock.start();
        delete provider;
        QVERIFY2(clock.elapsed() < 20000, "the waiting thread was not woken");
    }

    void answerSentBeforeDeletionIsDelivered()
    {
        auto *provider = new TestTileProvider(m_settings.get());
        std::atomic<bool> sent{false};
        connect(
            provider, &AbstractTileProviderThread::signal_imageData, provider,
            [&sent](const ProviderTileRequest &, const QByteArray &) { sent = true; }, Qt::DirectConnection);
        provider->setMap(map(), style(), 1, {}, {});
        const auto record = request(*provider, 1, 1);
        // No event is processed until the deletion: the answer is still posted then.
        QDeadlineTimer deadline(20000);
        while (!sent && !deadline.hasExpired())
            QThread::msleep(1);
        QVERIFY(sent);
        QCOMPARE(record->finished, 0);
        delete provider;
        QCOMPARE(record->finished, 1);
        QCOMPARE(record->data, QByteArrayLiteral("tile"));
    }

    void enqueueAfterStopIsFinishedAtOnce()
    {
        // A provider whose loop has stopped (as during its deletion) still answers.
        class StoppedProvider : public TestTileProvider
        {
        public:
            using TestTileProvider::TestTileProvider;
            void stop() { stopThread(); }
        };
        StoppedProvider provider(m_settings.get());
        provider.setMap(map(), style(), 1, {}, {});
        provider.stop();
        QVERIFY(!provider.isRunning());
        const auto record = request(provider, 1, 1);
        QCOMPARE(record->finished, 1);
        QVERIFY(record->data.isEmpty());
        QCOMPARE(record->error, GeoTiledMapReply::RE_NoError);
        provider.setStyle(style(), 2, {});
        QVERIFY(!provider.isRunning());
    }

    void everyRequestTakenIsAnsweredOnce_data()
    {
        QTest::addColumn<QString>("mapPath");
        QTest::addColumn<int>("requestVersion");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<bool>("onlyItsVersion");
        QTest::addColumn<int>("ending");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withData");

        const int image = int(TestTileProvider::Outcome::Image);
        const int none = int(GeoTiledMapReply::RE_NoError);
        const int failed = int(GeoTiledMapReply::RE_UnknownError);
        const QString a = QStringLiteral("a.mbtiles");
        const QString failure = TestTileProvider::failureText();
        QTest::newRow("its version: the tile")
            << a << VERSION << image << true << int(Answered) << none << QString() << true;
        QTest::newRow("another version: no data, no error")
            << a << VERSION - 1 << image << true << int(Answered) << none << QString() << false;
        QTest::newRow("version still -1: no data, no error")
            << QString() << -1 << image << true << int(Answered) << none << QString() << false;
        QTest::newRow("no source open: the failure text") << QStringLiteral("missing.mbtiles") << VERSION << image
                                                          << true << int(Answered) << failed << failure << false;
        QTest::newRow("production fails: the failure text") << a << VERSION << int(TestTileProvider::Outcome::Failure)
                                                            << true << int(Answered) << failed << failure << false;
        QTest::newRow("production throws: the failure text")
            << a << VERSION << int(TestTileProvider::Outcome::Exception) << true << int(Answered) << failed << failure
            << false;
        QTest::newRow("deleted while queued: no data, no error")
            << a << VERSION << image << true << int(DeletedWhileQueued) << none << QString() << false;
        QTest::newRow("deleted while in production: no data, no error")
            << a << VERSION << image << true << int(DeletedWhileInProduction) << none << QString() << false;
        QTest::newRow("aborted while in production")
            << a << VERSION << image << true << int(AbortedInProduction) << failed << "Request aborted." << false;
        QTest::newRow("aborted while in production, then deleted")
            << a << VERSION << image << true << int(AbortedThenDeleted) << failed << "Request aborted." << false;
        QTest::newRow("provider of every version: another version gets the tile")
            << a << VERSION - 1 << image << false << int(Answered) << none << QString() << true;
    }
    void everyRequestTakenIsAnsweredOnce()
    {
        QFETCH(QString, mapPath);
        QFETCH(int, requestVersion);
        QFETCH(int, outcome);
        QFETCH(bool, onlyItsVersion);
        QFETCH(int, ending);
        QFETCH(int, error);
        QFETCH(QString, text);
        QFETCH(bool, withData);

        auto *provider = new TestTileProvider(m_settings.get());
        QObject context;
        QStringList openErrors;
        connect(provider, &AbstractTileProviderThread::mapfileOpenError, &context,
                [&openErrors](const QString &message) { openErrors.append(message); });
        provider->setOutcome(TestTileProvider::Outcome(outcome));
        provider->setAnswersOnlyItsTileVersion(onlyItsVersion);
        if (outcome == int(TestTileProvider::Outcome::Exception))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("failed: test provider failure$")));
        if (!mapPath.isEmpty()) {
            provider->setMap(map(mapPath), TileStyleSnapshot(), VERSION, {}, {});
            QVERIFY(provider->waitForPasses(1));
        }
        provider->setGateClosed(ending != Answered);

        std::shared_ptr<ReplyRecord> blocker;
        if (ending == DeletedWhileQueued) {
            blocker = request(*provider, 0, VERSION);
            QVERIFY(provider->waitUntilProducing());
        }
        const auto record = request(*provider, 1, requestVersion);
        if (ending == DeletedWhileInProduction || ending == AbortedInProduction || ending == AbortedThenDeleted)
            QVERIFY(provider->waitUntilProducing());
        if (ending == AbortedInProduction || ending == AbortedThenDeleted) {
            record->reply->abort();
            QCOMPARE(record->finished, 0);
        }
        if (ending == AbortedInProduction)
            provider->openGate();

        if (ending == DeletedWhileQueued || ending == DeletedWhileInProduction || ending == AbortedThenDeleted) {
            QVERIFY(deleteWhileProducing(provider));
            // Finished during the deletion, not later.
            QCOMPARE(record->finished, 1);
            if (blocker) {
                QCOMPARE(blocker->finished, 1);
                QVERIFY(blocker->data.isEmpty());
            }
        } else {
            TRY_COMPARE(record->finished, 1);
            delete provider;
        }
        QTest::qWait(20);
        QCOMPARE(record->finished, 1);
        QCOMPARE(int(record->error), error);
        QCOMPARE(record->text, text);
        QCOMPARE(!record->data.isEmpty(), withData);
        if (mapPath.contains(QLatin1String("missing")))
            QCOMPARE(openErrors, QStringList{TestTileProvider::openErrorText(QStringLiteral("/data/") + mapPath)});
        else
            QVERIFY(openErrors.isEmpty());
    }
};

QTEST_MAIN(TestAbstractTileProviderThread)
#include "tst_abstracttileproviderthread.moc"

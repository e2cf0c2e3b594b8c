#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "numberedtiles.h"
#include "support/testwait.h"
#include "testtileengine.h"

// The fetcher's queue, reply handling, cancel rules, zoom-range drop and retries,
// driven through the test plugin's scriptable fetcher.
class TestGeoTileFetcher : public QObject
{
    Q_OBJECT

    static GeoTileSpec spec(int zoom, int x, int y)
    {
        return GeoTileSpec(QStringLiteral("testtiles"), 1, zoom, x, y, 1);
    }

    static void turnEventLoop()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void init() { QCOMPARE(TestTileReply::s_alive, 0); }
    void cleanup() { TRY_COMPARE(TestTileReply::s_alive, 0); }

    // Each event-loop turn serves the queue until its budget is spent: with a budget that
    // never runs out the whole queue goes in one turn, with none left after the first tile
    // one tile a turn.
    void servesTheQueueInBatches_data()
    {
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<int>("perTurn");
        QTest::newRow("an hour") << qint64(3600) * 1000000000 << 200;
        QTest::newRow("nothing") << qint64(0) << 1;
    }

    void servesTheQueueInBatches()
    {
        QFETCH(qint64, budget);
        QFETCH(int, perTurn);
        TestTileEngine engine;
        TestTileFetcher *fetcher = engine.fetcher();
        QCOMPARE(fetcher->serveBudget(), GeoTileFetcher::SERVE_BUDGET_NS);
        fetcher->setServeBudget(budget);
        fetcher->mode = TestTileFetcher::M_EmptyData;
        QSignalSpy finished(fetcher, &GeoTileFetcher::tileFinished);
        QSet<GeoTileSpec> specs;
        for (int i = 0; i < 200; ++i)
            specs.insert(spec(10, i % 20, i / 20));
        fetcher->updateTileRequests(specs, {});
        QCOMPARE(fetcher->asked.size(), 0);
        QCOMPARE(fetcher->queuedCount(), 200);

        // A zero-timer probe notes how many tiles were served by each turn of the event loop.
        QList<int> servedAtProbe;
        QTimer probe;
        probe.setInterval(0);
        connect(&probe, &QTimer::timeout, [&]() { servedAtProbe.append(fetcher->asked.size()); });
        probe.start();
        TRY_COMPARE(finished.size(), 200);
        probe.stop();
        servedAtProbe.append(fetcher->asked.size());
        int previous = 0;
        int mostInOneTurn = 0;
        for (const int served : qAsConst(servedAtProbe)) {
            mostInOneTurn = qMax(mostInOneTurn, served - previous);
            previous = served;
        }
        QCOMPARE(mostInOneTurn, perTurn);
        QCOMPARE(fetcher->queuedCount(), 0);
        QCOMPARE(fetcher->asked.size(), 200);
        QCOMPARE(QSet<GeoTileSpec>(fetcher->asked.cbegin(), fetcher->asked.cend()), specs);
    }

    void slowPluginYieldsToTheEventLoopBetweenBatches()
    {
        TestTileEngine engine;
        TestTileFetcher *fetcher = engine.fetcher();
        fetcher->mode = TestTileFetcher::M_EmptyData;
        fetcher->callMs = 1;
        QSignalSpy finished(fetcher, &GeoTileFetcher::tileFinished);
        QSet<GeoTileSpec> specs;
        for (int i = 0; i < 60; ++i)
            specs.insert(spec(10, i % 10, i / 10));
        fetcher->updateTileRequests(specs, {});

        QList<int> servedAtProbe;
        QTimer probe;
        probe.setInterval(0);
        connect(&probe, &QTimer::timeout, [&]() { servedAtProbe.append(fetcher->asked.size()); });
        probe.start();
        TRY_COMPARE(finished.size(), 60);
        probe.stop();
        // Never more than the budget (4 ms) plus one call between two turns of the test.
        const int mostPerTurn = int(GeoTileFetcher::SERVE_BUDGET_NS / 1000000) + 1;
        int previous = 0;
        int batches = 0;
        for (const int served : qAsConst(servedAtProbe)) {
            QVERIFY2(served - previous <= mostPerTurn,
                     qPrintable(QStringLiteral("%1 in one turn").arg(served - previous)));
            batches += served > previous ? 1 : 0;
            previous = served;
        }
        QVERIFY2(batches >= 60 / mostPerTurn, qPrintable(QString::number(batches)));
    }

    void duplicatesAreNotQueuedTwice()
    {
        TestTileEngine engine;
        TestTileFetcher *fetcher = engine.fetcher();
        fetcher->mode = TestTileFetcher::M_Manual;
        fetcher->updateTileRequests({spec(3, 1, 1)}, {});
        fetcher->updateTileRequests({spec(3, 1, 1)}, {});
        QCOMPARE(fetcher->queuedCount(), 1);
        TRY_COMPARE(fetcher->activeCount(), 1);
        fetcher->updateTileRequests({spec(3, 1, 1)}, {});
        QCOMPARE(fetcher->queuedCount(), 0);
        QCOMPARE(fetcher->asked.size(), 1);
    }

    void finishedReplyIsHandledAtOnceAndDeleted()
    {
        TestTileEngine engine;
        TestTileFetcher *fetcher = engine.fetcher();
        QSignalSpy finished(fetcher, &GeoTileFetcher::tileFinished);
        fetcher->updateTileRequests({spec(4, 3, 3)}, {});
        QCoreApplication::processEvents();
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).value<GeoTileSpec>(), spec(4, 3, 3));
        QCOMPARE(finished.at(0).at(1).toByteArray(), NumberedTiles::encoded(spec(4, 3, 3)));
        QCOMPARE(finished.at(0).at(2).toString(), QStringLiteral("png"));
        QCOMPARE(fetcher->activeCount(), 0);
        QPointer<TestTileReply> reply = fetcher->replies.first();
        QVERIFY(reply);
        turnEventLoop();
        QVERIFY(!reply);
    }

    void laterReplyArrivesThroughItsSignal()
    {
        TestTileEngine engine;
        TestTileFetcher *fetcher = engine.fetcher();
        fetcher->mode = TestTileFetcher::M_Manual;
        QSignalSpy finished(fetcher, &GeoTileFetcher::tileFinished);
        fetcher->updateTileRequests({spec(4, 3, 3)}, {});
        TRY_COMPARE(fetcher->activeCount(), 1);
        QPointer<TestTileReply> reply = fetcher->replies.first();
        reply->finishWith("data", QStringLiteral("jpg"));
        QCOMPARE(finished.size(), 0);
        TRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(1).toByteArray(), QByteArray("data"));
        QCOMPARE(finished.at(0).at(2).toString(), QStringLiteral("jpg"));
        TRY_VERIFY(!reply);
    }

    void nullReplyAndOutOfRangeZoomAreDropped_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<bool>("nullReply");
        QTest::addColumn<int>("asked");
        QTest::newRow("null reply") << 5 << true << 1;
        QTest::newRow("above the maximum zoom") << 21 << false << 0;
        QTest::newRow("below the minimum zoom") << -1 << false << 0;
    }
    void nullReplyAndOutOfRangeZoomAreDropped()
    {
        QFETCH(int, zoom);
        QFETCH(bool, nullReply);
        TestTileEngine engine;
        TestTileFetcher *fetcher = engine.fetcher();
        if (nullReply)
            fetcher->mode = TestTileFetcher::M_Null;
        QSignalSpy finished(fetcher, &GeoTileFetcher::tileFinished);
        QSignalSpy failed(fetcher, &GeoTileFetcher::tileError);
        fetcher->updateTileRequests({spec(zoom, 0, 0)}, {});
        TRY_COMPARE(fetcher->queuedCount(), 0);
        QCoreApplication::processEvents();
        QTEST(int(fetcher->asked.size()), "asked");
        QCOMPARE(fetcher->activeCount(), 0);
        QCOMPARE(finished.size(), 0);
        QCOMPARE(failed.size(), 0);
    }

    void cancelTakesQueuedSpecsOut()
    {
        TestTileEngine engine;
        TestTileFetcher *fetcher = engine.fetcher();
        fetcher->updateTileRequests({spec(3, 1, 1), spec(3, 1, 2)}, {});
        fetcher->updateTileRequests({}, {spec(3, 1, 1)});
        QCOMPARE(fetcher->queuedCount(), 1);
        TRY_COMPARE(fetcher->asked.size(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(fetcher->asked, QList<GeoTileSpec>{spec(3, 1, 2)});
    }

    void cancelAbortsAndDeletesOnlyFinishedReplies_data()
    {
        QTest::addColumn<bool>("finishOnAbort");
        QTest::newRow("abort finishes the reply") << true;
        QTest::newRow("reply finishes later") << false;
    }
    void cancelAbortsAndDeletesOnlyFinishedReplies()
    {
        QFETCH(bool, finishOnAbort);
        TestTileEngine engine;
        TestTileFetcher *fetcher = engine.fetcher();
        fetcher->mode = TestTileFetcher::M_Manual;
        QSignalSpy finished(fetcher, &GeoTileFetcher::tileFinished);
        QSignalSpy failed(fetcher, &GeoTileFetcher::tileError);
        fetcher->updateTileRequests({spec(3, 1, 1)}, {});
        TRY_COMPARE(fetcher->activeCount(), 1);
        QPointer<TestTileReply> reply = fetcher->replies.first();
        reply->finishOnAbort = finishOnAbort;

        fetcher->updateTileRequests({}, {spec(3, 1, 1)});
        QCOMPARE(reply->abortCount, 1);
        QCOMPARE(fetcher->activeCount(), 0);
        for (int i = 0; i < 3; ++i)
            turnEventLoop();
        QCOMPARE(bool(reply), !finishOnAbort);
        if (reply) {
            reply->finishWith("late");
            TRY_VERIFY(!reply);
        }
        QCOMPARE(finished.size(), 0);
        QCOMPARE(failed.size(), 0);
    }

    void reRequestAfterCancelIgnoresTheOldReply()
    {
        TestTileEngine engine;
        TestTileFetcher *fetcher = engine.fetcher();
        fetcher->mode = TestTileFetcher::M_Manual;
        QSignalSpy finished(fetcher, &GeoTileFetcher::tileFinished);
        fetcher->updateTileRequests({spec(3, 1, 1)}, {});
        TRY_COMPARE(fetcher->activeCount(), 1);
        QPointer<TestTileReply> old = fetcher->replies.first();
        old->finishOnAbort = false;
        fetcher->updateTileRequests({}, {spec(3, 1, 1)});
        fetcher->updateTileRequests({spec(3, 1, 1)}, {});
        TRY_COMPARE(fetcher->activeCount(), 1);
        old->finishWith("old");
        TRY_VERIFY(!old);
        QCOMPARE(finished.size(), 0);
        fetcher->replies.last()->finishWith("new");
        TRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(1).toByteArray(), QByteArray("new"));
    }

    void communicationErrorsAreRetried_data()
    {
        QTest::addColumn<int>("failures");
        QTest::addColumn<int>("asked");
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("second attempt succeeds") << 1 << 2 << true;
        QTest::newRow("last retry succeeds") << 3 << 4 << true;
        QTest::newRow("given up after three retries") << -1 << 4 << false;
    }
    void communicationErrorsAreRetried()
    {
        QFETCH(int, failures);
        QFETCH(bool, succeeds);
        TestTileEngine engine;
        TestTileFetcher *fetcher = engine.fetcher();
        fetcher->setRetryPolicy(5, 3);
        fetcher->mode = TestTileFetcher::M_CommunicationError;
        fetcher->failuresBeforeSuccess = failures;
        QSignalSpy finished(fetcher, &GeoTileFetcher::tileFinished);
        QSignalSpy failed(fetcher, &GeoTileFetcher::tileError);
        if (!succeeds)
            QTest::ignoreMessage(QtWarningMsg,
                                 "tile testtiles 1 6 1 1 1 : giving up after 3 retries: connection refused");
        fetcher->updateTileRequests({spec(6, 1, 1)}, {});
        TRY_COMPARE(finished.size() + failed.size(), 1);
        QTEST(int(fetcher->asked.size()), "asked");
        QCOMPARE(finished.size(), succeeds ? 1 : 0);
        if (!succeeds)
            QCOMPARE(failed.at(0).at(1).toString(), QStringLiteral("connection refused"));
        QCOMPARE(fetcher->waitingRetryCount(), 0);
    }

    void retryDelayDoubles_data()
    {
        QTest::addColumn<int>("attempt");
        QTest::addColumn<int>("delay");
        QTest::newRow("first") << 0 << 500;
        QTest::newRow("second") << 1 << 1000;
        QTest::newRow("fifth") << 4 << 8000;
    }
    void retryDelayDoubles()
    {
        TestTileEngine engine;
        QCOMPARE(engine.fetcher()->maxRetries(), 5);
        QCOMPARE(engine.fetcher()->firstRetryDelay(), 500);
        QFETCH(int, attempt);
        QTEST(engine.fetcher()->retryDelay(attempt), "delay");
    }

    void otherErrorsAreNotRetried()
    {
        TestTileEngine engine;
        TestTileFetcher *fetcher = engine.fetcher();
        fetcher->mode = TestTileFetcher::M_ParseError;
        QSignalSpy failed(fetcher, &GeoTileFetcher::tileError);
        fetcher->updateTileRequests({spec(6, 1, 1)}, {});
        TRY_COMPARE(failed.size(), 1);
        QCOMPARE(fetcher->asked.size(), 1);
        QCOMPARE(fetcher->waitingRetryCount(), 0);
    }

    void cancelStopsAWaitingRetry()
    {
        TestTileEngine engine;
        TestTileFetcher *fetcher = engine.fetcher();
        fetcher->setRetryPolicy(50, 5);
        fetcher->mode = TestTileFetcher::M_CommunicationError;
        fetcher->updateTileRequests({spec(6, 1, 1)}, {});
        TRY_COMPARE(fetcher->waitingRetryCount(), 1);
        fetcher->updateTileRequests({}, {spec(6, 1, 1)});
        QCOMPARE(fetcher->waitingRetryCount(), 0);
        QTest::qWait(120);
        QCOMPARE(fetcher->asked.size(), 1);
    }

    void destroyingTheEngineDeletesRepliesInFlight()
    {
        auto *engine = new TestTileEngine;
        engine->fetcher()->mode = TestTileFetcher::M_Manual;
        engine->fetcher()->updateTileRequests({spec(3, 1, 1), spec(3, 1, 2)}, {});
        TRY_COMPARE(engine->fetcher()->activeCount(), 2);
        QPointer<TestTileReply> reply = engine->fetcher()->replies.first();
        delete engine;
        QCOMPARE(reply->abortCount, 1);
        TRY_VERIFY(!reply);
    }
};

QTEST_GUILESS_MAIN(TestGeoTileFetcher)
#include "tst_geotilefetcher.moc"

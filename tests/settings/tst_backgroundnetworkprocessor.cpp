#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "settings/backgroundnetworkprocessor.h"
#include "settings/globalsettings.h"
#include "support/fakehttpserver.h"

// The background request queue against the loopback server: order, retries, cap and pause.
class TestBackgroundNetworkProcessor : public QObject
{
    Q_OBJECT

private:
    FakeHttpServer *m_server = nullptr;
    QSet<QString> m_failing; // queries the server answers with 503
    GlobalSettings *m_settings = nullptr;
    QDateTime m_now; // the processor's clock in the tests that set it

    BackgroundNetworkRequest *request(const QString &name, int retryCount = 1, qint64 dueInMs = -1000,
                                      bool signalResult = false)
    {
        return new BackgroundNetworkRequest(m_server->url("/bg?" + name).toString(), retryCount, signalResult,
                                            QDateTime::currentDateTime().addMSecs(dueInMs), 0, QByteArray(), {});
    }

    QStringList sent() const
    {
        QStringList names;
        for (const FakeHttpRequest &r : m_server->requests())
            names << r.query;
        return names;
    }

    // Lets the queue run until it has sent `count` requests, then a little longer to show extras.
    bool waitForSent(int count, int settleMs = 100)
    {
        const bool reached = QTest::qWaitFor([&] { return m_server->requests().size() >= count; }, 15000);
        QTest::qWait(settleMs);
        return reached;
    }

private slots:
    void initTestCase()
    {
        m_settings = GlobalSettings::instance();
        m_server = new FakeHttpServer(this);
        m_server->setHandler("/bg", [this](const FakeHttpRequest &r) {
            if (m_failing.contains(r.query))
                return FakeHttpResponse::error(503);
            return FakeHttpResponse::ok("answer " + r.query.toUtf8() + " " + r.body);
        });
        FakeHttpResponse stall = FakeHttpResponse::ok("0123456789");
        stall.stallAfterBytes = 3;
        m_server->setResponse("/stall", stall);
    }

    void init()
    {
        BackgroundNetworkProcessor::instance()->clearQueue();
        QTest::qWait(50);
        m_settings->set_liveTrackingSendingIntervalMs(60000);
        m_settings->set_liveTrackingSendingQueueSize(100);
        m_failing.clear();
        m_server->clearRequests();
    }

    void cleanup()
    {
        BackgroundNetworkProcessor::instance()->setClock({});
        BackgroundNetworkProcessor::instance()->clearQueue();
    }

    void dueOrderAndLastAddedFirst()
    {
        BackgroundNetworkProcessor *processor = BackgroundNetworkProcessor::instance();
        const QDateTime now = QDateTime::currentDateTime();
        auto make = [&](const QString &name, qint64 offset) {
            return new BackgroundNetworkRequest(m_server->url("/bg?" + name).toString(), 1, false, now.addMSecs(offset),
                                                0, QByteArray(), {});
        };
        processor->addRequest(make("late", -1000));
        processor->addRequest(make("first", -3000));
        processor->addRequest(make("twin1", -2000));
        processor->addRequest(make("twin2", -2000));
        QCOMPARE(processor->pendingRequestCount(), 4);
        processor->processNow();
        QVERIFY(waitForSent(4));
        QCOMPARE(sent(), (QStringList{"first", "twin2", "twin1", "late"}));
        QCOMPARE(processor->pendingRequestCount(), 0);
    }

    void retries_data()
    {
        QTest::addColumn<int>("retryCount");
        QTest::addColumn<int>("attempts");
        QTest::newRow("no retry count") << 0 << 1;
        QTest::newRow("one attempt") << 1 << 1;
        QTest::newRow("three attempts") << 3 << 3;
    }

    void retries()
    {
        QFETCH(int, retryCount);
        QFETCH(int, attempts);
        m_settings->set_liveTrackingSendingIntervalMs(150);
        m_failing.insert("always");
        BackgroundNetworkRequest *failing = request("always", retryCount, -1000, true);
        QSignalSpy result(failing, &BackgroundNetworkRequest::requestFinished);
        BackgroundNetworkProcessor::instance()->addRequest(failing);
        BackgroundNetworkProcessor::instance()->processNow();
        QVERIFY(result.wait(15000));
        QTest::qWait(400);
        QCOMPARE(m_server->requestCount("/bg"), attempts);
        QCOMPARE(result.count(), 1);
        QCOMPARE(result.at(0).at(0).toBool(), true);
        QCOMPARE(result.at(0).at(1).toByteArray(), QByteArray());
    }

    void successReportsTheAnswerAndPostReachesTheServer()
    {
        auto *post =
            new BackgroundNetworkRequest(m_server->url("/bg?post").toString(), 3, true, QDateTime::currentDateTime(), 1,
                                         "lat=1", {{"X-Token", QString::fromUtf8("äbc")}});
        QSignalSpy result(post, &BackgroundNetworkRequest::requestFinished);
        BackgroundNetworkProcessor::instance()->addRequest(post);
        BackgroundNetworkProcessor::instance()->processNow();
        QVERIFY(result.wait(10000));
        QCOMPARE(result.at(0).at(0).toBool(), false);
        QCOMPARE(result.at(0).at(1).toByteArray(), QByteArray("answer post lat=1"));
        QCOMPARE(m_server->requests().at(0).method, QByteArray("POST"));
        QCOMPARE(m_server->requests().at(0).header("x-token"), QString::fromUtf8("äbc").toUtf8());
    }

    // Nobody reads the answers: one longer than 64 KiB fails the attempt, which is retried
    // (here answered short).
    void longAnswerFailsAndIsRetried_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("attempts");
        QTest::newRow("64 KiB") << 64 * 1024 << 1;
        QTest::newRow("100 KiB") << 100 * 1024 << 2;
    }

    void longAnswerFailsAndIsRetried()
    {
        QFETCH(int, size);
        QFETCH(int, attempts);
        m_settings->set_liveTrackingSendingIntervalMs(150);
        int answered = 0;
        m_server->setHandler("/long", [&answered, size](const FakeHttpRequest &) {
            return FakeHttpResponse::ok(answered++ == 0 ? QByteArray(size, 'x') : QByteArray("ok"));
        });
        auto *send = new BackgroundNetworkRequest(m_server->url("/long").toString(), 3, true,
                                                  QDateTime::currentDateTime(), 0, QByteArray(), {});
        QSignalSpy result(send, &BackgroundNetworkRequest::requestFinished);
        BackgroundNetworkProcessor::instance()->addRequest(send);
        BackgroundNetworkProcessor::instance()->processNow();
        QVERIFY(result.wait(15000));
        QCOMPARE(result.count(), 1);
        QCOMPARE(result.at(0).at(0).toBool(), false);
        QCOMPARE(m_server->requestCount("/long"), attempts);
        QCOMPARE(result.at(0).at(1).toByteArray().size(), attempts == 1 ? size : 2);
        m_server->removeRoute("/long");
    }

    void capDropsTheEarliest()
    {
        m_settings->set_liveTrackingSendingQueueSize(3);
        BackgroundNetworkProcessor *processor = BackgroundNetworkProcessor::instance();
        BackgroundNetworkRequest *dropped = request("oldest", 1, -4000, true);
        QSignalSpy droppedResult(dropped, &BackgroundNetworkRequest::requestFinished);
        QPointer<BackgroundNetworkRequest> guard(dropped);
        processor->addRequest(dropped);
        processor->addRequest(request("b", 1, -3000));
        processor->addRequest(request("c", 1, -2000));
        processor->addRequest(request("d", 1, -1000));
        processor->processNow();
        QVERIFY(waitForSent(3));
        QCOMPARE(sent(), (QStringList{"b", "c", "d"}));
        QVERIFY(guard.isNull());
        QCOMPARE(droppedResult.count(), 0);
    }

    void threeFailuresInARowPause()
    {
        m_failing = {"f1", "f2", "f3", "f4"};
        BackgroundNetworkProcessor *processor = BackgroundNetworkProcessor::instance();
        const QStringList names{"f1", "f2", "f3", "f4", "ok"};
        for (int i = 0; i < names.size(); ++i)
            processor->addRequest(request(names.at(i), 1, -5000 + i * 100));
        processor->processNow();
        QVERIFY(waitForSent(3, 300));
        QCOMPARE(m_server->requests().size(), 3);
        QCOMPARE(processor->pendingRequestCount(), 2);
        processor->processNow();
        QVERIFY(waitForSent(5));
        QCOMPARE(processor->pendingRequestCount(), 0);
    }

    // A request due later is sent neither by the timer's ticks nor by processNow before the
    // processor's clock reaches its due time, and by the next tick once it has.
    void futureRequestWaitsForItsTime()
    {
        m_settings->set_liveTrackingSendingIntervalMs(100);
        BackgroundNetworkProcessor *processor = BackgroundNetworkProcessor::instance();
        m_now = QDateTime::currentDateTime();
        processor->setClock([this] { return m_now; });
        const QDateTime due = m_now.addMSecs(400);
        processor->addRequest(
            new BackgroundNetworkRequest(m_server->url("/bg?later").toString(), 1, false, due, 0, QByteArray(), {}));
        processor->processNow();
        QCOMPARE(processor->pendingRequestCount(), 1);
        // A few ticks go by; then the clock stands a millisecond before the due time.
        QTest::qWait(300);
        QCOMPARE(processor->pendingRequestCount(), 1);
        m_now = due.addMSecs(-1);
        processor->processNow();
        QTest::qWait(200);
        QCOMPARE(processor->pendingRequestCount(), 1);
        QCOMPARE(m_server->requests().size(), 0);
        m_now = due;
        QVERIFY(waitForSent(1));
        QCOMPARE(sent(), QStringList{"later"});
        QCOMPARE(processor->pendingRequestCount(), 0);
    }

    void intervalChangeRestartsTheTimer()
    {
        BackgroundNetworkProcessor *processor = BackgroundNetworkProcessor::instance();
        processor->addRequest(request("waiting")); // starts the timer with one minute
        QTest::qWait(100);
        QCOMPARE(m_server->requests().size(), 0);
        m_settings->set_liveTrackingSendingIntervalMs(50);
        QVERIFY(waitForSent(1));
        QCOMPARE(sent(), QStringList{"waiting"});
    }

    void stalledRequestDoesNotBlockTheQueue()
    {
        BackgroundNetworkProcessor *processor = BackgroundNetworkProcessor::instance();
        auto *stalled = new BackgroundNetworkRequest(m_server->url("/stall").toString(), 1, true,
                                                     QDateTime::currentDateTime().addMSecs(-2000), 0, QByteArray(), {});
        QSignalSpy stalledResult(stalled, &BackgroundNetworkRequest::requestFinished);
        processor->addRequest(stalled);
        processor->addRequest(request("next"));
        processor->processNow();
        QVERIFY(waitForSent(2));
        QCOMPARE(stalledResult.count(), 1);
        QCOMPARE(stalledResult.at(0).at(0).toBool(), true);
        QCOMPARE(m_server->requests().last().query, QStringLiteral("next"));
    }

    void unknownTypeIsDropped()
    {
        BackgroundNetworkProcessor *processor = BackgroundNetworkProcessor::instance();
        auto *odd = new BackgroundNetworkRequest(m_server->url("/bg?odd").toString(), 1, true,
                                                 QDateTime::currentDateTime().addMSecs(-2000), 7, QByteArray(), {});
        QSignalSpy oddResult(odd, &BackgroundNetworkRequest::requestFinished);
        processor->addRequest(odd);
        processor->addRequest(request("after"));
        processor->processNow();
        QVERIFY(waitForSent(1));
        QCOMPARE(sent(), QStringList{"after"});
        QCOMPARE(oddResult.count(), 1);
        QCOMPARE(oddResult.at(0).at(0).toBool(), true);
    }

    void idsCountUp()
    {
        BackgroundNetworkRequest a("http://127.0.0.1/", 1, false, QDateTime(), 0, QByteArray(), {});
        BackgroundNetworkRequest b("http://127.0.0.1/", 1, false, QDateTime(), 0, QByteArray(), {});
        QCOMPARE(b.id(), a.id() + 1);
        QCOMPARE(a.failedAttempts, 0);
    }
};

QTEST_GUILESS_MAIN(TestBackgroundNetworkProcessor)
#include "tst_backgroundnetworkprocessor.moc"

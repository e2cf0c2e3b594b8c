#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

#include "genericonlinemap/genericgeotiledmapreply.h"
#include "genericonlinemap/maprequestqueue.h"
#include "genericonlinemap/qgeomapreplygenericonlinemap.h"

// Provider replies and the fetcher's request queue: every reply finishes once, also
// when it is aborted while a provider works on it.
class TestMapRequestQueue : public QObject
{
    Q_OBJECT

private:
    static GeoTileSpec spec(int x = 1) { return GeoTileSpec(QStringLiteral("genericonlinemap"), 0, 3, x, 2, 7); }

private slots:
    void replyCarriesPngFormatAndSpec()
    {
        MapRequestQueue queue;
        GenericGeoTiledMapReply reply(&queue, spec());
        QCOMPARE(reply.mapImageFormat(), QStringLiteral("png"));
        QCOMPARE(reply.tileSpec(), spec());
        QVERIFY(!reply.isFinished());
        QVERIFY(!queue.contains(&reply));
    }

    void queueKeepsOneEntryPerReply()
    {
        MapRequestQueue queue;
        GenericGeoTiledMapReply reply(&queue, spec());
        queue.addRequest(&reply);
        queue.addRequest(&reply);
        QCOMPARE(queue.count(), 1);
        queue.removeRequest(&reply);
        QCOMPARE(queue.count(), 0);
        queue.removeRequest(&reply);
        QCOMPARE(queue.count(), 0);
    }

    void answers_data()
    {
        QTest::addColumn<bool>("taken");
        QTest::addColumn<bool>("abortFirst");
        QTest::addColumn<bool>("answerWithError");
        QTest::addColumn<int>("finishedAfterAbort");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("errorText");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("image") << true << false << false << -1 << int(GeoTiledMapReply::RE_NoError) << QString()
                               << QByteArray("png bytes");
        QTest::newRow("empty image still finishes")
            << true << false << false << -1 << int(GeoTiledMapReply::RE_NoError) << QString() << QByteArray();
        QTest::newRow("provider error") << true << false << true << -1 << int(GeoTiledMapReply::RE_UnknownError)
                                        << QStringLiteral("file not found") << QByteArray();
        QTest::newRow("aborted before taken: finished at once")
            << false << true << false << 1 << int(GeoTiledMapReply::RE_NoError) << QString() << QByteArray();
        QTest::newRow("aborted while in progress: aborted error on answer")
            << true << true << false << 0 << int(GeoTiledMapReply::RE_UnknownError)
            << QStringLiteral("Request aborted.") << QByteArray();
        QTest::newRow("aborted while in progress, provider failed")
            << true << true << true << 0 << int(GeoTiledMapReply::RE_UnknownError) << QStringLiteral("Request aborted.")
            << QByteArray();
    }
    void answers()
    {
        QFETCH(bool, taken);
        QFETCH(bool, abortFirst);
        QFETCH(bool, answerWithError);
        QFETCH(int, finishedAfterAbort);
        QFETCH(int, error);
        QFETCH(QString, errorText);
        QFETCH(QByteArray, data);

        MapRequestQueue queue;
        auto *reply = new GenericGeoTiledMapReply(&queue, spec());
        QPointer<GenericGeoTiledMapReply> guard(reply);
        queue.addRequest(reply);
        const ProviderTileRequest request = reply->request();
        QSignalSpy finished(reply, &GeoTiledMapReply::finished);

        if (taken)
            QVERIFY(request.state->tryStart());
        if (abortFirst) {
            reply->abort();
            QVERIFY(reply->isAborted());
            QVERIFY(!queue.contains(reply));
            QCOMPARE(finished.count(), finishedAfterAbort);
            if (!taken)
                QVERIFY(!request.state->tryStart());
        }
        if (taken) {
            if (answerWithError)
                request.reply->slot_error(QStringLiteral("file not found"));
            else
                request.reply->slot_imageData(data);
        }
        QCOMPARE(finished.count(), 1);
        QVERIFY(reply->isFinished());
        QVERIFY(!reply->isInProgress());
        QCOMPARE(int(reply->error()), error);
        QCOMPARE(reply->errorString(), errorText);
        QCOMPARE(reply->mapImageData(), data);
        QCOMPARE(queue.count(), 0);
        delete reply;
        QVERIFY(!guard);
    }

    void abortAllAbortsPendingOnly()
    {
        MapRequestQueue queue;
        auto waiting = std::make_unique<GenericGeoTiledMapReply>(&queue, spec(1));
        auto working = std::make_unique<GenericGeoTiledMapReply>(&queue, spec(2));
        auto deleted = new GenericGeoTiledMapReply(&queue, spec(3));
        for (GeoTiledMapReply *reply :
             {static_cast<GeoTiledMapReply *>(waiting.get()), static_cast<GeoTiledMapReply *>(working.get()),
              static_cast<GeoTiledMapReply *>(deleted)})
            queue.addRequest(reply);
        QVERIFY(working->request().state->tryStart());
        delete deleted;
        QCOMPARE(queue.count(), 2);

        queue.abortAll();
        QVERIFY(waiting->isFinished());
        QVERIFY(working->isAborted());
        QVERIFY(!working->isFinished());
        QCOMPARE(queue.count(), 0);

        working->slot_imageData("late");
        QVERIFY(working->isFinished());
        QCOMPARE(working->errorString(), QStringLiteral("Request aborted."));
        QVERIFY(working->mapImageData().isEmpty());

        queue.abortAll();
    }

    void clearTouchesNoReply()
    {
        MapRequestQueue queue;
        GenericGeoTiledMapReply reply(&queue, spec());
        queue.addRequest(&reply);
        queue.clear();
        QCOMPARE(queue.count(), 0);
        QVERIFY(!reply.isFinished());
        QVERIFY(!reply.isAborted());
    }

    void emptyFinishedReply()
    {
        MapRequestQueue queue;
        QGeoMapReplyGenericOnlineMap reply(&queue, nullptr, spec());
        QVERIFY(reply.isFinished());
        QCOMPARE(reply.error(), GeoTiledMapReply::RE_NoError);
        QVERIFY(reply.mapImageData().isEmpty());
        QCOMPARE(queue.count(), 0);
        QSignalSpy finished(&reply, &GeoTiledMapReply::finished);
        reply.abort();
        QCOMPARE(finished.count(), 0);
    }

    void manyRepliesEnterAndLeaveInAnyOrder_data()
    {
        QTest::addColumn<int>("replies");
        QTest::addColumn<int>("step");
        QTest::newRow("a few, in order") << 5 << 1;
        QTest::newRow("past the first room, in order") << 3000 << 1;
        QTest::newRow("past the first room, every 7th") << 3000 << 7;
        QTest::newRow("past the first room, every 1021st") << 3000 << 1021;
    }

    void manyRepliesEnterAndLeaveInAnyOrder()
    {
        QFETCH(int, replies);
        QFETCH(int, step);
        MapRequestQueue queue;
        std::vector<std::unique_ptr<GeoTiledMapReply>> all;
        for (int i = 0; i < replies; ++i) {
            all.push_back(std::make_unique<GeoTiledMapReply>(spec(i)));
            queue.addRequest(all.back().get());
        }
        QCOMPARE(queue.count(), replies);
        // Removed in an order that runs through all of them (step and count share no factor).
        std::vector<bool> removed(size_t(replies), false);
        for (int n = 0, i = 0; n < replies; ++n, i = (i + step) % replies) {
            queue.removeRequest(all[size_t(i)].get());
            removed[size_t(i)] = true;
            if (n % 97 == 0 || n == replies - 1) {
                for (int j = 0; j < replies; ++j)
                    QCOMPARE(queue.contains(all[size_t(j)].get()), !removed[size_t(j)]);
            }
        }
        QCOMPARE(queue.count(), 0);
        // The room stays usable after draining.
        queue.addRequest(all.front().get());
        QVERIFY(queue.contains(all.front().get()));
        QCOMPARE(queue.count(), 1);
    }

    void queueOutlivedByReply()
    {
        auto queue = std::make_unique<MapRequestQueue>();
        auto reply = std::make_unique<GenericGeoTiledMapReply>(queue.get(), spec());
        queue->addRequest(reply.get());
        queue.reset();
        reply->slot_imageData("data");
        QVERIFY(reply->isFinished());
    }
};

QTEST_GUILESS_MAIN(TestMapRequestQueue)
#include "tst_maprequestqueue.moc"

// Measures 10,000 provider requests through the whole provider base path: the reply made
// and queued on the GUI thread, taken on the provider thread, answered with a fixed 1 KB
// tile, delivered to the GUI thread (in batches) and finished there. Side by side: a bare
// loop of the same shape, a QThread with a mutex-and-wait-condition queue whose answers
// carrying the same bytes go back in batches, one queued call per batch.
// Also measured: the replies' life on the GUI thread alone (made, queued, answered in place,
// finished and deleted, no thread), the part of the path the bare loop does not do, which
// the tiled map's interface asks for (one reply object per tile, told to its consumer by its
// finish handler and deleted afterwards in batches, as the fetcher's base does); and the
// bare loop carrying those replies, the same work as the path without the provider base.
// Goal: the base path within 1.5x of that loop, the baseline doing the same work. The bare
// loop alone makes no replies; its ratio is printed for comparison.
// Prints the medians of a few rounds for each (wall and CPU time of both threads), and the
// ratios.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMutex>
#include <QThread>
#include <QVector>
#include <QWaitCondition>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "genericonlinemap/defaultmappluginglobalsettings.h"
#include "genericonlinemap/genericgeotiledmapreply.h"
#include "genericonlinemap/maprequestqueue.h"
#include "genericonlinemap/testtileprovider.h"
#include "platform/location/batchdeleter.h"

namespace {

constexpr int REQUESTS = 10000;
constexpr int ROUNDS = 9;

const QByteArray PAYLOAD(1024, 'x');

// The bare loop: a queue of item numbers under a mutex and a wait condition; each item's
// bytes join a list of answers under the same mutex, and the GUI thread takes the whole list
// in one queued call posted by the answer that found it empty (the provider base hands its
// answers back the same way: a queued signal per item would post and wake the GUI thread
// once per item, more work than the path measured against it).
class BareWorker : public QThread
{
    Q_OBJECT
public:
    using Deliver = std::function<void(const std::vector<std::pair<int, QByteArray>> &)>;

    explicit BareWorker(Deliver deliver)
        : m_deliver(std::move(deliver))
    {
    }

    ~BareWorker() override
    {
        {
            QMutexLocker locker(&m_mutex);
            m_stop = true;
            m_condition.wakeAll();
        }
        wait();
    }

    void push(int item)
    {
        QMutexLocker locker(&m_mutex);
        m_queue.push_back(item);
        m_condition.wakeOne();
    }

protected:
    void run() override
    {
        for (;;) {
            int item = 0;
            {
                QMutexLocker locker(&m_mutex);
                while (m_queue.empty() && !m_stop)
                    m_condition.wait(&m_mutex);
                if (m_stop)
                    return;
                item = m_queue.front();
                m_queue.pop_front();
            }
            bool post = false;
            {
                QMutexLocker locker(&m_mutex);
                post = m_answers.empty();
                m_answers.emplace_back(item, PAYLOAD);
            }
            if (post)
                QMetaObject::invokeMethod(this, &BareWorker::deliver, Qt::QueuedConnection);
        }
    }

private:
    void deliver()
    {
        std::vector<std::pair<int, QByteArray>> answers;
        {
            QMutexLocker locker(&m_mutex);
            answers.swap(m_answers);
        }
        m_deliver(answers);
    }

    Deliver m_deliver;
    QMutex m_mutex;
    QWaitCondition m_condition;
    std::deque<int> m_queue;
    std::vector<std::pair<int, QByteArray>> m_answers;
    bool m_stop = false;
};

// Runs the event loop until `done` reaches `total`, sleeping while nothing arrives (a
// polling timer would spin the GUI thread and count as work of both sides).
void waitFor(const int &done, int total)
{
    while (done < total)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// CPU time of the whole process (both threads), in milliseconds.
double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Wall and CPU time of one round.
struct Cost {
    double wallMs = 0.0;
    double cpuMs = 0.0;
};

// Wall and CPU time since its creation.
class Stopwatch
{
public:
    Stopwatch()
        : m_cpu(processCpuMs())
    {
        m_clock.start();
    }
    Cost elapsed() const { return Cost{m_clock.nsecsElapsed() / 1e6, processCpuMs() - m_cpu}; }

private:
    QElapsedTimer m_clock;
    double m_cpu = 0.0;
};

Cost bareLoop()
{
    int done = 0;
    qint64 bytes = 0;
    BareWorker worker([&](const std::vector<std::pair<int, QByteArray>> &answers) {
        for (const auto &answer : answers) {
            bytes += answer.second.size();
            ++done;
        }
    });
    worker.start();
    const Stopwatch stopwatch;
    for (int i = 0; i < REQUESTS; ++i)
        worker.push(i);
    waitFor(done, REQUESTS);
    const Cost cost = stopwatch.elapsed();
    if (bytes != qint64(REQUESTS) * PAYLOAD.size())
        std::printf("bare loop: wrong byte count\n");
    return cost;
}

// The fetcher's side of the replies: counts each finished reply's bytes and hands the reply
// to its batch deleter, told by the reply's finish handler as the fetcher's base is.
class ReplyConsumer : public QObject
{
public:
    static void onFinishing(QObject *context, GeoTiledMapReply *reply)
    {
        auto *consumer = static_cast<ReplyConsumer *>(context);
        consumer->bytes += reply->mapImageData().size();
        ++consumer->done;
        consumer->deleter.deleteLaterInBatch(reply);
    }

    BatchDeleter deleter;
    int done = 0;
    qint64 bytes = 0;
};

// A reply as the fetcher makes it, recorded in the queue, with the consumer's finish
// handler. Returns its request.
ProviderTileRequest makeReply(MapRequestQueue &queue, ReplyConsumer &consumer, int i)
{
    auto *reply = new GenericGeoTiledMapReply(
        &queue, GeoTileSpec(QStringLiteral("genericonlinemap"), 0, 14, i % 128, i / 128, 1));
    reply->setFinishHandler(&consumer, &ReplyConsumer::onFinishing);
    queue.addRequest(reply);
    return reply->request();
}

// Waits until every reply finished, deletes the replies (part of each side's work) and
// returns the cost since the stopwatch started; a wrong count is reported with the side's
// name.
Cost finishReplies(const ReplyConsumer &consumer, const Stopwatch &stopwatch, const char *side)
{
    waitFor(consumer.done, REQUESTS);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const Cost cost = stopwatch.elapsed();
    if (consumer.done != REQUESTS || consumer.bytes != qint64(REQUESTS) * PAYLOAD.size()
        || consumer.deleter.pendingCount() != 0)
        std::printf("%s: wrong count\n", side);
    return cost;
}

Cost providerPath(DefaultMapPluginGlobalSettings *settings)
{
    MapRequestQueue queue;
    TestTileProvider provider(settings);
    provider.setRecordPasses(false);
    provider.setPayload(PAYLOAD);
    TileMapSnapshot map;
    map.valid = true;
    map.mapType = TileMapSnapshot::MT_Sqlite_MBTiles;
    map.mapFilePath = QStringLiteral("bench.mbtiles");
    provider.setMap(map, TileStyleSnapshot(), 1, {}, {});

    ReplyConsumer consumer;
    const Stopwatch stopwatch;
    for (int i = 0; i < REQUESTS; ++i)
        provider.enqueueRequest(makeReply(queue, consumer, i));
    return finishReplies(consumer, stopwatch, "provider path");
}

// The bare loop carrying the replies: each reply made and recorded as the fetcher does, its
// item handed to the bare thread loop, and the answer given to the reply on the GUI thread,
// which finishes it; deleted in batches. The same work as the provider path, without the
// provider base.
Cost bareLoopWithReplies()
{
    MapRequestQueue queue;
    ReplyConsumer consumer;
    // Finished replies are not touched again, so plain pointers serve.
    std::vector<GenericGeoTiledMapReply *> replies;
    replies.reserve(REQUESTS);
    BareWorker worker([&](const std::vector<std::pair<int, QByteArray>> &answers) {
        for (const auto &answer : answers)
            replies[size_t(answer.first)]->slot_imageData(answer.second);
    });
    worker.start();
    const Stopwatch stopwatch;
    for (int i = 0; i < REQUESTS; ++i) {
        replies.push_back(makeReply(queue, consumer, i).reply.data());
        worker.push(i);
    }
    return finishReplies(consumer, stopwatch, "bare loop with replies");
}

// The GUI thread's share of the path without the thread: each reply made, recorded and
// handed its request as the fetcher does, then answered in place and deleted later.
Cost replyLifecycle()
{
    MapRequestQueue queue;
    ReplyConsumer consumer;
    std::vector<ProviderTileRequest> requests;
    requests.reserve(REQUESTS);
    const Stopwatch stopwatch;
    for (int i = 0; i < REQUESTS; ++i)
        requests.push_back(makeReply(queue, consumer, i));
    for (const ProviderTileRequest &request : requests)
        request.reply->slot_imageData(PAYLOAD);
    return finishReplies(consumer, stopwatch, "reply lifecycle");
}

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    DefaultMapPluginGlobalSettings settings;

    // Medians of the rounds, which alternate between the two sides.
    QVector<double> bareWall, bareCpu, providerWall, providerCpu, replies, withRepliesWall, withRepliesCpu;
    for (int round = 0; round < ROUNDS; ++round) {
        replies.append(replyLifecycle().cpuMs);
        const Cost withReplies = bareLoopWithReplies();
        withRepliesWall.append(withReplies.wallMs);
        withRepliesCpu.append(withReplies.cpuMs);
        const Cost bare = bareLoop();
        const Cost provider = providerPath(&settings);
        bareWall.append(bare.wallMs);
        bareCpu.append(bare.cpuMs);
        providerWall.append(provider.wallMs);
        providerCpu.append(provider.cpuMs);
    }
    const double bare = median(bareWall);
    const double provider = median(providerWall);
    std::printf("bare thread loop, %d items of 1 KB: %.1f ms (%.2f us per item), CPU %.1f ms\n", REQUESTS, bare,
                bare * 1000.0 / REQUESTS, median(bareCpu));
    std::printf("provider base path, %d requests of 1 KB: %.1f ms (%.2f us per request), CPU %.1f ms\n", REQUESTS,
                provider, provider * 1000.0 / REQUESTS, median(providerCpu));
    std::printf("ratio provider / bare: %.2f (the bare loop makes no replies)\n", provider / qMax(0.001, bare));
    std::printf("ratio of CPU time provider / bare: %.2f\n", median(providerCpu) / qMax(0.001, median(bareCpu)));
    std::printf("replies' life on the GUI thread alone, %d replies: CPU %.1f ms (%.2f us per reply)\n", REQUESTS,
                median(replies), median(replies) * 1000.0 / REQUESTS);
    std::printf("ratio of CPU time provider / (bare + replies alone): %.2f\n",
                median(providerCpu) / qMax(0.001, median(bareCpu) + median(replies)));
    const double withReplies = median(withRepliesWall);
    std::printf("bare thread loop carrying the replies, %d items of 1 KB: %.1f ms (%.2f us per item), CPU %.1f ms\n",
                REQUESTS, withReplies, withReplies * 1000.0 / REQUESTS, median(withRepliesCpu));
    std::printf("ratio provider / bare loop carrying the replies: %.2f (goal: at most 1.5), CPU %.2f\n",
                provider / qMax(0.001, withReplies), median(providerCpu) / qMax(0.001, median(withRepliesCpu)));
    return 0;
}

#include "bench_providerthread.moc"

// Measures 10,000 provider requests through the whole provider base path: the reply made
// and queued on the GUI thread, taken on the provider thread, answered with a fixed 1 KB
// tile by queued signal, and finished on the GUI thread. Side by side: a bare loop of the
// same shape, a QThread with a mutex-and-wait-condition queue and one queued signal back
// per item carrying the same bytes. Goal: the base path within 1.5x of the bare loop.
// Prints the best of a few rounds for each, and the ratio.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMutex>
#include <QThread>
#include <QTimer>
#include <QWaitCondition>
#include <cstdio>

#include "genericonlinemap/defaultmappluginglobalsettings.h"
#include "genericonlinemap/genericgeotiledmapreply.h"
#include "genericonlinemap/maprequestqueue.h"
#include "genericonlinemap/testtileprovider.h"

namespace {

constexpr int REQUESTS = 10000;
constexpr int ROUNDS = 5;

const QByteArray PAYLOAD(1024, 'x');

// The bare loop: a queue of item numbers under a mutex, a wait condition, and a queued
// signal per item.
class BareWorker : public QThread
{
    Q_OBJECT
public:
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
        m_queue.append(item);
        m_condition.wakeOne();
    }

signals:
    void done(int item, const QByteArray &bytes);

protected:
    void run() override
    {
        for (;;) {
            int item = 0;
            {
                QMutexLocker locker(&m_mutex);
                while (m_queue.isEmpty() && !m_stop)
                    m_condition.wait(&m_mutex);
                if (m_stop)
                    return;
                item = m_queue.takeFirst();
            }
            emit done(item, PAYLOAD);
        }
    }

private:
    QMutex m_mutex;
    QWaitCondition m_condition;
    QList<int> m_queue;
    bool m_stop = false;
};

// Runs the event loop until `done` reaches `total`.
void waitFor(const int &done, int total)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        if (done >= total)
            loop.quit();
    });
    poll.start(0);
    loop.exec();
}

double bareLoopMs()
{
    BareWorker worker;
    QObject receiver;
    int done = 0;
    qint64 bytes = 0;
    QObject::connect(&worker, &BareWorker::done, &receiver, [&](int, const QByteArray &data) {
        bytes += data.size();
        ++done;
    });
    worker.start();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < REQUESTS; ++i)
        worker.push(i);
    waitFor(done, REQUESTS);
    const double ms = clock.nsecsElapsed() / 1e6;
    if (bytes != qint64(REQUESTS) * PAYLOAD.size())
        std::printf("bare loop: wrong byte count\n");
    return ms;
}

double providerPathMs(DefaultMapPluginGlobalSettings *settings)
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

    int done = 0;
    qint64 bytes = 0;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < REQUESTS; ++i) {
        auto *reply = new GenericGeoTiledMapReply(
            &queue, GeoTileSpec(QStringLiteral("genericonlinemap"), 0, 14, i % 128, i / 128, 1));
        QObject::connect(reply, &GeoTiledMapReply::finished, reply, [reply, &done, &bytes]() {
            bytes += reply->mapImageData().size();
            ++done;
            reply->deleteLater();
        });
        queue.addRequest(reply);
        provider.enqueueRequest(reply->request());
    }
    waitFor(done, REQUESTS);
    const double ms = clock.nsecsElapsed() / 1e6;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (bytes != qint64(REQUESTS) * PAYLOAD.size())
        std::printf("provider path: wrong byte count\n");
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    DefaultMapPluginGlobalSettings settings;

    double bare = 0.0;
    double provider = 0.0;
    for (int round = 0; round < ROUNDS; ++round) {
        const double bareRound = bareLoopMs();
        const double providerRound = providerPathMs(&settings);
        bare = round == 0 ? bareRound : qMin(bare, bareRound);
        provider = round == 0 ? providerRound : qMin(provider, providerRound);
    }
    std::printf("bare thread loop, %d items of 1 KB: %.1f ms (%.2f us per item)\n", REQUESTS, bare,
                bare * 1000.0 / REQUESTS);
    std::printf("provider base path, %d requests of 1 KB: %.1f ms (%.2f us per request)\n", REQUESTS, provider,
                provider * 1000.0 / REQUESTS);
    std::printf("ratio provider / bare: %.2f (goal: at most 1.5)\n", provider / qMax(0.001, bare));
    return 0;
}

#include "bench_providerthread.moc"

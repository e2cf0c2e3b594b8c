#include "settings/backgroundnetworkprocessor.h"

#include <QDateTime>
#include <QMutexLocker>
#include <QNetworkRequest>
#include <QUrl>

#include <limits>

#include "genericonlinemap/settingslogging.h"
#include "settings/datadownloader.h"
#include "settings/globalsettings.h"

namespace {
constexpr int REQUEST_TIMEOUT_MS = 5000;
// A position or a poll that takes longer is of no use any more; the next attempt follows.
constexpr int REQUEST_DEADLINE_MS = 30000;
// The answers are small acknowledgements that nobody reads; a longer one fails the attempt.
constexpr qlonglong MAX_REPLY_BYTES = 64 * 1024;
constexpr int NEXT_JOB_DELAY_MS = 10;
constexpr qint64 FAILURES_BEFORE_PAUSE = 3;
} // namespace

QPointer<BackgroundNetworkProcessor> BackgroundNetworkProcessor::s_instance;

BackgroundNetworkProcessor *BackgroundNetworkProcessor::instance()
{
    if (s_instance.isNull())
        s_instance = new BackgroundNetworkProcessor();
    return s_instance;
}

BackgroundNetworkProcessor::BackgroundNetworkProcessor(QObject *parent)
    : QObject(parent)
    , m_settings(GlobalSettings::instance())
    , m_downloader(new DataDownloader(this))
{
    m_downloader->update_timeoutMs(REQUEST_TIMEOUT_MS);
    m_downloader->update_deadlineMs(REQUEST_DEADLINE_MS);
    m_downloader->update_maxReplyBytes(MAX_REPLY_BYTES);
    connect(&m_timer, &QTimer::timeout, this, &BackgroundNetworkProcessor::onTick);
    applyTimerInterval();
    if (m_settings) {
        connect(m_settings, &GlobalSettings::liveTrackingSendingIntervalMsChanged, this, [this] {
            applyTimerInterval();
            if (m_timer.isActive())
                m_timer.start();
        });
    }
    connect(m_downloader, &DataDownloader::downloadFinished, this, &BackgroundNetworkProcessor::onRequestSucceeded);
    connect(m_downloader, &DataDownloader::canceled, this, &BackgroundNetworkProcessor::onRequestFailed);
}

BackgroundNetworkProcessor::~BackgroundNetworkProcessor()
{
    QMutexLocker locker(&m_mutex);
    m_queue.clear();
}

qint64 BackgroundNetworkProcessor::sendingIntervalMs() const
{
    return m_settings ? m_settings->liveTrackingSendingIntervalMs() : 60000;
}

int BackgroundNetworkProcessor::queueCap() const
{
    return m_settings ? m_settings->liveTrackingSendingQueueSize() : 100;
}

void BackgroundNetworkProcessor::setClock(Clock clock)
{
    QMutexLocker locker(&m_mutex);
    m_clock = std::move(clock);
}

// Mutex held by the caller.
QDateTime BackgroundNetworkProcessor::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

void BackgroundNetworkProcessor::applyTimerInterval()
{
    m_timer.setInterval(int(qBound<qint64>(1, sendingIntervalMs(), std::numeric_limits<int>::max())));
}

void BackgroundNetworkProcessor::addRequest(BackgroundNetworkRequest *request)
{
    RequestPointer pointer(request);
    QMutexLocker locker(&m_mutex);
    m_queue.insert(request->dueTime.toMSecsSinceEpoch(), pointer);
    if (!m_timer.isActive())
        m_timer.start();
}

void BackgroundNetworkProcessor::processNow()
{
    m_consecutiveFailures = 0;
    processNextJob();
}

int BackgroundNetworkProcessor::pendingRequestCount() const
{
    QMutexLocker locker(&m_mutex);
    return m_queue.size();
}

void BackgroundNetworkProcessor::clearQueue()
{
    QMutexLocker locker(&m_mutex);
    m_timer.stop();
    m_consecutiveFailures = 0;
    m_queue.clear();
}

void BackgroundNetworkProcessor::onTick()
{
    m_consecutiveFailures = 0;
    processNextJob();
}

void BackgroundNetworkProcessor::processNextJob()
{
    QMutexLocker locker(&m_mutex);
    const int cap = queueCap();
    while (cap >= 0 && m_queue.size() > cap)
        m_queue.erase(m_queue.begin());
    if (m_current || m_downloader->isRunning())
        return;
    m_current = takeNextDueRequest();
    if (!m_current)
        return;

    const RequestPointer request = m_current;
    QNetworkRequest networkRequest(QUrl(request->url, QUrl::TolerantMode));
    for (auto it = request->rawHeaders.constBegin(); it != request->rawHeaders.constEnd(); ++it)
        networkRequest.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    locker.unlock();

    switch (request->requestType) {
    case BackgroundNetworkRequest::RT_Get:
        m_downloader->sendGetRequest(networkRequest);
        break;
    case BackgroundNetworkRequest::RT_Post:
        m_downloader->sendPostRequest(networkRequest, request->postData);
        break;
    default:
        // An unknown kind can never be sent; dropping it keeps the queue moving.
        qCWarning(lcSettings) << "Dropping BG request of unknown type " << request->requestType << request->id();
        m_current.clear();
        if (request->signalResult)
            emit request->requestFinished(true, QByteArray());
        scheduleNextJob();
        break;
    }
}

// Mutex held by the caller.
BackgroundNetworkProcessor::RequestPointer BackgroundNetworkProcessor::takeNextDueRequest()
{
    if (m_consecutiveFailures >= FAILURES_BEFORE_PAUSE)
        return RequestPointer();
    const QDateTime current = now();
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
        if (it.value()->dueTime <= current) {
            RequestPointer request = it.value();
            m_queue.erase(it);
            return request;
        }
    }
    return RequestPointer();
}

void BackgroundNetworkProcessor::onRequestSucceeded(const QByteArray &data)
{
    qCDebug(lcSettings) << "Finished BG request " << (m_current ? m_current->id() : -1);
    m_consecutiveFailures = 0;
    if (m_current) {
        const RequestPointer request = m_current;
        m_current.clear();
        if (request->signalResult)
            emit request->requestFinished(false, data);
    }
    scheduleNextJob();
}

void BackgroundNetworkProcessor::onRequestFailed()
{
    qCDebug(lcSettings) << "Failed BG request " << (m_current ? m_current->id() : -1);
    ++m_consecutiveFailures;
    if (m_current) {
        const RequestPointer request = m_current;
        m_current.clear();
        ++request->failedAttempts;
        if (request->failedAttempts < request->retryCount) {
            QMutexLocker locker(&m_mutex);
            request->dueTime = now().addMSecs(sendingIntervalMs());
            m_queue.insert(request->dueTime.toMSecsSinceEpoch(), request);
        } else if (request->signalResult) {
            emit request->requestFinished(true, QByteArray());
        }
    }
    scheduleNextJob();
}

void BackgroundNetworkProcessor::scheduleNextJob()
{
    QTimer::singleShot(NEXT_JOB_DELAY_MS, this, &BackgroundNetworkProcessor::processNextJob);
}

#include "moc_backgroundnetworkprocessor.cpp"

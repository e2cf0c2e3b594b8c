#include "genericonlinemap/abstracttileproviderthread.h"

#include <QDeadlineTimer>
#include <chrono>
#include <exception>

#include "genericonlinemap/defaultmappluginglobalsettings.h"
#include "genericonlinemap/genericgeotiledmapreply.h"
#include "genericonlinemap/tilepluginlogging.h"
#include "platform/location/geotileimageencoder.h"

namespace {

// A style is another one when it names another record or another theme file.
bool isOtherStyle(const TileStyleSnapshot &style, const TileStyleSnapshot &current)
{
    return style.valid != current.valid || style.dbRowId != current.dbRowId || style.filename != current.filename;
}

} // namespace

AbstractTileProviderThread::AbstractTileProviderThread(MapPluginGlobalSettings *settings, QObject *parent)
    : QThread(parent)
    , m_settings(settings)
{
    qRegisterMetaType<ProviderTileRequest>("ProviderTileRequest");
    m_settingsSnapshot = settingsSnapshot();
    m_deliveryTimer.setSingleShot(true);
    m_deliveryTimer.setInterval(DELIVERY_INTERVAL_MS);
    connect(&m_deliveryTimer, &QTimer::timeout, this, &AbstractTileProviderThread::deliverAnswers);
}

AbstractTileProviderThread::~AbstractTileProviderThread()
{
    // Too late for a loop that runs the provider's own steps: they may be gone already.
    if (isRunning() && !m_stop)
        qCWarning(lcTilePlugin) << "provider: the thread was not stopped by its provider's destructor";
    stopThread();
}

TilePluginSettingsSnapshot AbstractTileProviderThread::settingsSnapshot() const
{
    return TilePluginSettingsSnapshot::fromSettings(DefaultMapPluginGlobalSettings::orDefault(m_settings));
}

void AbstractTileProviderThread::startOrWake()
{
    // Only the GUI thread starts and stops the thread, so these tests do not race.
    if (m_stop)
        return;
    if (!isRunning()) {
        start(QThread::NormalPriority);
        return;
    }
    QMutexLocker locker(&m_mutex);
    m_wake = true;
    m_condition.wakeOne();
}

void AbstractTileProviderThread::enqueueRequest(const ProviderTileRequest &request)
{
    // Copied and asked before the lock, which the provider thread takes for every tile. Only
    // this thread starts the provider thread.
    ProviderTileRequest queued = request;
    const bool running = isRunning();
    bool postBurstEnd = false;
    {
        QMutexLocker locker(&m_mutex);
        if (m_stop) {
            locker.unlock();
            finishUnanswered(request);
            return;
        }
        m_queue.push(std::move(queued));
        if (!m_burstOpen) {
            m_burstOpen = true;
            postBurstEnd = true;
        }
        // A running thread is woken under the same lock, and only while it sleeps or waits
        // for a batch that is now complete: it waits for a non-empty queue, so no wake flag
        // is needed. Starting it needs none.
        if (running && (m_waiting || (m_waitingForBatch && m_queue.size() >= size_t(BATCH_REQUESTS))))
            m_condition.wakeOne();
    }
    if (postBurstEnd)
        QMetaObject::invokeMethod(this, &AbstractTileProviderThread::endBurst, Qt::QueuedConnection);
    if (!running)
        startOrWake();
}

void AbstractTileProviderThread::endBurst()
{
    QMutexLocker locker(&m_mutex);
    m_burstOpen = false;
    if (m_waitingForBatch)
        m_condition.wakeOne();
}

void AbstractTileProviderThread::waitForBatch()
{
    if (m_batchLeft > 0) {
        --m_batchLeft;
        return;
    }
    const QDeadlineTimer deadline(std::chrono::microseconds(BATCH_WAIT_US), Qt::PreciseTimer);
    m_waitingForBatch = true;
    while (m_burstOpen && !m_stop && !m_wake && !m_mapChanged && !m_styleChanged
           && m_queue.size() < size_t(BATCH_REQUESTS) && !deadline.hasExpired())
        m_condition.wait(&m_mutex, deadline);
    m_waitingForBatch = false;
    // This request and the rest of the batch are taken one by one without waiting.
    m_batchLeft = m_queue.empty() ? 0 : m_queue.size() - 1;
}

void AbstractTileProviderThread::abortQueuedRequests()
{
    // Taken out under the mutex, so the thread can no longer start them; aborted without
    // it, so that nothing a finished reply sets off runs under this lock.
    std::vector<ProviderTileRequest> queued;
    {
        QMutexLocker locker(&m_mutex);
        queued = m_queue.takeAll();
    }
    for (const ProviderTileRequest &request : queued) {
        if (request.reply && !request.reply->isFinished())
            request.reply->abort();
    }
}

void AbstractTileProviderThread::handOver(int tileVersion, const std::function<void()> &assign, bool wake)
{
    // The settings are read here, on the GUI thread, with every hand-over.
    const TilePluginSettingsSnapshot settings = settingsSnapshot();
    {
        QMutexLocker locker(&m_mutex);
        assign();
        m_tileVersion = tileVersion;
        m_settingsSnapshot = settings;
        ++m_snapshotGeneration;
    }
    if (wake)
        startOrWake();
}

void AbstractTileProviderThread::setTileVersion(int tileVersion, const TileMapSnapshot &map)
{
    handOver(
        tileVersion,
        [&]() {
            if (map.valid)
                m_map = map;
        },
        false);
}

void AbstractTileProviderThread::reloadStyle(int tileVersion, const TileStyleSnapshot &style)
{
    handOver(
        tileVersion,
        [&]() {
            m_style = style;
            m_styleChanged = true;
        },
        true);
}

void AbstractTileProviderThread::setMap(const TileMapSnapshot &map, const TileStyleSnapshot &style, int tileVersion,
                                        const QList<TileMapSnapshot> &allMaps, const QList<GeoTileSpec> &cachedTiles)
{
    handOver(
        tileVersion,
        [&]() {
            m_map = map;
            m_mapChanged = true;
            if (isOtherStyle(style, m_style))
                m_styleChanged = true;
            m_style = style;
            m_allMaps = allMaps;
            m_cachedTiles = cachedTiles;
        },
        true);
}

void AbstractTileProviderThread::setStyle(const TileStyleSnapshot &style, int tileVersion,
                                          const QList<GeoTileSpec> &cachedTiles)
{
    handOver(
        tileVersion,
        [&]() {
            m_style = style;
            m_styleChanged = true;
            m_cachedTiles = cachedTiles;
        },
        true);
}

int AbstractTileProviderThread::tileVersion() const
{
    QMutexLocker locker(&m_mutex);
    return m_tileVersion;
}

int AbstractTileProviderThread::queuedCount() const
{
    QMutexLocker locker(&m_mutex);
    return m_queue.size();
}

void AbstractTileProviderThread::deliverAnswers()
{
    std::vector<PendingAnswer> answers;
    const std::shared_ptr<SpareAnswers> spare = m_spareAnswers;
    {
        QMutexLocker locker(&m_mutex);
        answers.swap(m_answers);
        m_answers.swap(spare->answers);
        m_deliveryPosted = false;
        m_deliveryTimerAsked = false;
    }
    // No member from here on: a finished reply may set off the deletion of this provider,
    // whose stopThread() then delivers what was given meanwhile.
    for (const PendingAnswer &answer : answers) {
        if (!answer.request.reply)
            continue;
        // The reply turns the answer into "Request aborted." when it was aborted meanwhile.
        if (answer.kind == Answer::Image && !answer.tile.image.isNull())
            answer.request.reply->slot_image(answer.tile.image);
        else if (answer.kind == Answer::Image)
            answer.request.reply->slot_imageData(answer.tile.data);
        else
            answer.request.reply->slot_error(answer.message);
    }
    // The emptied array serves the next batch (a nested delivery may have left a larger one).
    answers.clear();
    if (answers.capacity() > spare->answers.capacity())
        spare->answers.swap(answers);
}

void AbstractTileProviderThread::startDeliveryTimer()
{
    // A timer that runs already delivers this batch too (a delivery in between took the
    // list, and the timer then finds later answers or none).
    if (!m_deliveryTimer.isActive())
        m_deliveryTimer.start();
}

void AbstractTileProviderThread::finishUnanswered(const ProviderTileRequest &request)
{
    // Without data and without error, or "Request aborted." when it was aborted while in
    // production; a reply that finished already stays as it is.
    if (request.reply)
        request.reply->slot_imageData(QByteArray());
}

void AbstractTileProviderThread::stopThread()
{
    {
        QMutexLocker locker(&m_mutex);
        if (m_stop)
            return;
        m_stop = true;
        m_condition.wakeAll();
    }
    // A tile in production is finished first; its answer is not sent.
    wait();

    QList<ProviderTileRequest> unanswered;
    {
        QMutexLocker locker(&m_mutex);
        if (m_inProduction)
            unanswered.append(m_requestInProduction);
        for (ProviderTileRequest &request : m_queue.takeAll())
            unanswered.append(std::move(request));
        m_inProduction = false;
        m_requestInProduction = ProviderTileRequest();
    }
    // Answers given before the stop are delivered now: their posted delivery would go with
    // this object.
    deliverAnswers();
    for (const ProviderTileRequest &request : qAsConst(unanswered))
        finishUnanswered(request);
}

bool AbstractTileProviderThread::isStopRequested() const
{
    return m_stop.load();
}

void AbstractTileProviderThread::serveRequests()
{
    TileProviderPass pass;
    while (takePass(pass)) {
        try {
            updateSource(pass);
        } catch (const std::exception &error) {
            qCWarning(lcTilePlugin).noquote() << "provider: updating the source failed:" << error.what();
        } catch (...) {
            qCWarning(lcTilePlugin).noquote() << "provider: updating the source failed";
        }
        if (pass.hasRequest)
            serveRequest(pass);
        pass.hasRequest = false;
        pass.request = ProviderTileRequest();
        // With requests still queued the next pass follows at once (takePass() sees a stop).
        if (!pass.queueEmpty)
            continue;
        try {
            queueRanEmpty();
        } catch (...) {
            qCWarning(lcTilePlugin).noquote() << "provider: ending a batch of requests failed";
        }
        if (!waitForWork())
            break;
    }
    try {
        releaseSource();
    } catch (...) {
        qCWarning(lcTilePlugin).noquote() << "provider: releasing the source failed";
    }
}

bool AbstractTileProviderThread::takePass(TileProviderPass &pass)
{
    pass.hasRequest = false;
    pass.request = ProviderTileRequest();
    QMutexLocker locker(&m_mutex);
    if (!m_stop && !m_queue.empty())
        waitForBatch();
    if (m_stop)
        return false;
    pass.mapChanged = m_mapChanged;
    pass.styleChanged = m_styleChanged;
    m_mapChanged = false;
    m_styleChanged = false;
    // The snapshots are copied only when something was handed over since the pass's copy.
    if (pass.snapshotGeneration != m_snapshotGeneration) {
        pass.map = m_map;
        pass.style = m_style;
        pass.allMaps = m_allMaps;
        pass.cachedTiles = m_cachedTiles;
        pass.settings = m_settingsSnapshot;
        pass.tileVersion = m_tileVersion;
        pass.snapshotGeneration = m_snapshotGeneration;
    }
    // The oldest request that is still wanted; an aborted one was finished by its abort.
    while (!m_queue.empty()) {
        ProviderTileRequest request = m_queue.take();
        if (!request.state || !request.state->tryStart())
            continue;
        m_requestInProduction = std::move(request);
        pass.hasRequest = true;
        m_inProduction = true;
        break;
    }
    pass.queueEmpty = m_queue.empty();
    locker.unlock();
    // While the thread runs, only this thread touches the request in production (the GUI
    // thread reads it after the join), so the pass's copy needs no lock.
    if (pass.hasRequest)
        pass.request = m_requestInProduction;
    return true;
}

void AbstractTileProviderThread::serveRequest(const TileProviderPass &pass)
{
    const ProviderTileRequest &request = pass.request;
    if (answersOnlyItsTileVersion() && !pass.requestHasCurrentVersion()) {
        answerEmpty(request);
        return;
    }
    if (!hasSource()) {
        answerError(request, tileFailureText());
        return;
    }
    ProducedTile tile;
    bool produced = false;
    try {
        produced = produceTile(pass, tile);
    } catch (const std::exception &error) {
        qCWarning(lcTilePlugin).noquote() << "provider: tile" << request.spec.toString() << "failed:" << error.what();
    } catch (...) {
        qCWarning(lcTilePlugin).noquote() << "provider: tile" << request.spec.toString() << "failed";
    }
    if (produced)
        answerTile(request, tile);
    else
        answerError(request, tileFailureText());
}

bool AbstractTileProviderThread::waitForWork()
{
    QMutexLocker locker(&m_mutex);
    if (!m_wake) {
        // The wake flag keeps a wake-up sent while the thread worked; the loop guards
        // against spurious wake-ups.
        m_waiting = true;
        while (!m_stop && !m_wake && m_queue.empty() && !m_mapChanged && !m_styleChanged)
            m_condition.wait(&m_mutex);
        m_waiting = false;
    }
    m_wake = false;
    return !m_stop;
}

void AbstractTileProviderThread::answerTile(const ProviderTileRequest &request, const ProducedTile &tile)
{
    answer(request, Answer::Image, tile, QString());
}

void AbstractTileProviderThread::answerError(const ProviderTileRequest &request, const QString &message)
{
    answer(request, Answer::Error, ProducedTile(), message);
}

void AbstractTileProviderThread::answerEmpty(const ProviderTileRequest &request)
{
    answer(request, Answer::Image, ProducedTile(), QString());
}

void AbstractTileProviderThread::answer(const ProviderTileRequest &request, Answer kind, const ProducedTile &tile,
                                        const QString &message)
{
    bool postDelivery = false;
    bool askTimer = false;
    // Made before the lock; only the request moves in under it.
    PendingAnswer pending{ProviderTileRequest(), kind, tile, message};
    {
        QMutexLocker locker(&m_mutex);
        // Only the request in production is answered, and only once. While stopping, the
        // request stays in production for stopThread(), which finishes it after the join.
        if (!m_inProduction || m_requestInProduction.state != request.state || m_stop)
            return;
        m_inProduction = false;
        pending.request = std::move(m_requestInProduction);
        m_requestInProduction = ProviderTileRequest();
        m_answers.push_back(std::move(pending));
        // One delivery per batch: an answer joining a list whose delivery is posted goes
        // with it. The last answer for now is delivered at once; one with requests behind
        // it waits for the timer, which the batch's first answer asks for.
        if (!m_deliveryPosted) {
            if (m_queue.empty()) {
                postDelivery = true;
                m_deliveryPosted = true;
            } else if (!m_deliveryTimerAsked) {
                askTimer = true;
                m_deliveryTimerAsked = true;
            }
        }
    }
    // Given before run() returns, so stopThread() (which joins first) finds it in the list.
    if (postDelivery)
        QMetaObject::invokeMethod(this, &AbstractTileProviderThread::deliverAnswers, Qt::QueuedConnection);
    else if (askTimer)
        QMetaObject::invokeMethod(this, &AbstractTileProviderThread::startDeliveryTimer, Qt::QueuedConnection);
    if (kind == Answer::Image && !tile.image.isNull())
        emit signal_image(request, tile.image);
    else if (kind == Answer::Image)
        emit signal_imageData(request, tile.data);
    else
        emit signal_error(request, message);
}

QString AbstractTileProviderThread::openErrorText(const QString &path)
{
    return QStringLiteral("Error opening file '%1'.").arg(path);
}

QString AbstractTileProviderThread::openErrorText(const QString &path, const QString &reason)
{
    return QStringLiteral("Error opening file '%1' (%2).").arg(path, reason);
}

bool AbstractTileProviderThread::encodePng(const QImage &image, QByteArray &data)
{
    return GeoTileImageEncoder::encodePng(image, &data, GeoTileImageEncoder::L_Default);
}

bool AbstractTileProviderThread::encodeFastPng(const QImage &image, QByteArray &data)
{
    return GeoTileImageEncoder::encodePng(image, &data, GeoTileImageEncoder::L_Fastest);
}

void AbstractTileProviderThread::reportOpenError(const QString &path, const QString &message)
{
    qCDebug(lcTilePlugin).noquote() << "Error opening file " + path;
    emit mapfileOpenError(message);
}

void AbstractTileProviderThread::updateSource(const TileProviderPass &pass)
{
    if (pass.mapChanged && pass.map.valid)
        openSource(pass);
    if (pass.styleChanged)
        applyStyle(pass);
}

void AbstractTileProviderThread::openSource(const TileProviderPass &pass)
{
    Q_UNUSED(pass)
}

void AbstractTileProviderThread::applyStyle(const TileProviderPass &pass)
{
    Q_UNUSED(pass)
}

void AbstractTileProviderThread::releaseSource() {}

#include "moc_abstracttileproviderthread.cpp"

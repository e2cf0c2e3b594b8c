#include "platform/location/geotilefetcher.h"

#include <QElapsedTimer>

#include "platform/location/geotiledmappingengine.h"
#include "platform/location/geotiledmapreply.h"
#include "platform/location/locationlogging.h"

GeoTileFetcher::GeoTileFetcher(GeoTiledMappingEngine *engine)
    : QObject(engine)
    , m_engine(engine)
{
    GeoTileSpec::registerMetaType();
    m_serveTimer.setInterval(0);
    connect(&m_serveTimer, &QTimer::timeout, this, &GeoTileFetcher::serveNext);
}

GeoTileFetcher::~GeoTileFetcher()
{
    m_serveTimer.stop();
    qDeleteAll(m_retryTimers);
    m_retryTimers.clear();
    // The fetcher cannot wait for these replies any more: abort and hand them to the
    // event loop for deletion. Whoever else knows them holds a guarded pointer.
    const auto active = m_active;
    m_active.clear();
    for (GeoTiledMapReply *reply : active) {
        reply->setFinishHandler(nullptr, nullptr);
        disconnect(reply, nullptr, this, nullptr);
        if (!reply->isFinished())
            reply->abort();
        reply->deleteLater();
    }
}

void GeoTileFetcher::setRetryPolicy(int firstDelayMs, int maxRetries)
{
    m_firstRetryDelay = qMax(0, firstDelayMs);
    m_maxRetries = qMax(0, maxRetries);
}

int GeoTileFetcher::retryDelay(int attempt) const
{
    return m_firstRetryDelay << qBound(0, attempt, 20);
}

GeoTiledMappingEngine *GeoTileFetcher::engine() const
{
    return m_engine;
}

void GeoTileFetcher::updateTileRequests(const QSet<GeoTileSpec> &tilesAdded, const QSet<GeoTileSpec> &tilesRemoved)
{
    for (const GeoTileSpec &spec : tilesRemoved)
        cancel(spec);
    for (const GeoTileSpec &spec : tilesAdded)
        enqueue(spec);
}

void GeoTileFetcher::enqueue(const GeoTileSpec &spec)
{
    if (m_queued.contains(spec) || m_active.contains(spec) || m_retryTimers.contains(spec))
        return;
    m_queue.append(spec);
    m_queued.insert(spec);
    startServing();
}

void GeoTileFetcher::startServing()
{
    if (!m_queue.isEmpty() && !m_serveTimer.isActive())
        m_serveTimer.start();
}

void GeoTileFetcher::cancel(const GeoTileSpec &spec)
{
    m_attempts.remove(spec);
    if (QTimer *retry = m_retryTimers.take(spec))
        delete retry;
    if (m_queued.remove(spec))
        m_queue.removeOne(spec);
    GeoTiledMapReply *reply = m_active.take(spec);
    if (!reply)
        return;
    if (!reply->isFinished())
        reply->abort();
    if (reply->isFinished())
        m_finishedReplies.deleteLaterInBatch(reply);
}

void GeoTileFetcher::serveNext()
{
    // Specs are served in FIFO order until the queue is empty or the turn's budget is
    // spent; then the event loop runs and the timer brings the next batch.
    QElapsedTimer clock;
    clock.start();
    const QPointer<GeoTileFetcher> alive(this);
    while (alive && !m_queue.isEmpty()) {
        serveOne(m_queue.takeFirst());
        if (clock.nsecsElapsed() >= m_serveBudgetNs)
            break;
    }
    if (alive && m_queue.isEmpty())
        m_serveTimer.stop();
}

void GeoTileFetcher::serveOne(const GeoTileSpec &spec)
{
    m_queued.remove(spec);
    if (m_engine) {
        const GeoCameraCapabilities capabilities = m_engine->cameraCapabilities();
        if (capabilities.isValid() && !capabilities.containsZoom(spec.zoom())) {
            m_attempts.remove(spec);
            return;
        }
    }

    GeoTiledMapReply *reply = getTileImage(spec);
    if (!reply) {
        m_attempts.remove(spec);
        return;
    }
    if (reply->isFinished()) {
        handleReply(reply, spec);
        return;
    }
    m_active.insert(spec, reply);
    reply->setFinishHandler(this, &GeoTileFetcher::onReplyFinishing);
}

void GeoTileFetcher::onReplyFinishing(QObject *fetcher, GeoTiledMapReply *reply)
{
    auto *self = static_cast<GeoTileFetcher *>(fetcher);
    // Handled from the event loop, one posted call per reply, as a queued connection would.
    const QPointer<GeoTiledMapReply> guarded(reply);
    const GeoTileSpec spec = reply->tileSpec();
    QMetaObject::invokeMethod(
        self, [self, guarded, spec]() { self->onReplyFinished(guarded, spec); }, Qt::QueuedConnection);
}

void GeoTileFetcher::onReplyFinished(const QPointer<GeoTiledMapReply> &reply, const GeoTileSpec &spec)
{
    if (!reply)
        return;
    if (m_active.value(spec) != reply.data()) {
        m_finishedReplies.deleteLaterInBatch(reply.data());
        return;
    }
    m_active.remove(spec);
    handleReply(reply.data(), spec);
}

void GeoTileFetcher::handleReply(GeoTiledMapReply *reply, const GeoTileSpec &spec)
{
    m_finishedReplies.deleteLaterInBatch(reply);
    if (reply->error() == GeoTiledMapReply::RE_NoError) {
        m_attempts.remove(spec);
        emit tileFinished(spec, reply->mapImageData(), reply->mapImageFormat(), reply->mapImage());
        return;
    }
    // Only communication errors may go away by asking again; any other error (a tile the
    // server does not have, a refused answer) is reported once.
    if (reply->error() == GeoTiledMapReply::RE_CommunicationError) {
        const int attempt = m_attempts.value(spec, 0);
        if (attempt < m_maxRetries) {
            m_attempts.insert(spec, attempt + 1);
            scheduleRetry(spec, attempt);
            return;
        }
        qCWarning(lcLocation).noquote() << "tile" << spec.toString() << ": giving up after" << attempt
                                        << "retries:" << reply->errorString();
    }
    m_attempts.remove(spec);
    emit tileError(spec, reply->errorString());
}

void GeoTileFetcher::scheduleRetry(const GeoTileSpec &spec, int attempt)
{
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setInterval(retryDelay(attempt));
    connect(timer, &QTimer::timeout, this, [this, spec, timer]() {
        if (m_retryTimers.value(spec) != timer)
            return;
        m_retryTimers.remove(spec);
        timer->deleteLater();
        enqueue(spec);
    });
    m_retryTimers.insert(spec, timer);
    timer->start();
}

#include "moc_geotilefetcher.cpp"

#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include "platform/location/batchdeleter.h"
#include "platform/location/geotilespec.h"

class GeoTiledMappingEngine;
class GeoTiledMapReply;

/// Turns the tile requests of a mapping engine into replies of the plugin.
///
/// A plugin subclasses it and implements getTileImage(). Life of a request, all on the
/// GUI thread:
/// 1. The engine hands new specs to updateTileRequests(); they join a FIFO queue. Specs
///    already queued, in flight or waiting for a retry are not queued again.
/// 2. The queue is served in batches: each event-loop turn takes specs in FIFO order until
///    the queue is empty or the budget (SERVE_BUDGET_NS) is spent (the spec that overruns it finishes),
///    then yields to the event loop and goes on in the next turn. A spec whose zoom lies outside
///    the engine's camera capabilities is dropped; otherwise getTileImage(spec) is called.
///    A null reply drops the spec; a reply that is already finished is handled at once;
///    any other reply is handled from the event loop after it finished: its finish handler
///    (set instead of a connection per reply) posts the handling, one call per reply.
/// 3. Handling: no error -> tileFinished(spec, data, format, image); a communication error is
///    retried after a back-off (first delay, doubling, at most maxRetries() times) and
///    then given up with one warning and tileError(); any other error -> tileError().
///    The reply is then deleted from the event loop, together with the other replies
///    finished since (BatchDeleter: one deferred deletion per batch, not one per reply).
/// 4. A spec named in the removed set of updateTileRequests() is cancelled: taken out of
///    the queue or the retry wait, or, when in flight, its reply's abort() is called.
///    A cancelled reply is deleted once it has finished (at once when abort() finished
///    it); its late finished() only deletes it and reports nothing.
///
/// Locking: the base holds no lock and calls getTileImage() and abort() without one. A
/// plugin may lock its own mutex inside them but must never call back into this base
/// from there. The fetcher's destructor aborts and deletes the replies still in flight.
class GeoTileFetcher : public QObject
{
    Q_OBJECT
public:
    /// The time one event-loop turn may spend serving the queue, in nanoseconds.
    static constexpr qint64 SERVE_BUDGET_NS = 4000000;

    /// The engine becomes the parent; the engine takes the fetcher with setTileFetcher().
    explicit GeoTileFetcher(GeoTiledMappingEngine *engine);
    ~GeoTileFetcher() override;

    /// Queues the added specs and cancels the removed ones (see the class comment).
    void updateTileRequests(const QSet<GeoTileSpec> &tilesAdded, const QSet<GeoTileSpec> &tilesRemoved);

    /// Back-off for communication errors: first delay in ms (default 500), doubling, and
    /// the number of retries (default 5) before a tile is given up.
    void setRetryPolicy(int firstDelayMs, int maxRetries);
    int firstRetryDelay() const { return m_firstRetryDelay; }
    int maxRetries() const { return m_maxRetries; }
    /// The wait before retry number `attempt` (0 for the first): first delay * 2^attempt.
    int retryDelay(int attempt) const;

    /// Test seam: the time one turn may spend serving the queue, in nanoseconds
    /// (SERVE_BUDGET_NS by default).
    void setServeBudget(qint64 nanoseconds) { m_serveBudgetNs = nanoseconds; }
    qint64 serveBudget() const { return m_serveBudgetNs; }

    int queuedCount() const { return m_queue.size(); }
    int activeCount() const { return m_active.size(); }
    int waitingRetryCount() const { return m_retryTimers.size(); }
    bool isQueued(const GeoTileSpec &spec) const { return m_queued.contains(spec); }
    bool isActive(const GeoTileSpec &spec) const { return m_active.contains(spec); }

signals:
    /// A tile arrived: its encoded bytes, or the image a source drew (see GeoTiledMapReply);
    /// both may be empty (a tile without content).
    void tileFinished(const GeoTileSpec &spec, const QByteArray &bytes, const QString &format, const QImage &image);
    /// A tile failed for good.
    void tileError(const GeoTileSpec &spec, const QString &errorString);

protected:
    /// The plugin's answer to one spec: a new reply without a parent (the fetcher owns it
    /// from now on), or null when the spec cannot be served. Must not call back into the
    /// fetcher or the engine.
    virtual GeoTiledMapReply *getTileImage(const GeoTileSpec &spec) = 0;

    GeoTiledMappingEngine *engine() const;

private:
    static void onReplyFinishing(QObject *fetcher, GeoTiledMapReply *reply);
    void serveNext();
    void serveOne(const GeoTileSpec &spec);
    void handleReply(GeoTiledMapReply *reply, const GeoTileSpec &spec);
    void onReplyFinished(const QPointer<GeoTiledMapReply> &reply, const GeoTileSpec &spec);
    void enqueue(const GeoTileSpec &spec);
    void cancel(const GeoTileSpec &spec);
    void scheduleRetry(const GeoTileSpec &spec, int attempt);
    void startServing();

    QPointer<GeoTiledMappingEngine> m_engine;
    QTimer m_serveTimer;
    QList<GeoTileSpec> m_queue;
    QSet<GeoTileSpec> m_queued;
    QHash<GeoTileSpec, GeoTiledMapReply *> m_active;
    QHash<GeoTileSpec, int> m_attempts;
    QHash<GeoTileSpec, QTimer *> m_retryTimers;
    BatchDeleter m_finishedReplies;
    qint64 m_serveBudgetNs = SERVE_BUDGET_NS;
    int m_firstRetryDelay = 500;
    int m_maxRetries = 5;
};

#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QTimer>
#include <QWaitCondition>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "genericonlinemap/mappluginglobalsettings.h"
#include "genericonlinemap/providertilerequest.h"
#include "genericonlinemap/tileproviderpass.h"

/// The base of every offline tile provider: one thread per mapping engine that takes the
/// engine's tile requests one at a time, reads or draws each tile from the map's source
/// and hands the encoded image, or the image as drawn, back to the request's reply on the
/// GUI thread.
///
/// Life of a request: the fetcher (GUI thread) creates a GenericGeoTiledMapReply and
/// hands its request() to enqueueRequest(). The provider thread takes the oldest request
/// whose TileRequestState::tryStart() succeeds (an aborted one is skipped: abort()
/// finished its reply already), produces the tile without holding the lock and adds the
/// answer (the tile or a failure) to the list of answers to deliver. The GUI thread hands
/// the answers to their replies in the order they were given, as many as have gathered at
/// once, and each reply finishes. An answer that leaves the queue empty is delivered at
/// once (with whatever gathered before it); while requests wait behind it, the batch is
/// delivered DELIVERY_INTERVAL_MS after its first answer, so that a fast source does not
/// wake the GUI thread for every few tiles. While the GUI thread is still queueing the
/// requests of one turn of its event loop, the provider thread starts on them in batches
/// (BATCH_REQUESTS, BATCH_WAIT_US) rather than right behind it. The provider thread never
/// touches a reply or a record: it reads the spec copy and the shared state of the
/// request, and map, style and settings from the snapshots it was handed
/// (TileProviderPass).
///
/// Every request taken is answered exactly once:
/// - a request of another tile version, or taken while the version is negative, is
///   finished without data and without error (providers that answer only their tile
///   version, see answersOnlyItsTileVersion());
/// - a request taken while no source is open, or whose production fails or throws, gets
///   the error of the provider's tileFailureText();
/// - a request still queued or in production when the thread is stopped is finished on
///   the GUI thread after the join: "Request aborted." when it was aborted meanwhile,
///   otherwise without data and without error. Answers given before the stop are
///   delivered before the thread object goes.
///
/// A provider implements run() as serveRequests() (or its own loop from takePass(),
/// serveRequest() and waitForWork()) and the steps "open the source" (openSource()) and
/// "produce one tile" (produceTile()). Its destructor must call stopThread() first, so
/// that the loop has ended before the provider's members go.
///
/// Locking: one non-recursive mutex guards the queue, the flags, the version and the
/// snapshots and the answers not yet delivered; it is held only to copy them, never while
/// a tile is produced or a reply is touched. Lock order in the plugin: the fetcher's mutex, then this one, then the
/// request queue's. The public operations and the slots run on the GUI thread.
class AbstractTileProviderThread : public QThread
{
    Q_OBJECT
public:
    /// The longest time an answer waits for its delivery while requests are queued behind
    /// it, in milliseconds: well under a frame.
    static constexpr int DELIVERY_INTERVAL_MS = 2;
    /// While the GUI thread is still queueing a burst of requests, the thread takes them
    /// once this many have gathered (or the burst ended, or BATCH_WAIT_US passed), so that
    /// it does not work on the requests the GUI thread is making at that moment.
    static constexpr int BATCH_REQUESTS = 64;
    /// The longest time the thread waits for a batch to gather, in microseconds.
    static constexpr int BATCH_WAIT_US = 500;

    /// The settings are read on the GUI thread only, into the snapshot each operation
    /// hands over; null means the defaults. The thread is started by the first operation.
    AbstractTileProviderThread(MapPluginGlobalSettings *settings, QObject *parent = nullptr);
    ~AbstractTileProviderThread() override;

    /// Queues the request and starts or wakes the thread; after stopThread() the request
    /// is finished at once without data.
    virtual void enqueueRequest(const ProviderTileRequest &request);
    /// Aborts every queued request (their replies finish at once) and empties the queue.
    /// The request in production is left alone: its answer finishes it, with
    /// "Request aborted." when it was aborted meanwhile.
    virtual void abortQueuedRequests();
    /// Stores the tile version and the map snapshot taken anew (an invalid snapshot keeps
    /// the current one), without a map change and without waking the thread: the next
    /// pass works with them.
    virtual void setTileVersion(int tileVersion, const TileMapSnapshot &map);
    /// Stores the version and the style snapshot taken anew and always marks the style
    /// changed; starts or wakes the thread.
    virtual void reloadStyle(int tileVersion, const TileStyleSnapshot &style);
    /// A new map: stores it with the version, the maps of the catalogue and the cached
    /// tile list and marks the map changed; the style counts as changed when its validity,
    /// row id or file differs from the current one. Starts or wakes the thread.
    virtual void setMap(const TileMapSnapshot &map, const TileStyleSnapshot &style, int tileVersion,
                        const QList<TileMapSnapshot> &allMaps, const QList<GeoTileSpec> &cachedTiles);
    /// A new style: stores it with the version and the cached tile list and always marks
    /// the style changed; starts or wakes the thread.
    virtual void setStyle(const TileStyleSnapshot &style, int tileVersion, const QList<GeoTileSpec> &cachedTiles);

    /// "Error opening file '<path>'.": what the file providers report when a map's file
    /// does not open.
    static QString openErrorText(const QString &path);
    /// "Error opening file '<path>' (<reason>).": the same with the reader's reason, which
    /// may be empty.
    static QString openErrorText(const QString &path, const QString &reason);
    /// What a provider produced for one request: the encoded tile, or the tile as drawn,
    /// which goes to the caches and the maps unencoded (a disk tier compresses it on its
    /// own writer thread); neither is a tile without data.
    struct ProducedTile {
        QByteArray data;
        QImage image;
    };

    /// Replaces data with image as PNG; false when encoding fails (data then holds what was
    /// written before the failure).
    static bool encodePng(const QImage &image, QByteArray &data);
    /// The same at zlib's fastest level: for tiles drawn from elevation data, whose drawing
    /// the default level would cost as much again.
    static bool encodeFastPng(const QImage &image, QByteArray &data);

    /// The stored tile version (-1 until the first operation).
    int tileVersion() const;
    /// Requests waiting in the queue (not the one in production).
    int queuedCount() const;

signals:
    /// The map's source could not be opened; the text names the file.
    void mapfileOpenError(const QString &message);
    /// The style's file could not be opened.
    void stylefileOpenError(const QString &message);
    /// Provider thread: the request failed with the message. Emitted once the answer waits
    /// for its delivery; the reply gets it from the delivery, not from this signal.
    void signal_error(const ProviderTileRequest &request, const QString &message);
    /// Provider thread: the request's encoded tile (empty: a tile without data), emitted
    /// likewise.
    void signal_imageData(const ProviderTileRequest &request, const QByteArray &data);
    /// Provider thread: the request's tile as drawn, emitted likewise.
    void signal_image(const ProviderTileRequest &request, const QImage &image);

protected:
    /// The provider's loop, normally serveRequests().
    void run() override = 0;

    /// Stops the loop and joins the thread without a time-out, then delivers the answers
    /// already sent and finishes every request still queued or in production (see the
    /// class comment). GUI thread; called first by every provider's destructor; later
    /// calls do nothing.
    void stopThread();
    bool isStopRequested() const;

    /// The loop: takePass(), then updateSource() and serveRequest() without the lock, then,
    /// once a pass left the queue empty, queueRanEmpty() and waitForWork(), until the thread
    /// is stopped; releaseSource() at the end.
    void serveRequests();
    /// Under the mutex: takes the change flags (clearing them), the snapshots, the version
    /// and the next live request, which is then in production and must be answered.
    /// False when the thread is stopping.
    bool takePass(TileProviderPass &pass);
    /// Answers the pass's request by the rules of the class comment.
    void serveRequest(const TileProviderPass &pass);
    /// Sleeps until a request or a change arrives or a wake-up was sent while the thread
    /// worked; false when the thread is stopping.
    bool waitForWork();

    /// Answers of the request in production; each is given once. While the thread is
    /// stopping nothing is given: stopThread() finishes the request.
    void answerTile(const ProviderTileRequest &request, const ProducedTile &tile);
    void answerError(const ProviderTileRequest &request, const QString &message);
    /// Finished without data and without error.
    void answerEmpty(const ProviderTileRequest &request);

    /// Debug line "Error opening file <path>" and mapfileOpenError() with the message.
    void reportOpenError(const QString &path, const QString &message);

    // The provider's steps, called on the provider thread without the lock.

    /// Every pass, before its request: brings the source up to date. The default opens
    /// the source when the map changed and is valid (openSource()) and applies a changed
    /// style (applyStyle()).
    virtual void updateSource(const TileProviderPass &pass);
    /// Opens the source for pass.map, replacing the previous one; on failure keeps none
    /// and reports it with reportOpenError().
    virtual void openSource(const TileProviderPass &pass);
    /// Applies pass.style (invalid: no style); the default does nothing.
    virtual void applyStyle(const TileProviderPass &pass);
    /// Whether a source is open.
    virtual bool hasSource() const = 0;
    /// Produces the tile of pass.request.spec into produced, encoded or as drawn; false (or
    /// an exception) when it cannot. Long work checks isStopRequested() between its steps.
    virtual bool produceTile(const TileProviderPass &pass, ProducedTile &produced) = 0;
    /// The answer to a request that cannot be produced.
    virtual QString tileFailureText() const = 0;
    /// Whether requests of another tile version are finished without producing them.
    virtual bool answersOnlyItsTileVersion() const { return true; }
    /// Closes the source when the loop ends.
    virtual void releaseSource();
    /// After a pass that left the queue empty: the end of a batch of requests, where a
    /// provider ends what it keeps open across requests (a read transaction). The default
    /// does nothing.
    virtual void queueRanEmpty() {}

private:
    enum class Answer {
        Image,
        Error
    };
    /// An answer given on the provider thread, waiting for the GUI thread.
    struct PendingAnswer {
        ProviderTileRequest request;
        Answer kind;
        ProducedTile tile;
        QString message;
    };
    /// GUI thread: the emptied array of the last delivery, handed back as the list of answers
    /// at the next one, so that a steady stream of answers allocates nothing under the mutex.
    /// Shared with the delivery, which may outlive this object.
    struct SpareAnswers {
        std::vector<PendingAnswer> answers;
    };
    /// The queued requests, oldest first: an array read from its head that keeps its room
    /// when it drains, so that a steady stream of requests allocates nothing under the
    /// mutex.
    class RequestQueue
    {
    public:
        bool empty() const { return m_head == m_items.size(); }
        size_t size() const { return m_items.size() - m_head; }
        void push(ProviderTileRequest &&request)
        {
            // Once the taken entries at the front fill half the array, they make room for
            // the new one; otherwise the array grows.
            if (m_items.size() == m_items.capacity() && m_head > 0 && m_head >= m_items.size() / 2) {
                m_items.erase(m_items.begin(), m_items.begin() + std::ptrdiff_t(m_head));
                m_head = 0;
            }
            m_items.push_back(std::move(request));
        }
        /// The oldest request; the queue must not be empty.
        ProviderTileRequest take()
        {
            ProviderTileRequest request = std::move(m_items[m_head++]);
            if (m_head == m_items.size()) {
                m_items.clear();
                m_head = 0;
            }
            return request;
        }
        /// Every queued request, oldest first; the queue is then empty.
        std::vector<ProviderTileRequest> takeAll()
        {
            std::vector<ProviderTileRequest> requests(std::make_move_iterator(m_items.begin() + std::ptrdiff_t(m_head)),
                                                      std::make_move_iterator(m_items.end()));
            m_items.clear();
            m_head = 0;
            return requests;
        }

    private:
        std::vector<ProviderTileRequest> m_items;
        size_t m_head = 0;
    };

    void answer(const ProviderTileRequest &request, Answer kind, const ProducedTile &tile, const QString &message);
    /// GUI thread: hands every answer given so far to its reply, oldest first; a deleted
    /// reply is dropped. Touches no member once the answers are taken, so a reply's
    /// finished() may delete this provider.
    void deliverAnswers();
    /// GUI thread: delivers the answers gathered when the delivery timer runs out.
    void startDeliveryTimer();
    /// Runs the assignment under the mutex together with the version and a settings
    /// snapshot taken now; then starts or wakes the thread when asked.
    void handOver(int tileVersion, const std::function<void()> &assign, bool wake);
    void startOrWake();
    /// GUI thread: the burst of requests queued in this turn of the event loop has ended.
    void endBurst();
    /// Provider thread, with the mutex held: waits until a batch of requests has gathered
    /// (see BATCH_REQUESTS) unless the thread is taking a batch already.
    void waitForBatch();
    TilePluginSettingsSnapshot settingsSnapshot() const;
    static void finishUnanswered(const ProviderTileRequest &request);

    const QPointer<MapPluginGlobalSettings> m_settings;
    mutable QMutex m_mutex;
    QWaitCondition m_condition;
    /// Written under the mutex; read without it by isStopRequested().
    std::atomic<bool> m_stop{false};
    bool m_stopped = false;
    bool m_wake = false;
    /// Under the mutex: the thread sleeps in waitForWork() (or is about to), so a new
    /// request must wake it; otherwise it finds the request itself.
    bool m_waiting = false;
    /// Under the mutex: requests were queued in this turn of the GUI thread's event loop
    /// and endBurst() is posted.
    bool m_burstOpen = false;
    /// Under the mutex: the thread waits in waitForBatch().
    bool m_waitingForBatch = false;
    /// Provider thread: requests of the batch taken that are still to be taken one by one.
    size_t m_batchLeft = 0;
    int m_tileVersion = -1;
    RequestQueue m_queue;
    /// Written under the mutex by the provider thread, which alone touches them while it
    /// runs and may read them without the lock; the GUI thread reads them after the join.
    bool m_inProduction = false;
    ProviderTileRequest m_requestInProduction;
    TileMapSnapshot m_map;
    TileStyleSnapshot m_style;
    QList<TileMapSnapshot> m_allMaps;
    QList<GeoTileSpec> m_cachedTiles;
    TilePluginSettingsSnapshot m_settingsSnapshot;
    bool m_mapChanged = true;
    bool m_styleChanged = true;
    /// Raised by every hand-over of snapshots or version; never 0.
    quint64 m_snapshotGeneration = 1;
    /// Answers given and not yet delivered, oldest first; while the list is not empty, a
    /// delivery is posted or the delivery timer is asked for (or both).
    std::vector<PendingAnswer> m_answers;
    const std::shared_ptr<SpareAnswers> m_spareAnswers = std::make_shared<SpareAnswers>();
    /// Under the mutex: a delivery is posted and has not taken the list yet.
    bool m_deliveryPosted = false;
    /// Under the mutex: the timer was asked for and no delivery has taken the list since.
    bool m_deliveryTimerAsked = false;
    /// GUI thread: runs deliverAnswers() DELIVERY_INTERVAL_MS after a batch's first answer.
    QTimer m_deliveryTimer;
};

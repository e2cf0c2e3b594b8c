#pragma once

#include <QMultiMap>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QTimer>

#include "settings/backgroundnetworkrequest.h"

class DataDownloader;
class GlobalSettings;

/// The process-wide queue of small HTTP requests that must reach their server eventually (one per
/// live-tracking position): sent one at a time through its own DataDownloader, retried one sending
/// interval later, capped in number, and paused after three failures in a row.
///
/// Life of a request: `addRequest` takes ownership and queues it by due time (equal due times: the
/// one added last first). Every tick of the timer (interval `liveTrackingSendingIntervalMs`) and
/// `processNow` send the next due request; each success or failure sends the next one 10 ms later.
/// A failed request goes back into the queue one interval later until its failed attempts reach
/// its retryCount; then it is dropped, with `requestFinished(true, ...)` when it asked for a result.
/// An answer longer than 64 KiB counts as a failed attempt.
/// When the queue holds more than `liveTrackingSendingQueueSize` requests, the earliest due are
/// dropped without notice (a negative size sets no cap). After three consecutive failures nothing
/// is taken until the next tick, `processNow` or a success.
///
/// Locking: the mutex guards the queue only and is never held while the downloader is called, so
/// no downloader signal is emitted under it. The timer, the current request, the failure count and
/// the downloader belong to the processor's thread (the GUI thread), as does `addRequest`.
class BackgroundNetworkProcessor : public QObject
{
    Q_OBJECT

public:
    /// Created without parent on first use; lives until the end of the process.
    static BackgroundNetworkProcessor *instance();
    ~BackgroundNetworkProcessor() override;

    void addRequest(BackgroundNetworkRequest *request);
    /// Clears the failure pause and sends the next due request.
    void processNow();
    /// Queued requests, the one being sent not included.
    int pendingRequestCount() const;
    /// Stops the timer, clears the failure pause and drops every queued request.
    void clearQueue();

private slots:
    void processNextJob();

private:
    using RequestPointer = QSharedPointer<BackgroundNetworkRequest>;

    explicit BackgroundNetworkProcessor(QObject *parent = nullptr);

    void onTick();
    void onRequestSucceeded(const QByteArray &data);
    void onRequestFailed();
    void scheduleNextJob();
    qint64 sendingIntervalMs() const;
    int queueCap() const;
    void applyTimerInterval();
    RequestPointer takeNextDueRequest();

    mutable QMutex m_mutex;
    QPointer<GlobalSettings> m_settings;
    DataDownloader *m_downloader = nullptr;
    QMultiMap<qint64, RequestPointer> m_queue;
    QTimer m_timer;
    RequestPointer m_current;
    qint64 m_consecutiveFailures = 0;

    static QPointer<BackgroundNetworkProcessor> s_instance;
};

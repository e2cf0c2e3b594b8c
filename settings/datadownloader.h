#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QHttpMultiPart;
class ProgressObject;

/// One HTTP request at a time on the shared network access manager, answered in memory. The
/// manager is asked for at the first request, so a downloader made at start-up creates none.
///
/// Life of a request: set the texts and the time-out, connect `downloadFinished` (success) and
/// `canceled` (every other end), then call one of the send operations. The downloader optionally
/// asks QML for a progress dialog (`progressMessage` not empty) and an error message
/// (`errorMessage` not empty); it never shows anything itself. Every request ends with exactly one
/// of `downloadFinished` or `canceled`; an HTTP or network error also emits `downloadError` just
/// before `canceled`. The time-out counts inactivity: it restarts with every received block and
/// every upload progress, so a transfer that stalls times out; the deadline (`deadlineMs`) counts
/// from the start and ends a request that is still running then, also one that keeps moving a
/// byte at a time. The reply holds at most NetworkTransfer::READ_BUFFER_BYTES that were not read
/// yet, so a fast answer never fills memory while the owner's thread is busy.
/// Start the next request only after the previous one ended; a request started earlier is
/// dropped silently. An answer longer than `maxReplyBytes` (when above 0) is cut off: the request
/// ends as after a time-out; so does a successful answer with a content encoding, which the
/// shared manager never asks for. Redirects are followed when they are no less safe (never from
/// https to http); with `sameOriginRedirectsOnly` only those to the same scheme, host and port,
/// and a redirect elsewhere ends the request as a network error: Qt sends the request's headers
/// (and, for 307 and 308, its body) again to the new address, so a request that carries a
/// credential there sets it. Everything runs on the owner's thread.
class DataDownloader : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString errorMessage READ errorMessage WRITE update_errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(QString progressMessage READ progressMessage WRITE update_progressMessage NOTIFY progressMessageChanged)
    Q_PROPERTY(int timeoutMs READ timeoutMs WRITE update_timeoutMs NOTIFY timeoutMsChanged)
    Q_PROPERTY(int deadlineMs READ deadlineMs WRITE update_deadlineMs NOTIFY deadlineMsChanged)
    Q_PROPERTY(bool showUploadProgress READ showUploadProgress WRITE update_showUploadProgress NOTIFY
                   showUploadProgressChanged)
    Q_PROPERTY(qlonglong maxReplyBytes READ maxReplyBytes WRITE update_maxReplyBytes NOTIFY maxReplyBytesChanged)
    Q_PROPERTY(bool sameOriginRedirectsOnly READ sameOriginRedirectsOnly WRITE update_sameOriginRedirectsOnly NOTIFY
                   sameOriginRedirectsOnlyChanged)

public:
    /// The deadline of a request that fetches an answer into memory, unless its owner sets one
    /// that fits its kind better ...
    static constexpr int DEFAULT_DEADLINE_MS = 60 * 1000;
    /// ... such as an upload, which may take minutes on a slow line.
    static constexpr int UPLOAD_DEADLINE_MS = 10 * 60 * 1000;

    explicit DataDownloader(QObject *parent = nullptr);
    ~DataDownloader() override;

    QString errorMessage() const { return m_errorMessage; }
    QString progressMessage() const { return m_progressMessage; }
    /// Inactivity time-out in milliseconds, read when a request starts; 0 or less: none.
    int timeoutMs() const { return m_timeoutMs; }
    /// Overall deadline in milliseconds from the start of a request, read when a request
    /// starts; 0 or less: none. A request still running then ends as after a time-out.
    int deadlineMs() const { return m_deadlineMs; }
    bool showUploadProgress() const { return m_showUploadProgress; }
    /// The longest answer taken, in bytes; 0 or less: no limit.
    qlonglong maxReplyBytes() const { return m_maxReplyBytes; }
    /// Whether redirects are followed only within the request's origin; read when a request
    /// starts. Off by default.
    bool sameOriginRedirectsOnly() const { return m_sameOriginRedirectsOnly; }

    /// Parses the text as a URL in tolerant mode and sends a GET.
    void downloadUrl(const QString &url);
    void sendGetRequest(QNetworkRequest request);
    void sendPostRequest(QNetworkRequest request, const QByteArray &data);
    /// The multi-part body is handed to the reply and dies with it.
    void sendMultiPartRequest(QNetworkRequest request, QHttpMultiPart *multiPart);

    bool isRunning() const { return !m_reply.isNull(); }
    /// Emits `showMessageDialog` ("Error", errorMessage) when errorMessage is set.
    void showErrorMessage();

public slots:
    bool update_errorMessage(const QString &errorMessage);
    bool update_progressMessage(const QString &progressMessage);
    bool update_timeoutMs(int timeoutMs);
    bool update_deadlineMs(int deadlineMs);
    bool update_showUploadProgress(bool showUploadProgress);
    bool update_maxReplyBytes(qlonglong maxReplyBytes);
    bool update_sameOriginRedirectsOnly(bool sameOriginRedirectsOnly);

    /// Ends the running request (or, when idle, only reports the end): closes the progress dialog
    /// and emits `canceled` once.
    void cancelDownload();

signals:
    void errorMessageChanged(QString errorMessage);
    void progressMessageChanged(QString progressMessage);
    void timeoutMsChanged(int timeoutMs);
    void deadlineMsChanged(int deadlineMs);
    void showUploadProgressChanged(bool showUploadProgress);
    void maxReplyBytesChanged(qlonglong maxReplyBytes);
    void sameOriginRedirectsOnlyChanged(bool sameOriginRedirectsOnly);
    void canceled();
    void downloadFinished(QByteArray data);
    void downloadProgress(qlonglong bytesRead, qlonglong totalBytes);
    void downloadError(QNetworkReply::NetworkError errorCode);
    void showMessageDialog(QString title, QString message);
    void showProgressDialog(ProgressObject *info);

private slots:
    void networkReplyFinished();
    void networkReplyError(QNetworkReply::NetworkError error);
    void downloadProgressHandler(qlonglong bytesReceived, qlonglong bytesTotal);
    void uploadProgressHandler(qlonglong bytesSent, qlonglong bytesTotal);
    void readyRead();

private:
    void prepareRequest(QNetworkRequest *request);
    void connectReply(QNetworkReply *reply);
    void restartTimer();
    /// Appends what the reply holds to the answer; false (and the request ended) when the
    /// answer would grow past maxReplyBytes or is encoded.
    bool appendToBuffer(QNetworkReply *reply);
    /// Ends the request as after a time-out, forgetting what was received.
    void refuseReply();
    void onTimeout();
    void openProgressDialog();
    void closeProgressDialog();

    QString m_errorMessage;
    QString m_progressMessage;
    int m_timeoutMs = 5000;
    int m_deadlineMs = DEFAULT_DEADLINE_MS;
    bool m_showUploadProgress = false;
    qlonglong m_maxReplyBytes = 0;
    bool m_sameOriginRedirectsOnly = false;
    QPointer<QNetworkReply> m_reply;
    QPointer<ProgressObject> m_progressObject;
    QByteArray m_buffer;
    QTimer m_timer;
    QTimer m_deadlineTimer;
};

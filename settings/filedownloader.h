#pragma once

#include <QFile>
#include <QFutureWatcher>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "settings/filedownloadinfo.h"
#include "settings/transferstallwatch.h"

class ProgressObject;

/// Downloads a queue of files to disk, one after the other, on the shared network access manager,
/// which is asked for at the first request.
///
/// Life of a download: `addDownload` queues a FileDownloadInfo; the head of the queue is fetched
/// into its target folder (a HEAD request first when a partial file may be resumed), unpacked on
/// the global thread pool when it is a zip archive, reported with `downloadFinished` and removed;
/// then the next one starts. One progress dialog covers the whole queue. The first failure (HTTP
/// or network error, time-out, stall, a file that cannot be written, an archive that yields
/// nothing) or `cancelDownloads` ends the whole queue with one error message (except for a cancel)
/// and exactly one `canceled`. A partial file is deleted then, unless its record allows resuming
/// or a broken-off transfer left it to be continued (below).
///
/// Resuming: a resumable download keeps the validator of the resource's version (its strong ETag,
/// else its Last-Modified) beside the partial file, in "<file>.resume", until the file is complete.
/// A byte range is asked for only when the server offers "Accept-Ranges: bytes" and a validator was
/// kept that the HEAD answer does not contradict, and only with "If-Range" naming it, so that a
/// changed resource comes back whole; the range runs from where the file ends, open-ended. The
/// file continues only on a 206 answer whose Content-Range starts where the file ends, runs to
/// the end of the resource and which names the kept version by its ETag or Last-Modified (a
/// server may ignore "If-Range"); any other 206 answer starts the download again from zero with
/// a request for the whole resource, and a 206 answer to that request fails, as does a part
/// that ends before the end it named. A 200 answer, a server without ranges, a partial file
/// without a validator or longer than the resource restart it from zero (truncated); a 416 answer
/// for a file that is already complete counts as done. An answer with a content encoding (never
/// asked for) fails like an HTTP error.
///
/// A download that asks no resume keeps the validator beside its file as well while the server
/// offers "Accept-Ranges: bytes". When its transfer breaks off (a time-out, the stall rule, a
/// network or HTTP error) the partial file stays with its validator, and the next download of
/// the same name into the same folder continues that file as a resumable one would, under the
/// name it had (also a free name given for an existing file). A cancel, a file that cannot be
/// written and an answer refused for its form still delete it.
///
/// Ends of a transfer: the time-out counts inactivity and restarts with every received block;
/// the stall rule (TransferStallWatch, STALL_WINDOW_MS and STALL_MINIMUM_BYTES) ends every
/// request, HEAD or GET, that received fewer than the minimum over its last window; an overall
/// deadline (`deadlineMs`) only where the owner sets one, counted from the start of a file. Each
/// failure names the file and its cause. A reply holds at most NetworkTransfer::READ_BUFFER_BYTES
/// that were not written yet: a fast answer waits for the writes. An archive of more than
/// MAX_ARCHIVE_FILES files is refused unread, with a message that says so. The destructor waits
/// for running unpackings. Everything but the unpacking runs on the owner's thread.
class FileDownloader : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int timeoutMs READ timeoutMs WRITE update_timeoutMs NOTIFY timeoutMsChanged)
    Q_PROPERTY(int deadlineMs READ deadlineMs WRITE update_deadlineMs NOTIFY deadlineMsChanged)
    Q_PROPERTY(bool silentExtraction READ silentExtraction WRITE update_silentExtraction NOTIFY silentExtractionChanged)

public:
    /// A request that receives fewer than STALL_MINIMUM_BYTES over STALL_WINDOW_MS has stalled.
    static constexpr int STALL_WINDOW_MS = 60 * 1000;
    static constexpr qint64 STALL_MINIMUM_BYTES = 4 * 1024;
    /// The most files an archive that is unpacked may hold: the downloads unpacked here are
    /// elevation archives, one file per tile of one degree.
    static constexpr int MAX_ARCHIVE_FILES = 20000;

    explicit FileDownloader(QObject *parent = nullptr);
    ~FileDownloader() override;

    int timeoutMs() const { return m_timeoutMs; }
    /// Overall deadline of each file in milliseconds, read when the file starts; 0 or less (the
    /// default): none.
    int deadlineMs() const { return m_deadlineMs; }
    /// An archive that yields no file is accepted without an error.
    bool silentExtraction() const { return m_silentExtraction; }

    void addDownload(const FileDownloadInfo &info);
    void addDownloads(const QStringList &urls, const QString &targetPath, bool unzip);
    /// The queued downloads, the current one (also while it is unpacked) included.
    int pendingDownloadCount() const { return m_queue.size(); }
    bool isRunning() const { return !m_reply.isNull(); }

    /// The file name a URL is saved under: its last path component, decoded, made a plain name
    /// (no folder parts, no leading dots, no characters that file systems refuse); never empty.
    static QString fileNameForUrl(const QString &url);

    /// The clock of the stall rule, in milliseconds; empty: the steady clock. For tests.
    void setStallClock(const TransferStallWatch::Clock &clock);

public slots:
    bool update_timeoutMs(int timeoutMs);
    bool update_deadlineMs(int deadlineMs);
    bool update_silentExtraction(bool silentExtraction);
    void cancelDownloads();

signals:
    void timeoutMsChanged(int timeoutMs);
    void deadlineMsChanged(int deadlineMs);
    void silentExtractionChanged(bool silentExtraction);
    void canceled();
    void downloadFinished(QString filename);
    void downloadProgress(qlonglong bytesRead, qlonglong totalBytes);
    void showMessageDialog(QString title, QString message);
    void showProgressDialog(ProgressObject *info);

private slots:
    void downloadNextFile();
    void networkReplyFinishedHead();
    void networkReplyFinished();
    void networkReplyError(QNetworkReply::NetworkError error);
    void downloadProgressHandler(qlonglong bytesReceived, qlonglong bytesTotal);
    void readyRead();

private:
    enum ErrorKind {
        EK_Downloading,
        EK_Extracting,
        EK_Creating,
        EK_TooManyFiles
    };
    /// How the unpacking of an archive ended.
    enum ExtractionResult : int {
        ER_Extracted,   ///< at least one file was written
        ER_Empty,       ///< nothing was written (no file, or refused by the extractor)
        ER_TooManyFiles ///< refused unread: more than MAX_ARCHIVE_FILES files
    };
    enum WriteResult {
        WR_Written, ///< what arrived is in the file (or an error page was dropped)
        WR_Failed,  ///< the error message is shown; the queue must end
        WR_Foreign  ///< the answer does not continue the file; the download must start again
    };

    /// What becomes of the current partial file when the queue ends.
    enum PartialFate {
        PF_KeepIfResumeAsked, ///< kept when the record asks resume (a cancel, a refused answer)
        PF_KeepIfContinuable  ///< also kept when its validator lies beside it (a broken-off transfer)
    };

    void sendGet(qint64 rangeStart);
    /// Starts the time-out and the stall rule of a request just sent.
    void watchRequest();
    void stopWatching();
    void checkStall();
    /// Ends the queue after the transfer broke off, with the message that names the file and
    /// the cause; the partial file stays when it can be continued.
    void failTransfer(const QString &cause);
    void endQueue(PartialFate fate);
    void connectReply(QNetworkReply *reply);
    WriteResult writeAvailable(QNetworkReply *reply);
    void handleWriteResult(WriteResult result);
    void restartFromZero();
    void restartTimer();
    void onTimeout();
    void finishCurrentFile(const QString &path);
    void startExtraction(const QString &path);
    void onExtractionFinished(QFutureWatcher<int> *watcher, int serial, const QString &archivePath);
    void openProgressDialog();
    void closeProgressDialog();
    void showErrorMessage(ErrorKind kind, const QString &text);
    static int extractDownloadedZip(const QString &path);

    int m_timeoutMs = 5000;
    int m_deadlineMs = 0;
    bool m_silentExtraction = false;
    QList<FileDownloadInfo> m_queue;
    bool m_hasCurrent = false; ///< the head is being downloaded or unpacked
    int m_serial = 0;          ///< changes with every cancel; an unpacking of an older serial is stale
    QPointer<QNetworkReply> m_reply;
    bool m_replyIsRanged = false; ///< the running GET asked for a byte range
    bool m_replyChecked = false;  ///< the status of the running GET has been looked at
    qint64 m_rangeStart = 0;
    QByteArray m_validator; ///< the version of the resource the target file holds bytes of
    QFile *m_targetFile = nullptr;
    qint64 m_contentLength = 0;
    QPointer<ProgressObject> m_progressObject;
    QTimer m_timer;
    QTimer m_deadlineTimer;
    TransferStallWatch m_stallWatch{STALL_WINDOW_MS, STALL_MINIMUM_BYTES};
    QTimer m_stallTimer;     ///< looks at the stall rule while no bytes arrive
    qint64 m_replyBytes = 0; ///< received by the running request
    QList<QFutureWatcher<int> *> m_extractionWatchers;
    bool m_destroying = false;
};

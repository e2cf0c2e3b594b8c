#include "settings/filedownloader.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QUrl>
#include <QtConcurrent>

#include "app/progressobject.h"
#include "genericonlinemap/settingslogging.h"
#include "genericonlinemap/sharednetworkaccessmanager.h"
#include "genericonlinemap/utils.h"
#include "maps/zipextractor.h"
#include "platform/file/filewriter.h"
#include "settings/networktransfer.h"
#include "ui/translator.h"

namespace {

const QString FALLBACK_FILE_NAME = QStringLiteral("download");
constexpr int MAX_FILE_NAME_LENGTH = 255;
// The validator of a resumable partial file lives beside it under this suffix.
const QString VALIDATOR_SUFFIX = QStringLiteral(".resume");
constexpr qint64 MAX_VALIDATOR_LENGTH = 1024;

int httpStatus(const QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// The total size from "Content-Range: bytes */N" or "bytes A-B/N"; -1 when unknown.
qint64 contentRangeTotal(const QNetworkReply *reply)
{
    const QByteArray value = reply->rawHeader("Content-Range");
    const int slash = value.lastIndexOf('/');
    bool ok = false;
    const qint64 total = slash < 0 ? -1 : value.mid(slash + 1).trimmed().toLongLong(&ok);
    return ok ? total : -1;
}

// The first byte position from "Content-Range: bytes A-B/N"; -1 when there is none.
qint64 contentRangeStart(const QNetworkReply *reply)
{
    const QByteArray value = reply->rawHeader("Content-Range").trimmed();
    if (!value.toLower().startsWith("bytes "))
        return -1;
    const int dash = value.indexOf('-');
    bool ok = false;
    const qint64 start = dash < 0 ? -1 : value.mid(6, dash - 6).trimmed().toLongLong(&ok);
    return ok && start >= 0 ? start : -1;
}

// Whether "Content-Range: bytes A-B/N" runs to the end of a file of known length N.
bool contentRangeReachesTheEnd(const QNetworkReply *reply)
{
    const QByteArray value = reply->rawHeader("Content-Range").trimmed();
    const int dash = value.indexOf('-');
    const int slash = value.lastIndexOf('/');
    bool ok = false;
    const qint64 last = dash < 0 || slash < dash ? -1 : value.mid(dash + 1, slash - dash - 1).trimmed().toLongLong(&ok);
    const qint64 total = contentRangeTotal(reply);
    return ok && total > 0 && last == total - 1;
}

QByteArray strongETagOf(const QNetworkReply *reply)
{
    const QByteArray etag = reply->rawHeader("ETag").trimmed();
    return etag.startsWith("W/") ? QByteArray() : etag;
}

// What identifies the version of a resource an answer carries: its ETag, unless that is weak
// (a byte range cannot be asked of a weak one), else its Last-Modified; empty without either.
QByteArray validatorOf(const QNetworkReply *reply)
{
    const QByteArray etag = strongETagOf(reply);
    if (!etag.isEmpty())
        return etag;
    return reply->rawHeader("Last-Modified").trimmed();
}

// Whether the answer names the version validator stands for, by its ETag or its Last-Modified.
bool carriesValidator(const QNetworkReply *reply, const QByteArray &validator)
{
    return !validator.isEmpty()
           && (strongETagOf(reply) == validator || reply->rawHeader("Last-Modified").trimmed() == validator);
}

QString validatorPath(const QString &filePath)
{
    return filePath + VALIDATOR_SUFFIX;
}

// The validator kept beside a partial file: one line of printable characters, else empty.
QByteArray readValidator(const QString &filePath)
{
    QFile file(validatorPath(filePath));
    if (!file.open(QIODevice::ReadOnly) || file.size() > MAX_VALIDATOR_LENGTH)
        return QByteArray();
    const QByteArray value = file.readAll().trimmed();
    for (const char c : value) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return QByteArray();
    }
    return value;
}

// Keeps the validator beside the file; an empty one removes what was kept.
void writeValidator(const QString &filePath, const QByteArray &validator)
{
    const QString path = validatorPath(filePath);
    if (validator.isEmpty() || validator.size() > MAX_VALIDATOR_LENGTH) {
        QFile::remove(path);
        return;
    }
    QString error;
    if (!FileWriter::writeFile(path, validator + '\n', &error))
        qCWarning(lcSettings).noquote() << "Error writing file:" << error;
}

// Whether the answer offers byte ranges ("Accept-Ranges: bytes", in any case).
bool offersByteRanges(const QNetworkReply *reply)
{
    return reply->rawHeader("Accept-Ranges").trimmed().toLower() == "bytes";
}

// A partial file that a broken-off download kept to be continued: its validator lies beside it.
bool isKeptPartial(const QString &path)
{
    return QFileInfo(path).isFile() && QFileInfo::exists(validatorPath(path));
}

// Deletes a partial file and the validator kept beside it.
void removePartial(QFile *file)
{
    if (!file->remove())
        qCWarning(lcSettings) << "Error deleting " << file->fileName();
    writeValidator(file->fileName(), QByteArray());
}

QNetworkRequest makeRequest(const QString &url)
{
    QNetworkRequest request(QUrl(url, QUrl::TolerantMode));
    NetworkTransfer::prepareRequest(&request);
    return request;
}

} // namespace

FileDownloader::FileDownloader(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &FileDownloader::onTimeout);
    m_deadlineTimer.setSingleShot(true);
    connect(&m_deadlineTimer, &QTimer::timeout, this, &FileDownloader::onTimeout);
    connect(&m_stallTimer, &QTimer::timeout, this, &FileDownloader::checkStall);
}

FileDownloader::~FileDownloader()
{
    m_destroying = true;
    for (QFutureWatcher<int> *watcher : qAsConst(m_extractionWatchers))
        watcher->waitForFinished();
    m_extractionWatchers.clear();
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->deleteLater();
    }
    // A partial file that cannot be resumed would later pass for a complete one.
    if (m_targetFile) {
        m_targetFile->close();
        if (m_hasCurrent && !m_queue.isEmpty() && !m_queue.first().resume)
            removePartial(m_targetFile);
        delete m_targetFile;
    }
}

bool FileDownloader::update_timeoutMs(int timeoutMs)
{
    if (m_timeoutMs == timeoutMs)
        return false;
    m_timeoutMs = timeoutMs;
    emit timeoutMsChanged(m_timeoutMs);
    return true;
}

bool FileDownloader::update_deadlineMs(int deadlineMs)
{
    if (m_deadlineMs == deadlineMs)
        return false;
    m_deadlineMs = deadlineMs;
    emit deadlineMsChanged(m_deadlineMs);
    return true;
}

bool FileDownloader::update_silentExtraction(bool silentExtraction)
{
    if (m_silentExtraction == silentExtraction)
        return false;
    m_silentExtraction = silentExtraction;
    emit silentExtractionChanged(m_silentExtraction);
    return true;
}

void FileDownloader::setStallClock(const TransferStallWatch::Clock &clock)
{
    m_stallWatch.setClock(clock);
}

QString FileDownloader::fileNameForUrl(const QString &url)
{
    static const QRegularExpression forbidden(QStringLiteral("[\\x00-\\x1f\\\\/:*?\"<>|]+"));
    static const QRegularExpression leadingDotsAndBlanks(QStringLiteral("^[.\\s]+"));
    QString name = QUrl(url, QUrl::TolerantMode).fileName(QUrl::FullyDecoded);
    name.replace(forbidden, QStringLiteral("_"));
    name.remove(leadingDotsAndBlanks);
    name = name.trimmed().left(MAX_FILE_NAME_LENGTH);
    return name.isEmpty() ? FALLBACK_FILE_NAME : name;
}

void FileDownloader::addDownload(const FileDownloadInfo &info)
{
    m_queue.append(info);
    // A running download or unpacking of the head starts the next file itself when it ends.
    if (!m_hasCurrent && !m_reply)
        downloadNextFile();
}

void FileDownloader::addDownloads(const QStringList &urls, const QString &targetPath, bool unzip)
{
    for (const QString &url : urls)
        addDownload(FileDownloadInfo(url, targetPath, unzip, false, 5));
}

void FileDownloader::downloadNextFile()
{
    if (m_queue.isEmpty()) {
        closeProgressDialog();
        return;
    }
    openProgressDialog();

    const FileDownloadInfo &info = m_queue.first();
    m_hasCurrent = true;
    // A deadline only where the owner sets one: a large file on a slow line takes hours, and
    // the stall rule ends a transfer that no longer moves.
    NetworkTransfer::startDeadlineTimer(m_deadlineTimer, m_deadlineMs);
    m_contentLength = 0;
    const QString fileName = fileNameForUrl(info.url);
    if (!info.isValid()) {
        qCWarning(lcSettings) << "Error creating file: no target folder for " << fileName;
        showErrorMessage(EK_Creating, fileName);
        cancelDownloads();
        return;
    }
    const QString plainPath = info.targetPath + QDir::separator() + fileName;
    QDir().mkpath(info.targetPath);

    // The file to continue: the one of the plain name when the record asks resume, else a
    // partial file that a broken-off try kept, under the plain name or a free name given then.
    QString path = plainPath;
    bool continuing = QFileInfo(plainPath).isFile() && (info.resume || isKeptPartial(plainPath));
    if (!continuing && QFileInfo::exists(plainPath)) {
        const QFileInfo nameInfo(fileName);
        path = getUniqueFileName(info.targetPath, nameInfo.completeBaseName(), nameInfo.suffix(), isKeptPartial);
        continuing = isKeptPartial(path);
    }

    if (continuing) {
        m_targetFile = new QFile(path);
        if (!m_targetFile->open(QIODevice::ReadWrite)) {
            delete m_targetFile;
            m_targetFile = nullptr;
            showErrorMessage(EK_Creating, fileName);
            cancelDownloads();
            return;
        }
        m_targetFile->seek(m_targetFile->size());
        m_validator = readValidator(path);
        QNetworkReply *reply = getSharedNetworkAccessManager()->head(makeRequest(info.url));
        m_reply = reply;
        m_replyIsRanged = false;
        watchRequest();
        connect(reply, &QNetworkReply::finished, this, &FileDownloader::networkReplyFinishedHead);
        connect(reply, &QNetworkReply::errorOccurred, this, &FileDownloader::networkReplyError);
        NetworkTransfer::logSslErrors(reply, this);
        return;
    }

    m_validator.clear();
    m_targetFile = new QFile(path);
    if (!m_targetFile->open(QIODevice::ReadWrite | QIODevice::NewOnly)) {
        qCWarning(lcSettings) << "Error creating file: " << path << m_targetFile->errorString();
        delete m_targetFile;
        m_targetFile = nullptr;
        showErrorMessage(EK_Creating, fileName);
        cancelDownloads();
        return;
    }
    sendGet(-1);
}

// Sends the GET of the head record; rangeStart >= 0 asks for the bytes from there on.
void FileDownloader::sendGet(qint64 rangeStart)
{
    QNetworkRequest request = makeRequest(m_queue.first().url);
    m_replyIsRanged = rangeStart >= 0;
    m_rangeStart = qMax<qint64>(0, rangeStart);
    m_replyChecked = false;
    if (m_replyIsRanged) {
        // Open-ended: the rest of the file, whatever its length.
        request.setRawHeader("Range", "bytes=" + QByteArray::number(rangeStart) + '-');
        request.setRawHeader("If-Range", m_validator);
    }
    connectReply(getSharedNetworkAccessManager()->get(request));
    watchRequest();
}

void FileDownloader::connectReply(QNetworkReply *reply)
{
    m_reply = reply;
    NetworkTransfer::limitReadBuffer(reply);
    connect(reply, &QNetworkReply::finished, this, &FileDownloader::networkReplyFinished);
    connect(reply, &QNetworkReply::errorOccurred, this, &FileDownloader::networkReplyError);
    connect(reply, &QNetworkReply::readyRead, this, &FileDownloader::readyRead);
    connect(reply, &QNetworkReply::downloadProgress, this, &FileDownloader::downloadProgressHandler);
    NetworkTransfer::logSslErrors(reply, this);
}

void FileDownloader::restartTimer()
{
    NetworkTransfer::restartInactivityTimer(m_timer, m_timeoutMs);
}

void FileDownloader::watchRequest()
{
    restartTimer();
    m_replyBytes = 0;
    m_stallWatch.start();
    // Looked at on every block that arrives, and on this timer while none does.
    m_stallTimer.start(STALL_WINDOW_MS / 8);
}

void FileDownloader::stopWatching()
{
    m_timer.stop();
    m_stallTimer.stop();
}

void FileDownloader::checkStall()
{
    if (!m_reply || !m_stallWatch.isStalled())
        return;
    qCWarning(lcSettings) << "stalled: fewer than" << m_stallWatch.minimumBytes() << "bytes in"
                          << m_stallWatch.windowMs() << "ms:" << m_reply->url().toDisplayString(QUrl::RemoveQuery);
    failTransfer(Translator::instance()->strFailureStalled());
}

void FileDownloader::networkReplyFinishedHead()
{
    stopWatching();
    QNetworkReply *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply || reply != m_reply || !m_targetFile) {
        if (reply)
            reply->deleteLater();
        qCWarning(lcSettings) << "networkReplyFinishedHead: nullptr";
        return;
    }
    m_reply = nullptr;
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        qCWarning(lcSettings) << "error: " << NetworkTransfer::errorName(reply->error());
        failTransfer(NetworkTransfer::failureReason(reply->error(), httpStatus(reply)));
        return;
    }

    const bool rangesAccepted = offersByteRanges(reply);
    m_contentLength = qMax<qint64>(0, reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    const qint64 size = m_targetFile->size();
    // The partial file belongs to the version of the resource its validator names: a changed
    // version is not continued, and without a validator nothing tells the versions apart.
    const QByteArray current = validatorOf(reply);
    const bool sameVersion = !m_validator.isEmpty() && (current.isEmpty() || current == m_validator);
    if (rangesAccepted && sameVersion && size > 0 && (m_contentLength == 0 || size <= m_contentLength)) {
        m_targetFile->seek(size);
        sendGet(size);
        return;
    }
    // No ranges, another or an unknown version, or a partial file longer than the resource:
    // start again from zero.
    m_targetFile->resize(0);
    m_targetFile->seek(0);
    sendGet(-1);
}

void FileDownloader::readyRead()
{
    if (!m_reply || !m_targetFile) {
        qCWarning(lcSettings) << "readyRead: nullptr";
        cancelDownloads();
        return;
    }
    restartTimer();
    m_replyBytes += m_reply->bytesAvailable();
    const WriteResult result = writeAvailable(m_reply);
    if (result != WR_Written) {
        handleWriteResult(result);
        return;
    }
    m_stallWatch.setReceived(m_replyBytes);
    checkStall();
}

void FileDownloader::handleWriteResult(WriteResult result)
{
    if (result == WR_Failed)
        cancelDownloads();
    else if (result == WR_Foreign)
        restartFromZero();
}

// Starts the current file again from its first byte, with a request for the whole resource.
void FileDownloader::restartFromZero()
{
    if (m_reply)
        NetworkTransfer::dropReply(m_reply, this);
    m_validator.clear();
    m_targetFile->resize(0);
    m_targetFile->seek(0);
    m_contentLength = 0;
    sendGet(-1);
}

// Writes what the reply holds into the target file; an error page is read and dropped. The first
// block of a ranged request that the server answered in full (200) restarts the file from zero;
// a 206 answer that does not continue the file (another start, another or no version) restarts
// the download instead. An encoded answer fails.
FileDownloader::WriteResult FileDownloader::writeAvailable(QNetworkReply *reply)
{
    const int status = httpStatus(reply);
    if (status < 200 || status >= 300) {
        reply->readAll();
        return WR_Written;
    }
    if (!m_replyChecked) {
        m_replyChecked = true;
        if (hasContentEncoding(reply)) {
            qCWarning(lcSettings) << "Answer with content encoding" << reply->rawHeader("Content-Encoding")
                                  << "refused:" << m_targetFile->fileName();
            showErrorMessage(EK_Downloading, QFileInfo(*m_targetFile).fileName());
            return WR_Failed;
        }
        // A part that was not asked for would pass for the whole file.
        if (!m_replyIsRanged && status == 206) {
            qCWarning(lcSettings) << "Partial answer to a request for the whole file refused:"
                                  << reply->rawHeader("Content-Range") << m_targetFile->fileName();
            showErrorMessage(EK_Downloading, QFileInfo(*m_targetFile).fileName());
            return WR_Failed;
        }
        if (m_replyIsRanged && status == 206
            && (contentRangeStart(reply) != m_rangeStart || !contentRangeReachesTheEnd(reply)
                || !carriesValidator(reply, m_validator))) {
            qCInfo(lcSettings) << "Range answer does not continue the file to its end, restarting: "
                               << m_targetFile->fileName();
            return WR_Foreign;
        }
        if (m_replyIsRanged && status != 206) {
            qCInfo(lcSettings) << "Range not honoured, restarting: " << m_targetFile->fileName();
            m_targetFile->resize(0);
            m_targetFile->seek(0);
        }
        // A file written from its start is kept with the version it belongs to, for a resume;
        // a download that asks none keeps it where the server offers ranges, so that a broken-off
        // transfer can be continued.
        if (status != 206) {
            m_validator = validatorOf(reply);
            const bool keep = m_queue.first().resume || offersByteRanges(reply);
            writeValidator(m_targetFile->fileName(), keep ? m_validator : QByteArray());
        }
    }
    const QByteArray data = reply->readAll();
    if (m_targetFile->write(data) == data.size())
        return WR_Written;
    qCWarning(lcSettings) << "Error writing file: " << m_targetFile->fileName() << m_targetFile->errorString();
    showErrorMessage(EK_Creating, QFileInfo(*m_targetFile).fileName());
    return WR_Failed;
}

void FileDownloader::downloadProgressHandler(qlonglong bytesReceived, qlonglong bytesTotal)
{
    if (m_progressObject) {
        const QString size = NetworkTransfer::progressSizeText(bytesReceived, bytesTotal);
        m_progressObject->update_message(Translator::instance()->strDownloadingFile().arg(size));
    }
    emit downloadProgress(bytesReceived, bytesTotal);
}

void FileDownloader::networkReplyError(QNetworkReply::NetworkError error)
{
    // The outcome is handled once, when the reply finishes.
    qCDebug(lcSettings) << "networkReplyError:" << NetworkTransfer::errorName(error);
}

void FileDownloader::networkReplyFinished()
{
    stopWatching();
    QNetworkReply *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply || reply != m_reply || !m_targetFile) {
        if (reply)
            reply->deleteLater();
        qCWarning(lcSettings) << "networkReplyFinished: nullptr";
        return;
    }
    m_reply = nullptr;
    reply->deleteLater();
    const int status = httpStatus(reply);
    const QString fileName = QFileInfo(*m_targetFile).fileName();

    if (m_replyIsRanged && status == 416) {
        const qint64 total = contentRangeTotal(reply);
        const qint64 size = m_targetFile->size();
        if (total == size || (total < 0 && m_contentLength > 0 && m_contentLength == size)) {
            qCInfo(lcSettings) << "File already complete: " << m_targetFile->fileName();
        } else if (total >= 0 && total < size) {
            restartFromZero();
            return;
        } else {
            qCWarning(lcSettings) << "error: range not satisfiable " << total << size;
            showErrorMessage(EK_Downloading, fileName);
            cancelDownloads();
            return;
        }
    } else if (reply->error() != QNetworkReply::NoError) {
        qCWarning(lcSettings) << "error: " << NetworkTransfer::errorName(reply->error()) << status;
        failTransfer(NetworkTransfer::failureReason(reply->error(), status));
        return;
    } else {
        const WriteResult result = writeAvailable(reply);
        if (result != WR_Written) {
            handleWriteResult(result);
            return;
        }
        // The part ended before the end its Content-Range named.
        if (status == 206 && m_targetFile->size() != contentRangeTotal(reply)) {
            qCWarning(lcSettings) << "error: range answer ended early " << m_targetFile->size()
                                  << contentRangeTotal(reply);
            showErrorMessage(EK_Downloading, fileName);
            cancelDownloads();
            return;
        }
    }

    const QString path = m_targetFile->fileName();
    // The last bytes wait in the file's buffer: a full disk refuses them only now.
    if (!m_targetFile->flush()) {
        qCWarning(lcSettings) << "Error writing file: " << path << m_targetFile->errorString();
        showErrorMessage(EK_Creating, fileName);
        cancelDownloads();
        return;
    }
    m_targetFile->close();
    delete m_targetFile;
    m_targetFile = nullptr;
    writeValidator(path, QByteArray());
    if (m_queue.first().unzip)
        startExtraction(path);
    else
        finishCurrentFile(path);
}

void FileDownloader::finishCurrentFile(const QString &path)
{
    m_deadlineTimer.stop();
    m_stallTimer.stop();
    m_hasCurrent = false;
    m_queue.removeFirst();
    emit downloadFinished(path);
    downloadNextFile();
}

void FileDownloader::startExtraction(const QString &path)
{
    if (m_progressObject) {
        Translator *translator = Translator::instance();
        m_progressObject->update_cancelable(false);
        m_progressObject->update_title(translator->strExtracting());
        m_progressObject->update_message(translator->strExtractingFile().arg(QFileInfo(path).fileName()));
    }
    auto *watcher = new QFutureWatcher<int>(this);
    const int serial = m_serial;
    connect(watcher, &QFutureWatcher<int>::finished, this,
            [this, watcher, serial, path] { onExtractionFinished(watcher, serial, path); });
    m_extractionWatchers.append(watcher);
    watcher->setFuture(QtConcurrent::run(&FileDownloader::extractDownloadedZip, path));
}

// On a pool thread: touches no member. An archive of more than MAX_ARCHIVE_FILES files is
// refused before anything is written.
int FileDownloader::extractDownloadedZip(const QString &path)
{
    ExtractionResult result = ER_Empty;
    const qint64 files = ZipExtractor::countFiles(path);
    if (files > MAX_ARCHIVE_FILES) {
        qCWarning(lcSettings) << "Archive refused, it holds" << files << "files, more than" << MAX_ARCHIVE_FILES << ":"
                              << path;
        result = ER_TooManyFiles;
    } else if (!ZipExtractor::extractZip(path, QFileInfo(path).absolutePath(), {}, false, true, 0, true, nullptr)
                    .isEmpty()) {
        result = ER_Extracted;
    }
    if (!QFile::remove(path))
        qCWarning(lcSettings) << "Error deleting zip: " << path;
    return result;
}

void FileDownloader::onExtractionFinished(QFutureWatcher<int> *watcher, int serial, const QString &archivePath)
{
    if (m_destroying)
        return;
    const int result = watcher->result();
    m_extractionWatchers.removeAll(watcher);
    watcher->deleteLater();
    // A cancel during the unpacking has dropped the record this unpacking belongs to.
    if (serial != m_serial)
        return;
    if (result == ER_TooManyFiles || (result != ER_Extracted && !m_silentExtraction)) {
        showErrorMessage(result == ER_TooManyFiles ? EK_TooManyFiles : EK_Extracting,
                         QFileInfo(archivePath).fileName());
        cancelDownloads();
        return;
    }
    finishCurrentFile(archivePath);
}

void FileDownloader::cancelDownloads()
{
    endQueue(PF_KeepIfResumeAsked);
}

void FileDownloader::endQueue(PartialFate fate)
{
    stopWatching();
    m_deadlineTimer.stop();
    closeProgressDialog();
    if (m_reply)
        NetworkTransfer::dropReply(m_reply, this);
    if (m_targetFile) {
        m_targetFile->close();
        const bool current = m_hasCurrent && !m_queue.isEmpty();
        const bool keep = current
                          && (m_queue.first().resume
                              || (fate == PF_KeepIfContinuable && m_targetFile->size() > 0
                                  && isKeptPartial(m_targetFile->fileName())));
        if (!keep)
            removePartial(m_targetFile);
        delete m_targetFile;
        m_targetFile = nullptr;
    }
    m_hasCurrent = false;
    ++m_serial;
    m_queue.clear();
    emit canceled();
}

void FileDownloader::onTimeout()
{
    if (!m_reply)
        return;
    qCWarning(lcSettings) << "timeout: " << m_reply->url().toDisplayString(QUrl::RemoveQuery);
    failTransfer(Translator::instance()->strFailureTimeout());
}

void FileDownloader::failTransfer(const QString &cause)
{
    const QString fileName = m_targetFile ? QFileInfo(*m_targetFile).fileName() : fileNameForUrl(m_queue.value(0).url);
    emit showMessageDialog(Translator::instance()->strError(),
                           Translator::instance()->strErrorDownloadingFileCause().arg(fileName, cause));
    endQueue(PF_KeepIfContinuable);
}

void FileDownloader::showErrorMessage(ErrorKind kind, const QString &text)
{
    Translator *translator = Translator::instance();
    QString message;
    switch (kind) {
    case EK_Downloading:
        message = translator->strErrorDownloadingFile();
        break;
    case EK_Extracting:
        message = translator->strErrorExtractingFile();
        break;
    case EK_Creating:
        message = translator->strErrorCreatingFile();
        break;
    case EK_TooManyFiles:
        message = translator->strErrorTooManyFiles().arg(text).arg(MAX_ARCHIVE_FILES);
        break;
    }
    if (!text.isEmpty() && kind != EK_TooManyFiles)
        message = message.arg(text);
    emit showMessageDialog(translator->strError(), message);
}

void FileDownloader::openProgressDialog()
{
    Translator *translator = Translator::instance();
    if (m_progressObject) {
        m_progressObject->update_title(translator->strDownloading());
        m_progressObject->update_cancelable(true);
        return;
    }
    m_progressObject = new ProgressObject(translator->strDownloading(), QString(), this);
    m_progressObject->update_cancelable(true);
    connect(m_progressObject, &ProgressObject::cancel, this, &FileDownloader::cancelDownloads);
    emit showProgressDialog(m_progressObject);
}

void FileDownloader::closeProgressDialog()
{
    NetworkTransfer::closeProgressDialog(m_progressObject);
}

#include "moc_filedownloader.cpp"

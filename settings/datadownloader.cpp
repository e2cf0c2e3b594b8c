#include "settings/datadownloader.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QUrl>

#include "app/progressobject.h"
#include "genericonlinemap/settingslogging.h"
#include "genericonlinemap/sharednetworkaccessmanager.h"
#include "settings/networktransfer.h"
#include "ui/translator.h"

DataDownloader::DataDownloader(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &DataDownloader::onTimeout);
    m_deadlineTimer.setSingleShot(true);
    connect(&m_deadlineTimer, &QTimer::timeout, this, &DataDownloader::onTimeout);
}

DataDownloader::~DataDownloader()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->deleteLater();
    }
}

bool DataDownloader::update_errorMessage(const QString &errorMessage)
{
    if (m_errorMessage == errorMessage)
        return false;
    m_errorMessage = errorMessage;
    emit errorMessageChanged(m_errorMessage);
    return true;
}

bool DataDownloader::update_progressMessage(const QString &progressMessage)
{
    if (m_progressMessage == progressMessage)
        return false;
    m_progressMessage = progressMessage;
    emit progressMessageChanged(m_progressMessage);
    return true;
}

bool DataDownloader::update_timeoutMs(int timeoutMs)
{
    if (m_timeoutMs == timeoutMs)
        return false;
    m_timeoutMs = timeoutMs;
    emit timeoutMsChanged(m_timeoutMs);
    return true;
}

bool DataDownloader::update_deadlineMs(int deadlineMs)
{
    if (m_deadlineMs == deadlineMs)
        return false;
    m_deadlineMs = deadlineMs;
    emit deadlineMsChanged(m_deadlineMs);
    return true;
}

bool DataDownloader::update_showUploadProgress(bool showUploadProgress)
{
    if (m_showUploadProgress == showUploadProgress)
        return false;
    m_showUploadProgress = showUploadProgress;
    emit showUploadProgressChanged(m_showUploadProgress);
    return true;
}

bool DataDownloader::update_maxReplyBytes(qlonglong maxReplyBytes)
{
    if (m_maxReplyBytes == maxReplyBytes)
        return false;
    m_maxReplyBytes = maxReplyBytes;
    emit maxReplyBytesChanged(m_maxReplyBytes);
    return true;
}

bool DataDownloader::update_sameOriginRedirectsOnly(bool sameOriginRedirectsOnly)
{
    if (m_sameOriginRedirectsOnly == sameOriginRedirectsOnly)
        return false;
    m_sameOriginRedirectsOnly = sameOriginRedirectsOnly;
    emit sameOriginRedirectsOnlyChanged(m_sameOriginRedirectsOnly);
    return true;
}

void DataDownloader::downloadUrl(const QString &url)
{
    sendGetRequest(QNetworkRequest(QUrl(url, QUrl::TolerantMode)));
}

void DataDownloader::sendGetRequest(QNetworkRequest request)
{
    prepareRequest(&request);
    connectReply(getSharedNetworkAccessManager()->get(request));
}

void DataDownloader::sendPostRequest(QNetworkRequest request, const QByteArray &data)
{
    prepareRequest(&request);
    connectReply(getSharedNetworkAccessManager()->post(request, data));
}

void DataDownloader::sendMultiPartRequest(QNetworkRequest request, QHttpMultiPart *multiPart)
{
    prepareRequest(&request);
    QNetworkReply *reply = getSharedNetworkAccessManager()->post(request, multiPart);
    multiPart->setParent(reply);
    connectReply(reply);
}

// The common start of every request; the reply is sent right after it.
void DataDownloader::prepareRequest(QNetworkRequest *request)
{
    if (m_reply) {
        qCWarning(lcSettings) << "DataDownloader: a new request replaces the running one:"
                              << m_reply->url().toDisplayString(QUrl::RemoveQuery);
        NetworkTransfer::dropReply(m_reply, this);
    }
    m_buffer.clear();
    openProgressDialog();
    NetworkTransfer::prepareRequest(request);
    if (m_sameOriginRedirectsOnly)
        request->setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    restartTimer();
    NetworkTransfer::startDeadlineTimer(m_deadlineTimer, m_deadlineMs);
}

void DataDownloader::connectReply(QNetworkReply *reply)
{
    m_reply = reply;
    NetworkTransfer::limitReadBuffer(reply);
    connect(reply, &QNetworkReply::finished, this, &DataDownloader::networkReplyFinished);
    connect(reply, &QNetworkReply::errorOccurred, this, &DataDownloader::networkReplyError);
    connect(reply, &QNetworkReply::readyRead, this, &DataDownloader::readyRead);
    connect(reply, &QNetworkReply::downloadProgress, this, &DataDownloader::downloadProgressHandler);
    connect(reply, &QNetworkReply::uploadProgress, this, &DataDownloader::uploadProgressHandler);
    NetworkTransfer::logSslErrors(reply, this);
}

void DataDownloader::restartTimer()
{
    NetworkTransfer::restartInactivityTimer(m_timer, m_timeoutMs);
}

void DataDownloader::readyRead()
{
    if (!m_reply) {
        qCWarning(lcSettings) << "readyRead: nullptr";
        cancelDownload();
        return;
    }
    restartTimer();
    appendToBuffer(m_reply);
}

bool DataDownloader::appendToBuffer(QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 200 && status <= 299 && hasContentEncoding(reply)) {
        qCWarning(lcSettings) << "reply with content encoding" << reply->rawHeader("Content-Encoding")
                              << "refused:" << reply->url().toDisplayString(QUrl::RemoveQuery);
        refuseReply();
        return false;
    }
    const QByteArray data = reply->readAll();
    if (m_maxReplyBytes > 0 && m_buffer.size() + qlonglong(data.size()) > m_maxReplyBytes) {
        qCWarning(lcSettings) << "reply too large: " << reply->url().toDisplayString(QUrl::RemoveQuery);
        refuseReply();
        return false;
    }
    m_buffer += data;
    return true;
}

void DataDownloader::refuseReply()
{
    m_buffer.clear();
    showErrorMessage();
    cancelDownload();
}

void DataDownloader::downloadProgressHandler(qlonglong bytesReceived, qlonglong bytesTotal)
{
    emit downloadProgress(bytesReceived, bytesTotal);
}

void DataDownloader::uploadProgressHandler(qlonglong bytesSent, qlonglong bytesTotal)
{
    if (!m_reply)
        return;
    if (bytesSent > 0)
        restartTimer();
    if (!m_showUploadProgress || !m_progressObject)
        return;
    const QString size = NetworkTransfer::progressSizeText(bytesSent, bytesTotal);
    m_progressObject->update_message(Translator::instance()->strUploadingData().arg(size));
}

void DataDownloader::networkReplyError(QNetworkReply::NetworkError error)
{
    // The outcome is handled once, when the reply finishes.
    qCDebug(lcSettings) << "networkReplyError:" << NetworkTransfer::errorName(error);
}

void DataDownloader::networkReplyFinished()
{
    QNetworkReply *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply || reply != m_reply) {
        if (reply)
            reply->deleteLater();
        return;
    }
    m_timer.stop();
    m_deadlineTimer.stop();
    m_reply = nullptr;
    reply->deleteLater();

    const QNetworkReply::NetworkError error = reply->error();
    if (error == QNetworkReply::NoError) {
        if (!appendToBuffer(reply))
            return;
        closeProgressDialog();
        emit downloadFinished(m_buffer);
        return;
    }
    qCWarning(lcSettings) << "error: " << NetworkTransfer::errorName(error)
                          << reply->url().toDisplayString(QUrl::RemoveQuery);
    if (error != QNetworkReply::OperationCanceledError) {
        showErrorMessage();
        emit downloadError(error);
    }
    closeProgressDialog();
    emit canceled();
}

void DataDownloader::cancelDownload()
{
    m_timer.stop();
    m_deadlineTimer.stop();
    closeProgressDialog();
    if (m_reply)
        NetworkTransfer::dropReply(m_reply, this);
    emit canceled();
}

void DataDownloader::onTimeout()
{
    if (!m_reply)
        return;
    qCWarning(lcSettings) << "timeout: " << m_reply->url().toDisplayString(QUrl::RemoveQuery);
    showErrorMessage();
    cancelDownload();
}

void DataDownloader::showErrorMessage()
{
    if (!m_errorMessage.isEmpty())
        emit showMessageDialog(Translator::instance()->strError(), m_errorMessage);
}

void DataDownloader::openProgressDialog()
{
    if (m_progressObject || m_progressMessage.isEmpty())
        return;
    Translator *translator = Translator::instance();
    m_progressObject = new ProgressObject(translator->strDownloading(), m_progressMessage, this);
    if (m_showUploadProgress)
        m_progressObject->update_title(translator->strUploading());
    m_progressObject->update_cancelable(true);
    connect(m_progressObject, &ProgressObject::cancel, this, &DataDownloader::cancelDownload);
    emit showProgressDialog(m_progressObject);
}

void DataDownloader::closeProgressDialog()
{
    NetworkTransfer::closeProgressDialog(m_progressObject);
}

#include "moc_datadownloader.cpp"

#include "genericonlinemap/qgeomapreplygenericonlinemap.h"

#include <QNetworkAccessManager>

#include "genericonlinemap/maprequestqueue.h"
#include "genericonlinemap/sharednetworkaccessmanager.h"
#include "genericonlinemap/tilepluginlogging.h"
#include "platform/location/geotileimagedecoder.h"

namespace {

// A status that asking again will not change: the tile is not there or not for us.
bool isMissingTile(int status)
{
    return status >= 400 && status <= 499 && status != 408 && status != 429;
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

int effectivePort(const QUrl &url)
{
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
           && effectivePort(a) == effectivePort(b);
}

} // namespace

QGeoMapReplyGenericOnlineMap::QGeoMapReplyGenericOnlineMap(MapRequestQueue *queue, QNetworkReply *reply,
                                                           const GeoTileSpec &spec, QObject *parent)
    : GeoTiledMapReply(spec, parent)
    , m_queue(queue)
{
    if (!reply) {
        setFinished(true);
        return;
    }
    if (m_queue)
        m_queue->addRequest(this);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this]() {
        const QString url = m_reply ? m_reply->url().toString() : QString();
        m_networkError = QNetworkReply::TimeoutError;
        fail(RE_CommunicationError, QStringLiteral("Tile request exceeded its deadline: %1").arg(url));
    });
    attach(reply);
}

QGeoMapReplyGenericOnlineMap::~QGeoMapReplyGenericOnlineMap()
{
    removeFromQueue();
    releaseNetworkReply();
}

void QGeoMapReplyGenericOnlineMap::attach(QNetworkReply *reply)
{
    m_reply = reply;
    m_body.clear();
    reply->setReadBufferSize(READ_BUFFER_BYTES);
    connect(reply, &QNetworkReply::finished, this, &QGeoMapReplyGenericOnlineMap::networkReplyFinished);
    connect(reply, &QNetworkReply::errorOccurred, this, &QGeoMapReplyGenericOnlineMap::networkReplyError);
    connect(reply, &QNetworkReply::metaDataChanged, this, &QGeoMapReplyGenericOnlineMap::checkHead);
    connect(reply, &QIODevice::readyRead, this, &QGeoMapReplyGenericOnlineMap::readBody);
    // A transfer deleted by someone else before it finished would leave this reply
    // unanswered for ever: answer it as failed.
    connect(reply, &QObject::destroyed, this, [this]() {
        if (isFinished())
            return;
        m_deadline.stop();
        setError(RE_CommunicationError, QStringLiteral("Network reply deleted before it finished"));
        removeFromQueue();
        setFinished(true);
    });
    if (reply->isFinished())
        QMetaObject::invokeMethod(this, &QGeoMapReplyGenericOnlineMap::networkReplyFinished, Qt::QueuedConnection);
}

void QGeoMapReplyGenericOnlineMap::followRedirects(const QList<QByteArray> &customHeaders)
{
    m_followRedirects = true;
    m_customHeaders = customHeaders;
}

void QGeoMapReplyGenericOnlineMap::setDeadline(int milliseconds)
{
    if (milliseconds <= 0 || isFinished()) {
        m_deadline.stop();
        return;
    }
    m_deadline.start(milliseconds);
}

void QGeoMapReplyGenericOnlineMap::abort()
{
    if (!m_reply || isFinished())
        return;
    m_abortRequested = true;
    m_reply->abort();
}

void QGeoMapReplyGenericOnlineMap::networkReplyError(QNetworkReply::NetworkError error)
{
    if (!m_reply || error == QNetworkReply::OperationCanceledError)
        return;
    qCDebug(lcTilePlugin).noquote() << "tile" << tileSpec().toString() << ":" << m_reply->errorString();
}

void QGeoMapReplyGenericOnlineMap::checkHead()
{
    if (!m_reply || isFinished())
        return;
    qint64 headBytes = 0;
    for (const QNetworkReply::RawHeaderPair &field : m_reply->rawHeaderPairs())
        headBytes += field.first.size() + field.second.size();
    if (headBytes > MAX_HEAD_BYTES) {
        fail(RE_UnknownError, QStringLiteral("Tile answer with a head of %1 bytes, more than %2 bytes: %3")
                                  .arg(headBytes)
                                  .arg(MAX_HEAD_BYTES)
                                  .arg(m_reply->url().toString()));
        return;
    }
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 200 && status <= 299 && hasContentEncoding(m_reply)) {
        fail(RE_UnknownError,
             QStringLiteral("Tile sent with content encoding %1, which was not asked for: %2")
                 .arg(QString::fromLatin1(m_reply->rawHeader("Content-Encoding")), m_reply->url().toString()));
        return;
    }
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > MAX_TILE_BYTES) {
        fail(RE_UnknownError, QStringLiteral("Tile of %1 bytes is larger than %2 bytes: %3")
                                  .arg(length.toLongLong())
                                  .arg(MAX_TILE_BYTES)
                                  .arg(m_reply->url().toString()));
    }
}

void QGeoMapReplyGenericOnlineMap::readBody()
{
    if (!m_reply || isFinished())
        return;
    // Taken as it comes, so the transfer never holds more than the limit. Only what is
    // there is read: read(n) would allocate n bytes first.
    const qint64 wanted = qMin(m_reply->bytesAvailable(), MAX_TILE_BYTES + 1 - m_body.size());
    if (wanted > 0)
        m_body += m_reply->read(wanted);
    if (m_body.size() > MAX_TILE_BYTES || m_reply->bytesAvailable() > 0) {
        fail(RE_UnknownError,
             QStringLiteral("Tile larger than %1 bytes: %2").arg(MAX_TILE_BYTES).arg(m_reply->url().toString()));
    }
}

void QGeoMapReplyGenericOnlineMap::networkReplyFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply || isFinished())
        return;

    const QNetworkReply::NetworkError error = reply->error();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    m_networkError = error;
    m_httpStatus = status;
    if (error == QNetworkReply::OperationCanceledError && m_abortRequested) {
        // Cancelled because the tile is no longer wanted: no data, no error.
    } else if (error == QNetworkReply::OperationCanceledError) {
        m_networkError = QNetworkReply::TimeoutError;
        setError(RE_CommunicationError, QStringLiteral("Tile request timed out: %1").arg(reply->url().toString()));
    } else if (isRedirect(status) && m_followRedirects) {
        if (followRedirect(reply, status))
            return;
    } else if (isMissingTile(status)) {
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        setError(RE_UnknownError,
                 QStringLiteral("HTTP status %1 %2 for %3").arg(status).arg(reason, reply->url().toString()));
    } else if (error != QNetworkReply::NoError) {
        setError(RE_CommunicationError, reply->errorString());
    } else if (status != 0 && (status < 200 || status > 299)) {
        setError(RE_CommunicationError,
                 QStringLiteral("HTTP status %1 for %2").arg(status).arg(reply->url().toString()));
    } else {
        checkHead();
        if (!isFinished())
            readBody();
        if (isFinished())
            return;
        const QByteArray format = GeoTileImageDecoder::formatOf(m_body);
        if (!m_body.isEmpty() && format.isEmpty()) {
            const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
            m_networkError = QNetworkReply::UnknownContentError;
            setError(RE_ParseError,
                     QStringLiteral("Tile data is no image (%1) from %2")
                         .arg(type.isEmpty() ? QStringLiteral("unknown type") : type, reply->url().toString()));
        } else {
            setMapImageData(m_body);
            setMapImageFormat(QString::fromLatin1(format));
        }
    }
    m_body.clear();
    m_deadline.stop();
    removeFromQueue();
    releaseNetworkReply();
    setFinished(true);
}

bool QGeoMapReplyGenericOnlineMap::followRedirect(QNetworkReply *reply, int status)
{
    const QUrl from = reply->url();
    const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (!target.isValid() || target.isEmpty()) {
        setError(RE_CommunicationError,
                 QStringLiteral("HTTP status %1 without a target for %2").arg(status).arg(from.toString()));
        return false;
    }
    const QUrl to = from.resolved(target);
    if (m_redirects >= MAX_REDIRECTS) {
        setError(RE_CommunicationError, QStringLiteral("Too many redirects for %1").arg(from.toString()));
        return false;
    }
    const bool toHttp = to.scheme() == QLatin1String("http");
    if ((!toHttp && to.scheme() != QLatin1String("https")) || (toHttp && from.scheme() == QLatin1String("https"))) {
        setError(RE_CommunicationError,
                 QStringLiteral("Refused redirect from %1 to %2").arg(from.toString(), to.toString()));
        return false;
    }
    ++m_redirects;
    QNetworkRequest request = reply->request();
    request.setUrl(to);
    if (!sameOrigin(from, to)) {
        // The map's own headers (keys, credentials) are meant for its server only.
        for (const QByteArray &name : qAsConst(m_customHeaders))
            request.setRawHeader(name, QByteArray());
    }
    releaseNetworkReply();
    attach(getOriginNetworkAccessManager(to)->get(request));
    return true;
}

void QGeoMapReplyGenericOnlineMap::fail(Error error, const QString &errorString)
{
    if (isFinished())
        return;
    m_deadline.stop();
    m_body.clear();
    setError(error, errorString);
    removeFromQueue();
    releaseNetworkReply();
    setFinished(true);
}

void QGeoMapReplyGenericOnlineMap::releaseNetworkReply()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    if (!reply->isFinished())
        reply->abort();
    reply->deleteLater();
}

void QGeoMapReplyGenericOnlineMap::removeFromQueue()
{
    if (m_queue)
        m_queue->removeRequest(this);
}

#include "moc_qgeomapreplygenericonlinemap.cpp"

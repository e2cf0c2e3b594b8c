#include "genericonlinemap/qgeomapreplygenericonlinemap.h"

#include <QBuffer>
#include <QImageReader>

#include "genericonlinemap/maprequestqueue.h"
#include "genericonlinemap/tilepluginlogging.h"

namespace {

bool isImage(const QByteArray &body)
{
    QBuffer buffer;
    buffer.setData(body);
    buffer.open(QIODevice::ReadOnly);
    return !QImageReader::imageFormat(&buffer).isEmpty();
}

} // namespace

QGeoMapReplyGenericOnlineMap::QGeoMapReplyGenericOnlineMap(MapRequestQueue *queue, QNetworkReply *reply,
                                                           const GeoTileSpec &spec, QObject *parent)
    : GeoTiledMapReply(spec, parent), m_queue(queue), m_reply(reply)
{
    if (!reply) {
        setFinished(true);
        return;
    }
    if (m_queue)
        m_queue->addRequest(this);
    connect(reply, &QNetworkReply::finished, this, &QGeoMapReplyGenericOnlineMap::networkReplyFinished);
    connect(reply, &QNetworkReply::errorOccurred, this, &QGeoMapReplyGenericOnlineMap::networkReplyError);
    // A transfer deleted by someone else before it finished would leave this reply
    // unanswered for ever: answer it as failed.
    connect(reply, &QObject::destroyed, this, [this]() {
        if (isFinished())
            return;
        setError(RE_CommunicationError, QStringLiteral("Network reply deleted before it finished"));
        removeFromQueue();
        setFinished(true);
    });
    if (reply->isFinished())
        QMetaObject::invokeMethod(this, &QGeoMapReplyGenericOnlineMap::networkReplyFinished, Qt::QueuedConnection);
}

QGeoMapReplyGenericOnlineMap::~QGeoMapReplyGenericOnlineMap()
{
    removeFromQueue();
    releaseNetworkReply();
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

void QGeoMapReplyGenericOnlineMap::networkReplyFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply || isFinished())
        return;

    const QNetworkReply::NetworkError error = reply->error();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (error == QNetworkReply::OperationCanceledError && m_abortRequested) {
        // Cancelled because the tile is no longer wanted: no data, no error.
    } else if (error == QNetworkReply::OperationCanceledError) {
        setError(RE_CommunicationError, QStringLiteral("Tile request timed out: %1").arg(reply->url().toString()));
    } else if (error != QNetworkReply::NoError) {
        setError(RE_CommunicationError, reply->errorString());
    } else if (status != 0 && (status < 200 || status > 299)) {
        setError(RE_CommunicationError, QStringLiteral("HTTP status %1 for %2").arg(status).arg(reply->url().toString()));
    } else {
        const QByteArray body = reply->readAll();
        if (!body.isEmpty() && !isImage(body)) {
            const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
            setError(RE_ParseError, QStringLiteral("Tile data is no image (%1) from %2")
                                        .arg(type.isEmpty() ? QStringLiteral("unknown type") : type,
                                             reply->url().toString()));
        } else {
            setMapImageData(body);
        }
    }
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
    reply->deleteLater();
}

void QGeoMapReplyGenericOnlineMap::removeFromQueue()
{
    if (m_queue)
        m_queue->removeRequest(this);
}

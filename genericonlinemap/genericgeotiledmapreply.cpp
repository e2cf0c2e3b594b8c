#include "genericonlinemap/genericgeotiledmapreply.h"

#include "genericonlinemap/maprequestqueue.h"

namespace {
const QString ABORTED_TEXT = QStringLiteral("Request aborted.");
const QString IMAGE_FORMAT = QStringLiteral("png");
} // namespace

GenericGeoTiledMapReply::GenericGeoTiledMapReply(MapRequestQueue *queue, const GeoTileSpec &spec, QObject *parent)
    : GeoTiledMapReply(spec, parent)
    , m_queue(queue)
    , m_state(QSharedPointer<TileRequestState>::create())
{
    setMapImageFormat(IMAGE_FORMAT);
}

GenericGeoTiledMapReply::~GenericGeoTiledMapReply()
{
    removeFromQueue();
}

ProviderTileRequest GenericGeoTiledMapReply::request()
{
    return ProviderTileRequest{tileSpec(), m_state, QPointer<GenericGeoTiledMapReply>(this)};
}

void GenericGeoTiledMapReply::abort()
{
    removeFromQueue();
    setAborted(true);
    const bool wasInProgress = m_state->abort();
    if (!wasInProgress)
        setFinished(true);
}

void GenericGeoTiledMapReply::setInProgress(bool inProgress)
{
    if (inProgress)
        m_state->tryStart();
    else
        m_state->finishProgress();
}

void GenericGeoTiledMapReply::slot_imageData(const QByteArray &data)
{
    finishWith(data, QImage());
}

void GenericGeoTiledMapReply::slot_image(const QImage &image)
{
    finishWith(QByteArray(), image);
}

void GenericGeoTiledMapReply::finishWith(const QByteArray &data, const QImage &image)
{
    removeFromQueue();
    m_state->finishProgress();
    if (isFinished())
        return;
    if (isAborted()) {
        setError(RE_UnknownError, ABORTED_TEXT);
    } else {
        setMapImageData(data);
        setMapImage(image);
    }
    setFinished(true);
}

void GenericGeoTiledMapReply::slot_error(const QString &message)
{
    removeFromQueue();
    m_state->finishProgress();
    if (isFinished())
        return;
    setError(RE_UnknownError, isAborted() ? ABORTED_TEXT : message);
    setFinished(true);
}

void GenericGeoTiledMapReply::removeFromQueue()
{
    // Once answered or aborted a reply never enters the queue again, so it leaves it once.
    if (!m_queue)
        return;
    m_queue->removeRequest(this);
    m_queue.clear();
}

#include "moc_genericgeotiledmapreply.cpp"

#include "platform/location/geotiledmapreply.h"

GeoTiledMapReply::GeoTiledMapReply(const GeoTileSpec &spec, QObject *parent)
    : QObject(parent)
    , m_spec(spec)
{
}

GeoTiledMapReply::GeoTiledMapReply(Error error, const QString &errorString, QObject *parent)
    : QObject(parent)
    , m_errorString(errorString)
    , m_error(error)
{
}

GeoTiledMapReply::~GeoTiledMapReply() = default;

void GeoTiledMapReply::abort()
{
    m_aborted = true;
    setFinished(true);
}

void GeoTiledMapReply::setFinishHandler(QObject *context, FinishHandler handler)
{
    m_finishContext = handler ? context : nullptr;
    m_finishHandler = handler;
}

void GeoTiledMapReply::setFinished(bool finished)
{
    m_finished = finished;
    if (finished && !m_finishedSignalled) {
        m_finishedSignalled = true;
        if (m_finishHandler && m_finishContext)
            m_finishHandler(m_finishContext.data(), this);
        emit this->finished();
    }
}

void GeoTiledMapReply::setError(Error error, const QString &errorString)
{
    m_error = error;
    m_errorString = errorString;
    emit errorOccurred(error, errorString);
}

#include "moc_geotiledmapreply.cpp"

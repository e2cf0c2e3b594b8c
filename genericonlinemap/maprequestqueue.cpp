#include "genericonlinemap/maprequestqueue.h"

#include "platform/location/geotiledmapreply.h"

MapRequestQueue::MapRequestQueue(QObject *parent)
    : QObject(parent)
{
}

MapRequestQueue::~MapRequestQueue() = default;

void MapRequestQueue::addRequest(GeoTiledMapReply *reply)
{
    if (!reply)
        return;
    QMutexLocker locker(&m_mutex);
    m_replies.insert(reply, QPointer<GeoTiledMapReply>(reply));
}

void MapRequestQueue::removeRequest(const GeoTiledMapReply *reply)
{
    QMutexLocker locker(&m_mutex);
    m_replies.remove(reply);
}

void MapRequestQueue::clear()
{
    QMutexLocker locker(&m_mutex);
    m_replies.clear();
}

void MapRequestQueue::abortAll()
{
    QList<QPointer<GeoTiledMapReply>> replies;
    {
        QMutexLocker locker(&m_mutex);
        replies = m_replies.values();
    }
    for (const QPointer<GeoTiledMapReply> &reply : qAsConst(replies)) {
        if (reply && !reply->isFinished())
            reply->abort();
    }
}

int MapRequestQueue::count() const
{
    QMutexLocker locker(&m_mutex);
    return m_replies.size();
}

bool MapRequestQueue::contains(const GeoTiledMapReply *reply) const
{
    QMutexLocker locker(&m_mutex);
    return m_replies.contains(reply);
}

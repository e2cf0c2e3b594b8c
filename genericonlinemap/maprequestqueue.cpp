#include "genericonlinemap/maprequestqueue.h"

#include <QPointer>

#include "platform/location/geotiledmapreply.h"

MapRequestQueue::MapRequestQueue(QObject *parent)
    : QObject(parent)
{
    // A screenful of tiles and more without growing, and no shrinking below it while the
    // queue fills and drains.
    m_replies.reserve(512);
}

MapRequestQueue::~MapRequestQueue() = default;

void MapRequestQueue::addRequest(GeoTiledMapReply *reply)
{
    if (!reply)
        return;
    QMutexLocker locker(&m_mutex);
    m_replies.insert(reply);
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
        replies.reserve(m_replies.size());
        // Live while in the set: a reply leaves it in its destructor, under this mutex.
        for (const GeoTiledMapReply *reply : qAsConst(m_replies))
            replies.append(const_cast<GeoTiledMapReply *>(reply));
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

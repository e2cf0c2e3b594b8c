#include "genericonlinemap/maprequestqueue.h"

#include <QPointer>

#include <algorithm>

#include "platform/location/geotiledmapreply.h"

namespace {
// A screenful of tiles and more without growing.
constexpr size_t INITIAL_SLOTS = 1024;
} // namespace

MapRequestQueue::MapRequestQueue(QObject *parent)
    : QObject(parent)
    , m_slots(INITIAL_SLOTS, nullptr)
{
}

MapRequestQueue::~MapRequestQueue() = default;

size_t MapRequestQueue::homeOf(const GeoTiledMapReply *reply) const
{
    // Fibonacci hashing: the pointer's low bits are alike (alignment), its middle bits differ.
    const quint64 bits = quint64(quintptr(reply)) * Q_UINT64_C(0x9E3779B97F4A7C15);
    return size_t(bits >> 32) & (m_slots.size() - 1);
}

size_t MapRequestQueue::slotOf(const GeoTiledMapReply *reply) const
{
    const size_t mask = m_slots.size() - 1;
    size_t slot = homeOf(reply);
    while (m_slots[slot] && m_slots[slot] != reply)
        slot = (slot + 1) & mask;
    return slot;
}

void MapRequestQueue::grow()
{
    std::vector<const GeoTiledMapReply *> old(m_slots.size() * 2, nullptr);
    old.swap(m_slots);
    for (const GeoTiledMapReply *reply : old) {
        if (reply)
            m_slots[slotOf(reply)] = reply;
    }
}

void MapRequestQueue::addRequest(GeoTiledMapReply *reply)
{
    if (!reply)
        return;
    QMutexLocker locker(&m_mutex);
    size_t slot = slotOf(reply);
    if (m_slots[slot])
        return;
    if (size_t(m_count + 1) * 2 > m_slots.size()) {
        grow();
        slot = slotOf(reply);
    }
    m_slots[slot] = reply;
    ++m_count;
}

void MapRequestQueue::removeRequest(const GeoTiledMapReply *reply)
{
    if (!reply)
        return;
    QMutexLocker locker(&m_mutex);
    size_t hole = slotOf(reply);
    if (!m_slots[hole])
        return;
    --m_count;
    // Entries probed past the hole move back into it, so that every entry stays reachable
    // from its home slot without a gap.
    const size_t mask = m_slots.size() - 1;
    for (size_t next = (hole + 1) & mask; m_slots[next]; next = (next + 1) & mask) {
        const size_t home = homeOf(m_slots[next]);
        // The entry may move when its home does not lie in the stretch (hole, next].
        const bool homeInStretch = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
        if (!homeInStretch) {
            m_slots[hole] = m_slots[next];
            hole = next;
        }
    }
    m_slots[hole] = nullptr;
}

void MapRequestQueue::clear()
{
    QMutexLocker locker(&m_mutex);
    std::fill(m_slots.begin(), m_slots.end(), nullptr);
    m_count = 0;
}

void MapRequestQueue::abortAll()
{
    QList<QPointer<GeoTiledMapReply>> replies;
    {
        QMutexLocker locker(&m_mutex);
        replies.reserve(m_count);
        // Live while in the set: a reply leaves it in its destructor, under this mutex.
        for (const GeoTiledMapReply *reply : m_slots) {
            if (reply)
                replies.append(const_cast<GeoTiledMapReply *>(reply));
        }
    }
    for (const QPointer<GeoTiledMapReply> &reply : qAsConst(replies)) {
        if (reply && !reply->isFinished())
            reply->abort();
    }
}

int MapRequestQueue::count() const
{
    QMutexLocker locker(&m_mutex);
    return m_count;
}

bool MapRequestQueue::contains(const GeoTiledMapReply *reply) const
{
    if (!reply)
        return false;
    QMutexLocker locker(&m_mutex);
    return m_slots[slotOf(reply)] != nullptr;
}

#include "moc_maprequestqueue.cpp"

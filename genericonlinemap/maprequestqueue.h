#pragma once

#include <QMutex>
#include <QObject>

#include <vector>

class GeoTiledMapReply;

/// The fetcher's record of every pending tile reply (network and provider replies), so
/// that all of them can be cancelled at once when the map, the style or the tile version
/// changes. Each reply adds itself and takes itself out when it is answered, aborted or
/// deleted.
///
/// Locking: one non-recursive mutex guards the set; every operation may be called from
/// any thread. abortAll() calls the replies' abort() after releasing the mutex, because an
/// abort takes the mutex again to remove its reply.
///
/// The set holds plain pointers: a reply takes itself out in its destructor (under the
/// mutex), so every entry is a live reply. abortAll() guards the replies it takes out,
/// since one abort may delete another reply.
///
/// Every tile request enters and leaves the set once, so it allocates nothing per entry: an
/// open-addressing table of pointers (linear probing, at most half full, a removal moves
/// the entries behind it back), which keeps its room when the queue drains.
class MapRequestQueue : public QObject
{
    Q_OBJECT
public:
    explicit MapRequestQueue(QObject *parent = nullptr);
    ~MapRequestQueue() override;

    /// Adds the reply once; a reply already there stays one entry.
    void addRequest(GeoTiledMapReply *reply);
    void removeRequest(const GeoTiledMapReply *reply);
    /// Forgets every entry; no reply is aborted or finished.
    void clear();
    /// Aborts every live unfinished reply; each removes its own entry.
    void abortAll();

    int count() const;
    bool contains(const GeoTiledMapReply *reply) const;

private:
    /// Under the mutex: the slot holding reply, or the empty slot where it belongs.
    size_t slotOf(const GeoTiledMapReply *reply) const;
    /// Under the mutex: the slot where reply's probing starts.
    size_t homeOf(const GeoTiledMapReply *reply) const;
    /// Under the mutex: twice the slots, the entries placed anew.
    void grow();

    mutable QMutex m_mutex;
    /// A power of two of slots, null where empty.
    std::vector<const GeoTiledMapReply *> m_slots;
    int m_count = 0;
};

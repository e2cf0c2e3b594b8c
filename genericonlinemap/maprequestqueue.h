#pragma once

#include <QMutex>
#include <QObject>
#include <QSet>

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
    mutable QMutex m_mutex;
    QSet<const GeoTiledMapReply *> m_replies;
};

#pragma once

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QString>

#include "elevation/hgttileentry.h"

/// The elevation files an elevation provider has loaded, keyed by full path and bounded by
/// the bytes they hold (the oldest-loaded file goes first). An entry is handed out only while
/// the file on disk still has the size and modification time it had when it was loaded, so a
/// tile replaced or removed in the elevation folder is read again.
///
/// Thread-safe: look-ups of the provider run on the global thread pool while the provider's
/// thread may clear the cache; one mutex guards every call. Entries are handed out by value
/// (the bytes are shared, never copied).
class HgtFileCache
{
public:
    explicit HgtFileCache(qint64 maxBytes);

    /// The usable entry of the file at `path`, loading it when it is not cached or changed on
    /// disk. A missing or malformed file gives an entry with empty data and is not kept.
    HgtTileEntry fetch(const QString &path);

    void clear();
    int count() const;
    qint64 bytes() const;

private:
    struct Slot {
        HgtTileEntry entry;
        qint64 fileSize = -1;
        QDateTime modified;
    };

    void evictFor(qint64 incoming);

    const qint64 m_maxBytes;
    mutable QMutex m_mutex;
    QHash<QString, Slot> m_slots;
    qint64 m_bytes = 0;
};

#include "elevation/hgtfilecache.h"

#include <QFileInfo>
#include <QMutexLocker>

#include "elevation/hgtelevationdataprovider.h"

HgtFileCache::HgtFileCache(qint64 maxBytes)
    : m_maxBytes(maxBytes)
{
}

HgtTileEntry HgtFileCache::fetch(const QString &path)
{
    const QFileInfo info(path);
    const qint64 size = info.exists() ? info.size() : -1;
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
    {
        QMutexLocker lock(&m_mutex);
        const auto found = m_slots.constFind(path);
        if (found != m_slots.constEnd()) {
            if (found->fileSize == size && found->modified == modified)
                return found->entry;
            m_bytes -= found->entry.data.size();
            m_slots.erase(found);
        }
    }

    // Read outside the lock: another look-up may read the same file meanwhile, which costs
    // time but no correctness (the later insertion replaces the earlier one).
    HgtTileEntry entry;
    entry.fileName = path;
    entry.loadTime = QDateTime::currentMSecsSinceEpoch();
    if (size > 0)
        entry.data =
            HgtElevationDataProvider::loadHgtFile(path, &entry.arcSecondsPerSample, &entry.samplesPerSide, true);
    if (entry.data.isEmpty() || entry.data.size() > m_maxBytes)
        return entry;

    QMutexLocker lock(&m_mutex);
    const auto previous = m_slots.constFind(path);
    if (previous != m_slots.constEnd()) {
        m_bytes -= previous->entry.data.size();
        m_slots.erase(previous);
    }
    evictFor(entry.data.size());
    m_slots.insert(path, Slot{entry, size, modified});
    m_bytes += entry.data.size();
    return entry;
}

void HgtFileCache::clear()
{
    QMutexLocker lock(&m_mutex);
    m_slots.clear();
    m_bytes = 0;
}

int HgtFileCache::count() const
{
    QMutexLocker lock(&m_mutex);
    return m_slots.size();
}

qint64 HgtFileCache::bytes() const
{
    QMutexLocker lock(&m_mutex);
    return m_bytes;
}

void HgtFileCache::evictFor(qint64 incoming)
{
    while (!m_slots.isEmpty() && m_bytes + incoming > m_maxBytes) {
        auto oldest = m_slots.begin();
        for (auto it = m_slots.begin(); it != m_slots.end(); ++it) {
            if (it->entry.loadTime < oldest->entry.loadTime)
                oldest = it;
        }
        m_bytes -= oldest->entry.data.size();
        m_slots.erase(oldest);
    }
}

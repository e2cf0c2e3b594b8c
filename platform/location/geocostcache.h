#pragma once

#include <QDebug>
#include <QHash>
#include <QSharedPointer>

#include <list>

/// A cache of shared pointers bounded by an explicit total cost (bytes, as the caller
/// counts them), evicting the least recently used entries first.
///
/// insert() refuses an entry whose own cost exceeds the maximum; object() counts a hit
/// or a miss and makes a hit the most recently used entry. Evicted values stay alive as
/// long as someone else holds their shared pointer. Not thread-safe: the owner locks.
template<typename Key, typename T>
class GeoCostCache
{
public:
    explicit GeoCostCache(int maxCost = 0)
        : m_maxCost(maxCost)
    {
    }

    int maxCost() const { return m_maxCost; }
    void setMaxCost(int maxCost)
    {
        m_maxCost = maxCost;
        trim();
    }

    int totalCost() const { return m_totalCost; }
    int count() const { return m_index.size(); }
    qint64 hits() const { return m_hits; }
    qint64 misses() const { return m_misses; }

    /// Stores the value (replacing an entry of the same key); false when cost > maxCost.
    bool insert(const Key &key, const QSharedPointer<T> &value, int cost)
    {
        remove(key);
        if (cost > m_maxCost || cost < 0)
            return false;
        m_entries.push_front(Entry{key, value, cost});
        m_index.insert(key, m_entries.begin());
        m_totalCost += cost;
        trim();
        return true;
    }

    /// The value of the key, null when absent.
    QSharedPointer<T> object(const Key &key)
    {
        const auto found = m_index.constFind(key);
        if (found == m_index.constEnd()) {
            ++m_misses;
            return QSharedPointer<T>();
        }
        ++m_hits;
        m_entries.splice(m_entries.begin(), m_entries, found.value());
        return found.value()->value;
    }

    bool contains(const Key &key) const { return m_index.contains(key); }

    /// The value of the key, null when absent; counts no hit and keeps the order.
    QSharedPointer<T> peek(const Key &key) const
    {
        const auto found = m_index.constFind(key);
        return found == m_index.constEnd() ? QSharedPointer<T>() : found.value()->value;
    }

    /// Gives a cached key another value and cost in its place of the order (a smaller form
    /// of the same entry); false, and the entry removed, when the cost exceeds the maximum.
    /// False without change when the key is absent.
    bool replace(const Key &key, const QSharedPointer<T> &value, int cost)
    {
        const auto found = m_index.find(key);
        if (found == m_index.end())
            return false;
        if (cost > m_maxCost || cost < 0) {
            remove(key);
            return false;
        }
        m_totalCost += cost - found.value()->cost;
        found.value()->value = value;
        found.value()->cost = cost;
        trim();
        return true;
    }

    void remove(const Key &key)
    {
        const auto found = m_index.find(key);
        if (found == m_index.end())
            return;
        m_totalCost -= found.value()->cost;
        m_entries.erase(found.value());
        m_index.erase(found);
    }

    void clear()
    {
        m_entries.clear();
        m_index.clear();
        m_totalCost = 0;
    }

    void printStats(const char *name) const
    {
        qDebug().nospace() << name << ": " << count() << " entries, cost " << m_totalCost << " of " << m_maxCost << ", "
                           << m_hits << " hits, " << m_misses << " misses";
    }

private:
    struct Entry {
        Key key;
        QSharedPointer<T> value;
        int cost;
    };

    void trim()
    {
        while (m_totalCost > m_maxCost && !m_entries.empty()) {
            const Entry &last = m_entries.back();
            m_totalCost -= last.cost;
            m_index.remove(last.key);
            m_entries.pop_back();
        }
    }

    std::list<Entry> m_entries;
    QHash<Key, typename std::list<Entry>::iterator> m_index;
    int m_maxCost;
    int m_totalCost = 0;
    qint64 m_hits = 0;
    qint64 m_misses = 0;
};

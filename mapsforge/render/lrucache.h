#pragma once

#include <QHash>
#include <QList>

/// A bounded map that forgets its least recently used entry: keys are kept in recency order
/// (least recently used first), values in a hash. A store puts its key last and then drops
/// at most one entry, the eldest, when shouldEvictEldest says so; a look-up through get
/// moves its key last.
///
/// The destructor is not virtual: a cache is destroyed as what it is or through a class
/// with a virtual destructor that derives from it, never through this base, which the
/// protected destructor enforces. No lock; the owner serialises calls.
template<typename K, typename V>
class LruCache
{
public:
    /// capacity: most entries kept after a store (0 or less keeps none).
    explicit LruCache(int capacity)
        : capacity(capacity)
    {
    }
    LruCache(const LruCache &) = delete;
    LruCache &operator=(const LruCache &) = delete;

    /// Stores the value under the key, replacing an earlier one, and makes it the most
    /// recently used; then drops the eldest entry when shouldEvictEldest holds for it.
    void put(const K &key, const V &value)
    {
        keys.removeOne(key);
        values.insert(key, value);
        keys.append(key);
        const K eldest = keys.first();
        if (shouldEvictEldest(eldest, values.value(eldest))) {
            values.remove(eldest);
            keys.removeFirst();
        }
    }

    /// Whether the key is stored; the recency order stays.
    bool contains(const K &key) const { return values.contains(key); }

    /// The stored value, made the most recently used; absent keys give nothing and change
    /// nothing.
    bool get(const K &key, V &value)
    {
        const auto found = values.constFind(key);
        if (found == values.constEnd())
            return false;
        value = found.value();
        keys.removeOne(key);
        keys.append(key);
        return true;
    }

    /// The keys, least recently used first.
    const QList<K> &recency() const { return keys; }
    int size() const { return keys.size(); }

    /// Whether the store that made the key list one longer drops its eldest entry: when more
    /// than capacity keys are held.
    virtual bool shouldEvictEldest(const K &key, const V &value) const
    {
        Q_UNUSED(key)
        Q_UNUSED(value)
        return keys.size() > capacity;
    }

protected:
    ~LruCache() = default;

    /// Empties keys and values.
    void removeAll()
    {
        keys.clear();
        values.clear();
    }

    int capacity;
    QList<K> keys;
    QHash<K, V> values;
};

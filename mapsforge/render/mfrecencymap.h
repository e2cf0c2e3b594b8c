#pragma once

#include <QHash>

#include <iterator>
#include <list>
#include <utility>

/// A hash map that keeps its entries in the order they were last used, least recently used
/// first, with constant-time look-up, use and removal. It holds no bound of its own: the
/// owner checks size() after touch() and takes the eldest entries beyond its bound.
///
/// References returned stay valid until their entry is removed. No lock; the owner
/// serialises calls.
template<typename Key, typename Value>
class MFRecencyMap
{
public:
    /// The entry of the key or null; the order stays.
    Value *find(const Key &key)
    {
        const auto position = positions.constFind(key);
        return position == positions.constEnd() ? nullptr : &position.value()->second;
    }
    const Value *find(const Key &key) const
    {
        const auto position = positions.constFind(key);
        return position == positions.constEnd() ? nullptr : &position.value()->second;
    }
    /// The entry of the key, made with a default value when missing; it becomes the most
    /// recently used.
    Value &touch(const Key &key)
    {
        const auto position = positions.constFind(key);
        if (position != positions.constEnd()) {
            entries.splice(entries.end(), entries, position.value());
            return position.value()->second;
        }
        entries.emplace_back(key, Value());
        positions.insert(key, std::prev(entries.end()));
        return entries.back().second;
    }
    void remove(const Key &key)
    {
        const auto position = positions.find(key);
        if (position == positions.end())
            return;
        entries.erase(position.value());
        positions.erase(position);
    }
    /// Removes the least recently used entry and returns it; the map must not be empty.
    std::pair<Key, Value> takeEldest()
    {
        std::pair<Key, Value> eldest = std::move(entries.front());
        entries.pop_front();
        positions.remove(eldest.first);
        return eldest;
    }
    int size() const { return int(entries.size()); }
    void clear()
    {
        entries.clear();
        positions.clear();
    }

private:
    std::list<std::pair<Key, Value>> entries;
    QHash<Key, typename std::list<std::pair<Key, Value>>::iterator> positions;
};

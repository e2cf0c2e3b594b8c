#pragma once

#include "mapsforge/render/lrucache.h"

/// The least-recently-used cache of the label store; adds nothing to LruCache.
template<typename K, typename V>
class MFLRUCache : public LruCache<K, V>
{
public:
    using LruCache<K, V>::LruCache;

protected:
    ~MFLRUCache() = default;
};

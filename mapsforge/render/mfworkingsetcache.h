#pragma once

#include "mapsforge/render/mflrucache.h"

/// The cache of the tiles in view: queries of the visible tiles refresh them, so they are
/// the last to be forgotten. Adds nothing to MFLRUCache.
template<typename K, typename V>
class MFWorkingSetCache : public MFLRUCache<K, V>
{
public:
    using MFLRUCache<K, V>::MFLRUCache;

protected:
    ~MFWorkingSetCache() = default;
};

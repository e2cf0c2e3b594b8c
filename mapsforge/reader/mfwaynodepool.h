#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "mapsforge/core/mflatlong.h"

/// The coordinates of many ways in two flat runs: every node, and where each coordinate block
/// starts in it and how many nodes it has. A map file fills one pool per read, kept with the
/// records of that read, so that a way costs no allocation of its own for its coordinates; the
/// ways of the read only read the pool. A reader reuses a pool once no way of it is left.
class MFWayNodePool
{
public:
    struct Block {
        int first;
        int size;
    };

    MFWayNodePool() = default;
    MFWayNodePool(const MFWayNodePool &) = delete;
    MFWayNodePool &operator=(const MFWayNodePool &) = delete;

    /// Appends a block of `count` nodes and returns its index in the blocks.
    int appendBlock(const MFLatLong *begin, int count)
    {
        std::copy(begin, begin + count, appendBlock(count));
        return blockCount() - 1;
    }
    /// Appends a block of `count` nodes for the caller to fill and returns where they start:
    /// valid until the pool next grows.
    MFLatLong *appendBlock(int count)
    {
        const int first = size;
        if (count > capacity - first)
            grow(first + count);
        blocks.push_back({first, count});
        size = first + count;
        return storage.get() + first;
    }
    /// Drops the nodes from `firstNode` on and the blocks from `firstBlock` on.
    void truncate(int firstNode, int firstBlock)
    {
        size = firstNode;
        blocks.resize(size_t(firstBlock));
    }
    /// Empties both runs and keeps their capacity.
    void clear()
    {
        size = 0;
        blocks.clear();
    }

    const MFLatLong *nodes() const { return storage.get(); }
    int nodeCount() const { return size; }
    const Block &block(int index) const { return blocks[size_t(index)]; }
    int blockCount() const { return int(blocks.size()); }

private:
    // Grows geometrically: a read of many blocks copies its nodes a few times, not per way.
    void grow(int needed)
    {
        const int newCapacity = std::max(needed, std::max(1024, 2 * capacity));
        std::unique_ptr<MFLatLong[]> larger(new MFLatLong[size_t(newCapacity)]);
        std::copy(storage.get(), storage.get() + size, larger.get());
        storage = std::move(larger);
        capacity = newCapacity;
    }

    std::unique_ptr<MFLatLong[]> storage;
    int size = 0;
    int capacity = 0;
    std::vector<Block> blocks;
};

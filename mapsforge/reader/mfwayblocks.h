#pragma once

#include <QVector>

#include <memory>

#include "mapsforge/reader/mflatlongrun.h"
#include "mapsforge/reader/mfwaynodepool.h"

/// The coordinate blocks of one way (each a polyline or ring), read like a vector of vectors
/// of coordinates but kept in a node pool shared with the other ways of one read. Immutable.
/// Blocks of a pool they do not own are valid while that pool lives: a map read keeps its
/// pool with its ways, so the blocks of a way live as long as the way.
class MFWayBlocks
{
public:
    class const_iterator
    {
    public:
        const_iterator(const MFWayBlocks *blocks, int index)
            : blocks(blocks)
            , index(index)
        {
        }
        MFLatLongRun operator*() const { return blocks->at(index); }
        const_iterator &operator++()
        {
            ++index;
            return *this;
        }
        bool operator!=(const const_iterator &other) const { return index != other.index; }
        bool operator==(const const_iterator &other) const { return index == other.index; }

    private:
        const MFWayBlocks *blocks;
        int index;
    };

    /// No blocks.
    MFWayBlocks() = default;
    /// `count` blocks of the pool from `firstBlock` on; the pool stays with whoever owns it and
    /// must outlive these blocks.
    MFWayBlocks(const MFWayNodePool *pool, int firstBlock, int count)
        : pool(pool)
        , firstBlock(firstBlock)
        , count(count)
    {
    }
    /// Blocks of a pool of their own.
    explicit MFWayBlocks(const QVector<QVector<MFLatLong>> &blocks);

    int size() const { return count; }
    bool isEmpty() const { return count == 0; }
    MFLatLongRun at(int i) const
    {
        const MFWayNodePool::Block &block = pool->block(firstBlock + i);
        return MFLatLongRun(pool->nodes() + block.first, block.size);
    }
    MFLatLongRun operator[](int i) const { return at(i); }
    MFLatLongRun first() const { return at(0); }
    MFLatLongRun last() const { return at(count - 1); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, count); }

    QVector<QVector<MFLatLong>> toVectors() const;

    /// Block by block, node by node.
    bool operator==(const MFWayBlocks &other) const;
    bool operator!=(const MFWayBlocks &other) const { return !(*this == other); }

private:
    const MFWayNodePool *pool = nullptr;
    // The pool of blocks made from vectors, which they own.
    std::shared_ptr<const MFWayNodePool> ownPool;
    int firstBlock = 0;
    int count = 0;
};

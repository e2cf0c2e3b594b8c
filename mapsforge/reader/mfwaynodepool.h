#pragma once

#include <QVector>

#include <algorithm>

#include "mapsforge/core/mflatlong.h"

/// The coordinates of many ways in two flat runs: every node, and where each coordinate block
/// starts in it and how many nodes it has. A map file fills one pool per read, so that a way
/// costs no allocation of its own for its coordinates; the ways of the read share the pool
/// (std::shared_ptr) and never change it. A reader reuses a pool that no way holds any more.
struct MFWayNodePool {
    struct Block {
        int first;
        int size;
    };

    /// Appends a block of `count` nodes and returns its index in blocks.
    int appendBlock(const MFLatLong *begin, int count)
    {
        std::copy(begin, begin + count, appendBlock(count));
        return blocks.size() - 1;
    }
    /// Appends a block of `count` unset nodes and returns where they start, for the caller to
    /// fill: valid until the pool next grows.
    MFLatLong *appendBlock(int count)
    {
        const int first = nodes.size();
        blocks.append({first, count});
        nodes.resize(first + count);
        return nodes.data() + first;
    }
    /// Drops the nodes from `firstNode` on and the blocks from `firstBlock` on.
    void truncate(int firstNode, int firstBlock)
    {
        nodes.resize(firstNode);
        blocks.resize(firstBlock);
    }
    /// Empties both runs and keeps their capacity.
    void clear()
    {
        nodes.resize(0);
        blocks.resize(0);
    }

    QVector<MFLatLong> nodes;
    QVector<Block> blocks;
};

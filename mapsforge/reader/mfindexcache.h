#pragma once

#include <QByteArray>
#include <QHash>
#include <QSharedPointer>

#include <list>
#include <utility>

#include "mapsforge/reader/mfindexcacheentrykey.h"
#include "mapsforge/reader/mfwarningonce.h"

class QIODevice;

/// The most recently used index blocks of one map file (128 entries of 5 bytes each), so that
/// the index entries of neighbouring blocks cost one file access. Owned by the map file and used
/// by its thread only; the file is not owned. Reads seek the file.
class MFIndexCache
{
public:
    static constexpr int INDEX_ENTRIES_PER_BLOCK = 128;
    static constexpr int SIZE_OF_INDEX_BLOCK = INDEX_ENTRIES_PER_BLOCK * MFSubFileParameter::BYTES_PER_INDEX_ENTRY;

    /// At most `capacity` index blocks are kept; the least recently used one goes first.
    MFIndexCache(QIODevice *inputFile, int capacity);

    /// The 40-bit index entry of the block (water flag and offset; the caller masks it). A block
    /// number outside the sub-file's grid is logged ("invalid block number: ") and gives 0,
    /// which no caller accepts as a block offset; nothing outside the sub-file's index is read.
    /// A short read is logged; the missing bytes of that index block read as 0. Each of the
    /// two warnings is logged once for the cache.
    qint64 getIndexEntry(const QSharedPointer<MFSubFileParameter> &subFileParameter, qint64 blockNumber);

    /// Drops every cached index block.
    void destroy();

    int size() const { return entries.size(); }

private:
    using Entry = std::pair<MFIndexCacheEntryKey, QByteArray>;

    QByteArray readIndexBlock(const MFSubFileParameter &subFileParameter, qint64 indexBlockNumber);

    QIODevice *inputFile;
    int capacity;
    // Most recently used first; the hash points into the list.
    std::list<Entry> recentlyUsed;
    QHash<MFIndexCacheEntryKey, std::list<Entry>::iterator> entries;
    // Each cause of a warning is logged once for the cache's map.
    MFWarningOnce warnings;
};

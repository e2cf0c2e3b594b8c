#include "mapsforge/reader/mfindexcache.h"

#include <QIODevice>

#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/reader/mfbigendiandecoder.h"

MFIndexCache::MFIndexCache(QIODevice *inputFile, int capacity)
    : inputFile(inputFile)
    , capacity(qMax(1, capacity))
{
}

qint64 MFIndexCache::getIndexEntry(const QSharedPointer<MFSubFileParameter> &subFileParameter, qint64 blockNumber)
{
    if (!subFileParameter)
        return 0;
    if (blockNumber < 0 || blockNumber >= subFileParameter->numberOfBlocks) {
        MF_WARNING_ONCE(warnings, "invalid block number: ") << blockNumber;
        return 0;
    }
    const qint64 indexBlockNumber = blockNumber / INDEX_ENTRIES_PER_BLOCK;
    const qint64 entryPosition = (blockNumber % INDEX_ENTRIES_PER_BLOCK) * MFSubFileParameter::BYTES_PER_INDEX_ENTRY;

    const MFIndexCacheEntryKey key(subFileParameter, indexBlockNumber);
    auto found = entries.find(key);
    if (found != entries.end()) {
        recentlyUsed.splice(recentlyUsed.begin(), recentlyUsed, found.value());
        return MFBigEndianDecoder::getFiveBytesLong(found.value()->second, entryPosition);
    }

    QByteArray indexBlock = readIndexBlock(*subFileParameter, indexBlockNumber);
    const qint64 entry = MFBigEndianDecoder::getFiveBytesLong(indexBlock, entryPosition);
    if (entries.size() >= capacity) {
        entries.remove(recentlyUsed.back().first);
        recentlyUsed.pop_back();
    }
    recentlyUsed.emplace_front(key, std::move(indexBlock));
    entries.insert(key, recentlyUsed.begin());
    return entry;
}

QByteArray MFIndexCache::readIndexBlock(const MFSubFileParameter &subFileParameter, qint64 indexBlockNumber)
{
    const qint64 position =
        MFSubFileParameter::addressPlus(subFileParameter.indexStartAddress, indexBlockNumber * SIZE_OF_INDEX_BLOCK);
    // The block runs to the end of the index, at most SIZE_OF_INDEX_BLOCK bytes; a damaged
    // header's negative address reads nothing.
    const qint64 size =
        position < 0 ? 0
                     : qBound(qint64(0), MFSubFileParameter::addressPlus(subFileParameter.indexEndAddress, -position),
                              qint64(SIZE_OF_INDEX_BLOCK));
    QByteArray indexBlock(int(size), '\0');
    qint64 total = 0;
    // An index beyond the end of the file is not sought: it cannot be read.
    if (inputFile && size > 0 && position < inputFile->size() && inputFile->seek(position)) {
        while (total < size) {
            const qint64 count = inputFile->read(indexBlock.data() + total, size - total);
            if (count <= 0)
                break;
            total += count;
        }
    }
    if (total != size)
        MF_WARNING_ONCE(warnings, "could not read index block with size: ") << size;
    return indexBlock;
}

void MFIndexCache::destroy()
{
    entries.clear();
    recentlyUsed.clear();
}

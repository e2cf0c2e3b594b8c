#pragma once

#include <QSharedPointer>

#include "mapsforge/reader/mfsubfileparameter.h"

/// The key of one cached index block: the sub-file (may be null) and the number of the index
/// block within its index. Keys of equal sub-files (same start address, size and base zoom
/// level) and the same index block are equal.
class MFIndexCacheEntryKey
{
public:
    MFIndexCacheEntryKey(const QSharedPointer<MFSubFileParameter> &subFileParameter, qint64 indexBlockNumber);

    bool equals(const MFIndexCacheEntryKey &other) const;
    bool operator==(const MFIndexCacheEntryKey &other) const { return equals(other); }
    bool operator!=(const MFIndexCacheEntryKey &other) const { return !equals(other); }
    uint hashCode() const { return hash; }

    QSharedPointer<MFSubFileParameter> subFileParameter;
    qint64 indexBlockNumber;

private:
    uint hash;
};

uint qHash(const MFIndexCacheEntryKey &key, uint seed = 0);

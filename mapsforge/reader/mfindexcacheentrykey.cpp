#include "mapsforge/reader/mfindexcacheentrykey.h"

MFIndexCacheEntryKey::MFIndexCacheEntryKey(const QSharedPointer<MFSubFileParameter> &subFileParameter,
                                           qint64 indexBlockNumber)
    : subFileParameter(subFileParameter)
    , indexBlockNumber(indexBlockNumber)
{
    const quint64 bits = quint64(indexBlockNumber);
    const quint32 block = quint32(bits) ^ quint32(bits >> 32);
    hash = subFileParameter ? (subFileParameter->hashCode() + 217u) * 31u + block : block + 6727u;
}

bool MFIndexCacheEntryKey::equals(const MFIndexCacheEntryKey &other) const
{
    if (this == &other)
        return true;
    if (indexBlockNumber != other.indexBlockNumber)
        return false;
    if (!subFileParameter || !other.subFileParameter)
        return !subFileParameter && !other.subFileParameter;
    return subFileParameter->equals(*other.subFileParameter);
}

uint qHash(const MFIndexCacheEntryKey &key, uint seed)
{
    return key.hashCode() ^ seed;
}

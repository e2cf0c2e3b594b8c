#include "mapsforge/reader/mfwayblocks.h"

#include <utility>

MFWayBlocks::MFWayBlocks(const QVector<QVector<MFLatLong>> &blocks)
    : count(blocks.size())
{
    auto made = std::make_shared<MFWayNodePool>();
    for (const QVector<MFLatLong> &block : blocks)
        made->appendBlock(block.constData(), block.size());
    pool = made.get();
    ownPool = std::move(made);
}

QVector<QVector<MFLatLong>> MFWayBlocks::toVectors() const
{
    QVector<QVector<MFLatLong>> blocks;
    blocks.reserve(count);
    for (const MFLatLongRun block : *this)
        blocks.append(block.toVector());
    return blocks;
}

bool MFWayBlocks::operator==(const MFWayBlocks &other) const
{
    if (count != other.count)
        return false;
    for (int i = 0; i < count; ++i) {
        if (at(i) != other.at(i))
            return false;
    }
    return true;
}

#include "mapsforge/reader/mfmapreadresult.h"

#include <QMultiHash>

namespace {

// Appends the records of `from` to `to`, leaving out those equal to one already in `to`. The
// records of `to` are found by their hash first, so that merging two dense maps does not
// compare every pair; the order is that of appending one by one.
template<typename Record>
void appendDistinct(QVector<MFRecordPointer<Record>> &to, const QVector<MFRecordPointer<Record>> &from)
{
    if (from.isEmpty())
        return;
    QMultiHash<uint, int> present;
    present.reserve(to.size() + from.size());
    for (int i = 0; i < to.size(); ++i)
        present.insert(to.at(i)->hashCode(), i);
    for (const MFRecordPointer<Record> &record : from) {
        const uint hash = record->hashCode();
        bool found = false;
        for (auto it = present.constFind(hash); it != present.constEnd() && it.key() == hash; ++it) {
            if (to.at(it.value())->equals(*record)) {
                found = true;
                break;
            }
        }
        if (found)
            continue;
        present.insert(hash, to.size());
        to.append(record);
    }
}

} // namespace

void MFMapReadResult::add(const MFPoiWayBundle &bundle)
{
    pois += bundle.pois;
    ways += bundle.ways;
}

void MFMapReadResult::add(const MFMapReadResult &other, bool deduplicate)
{
    if (!deduplicate) {
        pois += other.pois;
        ways += other.ways;
        return;
    }
    appendDistinct(pois, other.pois);
    appendDistinct(ways, other.ways);
}

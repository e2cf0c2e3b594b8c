#include "mapsforge/graphics/qmftextmemo.h"

#include <QMutexLocker>

#include <limits>

namespace {

// What the cache and the hash spend on an entry besides its key and value.
constexpr int ENTRY_OVERHEAD = 64;

} // namespace

QMFTextMemo::QMFTextMemo(int maxBytes)
    : m_entries(maxBytes)
{
}

quint64 QMFTextMemo::newOwner()
{
    QMutexLocker locker(&m_mutex);
    return m_nextOwner++;
}

bool QMFTextMemo::find(const Key &key, Value *value)
{
    QMutexLocker locker(&m_mutex);
    const Value *known = m_entries.object(key);
    if (!known)
        return false;
    *value = *known;
    return true;
}

void QMFTextMemo::insert(const Key &key, const Value &value)
{
    const int entryCost = cost(key, value);
    QMutexLocker locker(&m_mutex);
    // An entry larger than the budget is refused and deleted by the cache itself.
    m_entries.insert(key, new Value(value), entryCost);
}

int QMFTextMemo::bytes() const
{
    QMutexLocker locker(&m_mutex);
    return m_entries.totalCost();
}

int QMFTextMemo::cost(const Key &key, const Value &value)
{
    const qint64 text = qint64(key.text.size()) * qint64(sizeof(QChar));
    const qint64 path = qint64(value.path.elementCount()) * qint64(sizeof(QPainterPath::Element));
    const qint64 total =
        qint64(sizeof(Key)) + qint64(sizeof(Value)) + ENTRY_OVERHEAD + text + path + value.image.sizeInBytes();
    return int(qMin<qint64>(total, std::numeric_limits<int>::max()));
}

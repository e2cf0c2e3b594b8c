#include "mapsforge/theme/mftextkey.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace {

// The process-wide cache of key objects, made on first use and freed at exit.
struct TextKeyCache {
    QMutex mutex;
    QHash<QString, QSharedPointer<MFTextKey>> keys;
};

TextKeyCache &textKeyCache()
{
    static TextKeyCache cache;
    return cache;
}

} // namespace

MFTextKey::MFTextKey(const QString &key)
    : m_key(key)
{
}

QSharedPointer<MFTextKey> MFTextKey::getInstance(const QString &key)
{
    TextKeyCache &cache = textKeyCache();
    QMutexLocker locker(&cache.mutex);
    QSharedPointer<MFTextKey> &instance = cache.keys[key];
    if (!instance)
        instance.reset(new MFTextKey(key));
    return instance;
}

namespace {

template<typename Tags>
QString valueOfKey(const QString &key, const Tags &tags)
{
    for (const MFTag &tag : tags) {
        if (tag.key == key)
            return tag.value;
    }
    return QString();
}

} // namespace

QString MFTextKey::getValue(const QList<MFTag> &tags) const
{
    return valueOfKey(m_key, tags);
}

QString MFTextKey::getValue(const QVector<MFTag> &tags) const
{
    return valueOfKey(m_key, tags);
}

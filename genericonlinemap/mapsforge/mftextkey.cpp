#include "genericonlinemap/mapsforge/mftextkey.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace {

// The process-wide cache of key objects, made on first use and freed at exit.
struct TextKeyCache
{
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

QString MFTextKey::getValue(const QList<MFTag> &tags) const
{
    for (const MFTag &tag : tags) {
        if (tag.key == m_key)
            return tag.value;
    }
    return QString();
}

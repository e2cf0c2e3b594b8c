#include "genericonlinemap/mapsforge/mfkeymatcher.h"

MFKeyMatcher::MFKeyMatcher(const QStringList &keyList) : keyList(keyList)
{
    kind = MFMatcherKind::KEY;
}

bool MFKeyMatcher::isSubsumedBy(const QSharedPointer<MFAttributeMatcher> &other) const
{
    if (other.data() == this)
        return true;
    QVector<MFTag> tags;
    tags.reserve(keyList.size());
    for (const QString &key : keyList)
        tags.append(MFTag(key, QString()));
    return other->matches(tags);
}

bool MFKeyMatcher::matches(const QVector<MFTag> &tags) const
{
    for (const MFTag &tag : tags) {
        if (keyList.contains(tag.key))
            return true;
    }
    return false;
}

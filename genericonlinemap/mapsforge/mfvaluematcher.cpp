#include "genericonlinemap/mapsforge/mfvaluematcher.h"

MFValueMatcher::MFValueMatcher(const QStringList &valueList) : valueList(valueList)
{
    kind = MFMatcherKind::VALUE;
}

bool MFValueMatcher::isSubsumedBy(const QSharedPointer<MFAttributeMatcher> &other) const
{
    if (other.data() == this)
        return true;
    QVector<MFTag> tags;
    tags.reserve(valueList.size());
    for (const QString &value : valueList)
        tags.append(MFTag(QString(), value));
    return other->matches(tags);
}

bool MFValueMatcher::matches(const QVector<MFTag> &tags) const
{
    for (const MFTag &tag : tags) {
        if (valueList.contains(tag.value))
            return true;
    }
    return false;
}
